// The companion's database commands against the local database and a private PostgreSQL
// cluster: "customers" writes what "Esporta CSV" writes, from either; "db-copy" copies the local
// database into the server once, and a second run adds nothing.
#include "CliTestSupport.h"
#include "PgCluster.h"
#include "TestEnv.h"
#include "app/ULog.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "data/UCustomersCsv.h"
#include "data/UDMData.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtTest>

class TestCliDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;

    // The companion with the test's user folder and no settings of the machine.
    int runCli(const QStringList &args, QByteArray *out, QByteArray *err, const QString &passFile)
    {
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), QFileInfo(userDataDir()).absolutePath());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        env.insert(QStringLiteral("PGPASSFILE"), passFile);
        env.remove(QStringLiteral("TREVOLAN_DATABASE_URL"));
        cli.setProcessEnvironment(env);
        cli.start(clitest::bin(QStringLiteral("trevolan-cli")), args);
        if (!cli.waitForFinished(60000))
            return -1;
        *out = cli.readAllStandardOutput();
        *err = cli.readAllStandardError();
        return cli.exitStatus() == QProcess::NormalExit ? cli.exitCode() : -1;
    }

private Q_SLOTS:
    void customersAndCopy()
    {
        PgCluster cluster;
        if (!cluster.ok())
            QSKIP(qPrintable(QStringLiteral("no private PostgreSQL cluster: ") + cluster.why()));
        QVERIFY2(cluster.createDatabase(QStringLiteral("ditta")), qPrintable(cluster.why()));
        TRecordingNotifier notes;
        setNotifier(&notes);
        testenv::Databases local;
        const int rossi = local.dm()->newCustomer(QStringLiteral("Rossi; \"Mario\""));
        const int casa = local.dm()->newPlant(QStringLiteral("Casa"), 12, rossi);
        local.dm()->newPlant(QStringLiteral("=Ufficio"), 12, rossi);
        local.dm()->newCustomer(QStringLiteral("Bianchi"));
        QVERIFY(clitest::writeFile(appState().mapsDir + mapFileNameFor(casa), QByteArray(1024, '\x5a')));
        QTemporaryDir scratch;
        const QString expected = scratch.filePath(QStringLiteral("expected.csv"));
        QVERIFY(exportCustomersCsv(expected).ok);
        const QString url = cluster.url(QStringLiteral("ditta")).text();

        QByteArray out, err;
        QCOMPARE(runCli({QStringLiteral("customers")}, &out, &err, cluster.passFile()), 0);
        QCOMPARE(out, clitest::readFile(expected));
        QVERIFY(err.contains("database locale"));

        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), url}, &out, &err, cluster.passFile()), 0);
        QVERIFY2(out.contains("2 customers, 2 plants, 1 images"), out.constData());
        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), url}, &out, &err, cluster.passFile()), 0);
        QVERIFY2(out.contains("0 customers, 0 plants, 0 images, 0 baselines, 0 backups; 5 already there"), out.constData());

        const QString fromServer = scratch.filePath(QStringLiteral("server.csv"));
        QCOMPARE(runCli({QStringLiteral("customers"), QStringLiteral("--db"), url, QStringLiteral("--csv"), fromServer}, &out, &err,
                        cluster.passFile()),
                 0);
        QCOMPARE(clitest::readFile(fromServer), clitest::readFile(expected));
        QVERIFY(err.contains(url.toUtf8()));

        // Faults: no password, nobody listening, a password in the address, a local target.
        QCOMPARE(runCli({QStringLiteral("customers"), QStringLiteral("--db"), url}, &out, &err, scratch.filePath(QStringLiteral("none"))), 1);
        QVERIFY(err.contains("password"));
        quint16 closed = 0;
        {
            QTcpServer s;
            QVERIFY(s.listen(QHostAddress::LocalHost, 0));
            closed = s.serverPort();
        }
        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), QStringLiteral("postgresql://trevolan@127.0.0.1:%1/ditta").arg(closed)},
                        &out, &err, cluster.passFile()),
                 1);
        QVERIFY(err.contains("non risponde"));
        QCOMPARE(runCli({QStringLiteral("customers"), QStringLiteral("--db"), QStringLiteral("postgresql://trevolan:Segreta9@127.0.0.1/ditta")}, &out,
                        &err, cluster.passFile()),
                 2);
        QVERIFY(!err.contains("Segreta9"));
        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), QString()}, &out, &err, cluster.passFile()), 2);
        setNotifier(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestCliDatabase)
#include "test_cli_database.moc"
