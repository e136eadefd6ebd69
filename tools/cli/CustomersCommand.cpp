/*
 * Exports the customers and their plants as CSV from the user database that --db or the program's
 * choice names. After parsing, it sets up the model database, opens the user database under
 * userdatabase::kConnection, has exportCustomersCsv write to the --csv file or to a scratch file,
 * and closes the connection. A scratch file is then copied to standard output. Argument problems
 * exit 2; database, export and output failures exit 1.
 */
#include "CustomersCommand.h"
#include "ChosenDatabase.h"
#include "ModelDatabaseSetup.h"
#include "UserDatabaseAccess.h"
#include "core/program/Startup.h"
#include "core/data/CustomersCsv.h"
#include "core/data/Sql.h"

#include <QCommandLineParser>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

using userdatabase::complain;
using userdatabase::tell;

int CustomersCommand::run(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("trevolan-cli customers: the customers and their plants as CSV."));
    cli.addHelpOption();
    cli.addPositionalArgument(QStringLiteral("customers"), QStringLiteral("the command"));
    const QCommandLineOption dbOption(QStringLiteral("db"), QStringLiteral("Server postgresql://USER@HOST:PORT/DBNAME (default: the program's choice; empty: the local database)."),
                                      QStringLiteral("URL"));
    const QCommandLineOption csvOption(QStringLiteral("csv"), QStringLiteral("Write the CSV to this file instead of standard output."), QStringLiteral("FILE"));
    cli.addOptions({dbOption, csvOption});
    // A value is the exit code of a command that parsing already finished, so nothing gets opened.
    if (const std::optional<int> done = userdatabase::parse(cli, arguments))
        return *done;
    // The command's own name is the one positional argument expected, so any extra word is
    // refused.
    if (cli.positionalArguments().size() != 1)
        return complain(QStringLiteral("customers takes only --db and --csv"), 2);
    DatabaseUrl url;
    QString why;
    if (!chosenDatabase(cli.isSet(dbOption), cli.value(dbOption), url, &why))
        return complain(why, 2);
    try {
        setUpModelDatabase();
    } catch (const TDbError &e) {
        return complain(e.text, 1);
    }
    if (!userdatabase::open(url, &why))
        return complain(why, 1);
    tell(QStringLiteral("database: ") + url.describe(userDatabasePath()));
    // The scratch folder is deleted when scratch goes out of scope, which removes the temporary
    // CSV on every return.
    QTemporaryDir scratch;
    const QString path = cli.isSet(csvOption) ? cli.value(csvOption) : scratch.filePath(QStringLiteral("customers.csv"));
    const CsvExportResult r = exportCustomersCsv(path, QSqlDatabase::database(userdatabase::kConnection, false));
    // The connection is closed before r is checked, so neither the success path nor the failure
    // path leaves it open.
    db::close(userdatabase::kConnection);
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
