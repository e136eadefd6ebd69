// The demonstration start: its own user data folder, the demo customer and plant made once,
// the simulated panel's address written into the plant's image.

#include "TestEnv.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/Sql.h"
#include "core/data/DatabaseUrl.h"
#include "core/image/MemoryImage.h"
#include "core/program/Demo.h"

#include <QDir>
#include <QSqlQuery>
#include "SuiteMain.h"

namespace suite_demo {

namespace {
int count(const QString &sql, const QVariantList &params = {})
{
    QSqlQuery q = db::exec(db::trevow(), sql, params);
    return q.next() ? q.value(0).toInt() : -1;
}
}

class TestDemo : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

private Q_SLOTS:
    void init()
    {
        m_notes = RecordingNotifier();
        setNotifier(&m_notes);
        language::apply(1);
    }
    void cleanup() { setNotifier(nullptr); }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("folder");
        const QString beside = QStringLiteral("/home/u/.local/share/Trevolan-demo");
        QTest::newRow("after debug") << QStringList{QStringLiteral("debug"), QStringLiteral("--demo"), QStringLiteral("127.0.0.1:4100")}
                                     << true << QStringLiteral("127.0.0.1") << 4100 << beside;
        QTest::newRow("folder given") << QStringList{QStringLiteral("--demo"), QStringLiteral("localhost:5"),
                                                     QStringLiteral("--demo-folder"), QStringLiteral("/tmp/d/../demo")}
                                      << true << QStringLiteral("localhost") << 5 << QStringLiteral("/tmp/demo");
        QTest::newRow("no port") << QStringList{QStringLiteral("--demo"), QStringLiteral("127.0.0.1")} << false << QString() << 0 << QString();
        QTest::newRow("port out of range") << QStringList{QStringLiteral("--demo"), QStringLiteral("127.0.0.1:70000")} << false
                                           << QString() << 0 << QString();
        QTest::newRow("no address") << QStringList{QStringLiteral("debug"), QStringLiteral("--demo")} << false << QString() << 0 << QString();
        QTest::newRow("absent") << QStringList{QStringLiteral("debug")} << false << QString() << 0 << QString();
    }
    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, enabled);
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, folder);
        const demo::DemoOptions o = demo::parseArguments(args, QStringLiteral("/home/u/.local/share/Trevolan"));
        QCOMPARE(o.enabled, enabled);
        if (!enabled)
            return;
        QCOMPARE(o.host, host);
        QCOMPARE(o.port, port);
        QCOMPARE(o.folder, folder);
    }

    // Two starts of the demo, the panel on another port the second time: one customer, one
    // plant, the latest address in its image; the installer's folder is never created.
    void startsInItsOwnFolder()
    {
        QTemporaryDir home;
        const QString real = home.path() + QStringLiteral("/Trevolan");
        const QString demoFolder = home.path() + QStringLiteral("/Trevolan-demo");
        // A shared server chosen for the installer's work is not where a demonstration goes.
        qputenv(databasechoice::kEnvironment, "postgresql://anna@127.0.0.1:1/trevolan");
        for (int port : {4100, 4200}) {
            appState() = AppState();
            setUserDataDir(real);
            Program program;
            program.start({QStringLiteral("debug"), QStringLiteral("--demo"), QStringLiteral("127.0.0.1:%1").arg(port)},
                          testenv::stageDir() + QStringLiteral("/bin"));
            QCOMPARE(appState().debugLevel, 1);
            QCOMPARE(userDataDir(), demoFolder);
            QVERIFY(QFile::exists(demoFolder + QStringLiteral("/data/trevow.db3")));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM customers WHERE cus_name = ?"), {QStringLiteral("Cliente dimostrativo")}), 1);
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM plants")), 1);
            const int plant = count(QStringLiteral("SELECT id FROM plants WHERE plan_name = ?"), {QStringLiteral("Impianto dimostrativo")});
            QCOMPARE(count(QStringLiteral("SELECT central_id FROM plants WHERE id = ?"), {plant}), demo::kModelId);
            const QString image = appState().mapsDir + mapFileNameFor(plant);
            QCOMPARE(readImage(28688, 16, image), QByteArray("127.0.0.1       "));
            QCOMPARE(readImage(28736, 8, image), QByteArray::number(port).leftJustified(8, ' '));
            // The rest of the image is the model's default.
            QCOMPARE(readImage(0, 28688, image), readImage(0, 28688, appState().defaultsDir + QStringLiteral("12.map")));
            QVERIFY(m_notes.messages.isEmpty());
            QVERIFY(m_notes.questions.isEmpty());
            QVERIFY(!db::usersOnServer());
        }
        qunsetenv(databasechoice::kEnvironment);
        QVERIFY(!QDir(real).exists());
    }

    // The set-up on a user database that already holds the installer's customers adds only
    // its own and leaves theirs alone.
    void prepareKeepsOtherCustomers()
    {
        testenv::Databases dbs;
        const int other = dbs.dm()->newCustomer(QStringLiteral("Rossi"));
        dbs.dm()->newPlant(QStringLiteral("Casa"), 3, other);
        QString why;
        const int plant = demo::prepare(*dbs.dm(), QStringLiteral("127.0.0.1"), 4300, &why);
        QVERIFY2(plant > 0, qPrintable(why));
        QCOMPARE(demo::prepare(*dbs.dm(), QStringLiteral("127.0.0.1"), 4301, &why), plant);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM customers")), 2);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM plants WHERE customer_id = ?"), {other}), 1);
        QCOMPARE(readImage(28736, 8, appState().mapsDir + mapFileNameFor(plant)), QByteArray("4301    "));
        QVERIFY(!QFile::exists(appState().mapsDir + mapFileNameFor(plant - 1)));
    }
};

TREVOLAN_TEST_MAIN(TestDemo)
} // namespace suite_demo
#include "test_demo.moc"
