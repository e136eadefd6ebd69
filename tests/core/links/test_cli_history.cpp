// trevolan-cli history against trevolan-panelsim: the panel's newest events as CSV, to a file
// and to standard output, equal to the panel's own log decoded the way the history page
// decodes it; and the faults of either pass, which end without a CSV and with a non-zero exit.

#include "CliTestSupport.h"
#include "TestEnv.h"
#include "SimulatedEventLog.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/history/HistoryEvents.h"

#include <QFile>
#include <QTemporaryDir>
#include "SuiteMain.h"

namespace suite_cli_history {

namespace {

constexpr int kModel = 5;

using clitest::Panel;
using clitest::readFile;
using clitest::run;

// The CSV the history page shows for the panel memory: count events from its newest slot.
// A file holds the byte-order mark, standard output does not.
QByteArray expectedCsv(const QByteArray &memory, int count, bool toFile = true)
{
    const auto log = simevents::layoutForModel(kModel);
    const THistoryArea area = historyArea(loadCentrals(kModel));
    const int newest = area.slotAddress(simevents::newestSlot(memory, *log));
    const TStorico events = decodeStorico(memory, newest, count, historyCells(kModel), THistoryTexts::load({}), area, false);
    const TFormatStorico table = formatStorico(events, false);
    return toFile ? historyCsvFile(table) : (historyCsvHeader() + table.sCsv).toUtf8();
}

// The panel's memory once it has written its dump at the companion's hang-up: the record in
// its newest slot is then the connect it logged.
QByteArray panelAfterSession(const QString &dump)
{
    const auto log = simevents::layoutForModel(kModel);
    auto logged = [&] {
        const QByteArray m = readFile(dump);
        const int slot = m.size() == 65536 ? simevents::newestSlot(m, *log) : 0;
        return slot > 0 && uint8_t(m.at(log->start + (slot - 1) * 16 + log->eventOffset)) == simevents::installerAccess().code;
    };
    return QTest::qWaitFor(logged, 5000) ? readFile(dump) : QByteArray();
}

} // namespace

class TestCliHistory : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
    }

    void fetch_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("events");
        QTest::addColumn<bool>("toFile");
        QTest::newRow("lan, 10 to stdout") << "lan" << 10 << false;
        QTest::newRow("lan, 500 to a file") << "lan" << 500 << true;
        QTest::newRow("serial, 120 to a file") << "serial" << 120 << true;
    }
    void fetch()
    {
        QFETCH(QString, link);
        QFETCH(int, events);
        QFETCH(bool, toFile);
        QTemporaryDir dir;
        const QString dump = dir.filePath(QStringLiteral("panel.bin"));
        const QString csv = dir.filePath(QStringLiteral("storico.csv"));
        Panel panel(QStringList{QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--dump"), dump}
                    + (link == QLatin1String("lan") ? QStringList{QStringLiteral("--lan"), QStringLiteral("0")}
                                                    : QStringList{QStringLiteral("--serial")}));
        QVERIFY2(!panel.where.isEmpty(), "the panel did not start");
        const QString where = panel.where.section(QLatin1Char(' '), 1);
        QStringList args{QStringLiteral("history"), QStringLiteral("--model"), QString::number(kModel),
                         QStringLiteral("--") + link, where, QStringLiteral("--events"), QString::number(events)};
        if (toFile)
            args << QStringLiteral("--csv") << csv;
        QByteArray out;
        QCOMPARE(run(args, &out), 0);
        const QByteArray memory = panelAfterSession(dump);
        QVERIFY(!memory.isEmpty());
        const QByteArray expected = expectedCsv(memory, events, toFile);
        QCOMPARE(expected.count("\r\n"), events + 1);
        QCOMPARE(expected.startsWith("\xEF\xBB\xBF"), toFile);
        QVERIFY(expected.contains(";Accesso installatore;Codice 2;"));
        QCOMPARE(toFile ? readFile(csv) : out, expected);
        if (toFile)
            QVERIFY(out.isEmpty());
    }

    // A pass that does not complete ends the fetch: no CSV, a non-zero exit.
    void faults_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<QStringList>("panelArgs");
        QTest::addColumn<int>("exitCode");
        QTest::newRow("index answer corrupt") << "serial" << QStringList{"--fault", "checksum:R:0:-1"} << 1;
        QTest::newRow("index answer cut") << "serial" << QStringList{"--fault", "short:R:0:-1"} << 1;
        QTest::newRow("record answers corrupt") << "serial" << QStringList{"--fault", "checksum:R:1:-1"} << 1;
        QTest::newRow("record answers cut") << "serial" << QStringList{"--fault", "short:R:1:-1"} << 1;
        QTest::newRow("panel closes after the index") << "lan" << QStringList{"--disconnect-after", "2"} << 1;
        QTest::newRow("one corrupt record answer, resent") << "serial" << QStringList{"--fault", "checksum:R:1:1"} << 0;
    }
    void faults()
    {
        QFETCH(QString, link);
        QFETCH(QStringList, panelArgs);
        QFETCH(int, exitCode);
        QTemporaryDir dir;
        const QString csv = dir.filePath(QStringLiteral("storico.csv"));
        const QString dump = dir.filePath(QStringLiteral("panel.bin"));
        Panel panel(QStringList{QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--dump"), dump}
                    + panelArgs
                    + (link == QLatin1String("lan") ? QStringList{QStringLiteral("--lan"), QStringLiteral("0")}
                                                    : QStringList{QStringLiteral("--serial")}));
        QVERIFY2(!panel.where.isEmpty(), "the panel did not start");
        const QStringList args{QStringLiteral("history"), QStringLiteral("--model"), QString::number(kModel),
                               QStringLiteral("--") + link, panel.where.section(QLatin1Char(' '), 1),
                               QStringLiteral("--events"), QStringLiteral("60"), QStringLiteral("--csv"), csv};
        QCOMPARE(run(args), exitCode);
        if (exitCode != 0) {
            QVERIFY(!QFile::exists(csv));
            return;
        }
        const QByteArray memory = panelAfterSession(dump);
        QVERIFY(!memory.isEmpty());
        QCOMPARE(readFile(csv), expectedCsv(memory, 60));
    }

    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::newRow("too few events") << QStringList{"--events", "5"};
        QTest::newRow("too many events") << QStringList{"--events", "501"};
        QTest::newRow("events not a number") << QStringList{"--events", "many"};
    }
    void arguments()
    {
        QFETCH(QStringList, args);
        QByteArray out;
        QCOMPARE(run(QStringList{QStringLiteral("history"), QStringLiteral("--model"), QString::number(kModel),
                                 QStringLiteral("--lan"), QStringLiteral("127.0.0.1:1")} + args, &out),
                 1);
        QVERIFY(out.isEmpty());
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCliHistory)
} // namespace suite_cli_history
#include "test_cli_history.moc"
