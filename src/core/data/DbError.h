#pragma once
// The error every database operation throws, with the database's own message; callers that only
// report it need nothing else of the SQL layer.

#include <QString>
#include <stdexcept>

class TDbError : public std::runtime_error {
public:
    explicit TDbError(const QString &message)
        : std::runtime_error(message.toStdString()), text(message) {}
    QString text;
};
