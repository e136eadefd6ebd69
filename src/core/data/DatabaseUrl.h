#pragma once
// Which user database the program works on: the local SQLite file (empty choice) or a shared
// PostgreSQL server named as postgresql://USER@HOST:PORT/DBNAME. A password is never part of
// the choice: it comes from the keyring or PostgreSQL's own password file.


#include <QString>

struct DatabaseUrl {
    QString user;
    QString host;
    int port = 5432;
    QString name;

    bool isServer() const { return !host.isEmpty(); }
    // postgresql://USER@HOST:PORT/DBNAME, or empty for the local database.
    QString text() const;
    // What the user is shown: the URL, or "database locale" with its path.
    QString describe(const QString &localPath) const;

    // Parses text (surrounding blanks ignored); empty text is the local database. On a
    // malformed text, or one holding a password, returns false and says why in error.
    static bool parse(const QString &text, DatabaseUrl &url, QString *error = nullptr);
};

namespace databasechoice {
inline constexpr char kEnvironment[] = "TREVOLAN_DATABASE_URL";

// The environment variable when set (even empty: it then forces the local database), else the
// setting.
QString chosenText(const QString &setting);
}
