#pragma once
// A private PostgreSQL cluster for one test program: initdb and pg_ctl in a temporary folder,
// listening on a free loopback port, password login for TCP, the password in a pgpass file the
// client reads. Stopped and removed when the object goes. Run as root, the server runs as the
// "postgres" account (initdb refuses root).

#include "core/data/DatabaseUrl.h"

#include <QString>
#include <QTemporaryDir>

class PgCluster {
public:
    PgCluster();
    ~PgCluster();
    PgCluster(const PgCluster &) = delete;
    PgCluster &operator=(const PgCluster &) = delete;

    bool ok() const { return m_ok; }
    QString why() const { return m_why; }

    quint16 port() const { return m_port; }
    static QString user() { return QStringLiteral("trevolan"); }
    static QString password() { return QStringLiteral("Segreto-di-prova-7"); }
    // A pgpass file that holds the password for this cluster (mode 0600).
    QString passFile() const { return m_clientDir.path() + QStringLiteral("/pgpass"); }
    DatabaseUrl url(const QString &database) const;

    // Creates an empty database; false with the message in why().
    bool createDatabase(const QString &name);

private:
    bool run(const QString &program, const QStringList &args, QString *output = nullptr);
    bool start();

    QTemporaryDir m_serverDir;
    QTemporaryDir m_clientDir;
    QString m_bin;
    bool m_asPostgres = false;
    bool m_ok = false;
    bool m_started = false;
    quint16 m_port = 0;
    QString m_why;
};
