/*
 * Runs the customers and db-copy commands as free functions. Each parses its own options with
 * QCommandLineParser and returns 0, 1 or 2 as the exit code. Both open the user database through
 * openUsers under the kUsers connection, once chosenUrl or --to has settled a DatabaseUrl;
 * customers opens the model database first. complain and tell write to standard error, which
 * leaves standard output for the CSV, the help text and the copy summary.
 */
#include "DatabaseCommands.h"
#include "app/ULog.h"
#include "app/UStartup.h"
#include "app/UState.h"
#include "data/DatabaseCopy.h"
#include "data/DatabaseUrl.h"
#include "data/ServerConnection.h"
#include "data/UCustomersCsv.h"
#include "data/USql.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <QTextStream>

namespace {
// The connection name of the user database, whether it is local or on a server; each command
// closes it once the export or copy has run.
const QString kUsers = QStringLiteral("cli-users");

// It returns code so that a call site can write return complain(...).
int complain(const QString &why, int code)
{
    QTextStream(stderr) << "error: " << why << Qt::endl;
    return code;
}

void tell(const QString &line) { QTextStream(stderr) << line << Qt::endl; }

// --db, else TREVOLAN_DATABASE_URL, else the program's setting; empty is the local database.
bool chosenUrl(const QCommandLineParser &cli, const QCommandLineOption &option, DatabaseUrl &url, QString *why)
{
    // isSet decides, not the value: --db given with an empty value still overrides the stored
    // setting.
    const QString text = cli.isSet(option)
        ? cli.value(option)
        : databasechoice::chosenText(QSettings(QStringLiteral("Trevolan"), QStringLiteral("Trevolan"))
                                         .value(QLatin1String(databasechoice::kSettingKey))
                                         .toString());
    return DatabaseUrl::parse(text, url, why);
}

// Opens the chosen user database as kUsers; false with the reason.
bool openUsers(const DatabaseUrl &url, QString *why)
{
    // The server's message is copied into why even on success, so why may hold text when true is
    // returned.
    if (url.isServer()) {
        const ServerOpenResult r = serverdb::open(kUsers, url);
        *why = r.message;
        return r.ok();
    }
    // A missing local file is refused here, with its path named, before db::open is tried.
    if (!QFile::exists(userDatabasePath())) {
        *why = QStringLiteral("no local database at ") + userDatabasePath();
        return false;
    }
    try {
        db::open(kUsers, userDatabasePath(), true);
    } catch (const TDbError &e) {
        *why = e.text;
        return false;
    }
    return true;
}

// The installation root is the parent of the executable's folder.
QString rootDir() { return QCoreApplication::applicationDirPath() + QStringLiteral("/../"); }
}

int customersCommand(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("trevolan-cli customers: the customers and their plants as CSV."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("customers"), QStringLiteral("the command"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Server postgresql://USER@HOST:PORT/DBNAME (default: the program's choice; empty: the local database)."),
                                      QStringLiteral("URL"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("Write the CSV to this file instead of standard output."), QStringLiteral("FILE"));
    cli.addOptions({dbOption, csvOption});
    // Unknown options and missing option values are argument errors, exit 2.
    if (!cli.parse(arguments))
        return complain(cli.errorText(), 2);
    if (cli.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << cli.helpText();
        return 0;
    }
    if (cli.positionalArguments().size() != 1)
        return complain(QStringLiteral("customers takes only --db and --csv"), 2);
    DatabaseUrl url;
    QString why;
    if (!chosenUrl(cli, dbOption, url, &why))
        return complain(why, 2);
    try {
        // The model database is opened before the user database, so a failure here stops before
        // any user data is touched.
        db::open(db::kMemmap, rootDir() + QStringLiteral("data/memmap.db3"), true);
    } catch (const TDbError &e) {
        return complain(e.text, 1);
    }
    if (!openUsers(url, &why))
        return complain(why, 1);
    tell(QStringLiteral("database: ") + url.describe(userDatabasePath()));
    QTemporaryDir scratch;
    // Without --csv the export goes to a file in the scratch folder, which is copied to standard
    // output and deleted on return.
    const QString path = cli.isSet(csvOption) ? cli.value(csvOption) : scratch.filePath(QStringLiteral("customers.csv"));
    const TCsvExportResult r = exportCustomersCsv(path, QSqlDatabase::database(kUsers, false));
    // The connection is closed before the result is checked, so every later return leaves no user
    // connection open.
    db::close(kUsers);
    if (!r.ok)
        return complain(r.error, 1);
    if (!cli.isSet(csvOption)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return complain(f.errorString(), 1);
        QFile out;
        if (!out.open(stdout, QIODevice::WriteOnly) || out.write(f.readAll()) < 0)
            return complain(QStringLiteral("standard output cannot be written"), 1);
    }
    tell(QStringLiteral("%1 customers, %2 plants").arg(r.customers).arg(r.plants));
    return 0;
}

// Copies the local user database, with the images under userDataDir()/data/maps/, into the server
// given by --to. The local file is opened as cli-local and the server as kUsers.
int databaseCopyCommand(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("trevolan-cli db-copy: copies the local database and images into a server database."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("db-copy"), QStringLiteral("the command"));
    const QCommandLineOption toOption(QStringLiteral("to"), QStringLiteral("Server postgresql://USER@HOST:PORT/DBNAME."), QStringLiteral("URL"));
    cli.addOption(toOption);
    if (!cli.parse(arguments))
        return complain(cli.errorText(), 2);
    if (cli.isSet(QStringLiteral("help"))) {
        QTextStream(stdout) << cli.helpText();
        return 0;
    }
    DatabaseUrl url;
    QString why;
    if (cli.positionalArguments().size() != 1 || !cli.isSet(toOption))
        return complain(QStringLiteral("db-copy needs --to URL"), 2);
    if (!DatabaseUrl::parse(cli.value(toOption), url, &why))
        return complain(why, 2);
    // A local address parses but is refused: openUsers would then open the same local file that is
    // the copy's source.
    if (!url.isServer())
        return complain(QStringLiteral("db-copy needs a server address"), 2);
    const QString local = QStringLiteral("cli-local");
    try {
        db::open(local, userDatabasePath(), true);
    } catch (const TDbError &e) {
        return complain(e.text, 1);
    }
    // The local connection is already open, so it is closed before this failure returns.
    if (!openUsers(url, &why)) {
        db::close(local);
        return complain(why, 1);
    }
    const DatabaseCopyReport r = copyDatabase(QSqlDatabase::database(local, false), userDataDir() + QStringLiteral("/data/maps/"),
                                              QSqlDatabase::database(kUsers, false), serverdb::currentAuthor());
    db::close(kUsers);
    db::close(local);
    if (!r.ok)
        return complain(r.error, 1);
    // The orphan clause is printed only when orphans > 0; with 2 orphans the line ends "; 2 plants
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
