/*
 * Tests UsbLink over the real HidController, with a SimulatedHidBackend playing the panel as a HID
 * device. The first tests check pure helpers in usbhid: which vendor and product ids are accepted,
 * and how a frame is packed into a 64-byte output report and taken out of an input report. The
 * rest use a Rig to drive device arrival, connect and read, removal while idle and in the middle
 * of a UsbSerialEngine job, and a read error. Nothing happens on its own: controller.poll() looks
 * for devices and readPending() delivers the panel's answers, so each test chooses the exact
 * moment every event happens.
 */
#include "LinkTestSupport.h"
#include "SimulatedHidBackend.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/links/UsbLink.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/Planner.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransportPackage.h"
#include "core/protocol/RequestHeader.h"

#include <QSignalSpy>
#include "SuiteMain.h"

namespace suite_usblink {

namespace {
// Answers only requests whose second byte is 'A' or 'R'; every other request gets a reply with no
// frames.
TSimReply panelAnswer(const QByteArray &req)
{
    TSimReply r;
    if (req.size() > 1 && req[1] == 'A')
        r.frames << linktest::ack();
    else if (req.size() > 1 && req[1] == 'R')
        r.frames << linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3);
    return r;
}

// Zero padding for the expected reports. For example, zeros(58) after a two-byte header and a
// four-byte frame makes 64 bytes.
QByteArray zeros(int n) { return QByteArray(n, 0); }

// A rig: the simulated panel as a HID device behind the real controller and the link.
struct Rig {
    // Raw pointer to the backend the controller owns. It stays valid while the controller lives,
    // and tests use it to unplug the device, inject read errors and read back written reports.
    // Members are built in declaration order: backend first, then the controller taking ownership
    // of it, then the link on the controller.
    SimulatedHidBackend *backend;
    HidController controller;
    UsbLink link{&controller};
    // The default device uses vendor 0x2047 and product 0x0301, an id that
    // arrivalHoldsOnlyAcceptedDevices expects the controller to hold.
    explicit Rig(HidDeviceInfo device = {QStringLiteral("sim-hid"), 0x2047, 0x0301})
        : backend(new SimulatedHidBackend(panelAnswer, device)),
          controller(std::unique_ptr<HidBackend>(backend))
    {
    }
};
}

class TestUsbLink : public QObject {
    Q_OBJECT
    std::unique_ptr<linktest::Capture> m_cap;

private Q_SLOTS:
    // Fresh capture per test; the assertions read its trace, notes and profile.
    void init() { m_cap = std::make_unique<linktest::Capture>(2); }
    void cleanup() { m_cap.reset(); }

    void acceptedDevices_data()
    {
        QTest::addColumn<int>("vid");
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("accepted");
        // Every id in usbhid::kProductIds must be accepted with vendor 0x2047. A product id not in
        // the list, product 0, and a different vendor with a listed product are all refused.
        for (uint16_t pid : usbhid::kProductIds)
            QTest::addRow("pid %04x", pid) << 0x2047 << int(pid) << true;
        QTest::newRow("pid 0303") << 0x2047 << 0x0303 << false;
        QTest::newRow("pid 0000") << 0x2047 << 0x0000 << false;
        QTest::newRow("other vendor") << 0x2048 << 0x0301 << false;
    }
    void acceptedDevices()
    {
        QFETCH(int, vid);
        QFETCH(int, pid);
        QFETCH(bool, accepted);
        // kProductIds must also be sorted, checked again on every row.
        QVERIFY(std::is_sorted(usbhid::kProductIds.begin(), usbhid::kProductIds.end()));
        QCOMPARE(usbhid::isAcceptedDevice(uint16_t(vid), uint16_t(pid)), accepted);
    }

