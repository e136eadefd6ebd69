#pragma once
// What the customers and db-copy commands share: the user database they open, and their
// messages, which go to standard error (standard output may carry the CSV).

#include "core/data/DatabaseUrl.h"

#include <QString>
#include <optional>

class QCommandLineParser;

namespace userdatabase {
// The connection name of the opened user database.
extern const QString kConnection;

// Opens the user database url names (a server, or the local one, which must exist) as
// kConnection; false with the reason.
bool open(const DatabaseUrl &url, QString *why);

// Parses arguments into cli (which has its help option). The exit code when the command ends
// there: 2 after a wrong option, 0 after the help was shown.
std::optional<int> parse(QCommandLineParser &cli, const QStringList &arguments);

// Says "error: why"; returns code.
int complain(const QString &why, int code);
void tell(const QString &line);
}
