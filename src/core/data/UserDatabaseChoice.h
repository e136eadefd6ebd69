#pragma once
// The start of the program on the chosen user database: the shared server named by the setting
// (or TREVOLAN_DATABASE_URL), or the local database. A server that cannot be used (unreachable,
// wrong password, schema newer than the program, malformed address) is told with one clear
// message that offers to go on with the local database.

#include <QString>
#include <functional>

struct UserDatabaseStart {
    bool onServer = false;
    bool quit = false;   // the user chose not to go on with the local database
    QString inUse;       // what the window title shows: the server address or the local database
    QString fault;       // the server's fault when the local database was taken instead
};

namespace userdbchoice {
// settingText: the stored "database/url"; localPath: the local database, already open.
// continueLocally is asked, with the message, whether to go on locally after a fault.
UserDatabaseStart open(const QString &settingText, const QString &localPath,
                       const std::function<bool(const QString &message)> &continueLocally);
// The text the main window shows for the database in use.
QString caption(const UserDatabaseStart &start);
}
