#include "EngineFixture.h"
#include "transfer/UChecksum.h"
#include "transfer/UJobRunner.h"
#include "transfer/URemoteEngine.h"
#include "transfer/UTickEngine.h"
#include "transfer/UTicker.h"

#include <QTimer>
#include <QtTest>

using namespace enginetest;

namespace {
struct TUsbRig : Fixture {
    explicit TUsbRig(TTickEngine::Kind kind = TTickEngine::Kind::Usb)
        : link(sim), ticker(new TManualTicker(15)), engine(kind, &link, std::unique_ptr<ITicker>(ticker))
    {
        (kind == TTickEngine::Kind::Usb ? transferHub().usb : transferHub().serial) = &engine;
        appState().activeLink = engine.linkNumber();
        link.open();
        engine.setConnectPayload(payload());
        engine.sendOverLink(payload(), TCONNECT);
        appState().globProgress = 0;
    }
    // Ticks until the engine stops (at most limit ticks); the ticks fired.
    int run(int limit = 100000) { return ticker->fireUntilStopped(limit); }
    TSimLink link;
    TManualTicker *ticker;
    TTickEngine engine;
};

// The call-in link: the connection's answer handler hands every answer to the remote engine.
struct TRemoteRig : Fixture {
    TRemoteRig() : link(sim), ticker(new TManualTicker(30)), engine(&link, std::unique_ptr<ITicker>(ticker))
    {
        transferHub().remote = &engine;
        transferHub().remoteReady = [this] { return link.isOpen() && sim.isConnected(); };
        appState().activeLink = links::Remote;
        link.open();
        link.write(prepareSendPacket(payload(), TCONNECT));
        QObject::connect(&link, &ILink::received, &engine, &TRemoteEngine::receivePackage);
        appState().globProgress = 0;
    }
    TSimLink link;
    TManualTicker *ticker;
    TRemoteEngine engine;
};

// The LAN link's blocking send: the answer is stored in the package and counted.
void useLanPanel(Fixture &f)
{
    appState().activeLink = links::Lan;
    f.sim.handleFrame(prepareSendPacket(f.payload(), TCONNECT));
    transferHub().lanSend = [&f](const TByteArray &frame, TWriteMode mode, int index) {
        const TByteArray answer = f.sim.handleFrame(frame);
        if (answer.isEmpty() || !checkTrame(answer, mode))
            return false;
        currentPackageBox()->packageQueue[index].tramein = answer;
        ++appState().globProgress;
        return true;
    };
}
}

