#pragma once
// A private PostgreSQL cluster for one test program, its password file in PGPASSFILE unless the
// test types the password itself; a fresh database for each test, the program started on it as
// at start, and a second person on a connection of their own.

#include "PgCluster.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/UserDatabaseChoice.h"

#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

class ServerFixture {
public:
    enum class Password { FromFile, Typed };

    explicit ServerFixture(Password password = Password::FromFile);
    ~ServerFixture();
    ServerFixture(const ServerFixture &) = delete;
    ServerFixture &operator=(const ServerFixture &) = delete;

    bool ok() const { return m_cluster.ok(); }
    QString why() const { return m_why.isEmpty() ? m_cluster.why() : m_why; }
    QString passFile() const { return m_cluster.passFile(); }

    // A fresh database on the cluster, its address in url(); false with why().
    bool freshDatabase();
    const DatabaseUrl &url() const { return m_url; }

    // The program's user database opened on the fresh database as the program opens it at
    // start, and the second person's connection; false unless both are on the server.
    bool startProgram();
    const UserDatabaseStart &started() const { return m_start; }

    // The second person's own connection to the fresh database; false with why().
    bool connectOther();
    static QString otherConnection() { return QStringLiteral("other"); }
    static QString otherAuthor() { return QStringLiteral("bea@ufficio-2"); }
    QSqlDatabase other() const { return QSqlDatabase::database(otherConnection(), false); }

    // Closes the program's and the second person's connections to the server.
    void stop();

private:
    PgCluster m_cluster;
    int m_databases = 0;
    DatabaseUrl m_url;
    UserDatabaseStart m_start;
    bool m_passFileSet = false;
    QByteArray m_passFileBefore;
    QString m_why;
};

// Skips the test when the program has no private cluster; fails it when the fresh database
// cannot be made.
#define FRESH_SERVER_DATABASE(fixture)                                                                                  \
    do {                                                                                                                \
        if (!(fixture).ok())                                                                                            \
            QSKIP(qPrintable(QStringLiteral("no private PostgreSQL cluster: ") + (fixture).why()));                    \
        QVERIFY2((fixture).freshDatabase(), qPrintable((fixture).why()));                                               \
    } while (false)
