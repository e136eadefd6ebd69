/*
 * Tests for the transfer monitor window: its layout at each debug level, where it opens, its
 * progress figures, its trace pane, the notices at a job's end, the test read it asks for, and its
 * start with the whole program. Before each slot, init restores the shared application and
 * transfer state, installs a recording notifier and builds a fresh window. cleanup destroys that
 * window before removing the notifier. Most tests drive the window through transferEvents()
 * signals or its own buttons, then read its widgets, the global state and the recorded messages.
 */
#include "PrivateSettings.h"
#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedLink.h"
#include "core/app/AppSettings.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/FrameFormat.h"
#include "gui/transfer/MonitorPlacement.h"
#include "core/transfer/JobRunner.h"
#include "gui/transfer/TransferMonitorWindow.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCheckBox>
#include <QDir>
#include <QScopeGuard>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QScreen>
#include <QSpinBox>
#include <QTextEdit>
#include "SuiteMain.h"

namespace suite_monitor {

// Every test slot works on its own window built by init. Its notices land in rec, so no dialog
// stops the run.
class TestMonitor : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    // Created once for the whole test case and kept until the object goes away.
    std::unique_ptr<testenv::Databases> m_db;
    // Connection profiles as they were at start, copied back by init so a test that changes them
    // affects no other.
    std::vector<TConnData> m_profiles;
    RecordingNotifier rec;
    std::unique_ptr<TransferMonitorWindow> mon;

private Q_SLOTS:
    void initTestCase()
    {
        m_db = std::make_unique<testenv::Databases>();
        // Snapshot taken after the databases exist, since the profiles are read from them.
        m_profiles = appState().connData;
    }
    void init()
    {
        appState().connData = m_profiles;
        appState().preferredLinkProfile = 2;
        appState().debugLevel = 0;
        // A fresh transfer state undoes settings a test changed through the monitor, such as the
        // tick interval in testRead.
        transferState() = TransferState();
        rec = RecordingNotifier();
        // Installed before the window is built and kept until cleanup, so every notice of the test
        // goes to this recorder.
        setNotifier(&rec);
        mon = std::make_unique<TransferMonitorWindow>();
    }
    void cleanup()
    {
        // The window goes first, so the recorder is still installed while it is torn down.
        mon.reset();
        setNotifier(nullptr);
    }

    // A running receive job of `count` planned requests, `answered` of them answered.
    static std::unique_ptr<TransferJob> runningJob(int count, int answered)
    {
        JobTerms receive;
        receive.mode = TREAD;
        // The job is built from receive terms, and its planned requests are plain empty packages.
        auto job = std::make_unique<TransferJob>(receive);
        for (int i = 0; i < count; ++i)
            job->box().packageQueue.append(TransportPackage());
        // Marked running before answers are counted. runningJob(10, 8) gives a job the monitor
        // shows at 80%.
        job->markRunning();
        job->countAnswer(answered);
        return job;
    }