class TestEngine : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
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
        appState().linkProfileId = 2;
        appState().historyPhase = TSTORICO_DATA;
        appState().debugLevel = 9;
    }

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
        appState().linkProfileId = profile;
        appState().debugLevel = 0;
        TUsbRig rig(serial ? TTickEngine::Kind::Serial : TTickEngine::Kind::Usb);
        QVERIFY(rig.sim.isConnected());
        planJob(TREAD, wholePanel());
        const int packages = currentPackageBox()->packageQueue.size();
        startPackageBox();
        const int ticks = rig.run();
        QVERIFY(!rig.ticker->isActive());
        // Tick stepping: a request on one tick, its answer taken on the next.
        QCOMPARE(ticks, 2 * packages + 3);
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), endnotice::Success);
        QCOMPARE(rig.transferEnd.size(), 1);
        QCOMPARE(appState().globProgress, packages);
        QCOMPARE(rig.engine.status(), RESET);
        for (const TTransportPackage &p : currentPackageBox()->packageQueue)
            QCOMPARE(p.status, END_SEND);
        QVERIFY(storeReceivedJob(*currentPackageBox(), rig.imagePath()));
        QVERIFY(rig.image() == rig.sim.memory());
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
        appState().linkProfileId = profile;
        appState().debugLevel = 0;
        TUsbRig rig;
        // The image to send differs from the panel everywhere except the technician code.
        QByteArray image = pattern(TPanelSim::MemorySize, 5);
        image.replace(TechAddress, 8, rig.sim.memory(TechAddress, 8));
        QFile f(rig.imagePath());
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(image), qint64(image.size()));
        f.close();
        appState().mapsDir = rig.dir.path() + QLatin1Char('/');
        appState().setCurrentPlant(1);
        planJob(TWRITE, wholePanel());
        startPackageBox();
        rig.run();
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), endnotice::Success);
        QVERIFY(rig.sim.memory() == image);
    }

    void answerDrivenStepping()
    {
        appState().debugLevel = 0;
        TUsbRig rig;
        rig.link.setDelivery(TSimLink::Delivery::Queued);
        planJob(TREAD, wholePanel());
        const int packages = currentPackageBox()->packageQueue.size();
        startPackageBox();
        int ticks = 0;
        while (rig.ticker->isActive() && ticks < 100) {
            // The answer, then the turn of the event loop after which the next request goes out.
            QCoreApplication::processEvents();
            QCoreApplication::processEvents();
            if (rig.engine.status() != RECEIVE_DATA) {
                rig.ticker->fire();
                ++ticks;
            }
        }
        // The first send and the end of the job take ticks; every answer moves the job on.
        QVERIFY2(ticks <= 4, qPrintable(QString::number(ticks)));
        QCOMPARE(appState().globProgress, packages);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
        QVERIFY(storeReceivedJob(*currentPackageBox(), rig.imagePath()));
        QVERIFY(rig.image() == rig.sim.memory());

        // With the switch off the same answers wait for the ticks.
        rig.engine.setAnswerDriven(false);
        planJob(TREAD, {{0, 430, 0, 1}});
        startPackageBox();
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
        planJob(TREAD, {{0x100, 0x100 + 3 * 43, 0, 1}});
        QCOMPARE(currentPackageBox()->packageQueue.size(), 3);
        rig.sim.addFault({TPanelFault(fault), 'R', 1, count, 0});
        startPackageBox();
        rig.run();
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.size(), 1);
        QCOMPARE(rig.endNotice[0][0].toInt(), code);
        QCOMPARE(rig.transferEnd.size(), 1);
        QCOMPARE(rig.engine.jobFailed(), code != 0);
        const auto &queue = currentPackageBox()->packageQueue;
        QCOMPARE(int(std::count_if(queue.begin(), queue.end(), [](const auto &p) { return p.status == END_SEND; })),
                 answered);
        QCOMPARE(rig.sim.requestCount('R'), requests);
        QCOMPARE(queue[1].sendIntent, attemptsLeft);
        QVERIFY2(rig.trace.contains(traced), qPrintable(traced));
        QVERIFY(!transferState().running);
        // Answers received before a failure still reach the image.
        QVERIFY(storeReceivedJob(*currentPackageBox(), rig.imagePath()));
        QCOMPARE(rig.image().mid(0x100, 43), rig.sim.memory(0x100, 43));
    }

    void waitLimits_data()
    {
        QTest::addColumn<bool>("serial");
        QTest::addColumn<int>("limit");
        QTest::newRow("usb") << false << 50;
        QTest::newRow("serial") << true << 800;
    }
    void waitLimits()
    {
        QFETCH(bool, serial);
        QFETCH(int, limit);
        TUsbRig rig(serial ? TTickEngine::Kind::Serial : TTickEngine::Kind::Usb);
        planJob(TREAD, {{0, 43, 0, 1}});
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, -1, 0});
        startPackageBox();
        rig.ticker->fire(); // sends
        QCOMPARE(rig.sim.requestCount('R'), 1);
        QCOMPARE(rig.ticker->fireUntilStopped(limit), limit);
        QCOMPARE(rig.engine.status(), RECEIVE_DATA);
        rig.ticker->fire(); // limit + 1: resend requested
        QCOMPARE(rig.engine.status(), SEND_DATA);
        QCOMPARE(currentPackageBox()->packageQueue[0].sendIntent, 2);
        // The resend waits until the line has been quiet for a whole wait limit.
        QCOMPARE(rig.ticker->fireUntilStopped(limit - 1), limit - 1);
        QCOMPARE(rig.sim.requestCount('R'), 1);
        rig.ticker->fire();
        QCOMPARE(rig.sim.requestCount('R'), 2);
        rig.ticker->fireUntilStopped(limit + 1);
        QCOMPARE(rig.engine.status(), RECONNECT_STEP1);
        QVERIFY(rig.engine.reconnectRequested());
        QCOMPARE(rig.engine.reconnectCount(), 1);
        QCOMPARE(currentPackageBox()->packageQueue[0].sendIntent, 1);
    }

    void reconnectionGivesUpPackage()
    {
        // With more attempts than the time-out path uses, a package whose resend and
        // reconnection are spent is given up and the job ends as failed.
        TUsbRig rig;
        planJob(TREAD, {{0, 43, 0, 1}, {0x200, 0x200 + 43, 0, 1}});
        currentPackageBox()->packageQueue[0].sendIntent = 5;
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, -1, 0});
        startPackageBox();
        rig.run();
        QCOMPARE(rig.engine.packageIndex(), 1);
        QCOMPARE(currentPackageBox()->packageQueue[0].sendIntent, 2);
        QCOMPARE(rig.link.opens(), 2);
        QCOMPARE(rig.sim.requestCount('A'), 2);
        QCOMPARE(rig.sim.requestCount('R'), 3);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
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
        planJob(TREAD, {{0, 43, 0, 1}});
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, 2, 0});
        if (how == 1)
            rig.sim.addFault({TPanelFault::NoAnswer, 'A', 0, -1, 0});
        startPackageBox();
        for (int i = 0; i < 1000 && rig.engine.status() != RECONNECT_STEP1; ++i)
            rig.ticker->fire();
        QCOMPARE(rig.engine.status(), RECONNECT_STEP1);
        rig.link.setOpenFails(how == 0);
        rig.link.setWriteFails(how == 2);
        const int ticks = rig.run(1000);
        QVERIFY(ticks <= 60);
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.transferEnd.size(), 1);
        QVERIFY(rig.trace.contains(QStringLiteral("RECONNECT_STEP1: ")));
    }

    void sendErrorEndsJob()
    {
        TUsbRig rig;
        planJob(TREAD, {{0, 100, 0, 1}});
        rig.link.setWriteFails(true);
        startPackageBox();
        QCOMPARE(rig.run(10), 3);
        QVERIFY(rig.trace.contains(QStringLiteral("ERROR_SEND")));
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.transferEnd.size(), 1);
    }

    void panelDisconnectsMidJob()
    {
        TUsbRig rig;
        planJob(TREAD, {{0, 43 * 6, 0, 1}});
        rig.sim.setDisconnectAfter(3);
        startPackageBox();
        rig.run(5000);
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Failure);
        QCOMPARE(rig.transferEnd.size(), 1);
    }

    void cancelDuringReceive()
    {
        TUsbRig rig;
        transferState().running = true;
        planJob(TREAD, {{0, 43 * 3, 0, 1}});
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, 1, 0});
        startPackageBox();
        rig.ticker->fire();
        rig.ticker->fire();
        QCOMPARE(rig.engine.status(), RECEIVE_DATA);
        transferState().cancelled = true;
        rig.ticker->fire();
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.engine.status(), CANCEL_TRANSF);
        QCOMPARE(rig.messages.messages, QStringList{QStringLiteral("Operazione annullata!")});
        QCOMPARE(rig.cancelled.size(), 1);
        QVERIFY(rig.transferEnd.isEmpty());
        QVERIFY(rig.endNotice.isEmpty());
        QVERIFY(!transferState().cancelled);
        QVERIFY(!transferState().running);
    }

    void busyTickDoesNotStep()
    {
        TUsbRig rig;
        planJob(TREAD, {{0, 43, 0, 1}});
        startPackageBox();
        transferState().busy = true;
        rig.ticker->fire();
        QCOMPARE(rig.engine.status(), SEND_DATA);
        QCOMPARE(rig.sim.requestCount('R'), 0);
        transferState().busy = false;
        rig.ticker->fire();
        QCOMPARE(rig.sim.requestCount('R'), 1);
    }

    void emptyJobIsNotStarted()
    {
        TUsbRig rig;
        newPackageBox(TREAD);
        startPackageBox();
        QVERIFY(!rig.ticker->isActive());
    }

    void remoteReceive()
    {
        appState().linkProfileId = 3;
        TRemoteRig rig;
        planJob(TREAD, {{0, 0x4000, 0, 1}, {0x2000, 0x2004, 16, 40}});
        const int packages = currentPackageBox()->packageQueue.size();
        startPackageBox();
        QVERIFY(rig.ticker->isActive());
        rig.ticker->fireUntilStopped(100000);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
        QCOMPARE(appState().globProgress, packages);
        QVERIFY(storeReceivedJob(*currentPackageBox(), rig.imagePath()));
        QCOMPARE(rig.image().left(0x4000), rig.sim.memory(0, 0x4000));
    }

    // After an accepted answer the next request waits the pause, counted in whole ticks.
    void remotePause_data()
    {
        QTest::addColumn<int>("pauseMs");
        QTest::addColumn<int>("idleTicks");
        QTest::newRow("default 200 ms") << -1 << 7;
        QTest::newRow("none: one tick in the short layout") << 0 << 1;
        QTest::newRow("31 ms") << 31 << 2;
        QTest::newRow("one tick") << 30 << 1;
    }
    void remotePause()
    {
        QFETCH(int, pauseMs);
        QFETCH(int, idleTicks);
        TRemoteRig rig;
        QCOMPARE(rig.engine.pauseAfterAnswer(), TRemoteEngine::DefaultPauseAfterAnswerMs);
        if (pauseMs >= 0)
            rig.engine.setPauseAfterAnswer(pauseMs);
        planJob(TREAD, {{0, 43, 0, 1}, {0x100, 0x100 + 43, 0, 1}});
        QCOMPARE(currentPackageBox()->packageQueue.size(), 2);
        startPackageBox();
        const int before = rig.link.writes();
        QVERIFY(rig.ticker->fire()); // the first request, answered at once
        QCOMPARE(rig.link.writes(), before + 1);
        int ticks = 0;
        while (rig.link.writes() == before + 1 && ticks < 100) {
            QVERIFY(rig.ticker->fire());
            ++ticks;
        }
        // The tick that sends the second request follows the idle ones.
        QCOMPARE(ticks, idleTicks + 1);
        rig.ticker->fireUntilStopped(1000);
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), endnotice::Success);
    }

    void remoteNotReadyDoesNothing()
    {
        TRemoteRig rig;
        rig.link.close();
        planJob(TREAD, {{0, 43, 0, 1}});
        startPackageBox();
        QVERIFY(!rig.ticker->isActive());
    }

    void remoteFailures_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("requests");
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
        planJob(TREAD, {{0, 43 * 3, 0, 1}});
        rig.sim.addFault({TPanelFault(fault), 'R', 1, count, 0});
        startPackageBox();
        rig.ticker->fireUntilStopped(10000);
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.endNotice.value(0).value(0).toInt(), code);
        QCOMPARE(rig.transferEnd.size(), 1);
        QCOMPARE(rig.sim.requestCount('R'), requests);
        if (code == endnotice::Failure) {
            QStringList attempts;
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
        transferState().running = true;
        planJob(TREAD, {{0, 43 * 3, 0, 1}});
        rig.sim.addFault({TPanelFault::NoAnswer, 'R', 0, 1, 0});
        startPackageBox();
        rig.ticker->fire();
        transferState().cancelled = true;
        rig.ticker->fire();
        QVERIFY(!rig.ticker->isActive());
        QCOMPARE(rig.messages.messages, QStringList{QStringLiteral("Operazione annullata!")});
        QVERIFY(!transferState().running);
        QVERIFY(rig.transferEnd.isEmpty());
    }

    void lanJob_data()
    {
        QTest::addColumn<int>("phase");
        QTest::addColumn<bool>("missing");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<int>("notice");
        QTest::newRow("all answered") << 7 << false << QStringList{"Trasmissione Ok!"} << -1;
        QTest::newRow("history index: no message") << 6 << false << QStringList{} << -1;
        QTest::newRow("an answer missing: failure") << 7 << true << QStringList{} << 13;
    }
    void lanJob()
    {
        QFETCH(int, phase);
        QFETCH(bool, missing);
        QFETCH(QStringList, messages);
        QFETCH(int, notice);
        Fixture f;
        useLanPanel(f);
        // The described pause between the requests, as the starting pause setting.
        setLanStartPauseMs(kLanPauseMs);
        appState().historyPhase = uint8_t(phase);
        transferState().running = true;
        planJob(TREAD, {{0x300, 0x300 + 43 * 3, 0, 1}});
        appState().progressMax = 3;
        if (missing)
            f.sim.addFault({TPanelFault::NoAnswer, 'R', 1, 1, 0});
        QElapsedTimer clock;
        clock.start();
        startPackageBox();
        const qint64 ms = clock.elapsed();
        setLanStartPauseMs(0);
        QCOMPARE(f.messages.messages, messages);
        QCOMPARE(f.transferEnd.size(), 1);
        QCOMPARE(f.endNotice.value(0).value(0).toInt(), notice == -1 ? 0 : notice);
        QCOMPARE(f.endNotice.size(), notice == -1 ? 0 : 1);
        QVERIFY(!transferState().running);
        // A package without an answer ends the job at once.
        const int requests = missing ? 2 : 3;
        QVERIFY(ms >= kLanPauseMs * (requests - (missing ? 1 : 0)));
        QCOMPARE(f.sim.requestCount('R'), requests);
    }

    void lanJobCancelled()
    {
        Fixture f;
        useLanPanel(f);
        transferState().running = true;
        planJob(TREAD, {{0x300, 0x300 + 43 * 3, 0, 1}});
        appState().progressMax = 3;
        // the monitor's cancel button, pressed while the loop lets events run
        QTimer::singleShot(0, [] { transferState().cancelled = true; });
        bool cancelledAtEnd = false;
        QMetaObject::Connection c = QObject::connect(&transferEvents(), &TTransferEvents::transferEnd,
                                                     [&] { cancelledAtEnd = transferState().cancelled; });
        startPackageBox();
        QObject::disconnect(c);
        QCOMPARE(f.transferEnd.size(), 1);
        QVERIFY(cancelledAtEnd); // whoever stores a receive sees the cancel
        QVERIFY(!transferState().cancelled);
        QVERIFY(f.messages.messages.isEmpty());
        QVERIFY(f.sim.requestCount('R') < 3);
    }

    void noActiveLinkForLan()
    {
        Fixture f;
        appState().activeLink = links::Usb;
        planJob(TREAD, {{0, 43, 0, 1}});
        transferSendPackageBox();
        QCOMPARE(f.messages.messages, QStringList{QStringLiteral("Nessuna connessione Attiva.")});
    }

    void stepTraces()
    {
        TUsbRig rig;
        planJob(TREAD, {{0, 43, 0, 1}});
        startPackageBox();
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
        QVERIFY(rig.trace.contains(QStringLiteral("A → f0 41 ********")));
    }
};

QTEST_GUILESS_MAIN(TestEngine)
#include "test_engine.moc"
