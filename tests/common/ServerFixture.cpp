/*
 * Wraps a PgCluster. In FromFile mode the constructor points PGPASSFILE at the cluster's pgpass
 * file, and the destructor closes the connections and sets the earlier value back. freshDatabase
 * makes the next numbered database and stores its address. startProgram and connectOther then open
 * the program and the second person on that address, so freshDatabase must come first.
 */
#include "ServerFixture.h"

#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"

ServerFixture::ServerFixture(Password password)
{
    if (password == Password::FromFile) {
        m_passFileSet = true;
        m_passFileBefore = qgetenv("PGPASSFILE");
        qputenv("PGPASSFILE", m_cluster.passFile().toLocal8Bit());
    }
}

ServerFixture::~ServerFixture()
{
    stop();
    if (m_passFileSet)
        qputenv("PGPASSFILE", m_passFileBefore);
}

bool ServerFixture::freshDatabase()
{
    m_why.clear();
    if (!m_cluster.ok())
        return false;
    // Names run test1, test2 and so on within one fixture, so each test gets a database that no
    // earlier test touched.
    const QString name = QStringLiteral("test%1").arg(++m_databases);
    if (!m_cluster.createDatabase(name))
        return false;
    m_url = m_cluster.url(name);
    return true;
}

bool ServerFixture::startProgram()
{
    m_start = userdbchoice::open(m_url.text(), QStringLiteral("locale.db3"), [](const QString &) { return false; });
    // The start must report the server, users kept on the server, and the very URL in use; the
    // callback given to open always answers false.
    if (!m_start.onServer || !db::usersOnServer() || m_start.inUse != m_url.text()) {
        m_why = QStringLiteral("the program did not start on the server: ") + m_start.fault;
        return false;
    }
    return connectOther();
}

bool ServerFixture::connectOther()
{
    const ServerOpenResult opened = serverdb::open(otherConnection(), m_url);
    if (!opened.ok())
        m_why = opened.message;
    return opened.ok();
}

void ServerFixture::stop()
{
    m_start = {};
    db::close(otherConnection());
    db::close(db::kShared);
}
