/*
 * Builds the whole cluster in the constructor. It finds initdb and pg_ctl, checks for Qt's
 * PostgreSQL driver, writes a password file, runs initdb, starts the server on a free loopback
 * port and writes the client's pgpass file. ok() turns true only once every step has passed;
 * otherwise m_why holds the first failure. Every outside program goes through run, which switches
 * to the postgres account under root and records a failure in m_why. createDatabase works through
 * a short-lived admin connection, and the destructor closes the PostgreSQL connections before it
 * stops the server.
 */
#include "PgCluster.h"
#include "core/data/Sql.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QStandardPaths>
#include <QTcpServer>
#include <unistd.h>

namespace {
// Returns the folder, with a trailing slash, that holds the server tools, or an empty text when
// none is found.
QString findServerBin()
{
    const QStringList versions = QDir(QStringLiteral("/usr/lib/postgresql")).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    // Walks the version folders from the last by name backwards, so the last-named folder holding
    // both initdb and pg_ctl wins.
    for (auto it = versions.crbegin(); it != versions.crend(); ++it) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin/").arg(*it);
        if (QFile::exists(bin + QStringLiteral("initdb")) && QFile::exists(bin + QStringLiteral("pg_ctl")))
            return bin;
    }
    // Falls back to the folder of an initdb found on PATH; only initdb is checked there, not
    // pg_ctl.
    const QString initdb = QStandardPaths::findExecutable(QStringLiteral("initdb"));
    return initdb.isEmpty() ? QString() : QFileInfo(initdb).absolutePath() + QLatin1Char('/');
}

// Listening on port 0 lets the system pick a free loopback port; the listener closes when s goes,
// so the port is only known free at this moment; 0 when listening fails.
quint16 freePort()
{
    QTcpServer s;
    return s.listen(QHostAddress::LocalHost, 0) ? s.serverPort() : 0;
}
}

PgCluster::PgCluster()
{
    m_bin = findServerBin();
    if (m_bin.isEmpty()) {
        m_why = QStringLiteral("PostgreSQL's initdb and pg_ctl are not installed (run scripts/setup-deps.sh)");
        return;
    }
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        m_why = QStringLiteral("Qt's PostgreSQL driver is not installed (run scripts/setup-deps.sh)");
        return;
    }
    if (!m_serverDir.isValid() || !m_clientDir.isValid()) {
        m_why = QStringLiteral("no temporary folder");
        return;
    }
    // initdb refuses root, so under root the server programs run as the postgres account.
    m_asPostgres = ::geteuid() == 0;
    const QString data = m_serverDir.path() + QStringLiteral("/data");
    const QString pwFile = m_serverDir.path() + QStringLiteral("/pw");
    {
        // initdb reads the superuser's password from this file through --pwfile; it is removed
        // once initdb is done.
        QFile f(pwFile);
        if (!f.open(QIODevice::WriteOnly) || f.write(password().toUtf8() + '\n') < 0) {
            m_why = QStringLiteral("cannot write the password file");
            return;
        }
    }
    if (m_asPostgres) {
        // The server's account must own its folder; the client's files stay root's.
        if (!run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("postgres"), m_serverDir.path()}))
            return;
    }
    // TCP logins need the password (scram-sha-256) while socket logins are trusted; the cluster is
    // UTF8 with no locale.
    if (!run(m_bin + QStringLiteral("initdb"), {QStringLiteral("-D"), data, QStringLiteral("-U"), user(), QStringLiteral("--pwfile=") + pwFile,
                                               QStringLiteral("--auth-host=scram-sha-256"), QStringLiteral("--auth-local=trust"),
                                               QStringLiteral("-E"), QStringLiteral("UTF8"), QStringLiteral("--no-locale")}))
        return;
    QFile::remove(pwFile);
    // Each attempt asks start() for a fresh port, so one port that got taken after freePort looked
    // does not end the setup; at most three tries.
    for (int attempt = 0; attempt < 3 && !m_started; ++attempt)
        m_started = start();
    if (!m_started)
        return;
    QFile pass(passFile());
    // A pgpass line is host:port:database:user:password; the * matches any database on this
    // cluster.
    if (!pass.open(QIODevice::WriteOnly)
        || pass.write(QStringLiteral("127.0.0.1:%1:*:%2:%3\n").arg(m_port).arg(user(), password()).toUtf8()) < 0) {
        m_why = QStringLiteral("cannot write the pgpass file");
        return;
    }
    // libpq ignores a pgpass file that group or others can read, so only the owner keeps access.
    pass.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    m_ok = true;
}

