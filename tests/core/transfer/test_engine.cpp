/*
 * Qt Test suite that runs panel transfer jobs through the ticked USB/serial engine, the call-in
 * engine and the blocking LAN runner, each against the fixture's simulated panel. The rigs below
 * wire the fixture, a simulated link, a manual ticker and an engine. A test plans a job, starts
 * it, then fires ticks or turns the event loop. It then checks the end notices, the `ends` list,
 * package statuses, per-letter request counts, trace lines and the stored image. `appState()`
 * connection profiles are snapshotted once and restored before every test, so each test starts
 * from the same connection data.
 */
#include "EngineFixture.h"
#include "PrivateSettings.h"
#include "TestPlant.h"
#include "core/app/AppSettings.h"
#include "core/protocol/FrameFormat.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"
#include "core/protocol/FrameCollector.h"

#include <QTimer>
#include "SuiteMain.h"

namespace suite_engine {

using namespace enginetest;

namespace {
// The fixture's plant with model 1 of the staged database.
PlantContext testPlantOf(const Fixture &f)
{
    // The plant points at the fixture's image path, so a receive stored through a session would
    // land in the file the fixture reads back.
    PlantContext p = testPlant(1, f.imagePath(), 1);
    return p;
}

// USB or serial rig: a fixture for the given profile, a simulated link over the fixture's panel,
// and an engine driven only by explicit `fire()` calls on the manual ticker. The ticker's
// ownership passes to the engine through the `unique_ptr`; the rig keeps a raw pointer to steer
// it, valid while the engine lives.
struct TUsbRig : Fixture {
    explicit TUsbRig(UsbSerialEngine::Kind kind = UsbSerialEngine::Kind::Usb, int profileId = 2)
        : Fixture(profileId), link(sim), ticker(new ManualTicker(15)),
          engine(kind, &link, std::unique_ptr<Ticker>(ticker))
    {
        // The panel is connected before any job, which `wholePanelReceive` checks through
        // `sim.isConnected()`.
        link.open();
        engine.setProfile(profile);
        // The connect payload is kept by the engine for its reconnect steps, which the
        // reconnection tests see as a second 'A' request after the link reopens.
        engine.setConnectPayload(payload());
        engine.sendOverLink(payload(), TCONNECT);
    }
    // Plans the job on the rig's link.
    TransferJob &plan(TWriteMode mode, const QList<TStretch> &stretches)
    {
        // The job is planned on the engine's own link number, so a serial rig plans a serial job
        // and a USB rig a USB one.
        return Fixture::plan(mode, stretches, engine.linkNumber());
    }
    // Returns false when the engine refuses the job, for example one already cancelled or while
    // another is running.
    bool start() { return engine.startJob(job.get()); }
    // Ticks until the engine stops (at most limit ticks); the ticks fired.
    int run(int limit = 100000) { return ticker->fireUntilStopped(limit); }
    // Declaration order matters: members are built in this order, and the engine's initializer
    // takes `&link` and `ticker`, so both must be declared before it.
    SimulatedLink link;
    ManualTicker *ticker;
    UsbSerialEngine engine;
};

// The call-in link: the connection's answer handler hands every answer to the remote engine.
struct TRemoteRig : Fixture {
    // Call-in rig. Its manual ticker takes 30 where the USB rig takes 15; `remotePause_data`
    // treats 30 ms as one tick.
    explicit TRemoteRig(int profileId = 2)
        : Fixture(profileId), link(sim), ticker(new ManualTicker(30)), engine(&link, std::unique_ptr<Ticker>(ticker))
    {
        engine.setProfile(profile);
        link.open();
        // The connect frame goes straight through the link, not through the engine. With the
        // link's default delivery it is answered at once.
        link.write(prepareSendPacket(payload(), TCONNECT, profile));
        // Connected only after the connect write, so the connect answer never reaches
        // `receivePackage` and the engine sees only the job's answers.
        QObject::connect(&link, &Link::received, &engine, &CallInEngine::receivePackage);
    }
    TransferJob &plan(TWriteMode mode, const QList<TStretch> &stretches)
    {
        // Every call-in job is planned on `links::Remote`, whatever the profile.
        return Fixture::plan(mode, stretches, links::Remote);
    }
    bool start() { return engine.startJob(job.get()); }
    SimulatedLink link;
    ManualTicker *ticker;
    CallInEngine engine;
};

// The LAN link's blocking send, connected to the panel: an answer comes back only when its
// checksum is right.
TLanRequest useLanPanel(Fixture &f)
{
    // Connects the simulated panel directly before handing out the request function, so the first
    // job frame finds it connected.
    f.sim.handleFrame(prepareSendPacket(f.payload(), TCONNECT, f.profile));
    // The lambda captures the fixture by reference, so the fixture must outlive every use of the
    // returned request. The fourth `int` argument is ignored.
    return [&f](const TByteArray &frame, TWriteMode mode, int profile, int, LanExchange &exchange) {
        const TByteArray answer = f.sim.handleFrame(frame);
        // An empty answer (the panel stayed silent) and one that fails `checkTrame` are treated
        // the same. Both set the exchange's trouble flag and return an empty array, which is what
        // the LAN runner takes as a missing answer.
        if (answer.isEmpty() || !checkTrame(answer, mode, profile)) {
            exchange.trouble = true;
            return TByteArray();
        }
        return answer;
    };
}
}

// Each private slot is one test; a slot with the `_data` suffix feeds rows to the slot of the same
// name.
class TestEngine : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    // The staged databases are built once for the whole suite, in `initTestCase`.
    std::unique_ptr<testenv::Databases> m_db;
    // Snapshot of the connection profiles taken at suite start; `init` copies it back before every
    // test so a change to `connData` cannot leak into the next test.
    std::vector<TConnData> m_profiles;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
        m_profiles = appState().connData;
    }
    void init()
    {
        appState().connData = m_profiles;
        // Level 9 is what `stepTraces` filters on. The long whole-panel tests lower it to 0
        // themselves.
        appState().debugLevel = 9;
    }

    // Eight rows: USB and serial, each with profiles 1 to 4.
    void wholePanelReceive_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("profile");
        for (bool serial : {false, true})
            for (int profile : {1, 2, 3, 4})
                QTest::newRow(qPrintable(QStringLiteral("%1 profile %2").arg(serial ? "serial" : "usb").arg(profile)))
                    << serial << profile;
    }
    void wholePanelReceive()
    {
        QFETCH(bool, serial);
        QFETCH(int, profile);
        appState().debugLevel = 0;
        TUsbRig rig(serial ? UsbSerialEngine::Kind::Serial : UsbSerialEngine::Kind::Usb, profile);
        QVERIFY(rig.sim.isConnected());
        rig.plan(TREAD, wholePanel());
        // Read before the start, as the expected tick count and final progress are derived from
        // it.
        const int packages = rig.job->packageCount();
        QVERIFY(rig.start());
        const int ticks = rig.run();
        QVERIFY(!rig.ticker->isActive());
        // Tick stepping: a request on one tick, its answer taken on the next.
        QCOMPARE(ticks, 2 * packages + 3);
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), endnotice::Success);
        QCOMPARE(rig.ends, QList<bool>{true});
        QVERIFY(rig.job->succeeded());
        QCOMPARE(rig.job->progress(), packages);
        // A finished job leaves the engine reset and detached, ready for the next `startJob`.
        QCOMPARE(rig.engine.status(), RESET);
        QCOMPARE(rig.engine.job(), nullptr);
        // Every package of a successful job must end in `END_SEND`; none may be left pending.
        for (const TransportPackage &p : rig.queue())
            QCOMPARE(p.status, END_SEND);
        // Writes the received job into the image file; the byte comparison that follows reads that
        // file back.
        QVERIFY(storeReceivedJob(*rig.job));
        QVERIFY2(rig.image() == rig.sim.memory(), qPrintable(firstDifference(rig.image(), rig.sim.memory())));
    }

    void wholePanelSend_data()
    {
        QTest::addColumn<int>("profile");
        for (int profile : {1, 2, 3, 4})
            QTest::newRow(qPrintable(QStringLiteral("profile %1").arg(profile))) << profile;
    }
    void wholePanelSend()
    {
        QFETCH(int, profile);
        appState().debugLevel = 0;
        TUsbRig rig(UsbSerialEngine::Kind::Usb, profile);
        // The image to send differs from the panel everywhere except the technician code.
        QByteArray image = pattern(SimulatedPanel::MemorySize, 5);
        image.replace(TechAddress, 8, rig.sim.memory(TechAddress, 8));
        // The image must be on disk before `plan`: a `TWRITE` job takes its bytes from this file,
        // as the final memory comparison shows.
        QFile f(rig.imagePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(image), qint64(image.size()));
        f.close();
        rig.plan(TWRITE, wholePanel());
        QVERIFY(rig.job->packageCount() > 0);
        QVERIFY(rig.start());
        rig.run();
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), endnotice::Success);
        QCOMPARE(rig.ends, QList<bool>{true});
        // After a successful send the simulated panel's whole memory equals the image, technician
        // code included.
        QVERIFY2(rig.sim.memory() == image, qPrintable(firstDifference(rig.sim.memory(), image)));
    }

    void answerDrivenStepping()
    {
        appState().debugLevel = 0;
        TUsbRig rig;
        // Queued delivery hands answers over only when the event loop runs, which lets the test
        // tell answer-driven progress from tick-driven progress.
        rig.link.setDelivery(SimulatedLink::Delivery::Queued);
        rig.plan(TREAD, wholePanel());
        const int packages = rig.job->packageCount();
        QVERIFY(rig.start());
        int ticks = 0;
        while (rig.ticker->isActive() && ticks < 100) {
            // The answer, then the turn of the event loop after which the next request goes out.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            // No tick is fired while an answer is awaited, so any progress made during those turns
            // comes from the answers alone.
            if (rig.engine.status() != RECEIVE_DATA) {
                rig.ticker->fire();
                ++ticks;
            }
        }
        // The first send and the end of the job take ticks; every answer moves the job on.
        QVERIFY2(ticks <= 4, qPrintable(QString::number(ticks)));
        QCOMPARE(rig.job->progress(), packages);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
        QVERIFY(storeReceivedJob(*rig.job));
        QVERIFY2(rig.image() == rig.sim.memory(), qPrintable(firstDifference(rig.image(), rig.sim.memory())));

        // With the switch off the same answers wait for the ticks.
        rig.engine.setAnswerDriven(false);
        rig.plan(TREAD, {{0, 430, 0, 1}});
        QVERIFY(rig.start());
        // One tick sends the request. The event turns then deliver its answer, but the engine
        // stays in `RECEIVE_DATA` with the new frame flagged until a later tick processes it.
        rig.ticker->fire();
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        QCOMPARE(rig.engine.status(), RECEIVE_DATA);
        QVERIFY(rig.engine.isNewTrameReceive());
    }

    // Faults injected on the second request of a three-package read, and how the job ends.
    void failurePaths_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("answered");
        QTest::addColumn<int>("requests");
        QTest::addColumn<int>("attemptsLeft");
        QTest::addColumn<QString>("traced");
        QTest::newRow("short answer: resent like any failed answer")
            << int(TPanelFault::ShortAnswer) << 1 << 0 << 3 << 4 << 2 << "Risposta errata: risposta incompleta";
        QTest::newRow("bad checksum once: same package again") << int(TPanelFault::BadChecksum) << 1 << 0 << 3 << 4 << 2
                                                                << "SEND_DATA (from RECEIVE_DATA-1)";
        QTest::newRow("bad checksum always: three sends, failure") << int(TPanelFault::BadChecksum) << -1 << 13 << 1 << 4
                                                                    << 0 << "***** Checksum ERROR *****";
        QTest::newRow("no answer once: resent after the wait limit") << int(TPanelFault::NoAnswer) << 1 << 0 << 3 << 4
                                                                      << 2 << "SEND_DATA (from RECEIVE_DATA-3)";
        // Two silent answers: a resend, then a reconnect and another resend. That gives 3 + 2 = 5
        // requests, with one attempt left on the package.
        QTest::newRow("no answer twice: reconnect, then resent") << int(TPanelFault::NoAnswer) << 2 << 0 << 3 << 5 << 1
                                                                  << "SEND_DATA (from RECONNECT_STEP1)";
        QTest::newRow("no answer at all: attempts used up") << int(TPanelFault::NoAnswer) << -1 << 13 << 1 << 4 << 0
                                                             << "ERROR_RECEIVE";
    }
    void failurePaths()
    {
        QFETCH(int, fault);
        QFETCH(int, count);
        QFETCH(int, code);
        QFETCH(int, answered);
        QFETCH(int, requests);
        QFETCH(int, attemptsLeft);
        QFETCH(QString, traced);
        TUsbRig rig;
        // 129 bytes from `0x100`, which the next line checks is planned as three packages.
        rig.plan(TREAD, {{0x100, 0x100 + 3 * 43, 0, 1}});
        QCOMPARE(rig.job->packageCount(), 3);
        // The fault targets 'R' requests, with 1 marking the second one as in the data comment;
        // `count` comes from the row.
        rig.sim.addFault({TPanelFault(fault), 'R', 1, count, 0});
        QVERIFY(rig.start());
        rig.run();
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), code);
        // Exactly one end report, true only when the row expects code 0.
        QCOMPARE(rig.ends, QList<bool>{code == 0});
        QCOMPARE(rig.engine.jobFailed(), code != 0);
        const auto &queue = rig.queue();
        QCOMPARE(int(std::count_if(queue.begin(), queue.end(), [](const auto &p) { return p.status == END_SEND; })),
                 answered);
        QCOMPARE(rig.sim.requestCount('R'), requests);
        // `queue[1]` is the package whose request carries the fault.
        QCOMPARE(queue[1].sendIntent, attemptsLeft);
        QVERIFY2(rig.trace.contains(traced), qPrintable(traced));
        QVERIFY(rig.job->isFinished());
        QCOMPARE(rig.job->succeeded(), code == 0);
        // Only a job that succeeded reaches the image: a failed one leaves no file behind.
        QCOMPARE(storeReceivedJob(*rig.job), code == 0);
        if (code == 0)
            QCOMPARE(rig.image().mid(0x100, 3 * 43), rig.sim.memory(0x100, 3 * 43));
        else
            QVERIFY(!QFile::exists(rig.imagePath()));
    }

    void waitLimits_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("limit");
        // Wait limits in ticks before an unanswered request is given up: 50 on USB, 800 on serial.
        QTest::newRow("usb") << false << 50;
        QTest::newRow("serial") << true << 800;
    }
    void waitLimits()
    {
        QFETCH(bool, serial);
        QFETCH(int, limit);
        TUsbRig rig(serial ? UsbSerialEngine::Kind::Serial : UsbSerialEngine::Kind::Usb);
        rig.plan(TREAD, {{0, 43, 0, 1}});
        // The fault sits on the first 'R' request and never clears, so every request on this
        // one-package job stays unanswered.
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, -1, 0});
        QVERIFY(rig.start());
        rig.ticker->fire(); // sends
        QCOMPARE(rig.sim.requestCount('R'), 1);
        // For the USB row: tick 1 sends, ticks 2 to 51 wait in `RECEIVE_DATA`, and tick 52 asks
        // for the resend. `fireUntilStopped` returning the full count proves the ticker never
        // stopped.
        QCOMPARE(rig.ticker->fireUntilStopped(limit), limit);
        QCOMPARE(rig.engine.status(), RECEIVE_DATA);
        rig.ticker->fire(); // limit + 1: resend requested
        QCOMPARE(rig.engine.status(), SEND_DATA);
        // Each resend or reconnect takes one from `sendIntent`: it is 2 after the resend here and
        // 1 after the reconnect below.
        QCOMPARE(rig.queue()[0].sendIntent, 2);
        // The resend waits until the line has been quiet for a whole wait limit.
        QCOMPARE(rig.ticker->fireUntilStopped(limit - 1), limit - 1);
        QCOMPARE(rig.sim.requestCount('R'), 1);
        rig.ticker->fire();
        QCOMPARE(rig.sim.requestCount('R'), 2);
        // The resend (tick 102 on USB) goes unanswered too, and one more whole wait limit moves
        // the engine into its first reconnect step.
        rig.ticker->fireUntilStopped(limit + 1);
        QCOMPARE(rig.engine.status(), RECONNECT_STEP1);
        QVERIFY(rig.engine.reconnectRequested());
        QCOMPARE(rig.engine.reconnectCount(), 1);
        QCOMPARE(rig.queue()[0].sendIntent, 1);
    }

    void reconnectionGivesUpPackage()
    {
        // With more attempts than the time-out path uses, a package whose resend and
        // reconnection are spent is given up and the job ends as failed.
        TUsbRig rig;
        rig.plan(TREAD, {{0, 43, 0, 1}, {0x200, 0x200 + 43, 0, 1}});
        // Raised above the attempts the time-out path would use, so the give-up comes from the
        // spent resend and reconnection, not from a zero count.
        rig.queue()[0].sendIntent = 5;
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, -1, 0});
        QVERIFY(rig.start());
        rig.run();
        // The count here is three 'R' requests, two link opens and two connect ('A') requests. The
        // first package is given up with 2 attempts still left, the engine's index moves to the
        // second package, and yet the job ends as a failure.
        QCOMPARE(rig.engine.packageIndex(), 1);
        QCOMPARE(rig.queue()[0].sendIntent, 2);
        QCOMPARE(rig.link.opens(), 2);
        QCOMPARE(rig.sim.requestCount('A'), 2);
        QCOMPARE(rig.sim.requestCount('R'), 3);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.ends, QList<bool>{false});
    }

    void reconnectionFails_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("link does not reopen") << 0;
        QTest::newRow("panel does not accept the connect") << 1;
        QTest::newRow("link cannot write") << 2;
    }
    void reconnectionFails()
    {
        QFETCH(int, how);
        TUsbRig rig;
        rig.plan(TREAD, {{0, 43, 0, 1}});
        // Two silent answers lead the engine to its reconnect step, as in the "no answer twice"
        // row of `failurePaths`.
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, 2, 0});
        if (how == 1)
            rig.sim.addFault({TPanelFault::NoAnswer, 'A', 0, -1, 0});
        QVERIFY(rig.start());
        for (int i = 0; i < 1000 && rig.engine.status() != RECONNECT_STEP1; ++i)
            rig.ticker->fire();
        QCOMPARE(rig.engine.status(), RECONNECT_STEP1);
        // The link faults are switched on only once the reconnect step is reached, so the first
        // send and resend run normally.
        rig.link.setOpenFails(how == 0);
        rig.link.setWriteFails(how == 2);
        const int ticks = rig.run(1000);
        // Each of the three ways must end the job within 60 ticks, with the reconnect step traced.
        QVERIFY(ticks <= 60);
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.ends, QList<bool>{false});
        QVERIFY(rig.trace.contains(QStringLiteral("RECONNECT_STEP1: ")));
    }

    void sendErrorEndsJob()
    {
        TUsbRig rig;
        rig.plan(TREAD, {{0, 100, 0, 1}});
        rig.link.setWriteFails(true);
        QVERIFY(rig.start());
        // A link that cannot write stops the job after three ticks, with `ERROR_SEND` traced and a
        // failure notice.
        QCOMPARE(rig.run(10), 3);
        QVERIFY(rig.trace.contains(QStringLiteral("ERROR_SEND")));
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.ends, QList<bool>{false});
    }

    void panelDisconnectsMidJob()
    {
        TUsbRig rig;
        rig.plan(TREAD, {{0, 43 * 6, 0, 1}});
        // The simulated panel drops the connection part way through the read; the engine must
        // still stop its ticker and report the failure.
        rig.sim.setDisconnectAfter(3);
        QVERIFY(rig.start());
        rig.run(5000);
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.ends, QList<bool>{false});
    }

    void cancelDuringReceive()
    {
        TUsbRig rig;
        rig.plan(TREAD, {{0, 43 * 3, 0, 1}});
        // The first request goes unanswered once, which holds the engine in `RECEIVE_DATA` after
        // two ticks.
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, 1, 0});
        QVERIFY(rig.start());
        rig.ticker->fire();
        rig.ticker->fire();
        QCOMPARE(rig.engine.status(), RECEIVE_DATA);
        // `cancel()` marks the job, but the engine acts on it only at its next tick.
        rig.job->cancel();
        QVERIFY(rig.job->isRunning()); // the engine stops it at its next tick
        rig.ticker->fire();
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.engine.status(), CANCEL_TRANSF);
        // A cancel shows the message and raises the cancel count, but sends no end notice. The
        // engine is left without a job, and nothing can be stored.
        QCOMPARE(rig.messages.messages, QStringList{QStringLiteral("Operazione annullata!")});
        QCOMPARE(rig.cancels, 1);
        QCOMPARE(rig.ends, QList<bool>{false});
        QCOMPARE(rig.job->state(), TransferJob::State::Cancelled);
        QVERIFY(rig.endNotice.isEmpty());
        QCOMPARE(rig.engine.job(), nullptr);
        QVERIFY(!storeReceivedJob(*rig.job));
    }

    // A job running on the engine is never replaced: a second one is refused and left planned.
    void secondJobIsRefused()
    {
        TUsbRig rig;
        JobTerms terms;
        terms.plant = rig.plant();
        terms.profileId = rig.profile;
        // Planned before the first job starts, with the rig's plant and profile but the default
        // link of `JobTerms`.
        std::unique_ptr<TransferJob> second = planStretches(terms, {{0x200, 0x200 + 43, 0, 1}});
        rig.plan(TREAD, {{0, 43 * 2, 0, 1}});
        QVERIFY(rig.start());
        rig.ticker->fire();
        QVERIFY(!rig.engine.startJob(second.get()));
        QCOMPARE(second->state(), TransferJob::State::Planned);
        QCOMPARE(rig.engine.job(), rig.job.get());
        QVERIFY(rig.trace.contains(QStringLiteral("Trasferimento già in corso: nuovo lavoro rifiutato")));
        rig.run();
        QCOMPARE(rig.ends, QList<bool>{true});
        // Only the first job's two packages were asked for; the refused job sent nothing while it
        // waited.
        QCOMPARE(rig.sim.requestCount('R'), 2);
        // Once the first has ended the engine takes the next.
        QVERIFY(rig.engine.startJob(second.get()));
        rig.run();
        QVERIFY(second->succeeded());
    }

    // A job that is not planned any more (cancelled before it started) is not run.
    void finishedJobIsNotStarted()
    {
        TUsbRig rig;
        rig.plan(TREAD, {{0, 43, 0, 1}});
        rig.job->cancel();
        QCOMPARE(rig.job->state(), TransferJob::State::Cancelled);
        // A cancelled job is refused before anything is sent: no tick starts and the panel sees no
        // request.
        QVERIFY(!rig.start());
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.sim.requestCount('R'), 0);
    }

    // A page without cells plans no request: the session starts nothing and no link is asked.
    void emptyJobIsNotStarted()
    {
        Fixture f;
        PlantSession session(testPlantOf(f));
        session.setLink(links::Usb);
        int carried = 0;
        // The carrier counts its calls and always reports success, so a zero count proves the
        // session never handed a job over.
        session.setCarrier([&](TransferJob *) { return ++carried > 0; });
        QSignalSpy busy(&session, &PlantSession::busyChanged);
        QVERIFY(!session.start(TREAD, 0, -1, QStringLiteral("987654")));
        QCOMPARE(carried, 0);
        QVERIFY(!session.busy());
        QCOMPARE(session.job(), nullptr);
        // `busyChanged` must never fire when the start is refused.
        QVERIFY(busy.isEmpty());
    }

    void remoteReceive()
    {
        TRemoteRig rig(3);
        // Profile 3 with two stretches; only the first `0x4000` bytes of the image are compared
        // afterwards.
        rig.plan(TREAD, {{0, 0x4000, 0, 1}, {0x2000, 0x2004, 16, 40}});
        const int packages = rig.job->packageCount();
        QVERIFY(rig.start());
        // Unlike answer-driven stepping, the call-in job here advances only by ticks, so the
        // ticker must be running right after the start.
        QVERIFY(rig.ticker->isActive());
        rig.ticker->fireUntilStopped(100000);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
        QCOMPARE(rig.job->progress(), packages);
        QCOMPARE(rig.ends, QList<bool>{true});
        QVERIFY(storeReceivedJob(*rig.job));
        QCOMPARE(rig.image().left(0x4000), rig.sim.memory(0, 0x4000));
    }

    // After an accepted answer the next request waits the pause, counted in whole ticks where
    // no event loop runs; after the job's first failed answer the pause is the full one.
    void remotePause_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<bool>("failedFirst");
        QTest::addColumn<int>("idleTicks");
        // With 30 ms ticks a pause is waited out in whole ticks until their sum reaches it. A
        // pause of 31 ms needs one idle tick (30 < 31) and the request goes out on the second
        // tick. A pause of 30 ms is met by the first tick. The 200 ms trouble pause takes six idle
        // ticks (180 < 200) and is met on the seventh.
        QTest::newRow("none: the next tick sends") << 0 << false << 0;
        QTest::newRow("31 ms") << 31 << false << 1;
        QTest::newRow("one tick") << 30 << false << 0;
        QTest::newRow("none, after a failed answer: 200 ms") << 0 << true << 6;
    }
    void remotePause()
    {
        QFETCH(int, pauseMs);
        QFETCH(bool, failedFirst);
        QFETCH(int, idleTicks);
        TRemoteRig rig;
        // A fresh engine starts with the pause from `remoteStartPauseMs()`; the row's value then
        // replaces it.
        QCOMPARE(rig.engine.pauseAfterAnswer(), remoteStartPauseMs());
        rig.engine.setPauseAfterAnswer(pauseMs);
        rig.plan(TREAD, {{0, 43, 0, 1}, {0x100, 0x100 + 43, 0, 1}});
        QCOMPARE(rig.job->packageCount(), 2);
        if (failedFirst)
            rig.sim.addFault({TPanelFault::BadChecksum, 'R', 0, 1, 0});
        QVERIFY(rig.start());
        // the first request, answered at once (and resent once the line was quiet)
        while (rig.engine.job()->progress() == 0)
            QVERIFY(rig.ticker->fire());
        QCOMPARE(rig.engine.jobPause(), failedFirst ? CallInEngine::TroublePauseMs : pauseMs);
        // Write count before the second request, so the loop below counts the ticks until the link
        // writes again.
        const int before = rig.link.writes();
        int ticks = 0;
        while (rig.link.writes() == before && ticks < 100) {
            QVERIFY(rig.ticker->fire());
            ++ticks;
        }
        // The tick that sends the second request follows the idle ones.
        QCOMPARE(ticks, idleTicks + 1);
        rig.ticker->fireUntilStopped(1000);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
    }

    // With an event loop the call-in job needs no tick: each accepted answer sends the next
    // request, and the ticks only count the time-outs.
    void remoteAnswerDriven()
    {
        TRemoteRig rig;
        rig.engine.setPauseAfterAnswer(0);
        rig.link.setDelivery(SimulatedLink::Delivery::Queued);
        rig.plan(TREAD, {{0, 43 * 5, 0, 1}});
        QCOMPARE(rig.job->packageCount(), 5);
        QVERIFY(rig.start());
        // Waits in the event loop for up to 5 s; a zero tick count on the job proves every step
        // came from an answer.
        QTRY_COMPARE_WITH_TIMEOUT(rig.ends, QList<bool>{true}, 5000);
        QCOMPARE(rig.job->ticks(), 0);
        QCOMPARE(rig.sim.requestCount('R'), 5);
        QVERIFY(storeReceivedJob(*rig.job));
        QCOMPARE(rig.image().left(43 * 5), rig.sim.memory(0, 43 * 5));
    }

    // A repeat that arrives on its own, ahead of the late answer to the next request, is taken
    // for that answer and shifts the ones after it; the frame too many at the job's end shows
    // it, and the packages from the first answer equal to its predecessor are asked again.
    void repeatShiftsAnswers_data()
    {
        QTest::addColumn<bool>("remote");
        QTest::addColumn<bool>("serial");
        QTest::newRow("usb") << false << false;
        QTest::newRow("serial") << false << true;
        QTest::newRow("call-in") << true << false;
    }
    void repeatShiftsAnswers()
    {
        QFETCH(bool, remote);
        QFETCH(bool, serial);
        Fixture f;
        SimulatedLink link(f.sim);
        link.open();
        // Written before the switch to queued delivery, so the connect is answered at once and no
        // engine sees it.
        link.write(prepareSendPacket(f.payload(), TCONNECT, f.profile)); // answered at once
        link.setDelivery(SimulatedLink::Delivery::Queued);
        // Real timer tickers and real millisecond delays are used here, because the fault's timing
        // is measured in milliseconds rather than ticks.
        link.setLinkDelayMs(1);
        FrameCollector collector;
        std::unique_ptr<UsbSerialEngine> usb;
        std::unique_ptr<CallInEngine> callIn;
        if (remote) {
            callIn = std::make_unique<CallInEngine>(&link, std::make_unique<TimerTicker>(CallInEngine::DefaultInterval));
            callIn->setProfile(f.profile);
            callIn->setPauseAfterAnswer(0);
            // Received bytes are split into frames by the collector before reaching the call-in
            // engine. The engine is the lambda's context object, so Qt drops the connection when
            // that engine is destroyed.
            QObject::connect(&link, &Link::received, callIn.get(), [&](const QByteArray &b) {
                for (const TByteArray &frame : collector.feed(b))
                    callIn->receivePackage(frame);
            });
        } else {
            usb = std::make_unique<UsbSerialEngine>(serial ? UsbSerialEngine::Kind::Serial : UsbSerialEngine::Kind::Usb, &link,
                                                std::make_unique<TimerTicker>(UsbSerialEngine::DefaultInterval));
            usb->setProfile(f.profile);
        }
        f.plan(TREAD, {{0x500, 0x500 + 43 * 6, 0, 1}}, remote ? links::Remote : serial ? links::Serial : links::Usb);
        // the second answer comes again, at once, when the third request arrives; the third
        // answer follows 10 ms later
        f.sim.addFault({TPanelFault::RepeatLater, 'R', 1, 1, 10});
        // the first two packages hold the same bytes: their answers are equal
        QByteArray mem = f.sim.memory();
        // The second package's bytes are copied from the first, so those two answers cannot be
        // told apart by content.
        mem.replace(0x500 + 43, 43, mem.mid(0x500, 43));
        f.sim.setMemory(mem);
        QVERIFY(remote ? callIn->startJob(f.job.get()) : usb->startJob(f.job.get()));
        QTRY_COMPARE_WITH_TIMEOUT(f.ends.size(), 1, 30000);
        QCOMPARE(f.ends, QList<bool>{true});
        QVERIFY(storeReceivedJob(*f.job));
        QCOMPARE(f.image().mid(0x500, 43 * 6), f.sim.memory(0x500, 43 * 6));
        // The expected trace text is the engine's note that doubtful packages are asked for again
        // once the line is free.
        QVERIFY(f.trace.contains(QStringLiteral("Risposta dubbia: i pacchetti vengono richiesti di nuovo a linea libera")));
    }

    // The remote engine takes one job at a time, and only a planned one.
    void remoteRefusesJobs()
    {
        TRemoteRig rig;
        rig.plan(TREAD, {{0, 43, 0, 1}});
        // A cancelled job is refused without starting the ticker; the rig then plans a fresh job
        // and that one is accepted.
        rig.job->cancel();
        QVERIFY(!rig.start());
        QVERIFY(!rig.ticker->isActive());
        rig.plan(TREAD, {{0, 43, 0, 1}});
        QVERIFY(rig.start());
        JobTerms terms;
        terms.plant = rig.plant();
        terms.link = links::Remote;
        // Planned with the rig's plant on `links::Remote` but no profile id; it is refused only
        // because a job is already running.
        std::unique_ptr<TransferJob> second = planStretches(terms, {{0x100, 0x100 + 43, 0, 1}});
        QVERIFY(!rig.engine.startJob(second.get()));
        QCOMPARE(second->state(), TransferJob::State::Planned);
        QCOMPARE(rig.engine.job(), rig.job.get());
        rig.ticker->fireUntilStopped(1000);
        QCOMPARE(rig.ends, QList<bool>{true});
    }

    void remoteFailures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("requests");
        // A panel that stops answering costs five 'R' requests: one for the first package and four
        // sends of the second. Every single fault costs one extra request on top of the three.
        QTest::newRow("stops answering: four sends, failure") << int(TPanelFault::NoAnswer) << -1 << 13 << 5;
        QTest::newRow("one wrong answer: resent") << int(TPanelFault::BadChecksum) << 1 << 0 << 4;
        QTest::newRow("short answer: resent") << int(TPanelFault::ShortAnswer) << 1 << 0 << 4;
        QTest::newRow("one missing answer: resent after the wait") << int(TPanelFault::NoAnswer) << 1 << 0 << 4;
    }
    void remoteFailures()
    {
        QFETCH(int, fault);
        QFETCH(int, count);
        QFETCH(int, code);
        QFETCH(int, requests);
        TRemoteRig rig;
        rig.plan(TREAD, {{0, 43 * 3, 0, 1}});
        rig.sim.addFault({TPanelFault(fault), 'R', 1, count, 0});
        QVERIFY(rig.start());
        rig.ticker->fireUntilStopped(10000);
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), code);
        QCOMPARE(rig.ends, QList<bool>{code == 0});
        QCOMPARE(rig.sim.requestCount('R'), requests);
        if (code == endnotice::Failure) {
            QStringList attempts;
            // Only the last character of each attempt line is kept, which assumes single-digit
            // counts. The four sends leave 3, 2, 1 and then 0 attempts.
            for (const TTraceLine &l : rig.trace.lines)
                if (l.text.startsWith(QLatin1String("******RESEND_DATA****** | remaining attempts = "))
                    || l.text.startsWith(QLatin1String("******FULL_ATTEMPTS****** | cnt = ")))
                    attempts << l.text.right(1);
            QCOMPARE(attempts, (QStringList{"3", "2", "1", "0"}));
            QVERIFY(rig.trace.contains(QStringLiteral("******* TIMEOUTCOUNTGPRS ****** ")));
        }
    }

    void remoteCancel()
    {
        TRemoteRig rig;
        rig.plan(TREAD, {{0, 43 * 3, 0, 1}});
        // The first request goes unanswered, so the cancel arrives while the engine waits for an
        // answer.
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, 1, 0});
        QVERIFY(rig.start());
        rig.ticker->fire();
        rig.job->cancel();
        rig.ticker->fire();
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.messages.messages, QStringList{QStringLiteral("Operazione annullata!")});
        QCOMPARE(rig.job->state(), TransferJob::State::Cancelled);
        QCOMPARE(rig.cancels, 1);
        QVERIFY(rig.endNotice.isEmpty());
        // After the cancel the engine reports no running job and has given no end notice.
        QVERIFY(!rig.engine.jobRunning());
    }

    void lanJob_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<int>("notice");
        QTest::newRow("all answered") << int(TREAD) << false << 0;
        QTest::newRow("history index pass") << int(TSTORICO_IDX) << false << 0;
        // The second request gets no answer, and the job ends with code 13 as its end notice.
        QTest::newRow("an answer missing: failure") << int(TREAD) << true << 13;
    }
    void lanJob()
    {
        QFETCH(int, mode);
        QFETCH(bool, missing);
        QFETCH(int, notice);
        Fixture f;
        const TLanRequest send = useLanPanel(f);
        // The described pause between the requests, as the starting pause setting.
        AppSettings().setValue(AppSettings::kLanPauseMs, kLanPauseMs);
        f.plan(TWriteMode(mode), {{0x300, 0x300 + 43 * 3, 0, 1}}, links::Lan);
        QCOMPARE(f.job->packageCount(), 3);
        if (missing)
            f.sim.addFault({TPanelFault::NoAnswer, 'R', 1, 1, 0});
        QElapsedTimer clock;
        clock.start();
        // Blocks until the job ends; every request goes through the fixture's simulated panel.
        runLanJob(*f.job, send);
        const qint64 ms = clock.elapsed();
        AppSettings().remove(AppSettings::kLanPauseMs);
        // The runner tells nobody but the job's listeners and the monitor.
        QVERIFY(f.messages.messages.isEmpty());
        QCOMPARE(f.ends, QList<bool>{!missing});
        QCOMPARE(f.endNotice.size(), 1);
        QCOMPARE(f.endNotice[0][0].toInt(), notice);
        // The second field of the end notice carries the job's mode.
        QCOMPARE(f.endNotice[0][1].toInt(), mode);
        QVERIFY(f.job->isFinished());
        QCOMPARE(f.job->progress(), missing ? 1 : 3);
        // A package without an answer ends the job at once.
        const int requests = missing ? 2 : 3;
        // All answered means three requests and at least three pauses; with one missing, only two
        // requests and at least one pause.
        QVERIFY(ms >= kLanPauseMs * (requests - (missing ? 1 : 0)));
        // Reads are counted under 'R'; other modes use the letter from `commandLetter`.
        QCOMPARE(f.sim.requestCount(TWriteMode(mode) == TREAD ? 'R' : commandLetter(TWriteMode(mode))), requests);
        // A job runs once.
        runLanJob(*f.job, send);
        QCOMPARE(f.ends.size(), 1);
    }

    void lanJobCancelled()
    {
        Fixture f;
        const TLanRequest send = useLanPanel(f);
        f.plan(TREAD, {{0x300, 0x300 + 43 * 3, 0, 1}}, links::Lan);
        // the monitor's cancel button, pressed while the loop lets events run
        QTimer::singleShot(0, f.job.get(), [&f] { f.job->cancel(); });
        runLanJob(*f.job, send);
        QCOMPARE(f.ends, QList<bool>{false});
        QCOMPARE(f.cancels, 1);
        QCOMPARE(f.job->state(), TransferJob::State::Cancelled);
        // whoever stores a receive sees the cancel: nothing is stored
        QVERIFY(!storeReceivedJob(*f.job));
        QVERIFY(!QFile::exists(f.imagePath()));
        QVERIFY(f.messages.messages.isEmpty());
        // The cancel stops the job before its third request.
        QVERIFY(f.sim.requestCount('R') < 3);
    }

    // Without a link a window's session starts nothing and tells the user.
    void noActiveLink()
    {
        Fixture f;
        PlantSession session(testPlantOf(f));
        int carried = 0;
        session.setCarrier([&](TransferJob *) { return ++carried > 0; });
        // Refused because no link was set on the session, and the carrier is never called.
        QVERIFY(!session.startTestRead());
        QCOMPARE(f.messages.messages, QStringList{QStringLiteral("Nessuna connessione Attiva!")});
        QCOMPARE(carried, 0);
        QVERIFY(!session.busy());
    }

    void stepTraces()
    {
        TUsbRig rig;
        rig.plan(TREAD, {{0, 43, 0, 1}});
        QVERIFY(rig.start());
        rig.run();
        QStringList steps;
        for (const TTraceLine &l : rig.trace.lines)
            if (l.level == 9 && !l.text.startsWith(QLatin1String("tick ")))
                steps << l.text;
        QCOMPARE(steps, (QStringList{"STARTING", "SEND_DATA", "RECEIVE_DATA (from SEND_DATA)", "RECEIVE_DATA",
                                     "isNewTrameReceive:  FALSE", "iGlobProgress = 1", "SEND_DATA (from RECEIVE_DATA-2)",
                                     "SEND_DATA", "END_SEND"}));
        // The connect frame never shows the technician code.
        for (const TTraceLine &l : rig.trace.lines)
            QVERIFY(!l.text.contains(QLatin1String("39 35 33 31")));
        // The connect ('A') frame is traced with its payload masked.
        QVERIFY(rig.trace.contains(QStringLiteral("A → f0 41 ********")));
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestEngine)
} // namespace suite_engine
#include "test_engine.moc"
