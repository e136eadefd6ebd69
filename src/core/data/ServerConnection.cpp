/*
 * Opens a PostgreSQL connection for the shared user database and runs its schema upgrade. An open
 * failure is sorted into no driver, wrong password or unreachable, and any fault closes the
 * connection again. open takes the password from the keyring when none is given. probe runs open
 * on a connection name of its own and always closes it afterwards. Keyring reads and writes run a
 * QtKeychain job synchronously in a local event loop capped at ten seconds. Without keychain
 * support, or without a session bus, a read returns an empty password and a store returns false.
 * currentAuthor gives the login@host text stamped on edits.
 */
#include "core/data/ServerConnection.h"
#include "core/data/SharedSchema.h"
#include "core/data/SqlDialect.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSysInfo>
#include <QTimer>

#ifdef TREVOLAN_HAVE_KEYCHAIN
#include <qt6keychain/keychain.h>
#endif

namespace serverdb {
namespace {
// Service name for the keyring entries; the entry key is the URL text, so each server URL keeps
// its own password.
const QString kKeyringService = QStringLiteral("Trevolan");

// Sorts an open error by its text alone: any message containing "password" or "authentication", in
// any letter case, counts as a wrong password, and every other failure, a timeout for example,
// counts as an unreachable server.
ServerOpenResult::Fault classify(const QString &error)
{
    const QString e = error.toLower();
    if (e.contains(QLatin1String("password")) || e.contains(QLatin1String("authentication")))
        return ServerOpenResult::Fault::WrongPassword;
    return ServerOpenResult::Fault::Unreachable;
}

#ifdef TREVOLAN_HAVE_KEYCHAIN
// A keyring is asked only where a session bus runs: elsewhere the lookup would only wait.
bool keyringReachable() { return qEnvironmentVariableIsSet("DBUS_SESSION_BUS_ADDRESS"); }

// Runs an asynchronous keychain job to completion: the local loop quits on the job's finished
// signal or after 10 seconds, whichever comes first, and the result is true only when the job
// reports NoError.
template <typename Job>
bool runJob(Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    job.start();
    loop.exec();
    return job.error() == QKeychain::NoError;
}
#endif
}

// The result comes straight from open, and the connection is closed whatever the outcome, so even
// a successful probe leaves nothing open under kProbeConnection.
ServerOpenResult probe(const DatabaseUrl &url, const QString &password)
{
    const ServerOpenResult r = open(kProbeConnection, url, password);
    db::close(kProbeConnection);
    return r;
}

ServerOpenResult open(const QString &connection, const DatabaseUrl &url, const QString &password)
{
    ServerOpenResult r;
    // Closing first frees the name, so addDatabase below registers a fresh connection instead of
    // clashing with an earlier one of the same name.
    db::close(connection);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        r.fault = ServerOpenResult::Fault::NoDriver;
        r.message = QCoreApplication::translate("Trevolan", "Manca il driver PostgreSQL di Qt (pacchetto libqt6sql6-psql).");
        return r;
    }
    {
        // The handle lives in this block so it is released before db::close removes the
        // connection; Qt expects no QSqlDatabase copies to be in use at removal.
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        d.setHostName(url.host);
        d.setPort(url.port);
        d.setUserName(url.user);
        d.setDatabaseName(url.name);
        // An explicit password wins, else the keyring's; when both are empty no password is set at
        // all, so libpq can fall back to its password file.
        const QString pw = password.isEmpty() ? keyringPassword(url) : password;
        if (!pw.isEmpty())
            d.setPassword(pw);
        // connect_timeout bounds the wait for a silent server to about five seconds, and
        // application_name names the session on the server.
        d.setConnectOptions(QStringLiteral("connect_timeout=5;application_name=trevolan"));
        if (!d.open()) {
            const QString error = d.lastError().text();
            r.fault = classify(error);
            r.message = r.fault == ServerOpenResult::Fault::WrongPassword
                ? QCoreApplication::translate("Trevolan", "Il server %1 ha rifiutato la password dell'utente %2.\n%3").arg(url.text(), url.user, error)
                : QCoreApplication::translate("Trevolan", "Il server %1 non risponde.\n%2").arg(url.text(), error);
            // The handle is dropped before close, for the same reason as the block scope above.
            d = QSqlDatabase();
            db::close(connection);
            return r;
        }
    }
    // Current and Upgraded leave fault None; NewerThanProgram keeps the upgrade's user text, and
    // Failed wraps the database's message.
    const sharedschema::UpgradeResult up = sharedschema::upgrade(QSqlDatabase::database(connection, false));
    r.schemaVersion = up.version;
    if (up.outcome == sharedschema::UpgradeResult::Outcome::NewerThanProgram) {
        r.fault = ServerOpenResult::Fault::SchemaNewer;
        r.message = up.error;
    } else if (up.outcome == sharedschema::UpgradeResult::Outcome::Failed) {
        r.fault = ServerOpenResult::Fault::SchemaFailed;
        r.message = QCoreApplication::translate("Trevolan", "Aggiornamento del database sul server non riuscito: %1").arg(up.error);
    }
    // Schema faults close the connection too, so a caller only ever keeps a connection whose
    // schema this program can use.
    if (!r.ok())
        db::close(connection);
    return r;
}

QString keyringPassword(const DatabaseUrl &url)
{
#ifdef TREVOLAN_HAVE_KEYCHAIN
    // Only server URLs are looked up, and only where a session bus runs.
    if (!keyringReachable() || !url.isServer())
        return {};
    QKeychain::ReadPasswordJob job(kKeyringService);
    // The job lives on the stack, so auto-delete is turned off to keep the job from deleting
    // itself once it finishes.
    job.setAutoDelete(false);
    job.setKey(url.text());
    return runJob(job) ? job.textData() : QString();
#else
    Q_UNUSED(url);
    return {};
#endif
}

bool storeKeyringPassword(const DatabaseUrl &url, const QString &password, QString *error)
{
#ifdef TREVOLAN_HAVE_KEYCHAIN
    if (keyringReachable()) {
        QKeychain::WritePasswordJob job(kKeyringService);
        job.setAutoDelete(false);
        job.setKey(url.text());
        job.setTextData(password);
        if (runJob(job))
            return true;
        if (error)
            *error = job.errorString();
        return false;
    }
#else
    Q_UNUSED(url);
    Q_UNUSED(password);
#endif
    // Reached when no session bus runs or keychain support is absent; the text points the user to
    // PostgreSQL's password file instead.
    if (error)
        *error = QCoreApplication::translate("Trevolan", "Nessun portachiavi disponibile: scrivere la password nel file delle password di "
                                                         "PostgreSQL (PGPASSFILE o ~/.pgpass).");
    return false;
}

// Builds user@host from USER, else USERNAME, else "?"; for example, user op on host ws1 gives
// op@ws1.
QString currentAuthor()
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = QStringLiteral("?");
    return user + QLatin1Char('@') + QSysInfo::machineHostName();
}
}
