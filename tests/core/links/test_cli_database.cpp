// The companion's database commands against the local database and a private PostgreSQL
// cluster: "customers" writes what "Esporta CSV" writes, from either; "db-copy" copies the local
// database into the server once, and a second run adds nothing.
#include "CliTestSupport.h"
#include "ServerFixture.h"
#include "TestEnv.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/CustomersCsv.h"
#include "core/program/UserData.h"
#include "core/image/MemoryImage.h"
#include "core/data/ServerConnection.h"
#include "core/plant/PlantChanges.h"
#include "core/plant/SharedImages.h"
#include "core/data/PlantContext.h"
#include "core/data/SharedRows.h"
#include "core/data/Sql.h"

#include <QDir>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>
#include "SuiteMain.h"

namespace suite_cli_database {

class TestCliDatabase : public QObject {
    Q_OBJECT
    QTemporaryDir m_config;
    std::unique_ptr<ServerFixture> m_server;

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
    void initTestCase() { m_server = std::make_unique<ServerFixture>(); }
    void cleanupTestCase() { m_server.reset(); }
    void cleanup() { m_server->stop(); }

    void customersAndCopy()
    {
        FRESH_SERVER_DATABASE(*m_server);
        const QString passFile = m_server->passFile();
        RecordingNotifier notes;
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
        const QString url = m_server->url().text();

        QByteArray out, err;
        QCOMPARE(runCli({QStringLiteral("customers")}, &out, &err, passFile), 0);
        QCOMPARE(out, clitest::readFile(expected));
        QVERIFY(err.contains("database locale"));

        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), url}, &out, &err, passFile), 0);
        QVERIFY2(out.contains("2 customers, 2 plants, 1 images"), out.constData());
        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), url}, &out, &err, passFile), 0);
        QVERIFY2(out.contains("0 customers, 0 plants, 0 images, 0 baselines, 0 backups; 5 already there"), out.constData());

        const QString fromServer = scratch.filePath(QStringLiteral("server.csv"));
        QCOMPARE(runCli({QStringLiteral("customers"), QStringLiteral("--db"), url, QStringLiteral("--csv"), fromServer}, &out, &err,
                        passFile),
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
                        &out, &err, passFile),
                 1);
        QVERIFY(err.contains("non risponde"));
        QCOMPARE(runCli({QStringLiteral("customers"), QStringLiteral("--db"), QStringLiteral("postgresql://trevolan:Segreta9@127.0.0.1/ditta")}, &out,
                        &err, passFile),
                 2);
        QVERIFY(!err.contains("Segreta9"));
        QCOMPARE(runCli({QStringLiteral("db-copy"), QStringLiteral("--to"), QString()}, &out, &err, passFile), 2);
        setNotifier(nullptr);
    }

    // receive --plant on the local database: the plant's image file is written in place, the
    // earlier one kept as a backup.
    void receiveForALocalPlant()
    {
        RecordingNotifier notes;
        setNotifier(&notes);
        testenv::Databases local;
        const int customer = local.dm()->newCustomer(QStringLiteral("Rossi"));
        const int plant = local.dm()->newPlant(QStringLiteral("Casa"), 12, customer);
        setNotifier(nullptr);
        clitest::Panel panel({QStringLiteral("--model"), QStringLiteral("12"), QStringLiteral("--lan"), QStringLiteral("0")});
        const QString lan = QStringLiteral("127.0.0.1:") + panel.where.section(QLatin1Char(':'), -1);
        const QString image = appState().mapsDir + mapFileNameFor(plant);
        const QStringList receive{QStringLiteral("receive"), QStringLiteral("--plant"), QString::number(plant), QStringLiteral("--db"), QString()};
        QByteArray out, err;
        QCOMPARE(runCli(receive, &out, &err, QString()), 1); // no image yet, so no stored address
        QVERIFY2(out.contains("no LAN address"), out.constData());
        QCOMPARE(runCli(receive + QStringList{QStringLiteral("--lan"), lan}, &out, &err, QString()), 0);
        QVERIFY(QFileInfo(image).size() > 1000);
        QVERIFY(!QDir(imageBackupDir(image)).exists());
        QCOMPARE(runCli(receive, &out, &err, QString()), 0);
        QCOMPARE(QDir(imageBackupDir(image)).entryList({QStringLiteral("*.map")}, QDir::Files).size(), 1);
        QCOMPARE(runCli({QStringLiteral("send"), QStringLiteral("--plant"), QStringLiteral("999"), QStringLiteral("--db"), QString()}, &out, &err, QString()), 1);
        QVERIFY2(out.contains("no plant 999"), out.constData());
    }

    // receive --plant on a server: the first receive (address given) stores version 1, the next
    // one finds the panel by the address stored in the image; a receive that another user's
    // store overtakes exits with its own code, and its image is kept as a backup row.
    void receiveForAPlantOnTheServer()
    {
        FRESH_SERVER_DATABASE(*m_server);
        const QString passFile = m_server->passFile();
        testenv::UserFolder folder;
        const DatabaseUrl url = m_server->url();
        QVERIFY2(m_server->connectOther(), qPrintable(m_server->why()));
        const QSqlDatabase server = m_server->other();
        SharedRows rows(server);
        const int customer = rows.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}}, QStringLiteral("anna"));
        const int plant = rows.insert(QStringLiteral("plants"), {{QStringLiteral("customer_id"), customer}, {QStringLiteral("central_id"), 12},
                                                                {QStringLiteral("plan_name"), QStringLiteral("Casa")}},
                                      QStringLiteral("anna"));
        clitest::Panel panel({QStringLiteral("--model"), QStringLiteral("12"), QStringLiteral("--lan"), QStringLiteral("0")});
        QVERIFY2(panel.where.startsWith(QStringLiteral("LAN 127.0.0.1:")), qPrintable(panel.where));
        const QString lan = QStringLiteral("127.0.0.1:") + panel.where.section(QLatin1Char(':'), -1);
        const QStringList receive{QStringLiteral("receive"), QStringLiteral("--plant"), QString::number(plant), QStringLiteral("--db"), url.text()};

        QByteArray out, err;
        QCOMPARE(runCli(receive + QStringList{QStringLiteral("--lan"), lan}, &out, &err, passFile), 0);
        QVERIFY2(out.contains("stored as version 1"), out.constData());
        SharedImages images(server);
        const QByteArray first = images.load(plant).data;
        QVERIFY(first.size() > 1000);
        QCOMPARE(runCli(receive, &out, &err, passFile), 0); // the address stored in the image
        QVERIFY2(out.contains("stored as version 2"), out.constData());
        QCOMPARE(images.backups(plant).size(), 1); // version 1, replaced by the receive
        QCOMPARE(images.backups(plant).first().reason, QStringLiteral("ricezione"));
        // Send and history find the panel the same way and store nothing.
        const QStringList plantArgs{QStringLiteral("--plant"), QString::number(plant), QStringLiteral("--db"), url.text()};
        QCOMPARE(runCli(QStringList{QStringLiteral("send")} + plantArgs, &out, &err, passFile), 0);
        QCOMPARE(runCli(QStringList{QStringLiteral("history")} + plantArgs, &out, &err, passFile), 0);
        QCOMPARE(images.load(plant).version, 2);

        // Overtaken: anna stores while the receive runs.
        clitest::Panel slow({QStringLiteral("--model"), QStringLiteral("12"), QStringLiteral("--lan"), QStringLiteral("0"), QStringLiteral("--delay"),
                             QStringLiteral("30")});
        QProcess cli;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("PGPASSFILE"), passFile);
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_config.path());
        cli.setProcessEnvironment(env);
        cli.start(clitest::bin(QStringLiteral("trevolan-cli")),
                  receive + QStringList{QStringLiteral("--lan"), QStringLiteral("127.0.0.1:") + slow.where.section(QLatin1Char(':'), -1)});
        QVERIFY(cli.waitForReadyRead(20000)); // connected: the version it started from is read
        const QByteArray annas(first.size(), '\x5a');
        QCOMPARE(images.store(plant, annas, 2, QStringLiteral("anna")).kind, StoreOutcome::Kind::Stored);
        QVERIFY(cli.waitForFinished(60000));
        const QByteArray said = cli.readAllStandardOutput();
        QCOMPARE(cli.exitCode(), 3);
        QVERIFY2(said.contains("anna"), said.constData());
        QCOMPARE(images.load(plant).data, annas);
        const QList<BackupRow> kept = images.backups(plant);
        QCOMPARE(kept.first().reason, QStringLiteral("conflitto"));
        QCOMPARE(images.backupData(kept.first().id).size(), first.size());
    }

    // On a server a receive stores the baseline beside the image, as the window does: changes
    // reads both and finds nothing, then the one byte another user's store changed; a send of
    // changes is refused there (its baseline would stay on this computer).
    void changesOfAPlantOnTheServer()
    {
        FRESH_SERVER_DATABASE(*m_server);
        const QString passFile = m_server->passFile();
        testenv::UserFolder folder;
        QVERIFY2(m_server->connectOther(), qPrintable(m_server->why()));
        const QSqlDatabase server = m_server->other();
        SharedRows rows(server);
        const int customer = rows.insert(QStringLiteral("customers"), {{QStringLiteral("cus_name"), QStringLiteral("Rossi")}}, QStringLiteral("anna"));
        const int plant = rows.insert(QStringLiteral("plants"), {{QStringLiteral("customer_id"), customer}, {QStringLiteral("central_id"), 12},
                                                                {QStringLiteral("plan_name"), QStringLiteral("Casa")}},
                                      QStringLiteral("anna"));
        clitest::Panel panel({QStringLiteral("--model"), QStringLiteral("12"), QStringLiteral("--lan"), QStringLiteral("0")});
        const QString lan = QStringLiteral("127.0.0.1:") + panel.where.section(QLatin1Char(':'), -1);
        const QStringList plantArgs{QStringLiteral("--plant"), QString::number(plant), QStringLiteral("--db"), m_server->url().text()};
        const QStringList changes = QStringList{QStringLiteral("changes")} + plantArgs;
        QByteArray out, err;
        QCOMPARE(runCli(changes, &out, &err, passFile), 2);
        QVERIFY2(err.contains("never received"), err.constData());

        QCOMPARE(runCli(QStringList{QStringLiteral("receive")} + plantArgs + QStringList{QStringLiteral("--lan"), lan}, &out, &err, passFile), 0);
        QVERIFY(SharedImages(server, SharedImages::Kind::Baseline).load(plant).exists);
        QCOMPARE(runCli(changes, &out, &err, passFile), 0);
        QVERIFY2(out.isEmpty(), out.constData());

        // anna changes the first character of the first output's description.
        SharedImages images(server);
        const StoredBytes stored = images.load(plant);
        db::open(db::kMemmap, testenv::stagedModelDb(), true);
        const PlantContext context = PlantContext::forModel(12, QString());
        int at = -1;
        for (const ChangeCell &c : loadChangeCells(context))
            if (c.pageToken == QLatin1String("05") && c.cell.datatype == 1 && c.cell.datasize >= 4 && at < 0)
                at = c.cell.baseaddress + c.cell.address;
        QVERIFY(at >= 0 && at < stored.data.size());
        QByteArray edited = stored.data;
        edited[at] = edited.at(at) == 'Q' ? 'R' : 'Q';
        QCOMPARE(images.store(plant, edited, stored.version, QStringLiteral("anna")).kind, StoreOutcome::Kind::Stored);
        QCOMPARE(runCli(changes, &out, &err, passFile), 1);
        QCOMPARE(out.count('\n'), 1);
        QCOMPARE(out.split('\t').size(), 5);

        QCOMPARE(runCli(QStringList{QStringLiteral("send"), QStringLiteral("--changes")} + plantArgs + QStringList{QStringLiteral("--lan"), lan}, &out,
                        &err, passFile),
                 2);
        QVERIFY2(out.contains("local database only"), out.constData());
        QCOMPARE(images.load(plant).data, edited);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCliDatabase)
} // namespace suite_cli_database
#include "test_cli_database.moc"