bool PgCluster::start()
{
    m_port = freePort();
    const QString data = m_serverDir.path() + QStringLiteral("/data");
    return run(m_bin + QStringLiteral("pg_ctl"),
               {QStringLiteral("-D"), data, QStringLiteral("-l"), m_serverDir.path() + QStringLiteral("/log"), QStringLiteral("-w"),
                QStringLiteral("-o"),
                QStringLiteral("-p %1 -k %2 -c listen_addresses=127.0.0.1 -c fsync=off -c full_page_writes=off")
                    .arg(m_port)
                    .arg(m_serverDir.path()),
                QStringLiteral("start")});
}

// PostgreSQL connections are closed first so none is left open on a stopped server; the stop uses
// immediate mode and waits. The temporary folders go afterwards, as members.
PgCluster::~PgCluster()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (QSqlDatabase::database(name, false).driverName() == QLatin1String("QPSQL"))
            db::close(name);
    }
    if (m_started)
        run(m_bin + QStringLiteral("pg_ctl"), {QStringLiteral("-D"), m_serverDir.path() + QStringLiteral("/data"), QStringLiteral("-m"),
                                               QStringLiteral("immediate"), QStringLiteral("-w"), QStringLiteral("stop")});
}

// True only when the program starts within 10 s, ends within 60 s, exits normally and returns 0.
// On failure it is killed and m_why gets the program's file name and the last 600 characters of
// its merged output; output, when given, receives all the printed text.
bool PgCluster::run(const QString &program, const QStringList &args, QString *output)
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // chown must itself run as root, so only the other programs go through runuser.
    const bool viaRunuser = m_asPostgres && program != QLatin1String("chown");
    if (viaRunuser) {
        // The working folder is the server folder, which the postgres account owns after the
        // chown.
        p.setWorkingDirectory(m_serverDir.path());
        p.start(QStringLiteral("runuser"), QStringList{QStringLiteral("-u"), QStringLiteral("postgres"), QStringLiteral("--"), program} + args);
    } else {
        p.start(program, args);
    }
    if (!p.waitForStarted(10000) || !p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        p.kill();
        p.waitForFinished(1000);
        m_why = QStringLiteral("%1 failed: %2").arg(QFileInfo(program).fileName(), QString::fromLocal8Bit(p.readAll()).trimmed().right(600));
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return true;
}

DatabaseUrl PgCluster::url(const QString &database) const
{
    DatabaseUrl u;
    u.user = user();
    u.host = QStringLiteral("127.0.0.1");
    u.port = m_port;
    u.name = database;
    return u;
}

bool PgCluster::createDatabase(const QString &name)
{
    // The name is appended to CREATE DATABASE as plain text, so anything but an identifier is
    // refused before that.
    if (!db::isIdentifier(name)) {
        m_why = QStringLiteral("bad database name");
        return false;
    }
    const QString connection = QStringLiteral("pgcluster-admin");
    bool done = false;
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        d.setHostName(QStringLiteral("127.0.0.1"));
        d.setPort(m_port);
        d.setUserName(user());
        d.setPassword(password());
        // Connects to the postgres database, because the new database does not exist yet.
        d.setDatabaseName(QStringLiteral("postgres"));
        if (!d.open()) {
            m_why = d.lastError().text();
        } else {
            try {
                db::run(d, QStringLiteral("CREATE DATABASE ") + name);
                done = true;
            } catch (const TDbError &e) {
                m_why = e.text;
            }
        }
    }
    db::close(connection);
    return done;
}
