/*
 * Exercises SerialLink against a fake port list and a simulated panel on a pseudo-terminal. The
 * tests cover the text of a port-list entry, picking the bridge port from the listed entries by
 * product id, a full connect, read and disconnect exchange, a write failure after the far side
 * closes, and opening a port that does not exist. Each test gets a fresh linktest::Capture in
 * init(), whose trace, notes and profile the assertions read, and drops it in cleanup(). The
 * simulated panel answers through panelAnswer, so the frames a test expects follow from each
 * request's second byte.
 */
#include "LinkTestSupport.h"
#include "SimulatedSerialPort.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/protocol/ConnectPayload.h"
#include "core/links/SerialLink.h"

#include <QSignalSpy>
#include "SuiteMain.h"

namespace suite_seriallink {

namespace {
// Fake port enumerator handed to SerialLink: listComPorts() returns exactly the entries given at
// construction, in that order, so each test decides what CheckCV2Com scans.
class ListedPorts : public SerialPortList {
public:
    explicit ListedPorts(QStringList e) : entries(std::move(e)) {}
    QStringList entries;
    QStringList listComPorts() override { return entries; }
};

// Answers connect, disconnect and reads like a panel; "E" gets the frame too short to store.
TSimReply panelAnswer(const QByteArray &req)
{
    // Picks the answer by the request's second byte. A request shorter than two bytes, or with a
    // byte other than the four cases, gets a reply with no frames, so the link receives nothing
    // for it.
    TSimReply r;
    switch (req.size() > 1 ? req[1] : 0) {
    case 'A': r.frames << linktest::ack(); break;
    case 'X': r.frames << QByteArray::fromHex("F0588AF7"); break;
    case 'R': r.frames << linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3); break;
    case 'E': r.frames << QByteArray::fromHex("F0F7"); break;
    default: break;
    }
    return r;
}
}

class TestSerialLink : public QObject {
    Q_OBJECT
    std::unique_ptr<linktest::Capture> m_cap;

private Q_SLOTS:
    // A fresh capture per test keeps trace text and notifier messages from one test out of the
    // next.
    void init() { m_cap = std::make_unique<linktest::Capture>(4); }
    void cleanup() { m_cap.reset(); }

    void entryText()
    {
        // usbHardwareId writes each id as four hex digits after VID_ and PID_. portListEntry joins
        // name, description and hardware id as "NAME: = description | hardware id", and the port
        // name is the text before ": = ".
        QCOMPARE(usbHardwareId(0x2047, 0x5740), QStringLiteral("USB\\VID_2047&PID_5740"));
        const QString e = portListEntry(QStringLiteral("COM7"), QStringLiteral("USB Serial"), usbHardwareId(0x2047, 0x5740));
        QVERIFY(e.startsWith(QStringLiteral("COM7: = ")));
        QCOMPARE(e, QStringLiteral("COM7: = USB Serial | USB\\VID_2047&PID_5740"));
    }