    void layoutByDebugLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("traceShown");
        QTest::addColumn<QSize>("size");
        // Only the compact size of level 0 is exact. For level 1 the size is a lower bound.
        QTest::newRow("level 0") << 0 << false << QSize(370, 110);
        QTest::newRow("level 1") << 1 << true << QSize(800, 450);
    }
    void layoutByDebugLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, traceShown);
        QFETCH(QSize, size);
        appState().debugLevel = level;
        // A stale value that showMonitor must reset to 0.
        mon->pbProgress->setValue(40);
        Q_EMIT transferEvents().showMonitor();
        QVERIFY(mon->isVisible());
        QCOMPARE(mon->pbProgress->value(), 0);
        QCOMPARE(mon->redtMonitor->isVisible(), traceShown);
        QCOMPARE(mon->pnlSettings->isVisible(), traceShown);
        if (!traceShown) {
            QCOMPARE(mon->size(), size);
            QCOMPARE(mon->pnlTop->height(), 110);
            return;
        }
        // The debug layout is at least that large and gives every setting the room it needs.
        QVERIFY(mon->width() >= size.width() && mon->height() >= size.height());
        QVERIFY(mon->pnlTop->height() >= 110);
        // Only the settings panel's direct children are checked, and hidden ones are skipped
        // below.
        for (QWidget *c : mon->pnlSettings->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisible())
                continue;
            QVERIFY2(c->height() >= c->minimumSizeHint().height(), qPrintable(c->objectName()));
            QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(c->objectName()));
        }
        // Checked against the full sizeHint, not the minimum, so the whole label of this check box
        // fits.
        QVERIFY(mon->chkDbgProcessPackage->width() >= mon->chkDbgProcessPackage->sizeHint().width());
    }

    void placement_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<QPoint>("saved"); // (-1, -1): none
        QTest::addColumn<QList<QRect>>("buttons");
        QTest::addColumn<QPoint>("corner");
        // With a 1366x728 screen and an 802x482 frame, bottom right is (1366-802, 728-482) = (564,
        // 246).
        const QRect laptop(0, 0, 1366, 728); // 1366x768 less a 40-pixel panel
        const QSize monitor(802, 482);
        const QRect exitButton(1250, 8, 100, 32);
        const QRect bottomBar(1200, 690, 150, 30);
        QTest::newRow("bottom right, no buttons") << laptop << monitor << QPoint(-1, -1) << QList<QRect>{} << QPoint(564, 246);
        QTest::newRow("exit at top right is left free") << laptop << monitor << QPoint(-1, -1) << QList<QRect>{exitButton}
                                                        << QPoint(564, 246);
        // Both right corners are covered here, so the window drops to the bottom left at (0, 246).
        QTest::newRow("buttons at the bottom right: bottom left")
            << laptop << monitor << QPoint(-1, -1) << QList<QRect>{exitButton, bottomBar} << QPoint(0, 246);
        // No corner is free, so the placement takes the corner least covered, which here is the
        // bottom right.
        QTest::newRow("buttons everywhere: the least covered")
            << laptop << monitor << QPoint(-1, -1)
            << QList<QRect>{QRect(600, 300, 10, 10), QRect(100, 300, 50, 50), QRect(600, 200, 50, 50), QRect(100, 200, 40, 40)}
            << QPoint(564, 246);
        QTest::newRow("saved place kept") << laptop << monitor << QPoint(100, 50) << QList<QRect>{exitButton} << QPoint(100, 50);
        // A y of -20 would put the title bar above the screen, so the saved place is dropped for
        // the default corner.
        QTest::newRow("saved place off screen, title bar above") << laptop << monitor << QPoint(300, -20) << QList<QRect>{}
                                                                 << QPoint(564, 246);
        // x 1500 lies past the 1366-pixel screen, so the saved place is treated as lost.
        QTest::newRow("saved on a screen gone") << laptop << monitor << QPoint(1500, 100) << QList<QRect>{} << QPoint(564, 246);
        // Bottom right of the left screen: x = -1280 + 1280 - 802 = -802 and y = 1024 - 482 = 542.
        QTest::newRow("second screen on the left")
            << QRect(-1280, 0, 1280, 1024) << monitor << QPoint(-1, -1) << QList<QRect>{} << QPoint(-802, 542);
        // An 802x482 frame cannot fit 640x480, so it is pinned at the top left.
        QTest::newRow("larger than the screen: kept at its top left")
            << QRect(0, 0, 640, 480) << monitor << QPoint(-1, -1) << QList<QRect>{} << QPoint(0, 0);
    }
    void placement()
    {
        QFETCH(QRect, screen);
        QFETCH(QSize, frame);
        QFETCH(QPoint, saved);
        QFETCH(QList<QRect>, buttons);
        // The sentinel (-1, -1) means no saved place and becomes nullopt.
        const QPoint corner = MonitorPlacement::place(screen, frame, saved == QPoint(-1, -1) ? std::nullopt : std::optional(saved), buttons);
        QTEST(corner, "corner");
        // boundedTo trims an oversized frame to the screen. For the 640x480 row, the checked
        // rectangle is (0, 0, 640, 480).
        QVERIFY(screen.contains(QRect(corner, frame.boundedTo(screen.size())))); // the title bar is always on the screen
    }

    // In debug mode the monitor opens inside the screen, and where the user moves it is where
    // it opens next time.
    void debugMonitorPlacedAndRemembered()
    {
        // Without a stored position, the first opening uses the default placement.
        AppSettings().remove(AppSettings::kMonitorPosition);
        appState().debugLevel = 1;
        mon->onShowMonitor();
        // whole on the screen when it fits there, else from the screen's top left corner
        const QRect screen = mon->screen()->availableGeometry();
        if (screen.width() >= mon->frameGeometry().width() && screen.height() >= mon->frameGeometry().height())
            QVERIFY(screen.contains(mon->frameGeometry()));
        else
            QVERIFY(screen.contains(mon->frameGeometry().topLeft()));
        QVERIFY(mon->frameGeometry().top() >= screen.top());
        // a place where the whole window fits (the test screen may be barely larger than it)
        const QPoint moved = screen.topLeft()
            + QPoint(std::clamp(screen.width() - mon->frameGeometry().width(), 0, 20),
                     std::clamp(screen.height() - mon->frameGeometry().height(), 0, 30));
        mon->move(moved);
        // Polled, because the position is saved only once the move has gone through the event
        // loop.
        QTRY_COMPARE(MonitorPlacement::saved(), std::optional(mon->frameGeometry().topLeft()));
        mon->hide();
        mon->onShowMonitor();
        QCOMPARE(mon->frameGeometry().topLeft(), *MonitorPlacement::saved());
        // Removed again so later tests do not open at this place.
        AppSettings().remove(AppSettings::kMonitorPosition);
    }

    // Opened between jobs, the window shows no figures of an earlier one.
    void noStaleProgressOnOpening()
    {
        // 8 answers out of 10 requests make the bar read 80.
        std::unique_ptr<TransferJob> job = runningJob(10, 8);
        QCOMPARE(mon->shownJob(), job.get());
        mon->goProgressBar();
        QCOMPARE(mon->pbProgress->value(), 80);
        // The job has ended, so the next opening must show the idle texts and not its 80%.
        job->finish(false);
        Q_EMIT transferEvents().showMonitor();
        QCOMPARE(mon->pbProgress->value(), 0);
        QCOMPARE(mon->lblProgressbar->text(), QStringLiteral("..."));
        QCOMPARE(mon->lblElaborazione->text(), QStringLiteral("Nessuna trasmissione in corso"));
    }

    void traceFollowsDebugLevel()
    {
        // The debug level is 0 from init, so this line must not reach the trace.
        toTerminal_x(QStringLiteral("hidden line"), tracecolour::Red);
        QVERIFY(mon->redtMonitor->toPlainText().isEmpty());
        // The spin box writes the level straight into the application state.
        mon->spnDebug->setValue(2);
        QCOMPARE(appState().debugLevel, 2);
        toTerminal_x(QStringLiteral("shown line"), tracecolour::Red);
        // Debug lines show up to the current level: level 2 is shown and level 3 is not.
        toTerminal_Debug(2, QStringLiteral("level two"));
        toTerminal_Debug(3, QStringLiteral("level three"));
        // Bytes are shown in hex by default, and the expected text below matches that form.
        toTerminal(QByteArray::fromHex("F041B3F7"), direction::In, TCENTRALDATA);
        const QString text = mon->redtMonitor->toPlainText();
        QVERIFY(text.contains(QLatin1String("shown line")));
        QVERIFY(text.contains(QLatin1String("level two")));
        QVERIFY(!text.contains(QLatin1String("level three")));
        QVERIFY(text.contains(QStringLiteral("C ← f0 [41 b3 f7")));
        QVERIFY(mon->redtMonitor->toHtml().contains(QLatin1String("#ffa500")));
        // In decimal mode the same four bytes read 240 65 179 247.
        mon->rbDec->setChecked(true);
        toTerminal(QByteArray::fromHex("F041B3F7"), direction::In, TCENTRALDATA);
        QVERIFY(mon->redtMonitor->toPlainText().contains(QStringLiteral("C ← 240 [65 179 247 ")));
        mon->btnClear->click();
        QVERIFY(mon->redtMonitor->toPlainText().isEmpty());
    }

    void progress()
    {
        // A null job and a job with no planned requests both read as not started.
        QCOMPARE((std::pair{progressPercent(nullptr), progressLabel(nullptr)}), (std::pair{0, QStringLiteral("Inizio...")}));
        std::unique_ptr<TransferJob> empty = runningJob(0, 0);
        QCOMPARE((std::pair{progressPercent(empty.get()), progressLabel(empty.get())}), (std::pair{0, QStringLiteral("Inizio...")}));
        std::unique_ptr<TransferJob> job = runningJob(4, 3);
        // The bar refreshes on progressChanged. Here 3 of 4 answered gives 75.
        Q_EMIT transferEvents().progressChanged();
        QCOMPARE(mon->pbProgress->value(), 75);
        // the job's own running time, then its share answered
        const QRegularExpressionMatch m =
            QRegularExpression(QStringLiteral("^(\\d\\d:\\d\\d:\\d\\d) Avanzamento: 75%$")).match(mon->lblProgressbar->text());
        QVERIFY2(m.hasMatch(), qPrintable(mon->lblProgressbar->text()));
        const QTime shown = QTime::fromString(m.captured(1), QStringLiteral("hh:mm:ss"));
        QVERIFY(shown.isValid());
        // The time shown is the job's own running time, so it cannot exceed the seconds the job
        // has run.
        QVERIFY(QTime(0, 0).secsTo(shown) <= int(job->elapsedSeconds()));
        job->finish(false);
        // The job keeps its figures after it ends. Only the window resets on showMonitor.
        QCOMPARE(progressPercent(job.get()), 75); // an ended job keeps its figures
    }

    void endNotice_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("closes");
        QTest::newRow("receive ok") << 0 << int(TREAD) << 0 << QStringList{"Ricezione Ok!"} << true;
        QTest::newRow("send ok in debug") << 0 << int(TWRITE) << 1 << QStringList{"Trasmissione Ok!"} << false;
        // A nonzero code is a failure and adds a general error before the mode's own message.
        QTest::newRow("receive failed") << 13 << int(TREAD) << 0
                                        << QStringList{"Errore trasmissione!", "Ricezione KO!!!!"} << true;
        // A successful index pass says nothing and leaves the window open, since the record pass
        // follows.
        QTest::newRow("history index ok: silent") << 0 << int(TSTORICO_IDX) << 0 << QStringList{} << false;
        // a failed index pass ends the whole fetch
        QTest::newRow("history index failed") << 13 << int(TSTORICO_IDX) << 0
                                              << QStringList{"Errore trasmissione!", "Elaborazione KO!!!!"} << true;
        QTest::newRow("history records ok") << 0 << int(TSTORICO_DATA) << 0 << QStringList{"Elaborazione Ok!"} << true;
    }
    void endNotice()
    {
        QFETCH(int, code);
        QFETCH(int, mode);
        QFETCH(int, level);
        QFETCH(QStringList, messages);
        QFETCH(bool, closes);
        appState().debugLevel = level;
        Q_EMIT transferEvents().showMonitor();
        QSignalSpy closed(mon.get(), &TransferMonitorWindow::closed);
        Q_EMIT transferEvents().endNotice(code, mode);
        // Right after the emit nothing is recorded yet, because the notices are posted to the
        // event loop.
        QVERIFY(rec.messages.isEmpty()); // posted, not shown inside the engine's step
        QTRY_COMPARE(rec.messages, messages);
        // a failure is told as an error, a success as an information
        for (Notifier::Severity severity : std::as_const(rec.severities))
            QCOMPARE(severity, code == 0 ? Notifier::Severity::Information : Notifier::Severity::Error);
        // The window closes only where the row says so, and then emits closed exactly once.
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(mon->isVisible(), !closes);
    }

    // In English the job's caption and its end are English too, whatever the link.
    void englishCaptionAndEnd()
    {
        const QString here = QDir::currentPath();
        // The working directory moves to the staged bin folder before language 2 is applied.
        QDir::setCurrent(testenv::stageDir() + QStringLiteral("/bin"));
        QVERIFY(language::apply(2));
        // The guard restores language 1 and the directory even when a check below ends the test
        // early.
        auto back = qScopeGuard([&] {
            language::apply(1);
            QDir::setCurrent(here);
        });
        appState().debugLevel = 1;
        Q_EMIT transferEvents().showMonitor();
        SimulatedPanel sim;
        sim.setRequireConnect(false);
        SimulatedLink link(sim);
        link.open();
        // The engine owns the ticker through its unique_ptr. This raw pointer is kept only to fire
        // ticks by hand.
        auto *ticker = new ManualTicker(15);
        UsbSerialEngine engine(UsbSerialEngine::Kind::Usb, &link, std::unique_ptr<Ticker>(ticker));
        QFile image(appState().mapsDir + QStringLiteral("english.map"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        QCOMPARE(image.write(QByteArray(64, '\x55')), qint64(64));
        image.close();
        PlantSession session(testPlant(1, image.fileName(), 1));
        QVERIFY(session.setLink(links::Usb));
        QVERIFY(session.setProfile(2));
        // Every job the session plans is handed to this engine.
        session.setCarrier([&engine](TransferJob *job) { return engine.startJob(job); });
        session.startTestRead();
        // The caption is already English while the read is under way.
        QCOMPARE(mon->findChild<QLabel *>(QStringLiteral("lblElaborazione"))->text(), QStringLiteral("Reception in progress..."));
        ticker->fireUntilStopped(100);
        QTRY_VERIFY(!session.busy());
        // A failed write notice comes after the read's own success notice, so three English
        // messages are expected in order.
        Q_EMIT transferEvents().endNotice(13, TWRITE);
        QTRY_COMPARE(rec.messages, (QStringList{"Reception Ok!", "Transmission error!", "Transmission KO!!!!"}));
    }

    void closingLeavesDebugMode()
    {
        appState().debugLevel = 2;
        mon->onShowMonitor();
        // Closing the monitor ends debug mode, whatever level it had.
        mon->close();
        QCOMPARE(appState().debugLevel, 0);
    }

    // The test read: "Test" asks for it, the plant window's session reads 32 bytes from address 0
    // over its USB engine; the monitor's settings reach the engines, "Cancel" the shown job.
    void testRead()
    {
        SimulatedPanel sim;
        sim.setRequireConnect(false);
        SimulatedLink link(sim);
        link.open();
        auto *ticker = new ManualTicker(15);
        UsbSerialEngine engine(UsbSerialEngine::Kind::Usb, &link, std::unique_ptr<Ticker>(ticker));
        QFile image(appState().mapsDir + QStringLiteral("monitor.map"));
        QVERIFY(image.open(QIODevice::WriteOnly));
        QCOMPARE(image.write(QByteArray(64, '\x55')), qint64(64));
        image.close();
        PlantSession session(testPlant(1, image.fileName(), 1));
        QVERIFY(session.setLink(links::Usb));
        QVERIFY(session.setProfile(2));
        session.setCarrier([&engine](TransferJob *job) { return engine.startJob(job); });
        // With this connection the Test button starts the session's read.
        connect(mon.get(), &TransferMonitorWindow::testReadRequested, &session, &PlantSession::startTestRead);
        QSignalSpy asked(mon.get(), &TransferMonitorWindow::testReadRequested);
        QSignalSpy ended(&session, &PlantSession::finished);

        mon->btnTest->click();
        QCOMPARE(asked.size(), 1);
        QPointer<TransferJob> job = session.job();
        QVERIFY(job);
        QCOMPARE(mon->shownJob(), job.data());
        QCOMPARE(job->packageCount(), 1);
        // The only package's output frame, packed for a read under the job's profile, is compared
        // whole.
        QCOMPARE(prepareSendPacket(job->box().packageQueue[0].trameout, TREAD, job->profileId()),
                 QByteArray::fromHex("F0520000000020200000" "8CF7"));
        ticker->fireUntilStopped(100);
        // The simulated panel saw exactly one read request.
        QCOMPARE(sim.requestCount('R'), 1);
        QCOMPARE(job->box().packageQueue[0].status, END_SEND);
        QTRY_COMPARE(ended.size(), 1);
        // The second argument of finished tells success: true for the completed read.
        QCOMPARE(ended.first().at(1).toBool(), true);

        // Settings are the monitor's, taken by the engines between jobs.
        QSignalSpy settings(&transferEvents(), &TransferEvents::engineSettingsChanged);
        // Each monitor setting writes the transfer state and emits one engineSettingsChanged,
        // hence two signals.
        mon->spnTimerInterval->setValue(40);
        QCOMPARE(transferState().tickIntervalMs, 40);
        // Tick stepping turns the answer-driven mode off.
        mon->chkTickStepping->setChecked(true);
        QVERIFY(!transferState().answerDriven);
        QCOMPARE(settings.size(), 2);

        // Cancel reaches the job the monitor shows, and only that one.
        mon->btnTest->click();
        QPointer<TransferJob> second = session.job();
        QVERIFY(second && second != job);
        QVERIFY(second->isRunning());
        // Cancel marks only the job the window shows. The engine still needs ticks to wind it
        // down.
        mon->btnCancel->click();
        QVERIFY(second->cancelRequested());
        ticker->fireUntilStopped(100);
        QTRY_VERIFY(!session.busy());
        QCOMPARE(ended.size(), 2);
        // The cancelled job ends as a failure.
        QCOMPARE(ended.last().at(1).toBool(), false);
    }

    // "Test" without a link: nothing is planned and the user is told.
    void noLinkForTheTestRead()
    {
        // The session gets no link here, so the test read cannot plan anything.
        PlantSession session(testPlant(1, appState().mapsDir + QStringLiteral("monitor.map"), 1));
        connect(mon.get(), &TransferMonitorWindow::testReadRequested, &session, &PlantSession::startTestRead);
        const QString shown = mon->lblProgressbar->text();
        mon->btnTest->click();
        QCOMPARE(rec.messages, QStringList{QStringLiteral("Nessuna connessione Attiva!")});
        QVERIFY(!session.busy());
        QVERIFY(!session.job());
        QVERIFY(!mon->shownJob());
        // The label is untouched and the window stays hidden: no job was shown.
        QCOMPARE(mon->lblProgressbar->text(), shown);
        QVERIFY(!mon->isVisible());
    }

    void startedWithTheProgram()
    {
        // The test's own window is dropped, so the program's monitor is the only one. The state
        // starts from defaults and user data goes to a temporary folder.
        mon.reset();
        QTemporaryDir tmp;
        appState() = AppState();
        setUserDataDir(tmp.path() + QStringLiteral("/Trevolan"));
        Program program;
        program.start({QStringLiteral("debug")}, testenv::stageDir() + QStringLiteral("/bin"));
        QFile log(logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        // The log shows the monitor built after the customers window.
        QVERIFY(text.indexOf(QLatin1String("root: FrmMonitor")) > text.indexOf(QLatin1String("root: frmCustomers")));
        auto *monitor = program.mainWindow()->findChild<TransferMonitorWindow *>(QStringLiteral("FrmMonitor"));
        QVERIFY(monitor);
        QVERIFY(!monitor->isVisible());
        // Triggering this action is what makes the hidden monitor appear.
        QAction *entry = program.mainWindow()->action(QStringLiteral("Clienti1"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QVERIFY(monitor->isVisible());
        QVERIFY(monitor->isWindow());
        // The debug menu is visible only while the monitor is open, and closing it resets the
        // debug level to 0.
        QVERIFY(program.mainWindow()->menu(QStringLiteral("debug1"))->menuAction()->isVisible());
        monitor->close();
        QVERIFY(!program.mainWindow()->menu(QStringLiteral("debug1"))->menuAction()->isVisible());
        QCOMPARE(appState().debugLevel, 0);
    }

};

TREVOLAN_TEST_MAIN(TestMonitor)
} // namespace suite_monitor
#include "test_monitor.moc"
