/*
 * Gives the customers and db-copy commands one way to open the user database under kConnection, to
 * parse their options, and to report on standard error.
 */
#include "UserDatabaseAccess.h"
#include "core/program/Startup.h"
#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTextStream>

namespace userdatabase {

const QString kConnection = QStringLiteral("cli-users");

bool open(const DatabaseUrl &url, QString *why)
{
    // A server is opened through serverdb, and its message becomes why whether or not the open
    // succeeded.
    if (url.isServer()) {
        const ServerOpenResult r = serverdb::open(kConnection, url);
        *why = r.message;
        return r.ok();
    }
    // A local database file that does not exist is refused before db::open is called.
    if (!QFile::exists(userDatabasePath())) {
        *why = QStringLiteral("no local database at ") + userDatabasePath();
        return false;
    }
    try {
        db::open(kConnection, userDatabasePath(), true);
    } catch (const TDbError &e) {
        *why = e.text;
        return false;
    }
    return true;
}

std::optional<int> parse(QCommandLineParser &cli, const QStringList &arguments)
{
    // Returns 2 after a parse error, 0 after the help text, and no value when the command should
    // go on.
    if (!cli.parse(arguments))
        return complain(cli.errorText(), 2);
    if (cli.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << cli.helpText();
        return 0;
    }
    return std::nullopt;
}

int complain(const QString &why, int code)
{
    QTextStream(stderr) << "error: " << why << Qt::endl;
    return code;
}

void tell(const QString &line) { QTextStream(stderr) << line << Qt::endl; }

}
