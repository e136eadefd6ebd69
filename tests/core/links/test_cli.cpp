/*
 * Runs the trevolan-cli companion against the trevolan-panelsim simulated panel as separate
 * processes, and checks the moved bytes at the addresses the planner would move. wholePanel builds
 * its rows from the staged database's max_speed table. Each row fills a panel memory that differs
 * from the default image, receives it into an image file, inverts the received bytes outside the
 * panel code, sends them back and compares the panel's memory dump. faults receives one page
 * through injected panel faults, and two more tests cover the address a factory-new panel reports
 * over LAN and a refused connection.
 */
#include "CliTestSupport.h"
#include "TestPlant.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/CellSelection.h"
#include "core/program/Demo.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/Planner.h"
#include "core/transfer/TransportPackage.h"

#include <QTcpServer>
#include <QTemporaryDir>
#include "SuiteMain.h"

namespace suite_cli {

// trevolan-panelsim and trevolan-cli together: a whole panel received and sent over each link,
// every model, every link profile the model allows on the link (the call-in link at its top
// profile, and one model at every profile).
namespace {
// The one model whose call-in rows cover every profile from min_conn to conndata_id, not only the
// top one.
constexpr int kCallEveryProfile = 3;
// The call-in engine's step interval and pause after each answer, shortened from their
// defaults (30 and 200 ms) so a whole panel crosses that link in about a second.
constexpr int kRemoteTickMs = 2;
// Both are passed only on the call-in link, as --remote-pause-ms and --remote-tick-ms.
constexpr int kRemotePauseMs = 2;

using clitest::bin;
using clitest::Panel;
using clitest::readFile;
using clitest::run;
using clitest::writeFile;

// Every byte address a whole-panel job moves, planned the way the companion plans it.
QList<int> transferredAddresses(int model, int profile, TWriteMode mode, const QString &filter = kAllCells)
{
    getConnData();
    JobTerms terms;
    terms.plant = testPlant(model, QString());
    terms.profileId = profile;
    terms.mode = mode;
    terms.panelId = filter;
    // The job is built from the test plant and terms alone; no link is opened.
    TransferJob job(terms);
    QList<int> out;
    // A failed plan returns an empty list, which the callers' size checks catch.
    if (!planJob(job))
        return out;
    // Each package moves blocknumbers blocks (at least one, even when zero) of blocksize bytes,
    // each block jumpoffset after the last. For example, address 100, blocksize 4, jumpoffset 16
    // and two blocks give 100..103 and 116..119.
    for (const TransportPackage &p : job.box().packageQueue)
        for (int b = 0; b < std::max(p.blocknumbers, 1); ++b)
            for (int i = 0; i < p.blocksize; ++i)
                out << p.address + b * p.jumpoffset + i;
    return out;
}

// The first address at which a and b differ (or one of them is too short), -1 when none.
int firstDifference(const QList<int> &addresses, const QByteArray &a, const QByteArray &b)
{
    // Addresses are checked in plan order, so the result is the first differing one in that order,
    // not the lowest; an address past the end of either array counts as differing.
    for (int x : addresses)
        if (x >= a.size() || x >= b.size() || a.at(x) != b.at(x))
            return x;
    return -1;
}

}

class TestCli : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::UserFolder> m_folder;

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = std::make_unique<testenv::UserFolder>();
        // The staged model database serves both the max_speed query in wholePanel_data and the
        // planning in transferredAddresses.
        db::open(db::kMemmap, testenv::stagedModelDb(), true);
    }

    void wholePanel_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("profile");
        // Each row is a model and link with its profile range, from min_conn up to conndata_id.
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT central_id, connection_id, min_conn, conndata_id FROM max_speed "
                                                            "WHERE connection_id IN (2, 3, 4) ORDER BY central_id, connection_id"));
        while (q.next()) {
            const int model = q.value(0).toInt();
            const int conn = q.value(1).toInt();
            // Connection id 2 is LAN and 3 is the call-in link; 4, the only other id selected, is
            // serial.
            const QString link = conn == 2 ? QStringLiteral("lan") : conn == 3 ? QStringLiteral("call") : QStringLiteral("serial");
            for (int k = q.value(2).toInt(); k <= q.value(3).toInt(); ++k)
                // The call-in link is slow with the small profiles: every model crosses it at its
                // top profile, one model at every profile.
                if (conn != 3 || k == q.value(3).toInt() || model == kCallEveryProfile)
                    QTest::addRow("model %d %s profile %d", model, qPrintable(link), k) << model << link << k;
        }
    }
    void wholePanel()
    {
        QFETCH(int, model);
        QFETCH(QString, link);
        QFETCH(int, profile);
        QTemporaryDir dir;
        const QString panelMemory = dir.filePath(QStringLiteral("panel.bin"));
        const QString dump = dir.filePath(QStringLiteral("dump.bin"));
        const QString image = dir.filePath(QStringLiteral("plant.map"));
        // The defaults image is padded with zeros to 64 KiB. Outside the 8 code bytes at
        // pwd_tec_addr each byte is (i * 7 + model) & 0xFF, so on model 3 address 10 holds 73.
        const QByteArray defaults = readFile(testenv::stageDir() + QStringLiteral("/data/defaults/%1.map").arg(model));
        QVERIFY(!defaults.isEmpty());
        const TCentrals central = loadCentrals(model);
        // The panel holds other values than the default image everywhere but its code.
        QByteArray memory = defaults.leftJustified(65536, '\0');
        for (int i = 0; i < memory.size(); ++i)
            if (i < central.pwd_tec_addr || i >= central.pwd_tec_addr + 8)
                memory[i] = char((i * 7 + model) & 0xFF);
        QVERIFY(writeFile(panelMemory, memory));

        QStringList panelArgs{QStringLiteral("--model"), QString::number(model), QStringLiteral("--image"), panelMemory,
                              QStringLiteral("--dump"), dump};
        QStringList cliLink;
        std::unique_ptr<Panel> panel;
        std::unique_ptr<QProcess> caller;
        if (link == QLatin1String("lan")) {
            panel = std::make_unique<Panel>(panelArgs + QStringList{QStringLiteral("--lan"), QStringLiteral("0")});
            cliLink = {QStringLiteral("--lan"), panel->where.mid(4)};
        } else if (link == QLatin1String("serial")) {
            panel = std::make_unique<Panel>(panelArgs + QStringList{QStringLiteral("--serial")});
            // The serial panel's first line loses its first seven characters, and the rest is
            // passed to --serial.
            cliLink = {QStringLiteral("--serial"), panel->where.mid(7)};
        } else {
            // On the call-in link no panel is started yet: the companion listens on a chosen
            // loopback port and expects id 4321, with the shortened timers.
            cliLink = {QStringLiteral("--listen"), QStringLiteral("0"), QStringLiteral("--bind"), QStringLiteral("127.0.0.1"),
                       QStringLiteral("--id"), QStringLiteral("4321"),
                       QStringLiteral("--remote-pause-ms"), QString::number(kRemotePauseMs),
                       QStringLiteral("--remote-tick-ms"), QString::number(kRemoteTickMs)};
        }
        // On the call-in link panel is still null here, and the || keeps it from being
        // dereferenced.
        QVERIFY2(link == QLatin1String("call") || !panel->where.isEmpty(), "the panel did not start");

        auto cliRun = [&](const QString &command, QString *output) {
            const QStringList args = QStringList{command, QStringLiteral("--model"), QString::number(model),
                                                 QStringLiteral("--image"), image, QStringLiteral("--profile"),
                                                 QString::number(profile)} + cliLink;
            if (link != QLatin1String("call"))
                return run(args, output);
            // The companion listens; the panel calls once it prints its port.
            QProcess cli;
            cli.start(bin(QStringLiteral("trevolan-cli")), args);
            // The companion's first line ends with the port it listens on, taken as the last
            // space-separated word.
            if (!cli.waitForReadyRead(5000))
                return -1;
            const QString first = QString::fromLatin1(cli.readLine()).trimmed();
            panel = std::make_unique<Panel>(panelArgs + QStringList{QStringLiteral("--call"),
                                                                    QStringLiteral("127.0.0.1:") + first.section(QLatin1Char(' '), -1),
                                                                    QStringLiteral("--id"), QStringLiteral("4321")});
            // The first line was consumed by readLine, so it is put back in front of the rest of
            // the output.
            if (!cli.waitForFinished(60000))
                return -1;
            *output = first + QLatin1Char('\n') + QString::fromLocal8Bit(cli.readAll());
            // The calling panel ends when the companion hangs up, after its memory dump.
            panel->process.waitForFinished(5000);
            // Resetting runs the Panel destructor, which kills the process if it is still running.
            panel.reset();
            // Unlike clitest::run, this does not check exitStatus.
            return cli.exitCode();
        };

        QString output;
        QCOMPARE(cliRun(QStringLiteral("receive"), &output), 0);
        // A successful receive prints a packages= summary on standard output.
        QVERIFY2(output.contains(QStringLiteral("packages=")), qPrintable(output));
        const QByteArray received = readFile(image);
        const QList<int> readAddresses = transferredAddresses(model, profile, TREAD);
        QVERIFY(!readAddresses.isEmpty());
        // Every planned read address must hold the panel's byte, and none may be past the end of
        // the image.
        QCOMPARE(firstDifference(readAddresses, received, memory), -1);

        // Change the image and write it back.
        QByteArray edited = received;
        // ~x & 0x7F inverts the low seven bits, so every edited byte differs from the received one
        // and stays 7-bit; for example 0x49 becomes 0x36. The code bytes keep their value.
        for (int a : readAddresses)
            if (a < central.pwd_tec_addr || a >= central.pwd_tec_addr + 8)
                edited[a] = char(~edited.at(a) & 0x7F);
        QVERIFY(writeFile(image, edited));
        QCOMPARE(cliRun(QStringLiteral("send"), &output), 0);
        // Polls until the panel has written its dump file.
        QTRY_VERIFY(QFile::exists(dump));
        // Only the planned write addresses are compared, since a write may move fewer cells than a
        // read.
        QCOMPARE(firstDifference(transferredAddresses(model, profile, TWRITE), readFile(dump), edited), -1);
    }

    // The companion through the simulated panel's faults: exit 0 only with every package
    // answered, the failed packages listed otherwise, and no wrong byte in the image.
    void faults_data()
    {
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("success");
        // The fault text goes to the panel unchanged as --fault; success says whether the
        // companion must exit with 0.
        QTest::newRow("lan: one flipped bit") << "lan" << 2 << "flip:R:2:1" << true;
        QTest::newRow("lan: one duplicate answer") << "lan" << 2 << "duplicate:R:2:1" << true;
        QTest::newRow("lan: flipped bits from then on") << "lan" << 2 << "flip:R:2:-1" << false;
        QTest::newRow("lan: connection reset") << "lan" << 2 << "reset:R:2:1" << false;
        QTest::newRow("serial: one answer to another address") << "serial" << 3 << "other:R:2:1" << true;
        QTest::newRow("serial: one duplicate answer") << "serial" << 2 << "duplicate:R:2:1" << true;
        QTest::newRow("serial: flipped bits from then on") << "serial" << 3 << "flip:R:2:-1" << false;
    }
    void faults()
    {
        QFETCH(QString, link);
        QFETCH(int, profile);
        QFETCH(QString, fault);
        QFETCH(bool, success);
        // One model and page 05 for every row, at the row's link profile.
        constexpr int model = 9;
        const QString page = QStringLiteral("05");
        QTemporaryDir dir;
        const QString panelMemory = dir.filePath(QStringLiteral("panel.bin"));
        const QString image = dir.filePath(QStringLiteral("plant.map"));
        const QByteArray defaults = readFile(testenv::stageDir() + QStringLiteral("/data/defaults/%1.map").arg(model));
        const TCentrals central = loadCentrals(model);
        QByteArray memory = defaults.leftJustified(65536, '\0');
        // Outside the code bytes, the panel holds the bitwise inverse of the defaults (0xFF past
        // their end), so any byte not received keeps its default and differs from the panel.
        for (int i = 0; i < memory.size(); ++i)
            if (i < central.pwd_tec_addr || i >= central.pwd_tec_addr + 8)
                memory[i] = char(~(i < defaults.size() ? defaults.at(i) : 0) & 0xFF);
        QVERIFY(writeFile(panelMemory, memory));
        // The image starts as the defaults, so after a failure each byte must be either the
        // panel's or the default one.
        QVERIFY(writeFile(image, defaults));
        QStringList panelArgs{QStringLiteral("--model"), QString::number(model), QStringLiteral("--image"), panelMemory,
                              QStringLiteral("--fault"), fault};
        panelArgs += link == QLatin1String("lan") ? QStringList{QStringLiteral("--lan"), QStringLiteral("0")}
                                                  : QStringList{QStringLiteral("--serial")};
        Panel panel(panelArgs);
        QVERIFY(!panel.where.isEmpty());
        const QString where = link == QLatin1String("lan") ? panel.where.mid(4) : panel.where.mid(7);
        QString output;
        const int code = run({QStringLiteral("receive"), QStringLiteral("--model"), QString::number(model), QStringLiteral("--image"),
                              image, QStringLiteral("--profile"), QString::number(profile), QStringLiteral("--page"), page,
                              QStringLiteral("--") + link, where},
                             &output);
        QVERIFY2((code == 0) == success, qPrintable(output));
        // A negative code means the companion crashed or ran past 60 seconds, which fails the row
        // even when failure is expected.
        QVERIFY2(code >= 0, qPrintable(output));
        // The failed-package list is printed exactly when the receive fails.
        QCOMPARE(output.contains(QStringLiteral("failed package: address=0x")), !success);
        const QList<int> addresses = transferredAddresses(model, profile, TREAD, page);
        // Guards against an empty or tiny plan that would make the byte checks pass trivially.
        QVERIFY(addresses.size() > 100);
        const QByteArray stored = readFile(image);
        for (int a : addresses) {
            if (success)
                QCOMPARE(stored.at(a), memory.at(a));
            else
                QVERIFY2(stored.at(a) == memory.at(a) || stored.at(a) == defaults.at(a), qPrintable(QString::number(a, 16)));
        }
    }

    // A factory-new simulated panel holds the address it listens on in its LAN cells, so a whole
    // receive leaves the plant pointing at it (the demonstration's next connect still works).
    void factoryPanelHoldsItsListeningAddress()
    {
        // The panel runs without --image, so it starts from its own memory rather than from a
        // given file.
        constexpr int kModel = 12;
        QTemporaryDir dir;
        Panel panel({QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--lan"), QStringLiteral("0")});
        QVERIFY2(panel.where.startsWith(QStringLiteral("LAN 127.0.0.1:")), qPrintable(panel.where));
        const QString port = panel.where.section(QLatin1Char(':'), -1);
        const QString image = dir.filePath(QStringLiteral("plant.map"));
        QString output;
        QCOMPARE(run({QStringLiteral("receive"), QStringLiteral("--model"), QString::number(kModel), QStringLiteral("--image"), image,
                      QStringLiteral("--lan"), QStringLiteral("127.0.0.1:") + port},
                     &output),
                 0);
        const QByteArray received = readFile(image);
        // For each LAN text cell, encodeTextCell gives the image offset and the encoded bytes
        // expected there.
        for (const auto &[cell, value] : {std::pair{QStringLiteral("IP_ADDRESS_ETH_TESTUALE"), QStringLiteral("127.0.0.1")},
                                          std::pair{QStringLiteral("IP_PORT_ETH_TESTUALE"), port}}) {
            int at = 0;
            TByteArray expected;
            QString why;
            QVERIFY2(demo::encodeTextCell(kModel, cell, value, at, expected, &why), qPrintable(why));
            QCOMPARE(received.mid(at, expected.size()), expected);
        }
    }

    void refusedConnectionFails()
    {
        QTemporaryDir dir;
        QString output;
        QTcpServer probe;
        // Listening and then closing finds a loopback port that nothing listens on, so the
        // companion's connect is refused.
        QVERIFY(probe.listen(QHostAddress::LocalHost));
        const quint16 port = probe.serverPort();
        probe.close();
        const int code = run({QStringLiteral("receive"), QStringLiteral("--model"), QStringLiteral("12"), QStringLiteral("--image"),
                              dir.filePath(QStringLiteral("x.map")), QStringLiteral("--lan"),
                              QStringLiteral("127.0.0.1:%1").arg(port)},
                             &output);
        // Any nonzero code passes, including -1; the reason must be printed on standard output.
        QVERIFY(code != 0);
        QVERIFY2(output.contains(QStringLiteral("error: ")), qPrintable(output));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCli)
} // namespace suite_cli
#include "test_cli.moc"