    // The rows pin down CheckCV2Com. With pid 0x5746, entries with PID_5740 and PID_5745 both
    // count as the bridge while PID_0001 does not, and the match is found whatever the order of
    // the entries. An entry without the ": = " separator does not replace an earlier match. With
    // pid 0x1234 only that product id matches, so 0x1235 finds nothing. No match, and an empty
    // list, both give an empty QString.
    void bridgePort_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<int>("pid");
        QTest::addColumn<QString>("port");
        const QString com3 = portListEntry(QStringLiteral("COM3"), QStringLiteral("Modem"), usbHardwareId(0x1234, 0x0001));
        const QString com7 = portListEntry(QStringLiteral("COM7"), QStringLiteral("Bridge"), usbHardwareId(0x2047, 0x5740));
        const QString tty = portListEntry(QStringLiteral("ttyUSB0"), QStringLiteral("Bridge"), usbHardwareId(0x2047, 0x5745));
        QTest::newRow("bridge listed last") << QStringList{com3, com7} << 0x5746 << QStringLiteral("COM7");
        QTest::newRow("bridge listed first") << QStringList{com7, com3} << 0x5746 << QStringLiteral("COM7");
        QTest::newRow("linux port name") << QStringList{com3, tty} << 0x5746 << QStringLiteral("ttyUSB0");
        QTest::newRow("no bridge") << QStringList{com3} << 0x5746 << QString();
        QTest::newRow("no ports") << QStringList{} << 0x5746 << QString();
        QTest::newRow("nameless entry keeps result")
            << QStringList{com7, QStringLiteral("COM9 USB\\VID_2047&PID_4557")} << 0x5746 << QStringLiteral("COM7");
        QTest::newRow("model pid")
            << QStringList{portListEntry(QStringLiteral("COM4"), QStringLiteral("X"), usbHardwareId(0x2047, 0x1234))}
            << 0x1234 << QStringLiteral("COM4");
        QTest::newRow("other model pid")
            << QStringList{portListEntry(QStringLiteral("COM4"), QStringLiteral("X"), usbHardwareId(0x2047, 0x1234))}
            << 0x1235 << QString();
    }
    void bridgePort()
    {
        QFETCH(QStringList, entries);
        QFETCH(int, pid);
        QFETCH(QString, port);
        SerialLink link(std::make_unique<ListedPorts>(entries));
        QCOMPARE(link.CheckCV2Com(pid), port);
        // Besides the result, CheckCV2Com must trace every entry it scanned together with its
        // index, starting at 0 for the first listed port.
        for (int i = 0; i < entries.size(); ++i)
            QVERIFY(m_cap->trace.contains(QStringLiteral("CheckCV2Com:  myString[%1] = ").arg(i) + entries[i]));
    }

    void exchangeOverAPseudoTerminal()
    {
        // The simulated panel opens a pseudo-terminal pair. Its slave path is listed as a bridge
        // with PID_5741, so CheckCV2Com(0x5741) must return it as the port name.
        SimulatedSerialPort panel(panelAnswer);
        QVERIFY2(panel.open(), qPrintable(panel.errorString()));
        SerialLink link(std::make_unique<ListedPorts>(QStringList{
            portListEntry(panel.slavePath(), QStringLiteral("Simulated bridge"), usbHardwareId(0x2047, 0x5741))}));
        QSignalSpy received(&link, &Link::received);
        QSignalSpy states(&link, &SerialLink::usbState);
        QSignalSpy lights(&link, &SerialLink::monitoring);
        link.setPortName(link.CheckCV2Com(0x5741));
        QVERIFY(link.open());
        // Opening emits monitoring(true) exactly once; monitoring(false) is expected only after
        // the disconnect's answer.
        QCOMPARE(lights.size(), 1);
        QCOMPARE(lights[0][0].toBool(), true);

        QVERIFY(link.SendDataNative_Com(connectPayloadFrom(QByteArray::fromHex("010203")), TCONNECT, m_cap->profile));
        QVERIFY(received.wait(3000));
        QCOMPARE(received[0][0].toByteArray(), linktest::ack());
        // By the time the connect's answer arrives, usbState has been emitted exactly once, with
        // 1.
        QCOMPARE(states.size(), 1);
        QCOMPARE(states[0][0].toInt(), 1);

        QVERIFY(link.SendDataNative_Com(QByteArray(10, 0), TREAD, m_cap->profile));
        QVERIFY(received.wait(3000));
        QCOMPARE(received[1][0].toByteArray(), linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3));

        // Answers are checked and counted by the engine; the empty frame F0 F7 is not passed on.
        QVERIFY(link.write(QByteArray::fromHex("F045BAF7")));

        // The disconnect's answer, which comes after it, is the next frame passed on.
        QVERIFY(link.SendDataNative_Com({}, TDISCONNECT, m_cap->profile));
        // The panel gets four requests: connect, read, the raw frame and disconnect. The raw
        // frame's second byte is 0x45, which is 'E', so the panel answers it with the two-byte
        // frame. That frame is dropped, and only three frames reach the received signal.
        QVERIFY(received.wait(3000));
        QCOMPARE(received.size(), 3);
        QCOMPARE(received[2][0].toByteArray().at(1), 'X');
        QCOMPARE(lights.size(), 2);
        QCOMPARE(lights[1][0].toBool(), false);
        QCOMPARE(panel.framesReceived(), 4);
        link.close();
        // Once closed, SendDataNative_Com refuses to send and returns false.
        QVERIFY(!link.SendDataNative_Com({}, TDISCONNECT, m_cap->profile));
    }

    void writeFailureClosesTheLink()
    {
        SimulatedSerialPort panel(panelAnswer);
        QVERIFY(panel.open());
        SerialLink link(std::make_unique<ListedPorts>(QStringList{}));
        QSignalSpy states(&link, &SerialLink::usbState);
        link.setPortName(panel.slavePath());
        QVERIFY(link.open());
        // closeMaster drops the panel's side of the pseudo-terminal while the link still holds the
        // slave end open.
        panel.closeMaster();
        // The failure shows at the write or as soon as the port notices the other side gone.
        link.SendDataNative_Com({}, TDISCONNECT, m_cap->profile);
        // The send's own result is not checked. The link must still reach Closed within three
        // seconds, polled with the event loop running. Along the way it must emit a single
        // usbState(0), trace the exception, and post exactly one user notification.
        QTRY_COMPARE_WITH_TIMEOUT(link.state(), Link::State::Closed, 3000);
        QCOMPARE(states.size(), 1);
        QCOMPARE(states[0][0].toInt(), 0);
        QVERIFY(!link.isOpen());
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNative_Com: Exception class name = ")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("SendDataNative_Com: Exception message = ")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("USB Connection forcibly closed")));
        QCOMPARE(m_cap->notes.messages, QStringList{QStringLiteral("Connection automatically closed")});
        // A link closed by the failure refuses further sends, just as after an orderly close.
        QVERIFY(!link.SendDataNative_Com({}, TDISCONNECT, m_cap->profile));
    }

    void openFailsForAMissingPort()
    {
        // An empty port list is enough because the port name is set directly. Opening a path that
        // does not exist must leave the link in Failed and emit errorOccurred exactly once.
        SerialLink link(std::make_unique<ListedPorts>(QStringList{}));
        QSignalSpy errors(&link, &Link::errorOccurred);
        link.setPortName(QStringLiteral("/dev/pts/does-not-exist"));
        QVERIFY(!link.open());
        QCOMPARE(link.state(), Link::State::Failed);
        QCOMPARE(errors.size(), 1);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestSerialLink)
} // namespace suite_seriallink
#include "test_seriallink.moc"
