/*
 * Tests HidController against a scripted FakeBackend that the controller owns, while the test
 * keeps a raw pointer to steer it. The fake lists devices for enumeration, hands out queued
 * reports one per read, records every write and can fail reads with a set message. The tests call
 * poll and readPending by hand instead of waiting for timers. They check the arrival, unplug and
 * removal signals, checkOut and checkIn, and the data and error signals of the held device.
 */
#include "core/links/HidBackend.h"

#include <QSignalSpy>
#include "SuiteMain.h"

namespace suite_hidcontroller {

namespace {
// Scripted devices and reports.
class FakeBackend : public HidBackend {
public:
    // Device list returned by every enumerate call; the tests replace it between polls to plug and
    // unplug devices.
    QList<HidDeviceInfo> devices;
    // Reports queued for readReport and taken from the front, one per call.
    QList<QByteArray> pending;
    QList<QByteArray> written;
    QString failRead;
    bool opened = false;
    QList<HidDeviceInfo> enumerate() override { return devices; }
    bool open(const QString &path) override
    {
        // Opening succeeds only for a path that is in the current device list, so an unlisted
        // device cannot be checked out.
        opened = std::any_of(devices.begin(), devices.end(), [&](const HidDeviceInfo &d) { return d.path == path; });
        return opened;
    }
    void close() override { opened = false; }
    bool isOpen() const override { return opened; }
    int outputReportLength() const override { return 64; }
    bool writeReport(const QByteArray &r) override
    {
        // The report is recorded even when nothing is open; only the return value tells the caller
        // whether the write counted.
        written << r;
        return opened;
    }
    int readReport(QByteArray &r, QString &error) override
    {
        // A set failure message wins over queued reports: the read returns -1 and hands the
        // message back through error.
        if (!failRead.isEmpty()) {
            error = failRead;
            return -1;
        }
        // 0 means no report waiting, 1 means one report was taken into r.
        if (pending.isEmpty())
            return 0;
        r = pending.takeFirst();
        return 1;
    }
};
}

class TestHidController : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void arrivalAndRemovalByPolling()
    {
        auto owned = std::make_unique<FakeBackend>();
        // The pointer is taken before the move, because afterwards owned is empty.
        FakeBackend *fake = owned.get();
        HidController ctl(std::move(owned));
        QSignalSpy arrived(&ctl, &HidController::arrival);
        QSignalSpy unplugged(&ctl, &HidController::unplug);
        QSignalSpy removed(&ctl, &HidController::removal);
        const HidDeviceInfo panel{QStringLiteral("/dev/hidraw3"), 0x2047, 0x0301};
        const HidDeviceInfo mouse{QStringLiteral("/dev/hidraw0"), 0x046d, 0xc077};
        fake->devices = {mouse};
        ctl.poll();
        fake->devices = {mouse, panel};
        ctl.poll();
        ctl.poll(); // no change, no event
        // The first poll reports the mouse and the second reports the panel; the third sees the
        // same list and adds nothing, so 2 arrivals with the panel second.
        QCOMPARE(arrived.size(), 2);
        QCOMPARE(arrived[1][0].value<HidDeviceInfo>(), panel);
        QVERIFY(ctl.checkOut(panel));
        QVERIFY(ctl.hasDevice());
        fake->devices = {mouse};
        // The held panel leaving the list is expected to raise both an unplug and a removal.
        ctl.poll();
        QCOMPARE(unplugged.size(), 1);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed[0][0].value<HidDeviceInfo>(), panel);
    }

    void reportsOfTheHeldDevice()
    {
        auto owned = std::make_unique<FakeBackend>();
        FakeBackend *fake = owned.get();
        HidController ctl(std::move(owned));
        QSignalSpy data(&ctl, &HidController::deviceData);
        QSignalSpy errors(&ctl, &HidController::deviceDataError);
        fake->pending = {QByteArray::fromHex("3F04F041B3F7")};
        // The queued report stays in the fake's queue, so it is still there once a device is held.
        ctl.readPending(); // nothing held: nothing read
        QCOMPARE(data.size(), 0);
        const HidDeviceInfo panel{QStringLiteral("p"), 0x2047, 0x000A};
        fake->devices = {panel};
        QVERIFY(ctl.checkOut(panel));
        fake->pending << QByteArray::fromHex("3F01");
        ctl.readPending();
        // Two reports: the one left from the earlier call plus the appended one.
        QCOMPARE(data.size(), 2);
        QCOMPARE(data[0][0].toInt(), 0x3F);
        // The first byte comes out as the report id and the rest as the payload.
        QCOMPARE(data[0][1].toByteArray(), QByteArray::fromHex("04F041B3F7"));
        // 64 bytes matches the fake's output report length.
        QVERIFY(ctl.writeReport(QByteArray(64, 0)));
        fake->failRead = QStringLiteral("device gone");
        ctl.readPending();
        QCOMPARE(errors.size(), 1);
        QCOMPARE(errors[0][0].toString(), QStringLiteral("device gone"));
        ctl.checkIn();
        QVERIFY(!fake->opened);
        QVERIFY(!ctl.writeReport(QByteArray(64, 0)));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestHidController)
} // namespace suite_hidcontroller
#include "test_hidcontroller.moc"