    void outputReports_data()
    {
        QTest::addColumn<QByteArray>("payload");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("report");
        // Expected reports start with 0x3F, then a length byte counting the frame that follows,
        // then zero padding to 64 bytes. The disconnect's four-byte frame leaves 58 zeros; the
        // connect's frame of 0x0B = 11 bytes leaves 51.
        QTest::newRow("disconnect") << QByteArray() << int(TDISCONNECT)
                                    << QByteArray::fromHex("3F04F0588AF7") + zeros(58);
        const QByteArray code = connectPayloadFrom(QByteArray::fromHex("0102030405"));
        QTest::newRow("connect") << code << int(TCONNECT)
                                 << QByteArray::fromHex("3F0BF041") + code
                                        + QByteArray(1, char(calcChecksum(QByteArray::fromHex("F041") + code, 9, TCONNECT, 2)))
                                        + QByteArray::fromHex("F7") + zeros(51);
        // A 43-byte write fills the report to its last byte.
        const QByteArray write43 = zeros(8) + formatTrameData(QByteArray(43, char(0x81)));
        // Length 0x3E gives 62 frame bytes, which with the two header bytes fills all 64, so this
        // is the largest frame one report holds. The checksum covers the 60 bytes before it.
        QByteArray full = QByteArray::fromHex("3F3EF057") + write43;
        full.append(char(calcChecksum(QByteArray::fromHex("F057") + write43, 60, TWRITE, 2)));
        full.append(char(0xF7));
        QTest::newRow("43-byte write") << write43 << int(TWRITE) << full;
        // A 61-byte payload cannot fit, and outputReport returns an empty array for it rather than
        // a cut-short report.
        QTest::newRow("too long") << zeros(61) << int(TWRITE) << QByteArray();
    }
    void outputReports()
    {
        QFETCH(QByteArray, payload);
        QFETCH(int, mode);
        QFETCH(QByteArray, report);
        const QByteArray r = usbhid::outputReport(payload, TWriteMode(mode));
        // Compared as spaced hex so that a mismatch shows which byte differs.
        QCOMPARE(r.toHex(' '), report.toHex(' '));
        if (!r.isEmpty()) {
            // Every non-empty report is exactly 64 bytes. reportForFrame applied to the engine's
            // prepared frame must give the same bytes as outputReport applied to the payload.
            QCOMPARE(r.size(), 64);
            // A frame built for the engine travels in the same report.
            QCOMPARE(usbhid::reportForFrame(prepareSendPacket(payload, TWriteMode(mode), 2)).toHex(' '), report.toHex(' '));
        }
    }

