/*
 * Copies the local user database and its images into the server database named by --to. A missing
 * or non-server address exits 2. Otherwise it opens the local file as cli-local and the server
 * through userdatabase::open, runs copyDatabase with the current server author, and closes both
 * connections. The counts are then printed on standard output. Failures to open or copy exit 1.
 */
#include "DatabaseCopyCommand.h"
#include "UserDatabaseAccess.h"
#include "core/app/LogFile.h"
#include "core/program/Startup.h"
#include "core/plant/DatabaseCopy.h"
#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"

#include <QCommandLineParser>
#include <QTextStream>

using userdatabase::complain;

int DatabaseCopyCommand::run(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("trevolan-cli db-copy: copies the local database and images into a server database."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("db-copy"), QStringLiteral("the command"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("Server postgresql://USER@HOST:PORT/DBNAME."), QStringLiteral("URL"));
    cli.addOption(toOption);
    // A value is the exit code of a command that parsing already finished; nothing is open yet.
    if (const std::optional<int> done = userdatabase::parse(cli, arguments))
        return *done;
    DatabaseUrl url;
    QString why;
    if (cli.positionalArguments().size() != 1 || !cli.isSet(toOption))
        return complain(QStringLiteral("db-copy needs --to URL"), 2);
    if (!DatabaseUrl::parse(cli.value(toOption), url, &why))
        return complain(why, 2);
    // An address that parses but is local is still an argument error, exit 2.
    if (!url.isServer())
        return complain(QStringLiteral("db-copy needs a server address"), 2);
    const QString local = QStringLiteral("cli-local");
    try {
        db::open(local, userDatabasePath(), true);
    } catch (const TDbError &e) {
        return complain(e.text, 1);
    }
    // The local connection is closed on this failure so that it does not stay open.
    if (!userdatabase::open(url, &why)) {
        db::close(local);
        return complain(why, 1);
    }
    // The images are read from the maps folder under userDataDir() and go with the local
    // database's rows.
    const DatabaseCopyReport r = copyDatabase(QSqlDatabase::database(local, false), userDataDir() + QStringLiteral("/data/maps/"),
                                              QSqlDatabase::database(userdatabase::kConnection, false), serverdb::currentAuthor());
    db::close(userdatabase::kConnection);
    db::close(local);
    if (!r.ok)
        return complain(r.error, 1);
    // The orphan clause is added only when orphans > 0; with 2 orphans the line ends "; 2 plants
    // without their customer left out".
    QTextStream(stdout) << QStringLiteral("copied into %1: %2 customers, %3 plants, %4 images, %5 baselines, %6 backups; %7 already there")
                               .arg(url.text())
                               .arg(r.customers)
                               .arg(r.plants)
                               .arg(r.images)
                               .arg(r.baselines)
                               .arg(r.backups)
                               .arg(r.kept)
                        << (r.orphans > 0 ? QStringLiteral("; %1 plants without their customer left out").arg(r.orphans) : QString())
                        << Qt::endl;
    return 0;
}