    void inputReports_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QByteArray>("frame");
        // An input report has one byte before the frame. The frame runs up to the first F7 byte,
        // so a second F7 is left out. A report with no F7, or with only its first byte, yields an
        // empty frame.
        QTest::newRow("connect accepted") << QByteArray::fromHex("04F041B3F7") + zeros(59) << linktest::ack();
        QTest::newRow("no end byte") << QByteArray::fromHex("04F041B3") + zeros(60) << QByteArray();
        QTest::newRow("one byte") << QByteArray::fromHex("04") << QByteArray();
        QTest::newRow("stops at the first end byte")
            << QByteArray::fromHex("06F058F7F7") << QByteArray::fromHex("F058F7");
    }
    void inputReports()
    {
        QFETCH(QByteArray, data);
        QFETCH(QByteArray, frame);
        QCOMPARE(usbhid::frameFromInputReport(data), frame);
        // Besides the pure function, the same data goes through a Rig's link as report 0x3F,
        // traced in decimal as 63; the link handles it without any poll.
        Rig rig;
        QSignalSpy received(&rig.link, &Link::received);
        QSignalSpy states(&rig.link, &UsbLink::usbState);
        rig.link.usbHidCtlDeviceData(0x3F, data);
        QVERIFY(m_cap->trace.contains(QStringLiteral("ReportID = 63")));
        // received fires once for a non-empty frame and not at all otherwise.
        QCOMPARE(received.size(), frame.isEmpty() ? 0 : 1);
        // Only the accepted connect opens the link.
        const bool accepted = frame == linktest::ack();
        QCOMPARE(states.size(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(states[0][0].toInt(), 1);
    }

    void arrivalHoldsOnlyAcceptedDevices_data()
    {
        QTest::addColumn<int>("pid");
        QTest::addColumn<bool>("held");
        // An accepted product id is held by the controller on arrival and opens the link; an
        // unknown one is traced but not held.
        QTest::newRow("accepted") << 0x0301 << true;
        QTest::newRow("unknown product") << 0x0303 << false;
    }
    void arrivalHoldsOnlyAcceptedDevices()
    {
        QFETCH(int, pid);
        QFETCH(bool, held);
        Rig rig({QStringLiteral("sim-hid"), 0x2047, uint16_t(pid)});
        QSignalSpy devices(&rig.link, &UsbLink::usbDevice);
        rig.controller.poll();
        // poll() sees the device arrive. The trace prints ids in decimal, so 0x2047 appears as
        // 8263.
        QVERIFY(m_cap->trace.contains(QStringLiteral("OnArrival -> vid: 8263 | pid: ") + QString::number(pid)));
        QCOMPARE(rig.controller.hasDevice(), held);
        QCOMPARE(rig.link.isOpen(), held);
        // usbDevice carries (present, product id) and fires only for a held device.
        QCOMPARE(devices.size(), held ? 1 : 0);
        if (held) {
            QCOMPARE(devices[0][0].toBool(), true);
            QCOMPARE(devices[0][1].toInt(), pid);
        }
    }

    void connectAndReadThroughTheSimulatedPanel()
    {
        Rig rig;
        QSignalSpy received(&rig.link, &Link::received);
        QSignalSpy states(&rig.link, &UsbLink::usbState);
        // poll() attaches the device before the first send; without a held device, sends fail, as
        // removalWhileConnected shows.
        rig.controller.poll();
        const TByteArray code = connectPayloadFrom(QByteArray::fromHex("0102"));
        QVERIFY(rig.link.usbSend(code, TCONNECT));
        // The first report the backend received must be exactly the connect report that
        // outputReport builds.
        QCOMPARE(rig.backend->writtenReports().value(0), usbhid::outputReport(code, TCONNECT));
        // readPending() delivers the simulated panel's answer, and received and usbState fire
        // within that call.
        rig.controller.readPending();
        QCOMPARE(received.size(), 1);
        QCOMPARE(received[0][0].toByteArray(), linktest::ack());
        QCOMPARE(states.size(), 1);
        // write() takes an already prepared frame, so the engine's frames go out through the same
        // path as usbSend's payloads.
        QVERIFY(rig.link.write(prepareSendPacket(QByteArray(8, 0), TREAD, m_cap->profile)));
        rig.controller.readPending();
        QCOMPARE(received.size(), 2);
        QCOMPARE(received[1][0].toByteArray(), linktest::dataAnswer(QByteArray::fromHex("0102037F"), 3));
        // The trace shows the sent connect frame as spaced lower-case hex.
        QVERIFY(m_cap->trace.contains(QStringLiteral("A → f0 41 ")));
    }

    // Removal releases the device; the next send tells the user no panel is there.
    void removalWhileConnected()
    {
        Rig rig;
        QSignalSpy devices(&rig.link, &UsbLink::usbDevice);
        QSignalSpy received(&rig.link, &Link::received);
        rig.controller.poll();
        QVERIFY(rig.link.usbSend(connectPayloadFrom(QByteArray::fromHex("01")), TCONNECT));
        rig.controller.readPending();
        QCOMPARE(received.size(), 1);
        // setPlugged(false) takes effect only on the next poll(). That poll must emit
        // usbDevice(false) and trace both the unplug and the removal, with 0x0301 printed as 769.
        rig.backend->setPlugged(false);
        rig.controller.poll();
        QCOMPARE(devices.size(), 2);
        QCOMPARE(devices[1][0].toBool(), false);
        QVERIFY(m_cap->trace.contains(QStringLiteral("OnUnplug -> vid: 8263 | pid: 769")));
        QVERIFY(m_cap->trace.contains(QStringLiteral("OnRemoval -> vid: 8263 | pid: 769")));
        QVERIFY(!rig.controller.hasDevice());
        // Both usbSend and write fail once the device is gone, and each failure posts the same
        // notice, hence the two identical messages.
        QVERIFY(!rig.link.usbSend(QByteArray(8, 0), TREAD));
        QVERIFY(!rig.link.write(prepareSendPacket(QByteArray(8, 0), TREAD, m_cap->profile)));
        QCOMPARE(m_cap->notes.messages, QStringList(2, QStringLiteral("Nessuna centrale disponibile via USB")));
    }

    // The panel pulled out between two packages of a job: the engine's next send tells the
    // user, fails and ends the job as a failure.
    void removalMidJob()
    {
        Rig rig;
        // The global transfer state is reset so that a job from an earlier test cannot affect this
        // one.
        transferState() = TransferState();
        QSignalSpy endNotice(&transferEvents(), &TransferEvents::endNotice);
        // The engine owns the ticker through the unique_ptr. The raw pointer kept here fires each
        // step by hand and checks whether the ticker stopped.
        auto *ticker = new ManualTicker(UsbSerialEngine::DefaultInterval);
        UsbSerialEngine engine(UsbSerialEngine::Kind::Usb, &rig.link, std::unique_ptr<Ticker>(ticker));
        // Answer-driven stepping is turned off before the job starts; each step below then comes
        // from ticker->fire().
        engine.setAnswerDriven(false);
        rig.controller.poll();
        // The connect is sent and answered through the engine before the job, so the link is
        // connected when the job starts.
        QVERIFY(engine.sendOverLink(connectPayloadFrom(QByteArray::fromHex("01")), TCONNECT));
        rig.controller.readPending();

        JobTerms terms;
        terms.link = links::Usb;
        terms.profileId = m_cap->profile;
        terms.mode = TREAD;
        TransferJob job(terms);
        QSignalSpy jobEnd(&job, &TransferJob::finished);
        // Two packages of three bytes each, from 0 and from 0x100, so the job is still running
        // after the first answer is stored.
        QVERIFY(addPackage(job, 0, 3, 0, 0));
        QVERIFY(addPackage(job, 0x100, 0x103, 0, 0x100));
        QVERIFY(engine.startJob(&job));
        QVERIFY(ticker->fire()); // first request
        QCOMPARE(engine.status(), RECEIVE_DATA);
        rig.controller.readPending();
        QVERIFY(ticker->fire()); // its answer stored
        QCOMPARE(engine.status(), SEND_DATA);
        QVERIFY(!job.box().packageQueue[0].tramein.isEmpty());

        // The panel unplugged ends the job at once, before another request is tried.
        rig.backend->setPlugged(false);
        // The removal alone, with no further fire(), must stop the ticker and trace the receive
        // error. It must also emit one failure end notice and finish the job with false.
        rig.controller.poll();
        QVERIFY(!rig.controller.hasDevice());
        QVERIFY(!ticker->isActive());
        QVERIFY(m_cap->trace.contains(QStringLiteral("ERROR_RECEIVE: collegamento chiuso")));
        QCOMPARE(endNotice.size(), 1);
        QCOMPARE(endNotice[0][0].toInt(), endnotice::Failure);
        QCOMPARE(jobEnd.size(), 1);
        QCOMPARE(jobEnd[0][0].toBool(), false);
        QCOMPARE(job.state(), TransferJob::State::Failed);
        QVERIFY(!engine.jobRunning());
    }

    void readErrorIsTraced()
    {
        Rig rig;
        rig.controller.poll();
        // A read error is only traced: the device stays held.
        rig.backend->setReadError(QStringLiteral("Input/output error"));
        rig.controller.readPending();
        QVERIFY(m_cap->trace.contains(QStringLiteral("READ ERROR: Input/output error")));
        QVERIFY(rig.controller.hasDevice());
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestUsbLink)
} // namespace suite_usblink
#include "test_usblink.moc"
