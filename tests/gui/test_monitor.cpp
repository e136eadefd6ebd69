#include "TestEnv.h"
#include "UPanelSim.h"
#include "USimLink.h"
#include "app/ULog.h"
#include "app/UMain.h"
#include "app/UNotifier.h"
#include "app/UProgram.h"
#include "app/UState.h"
#include "transfer/UChecksum.h"
#include "transfer/UJobRunner.h"
#include "transfer/UMonitor.h"
#include "transfer/UTickEngine.h"
#include "transfer/UTicker.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransferTrace.h"

#include <QCheckBox>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTextEdit>
#include <QtTest>

class TestMonitor : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_db;
    std::vector<TConnData> m_profiles;
    TRecordingNotifier rec;
    std::unique_ptr<TFrmMonitor> mon;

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
        appState().debugLevel = 0;
        appState().progressMax = 0;
        appState().globProgress = 0;
        transferState() = TTransferState();
        rec = TRecordingNotifier();
        setNotifier(&rec);
        mon = std::make_unique<TFrmMonitor>();
    }
    void cleanup()
    {
        mon.reset();
        setNotifier(nullptr);
        transferHub() = TTransferHub();
        freePackageBox();
    }

    void layoutByDebugLevel_data()
    {
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("traceShown");
        QTest::addColumn<QSize>("size");
        QTest::newRow("level 0") << 0 << false << QSize(370, 110);
        QTest::newRow("level 1") << 1 << true << QSize(800, 450);
    }
    void layoutByDebugLevel()
    {
        QFETCH(int, level);
        QFETCH(bool, traceShown);
        QFETCH(QSize, size);
        appState().debugLevel = level;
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
        for (QWidget *c : mon->pnlSettings->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!c->isVisible())
                continue;
            QVERIFY2(c->height() >= c->minimumSizeHint().height(), qPrintable(c->objectName()));
            QVERIFY2(c->width() >= c->minimumSizeHint().width(), qPrintable(c->objectName()));
        }
        QVERIFY(mon->chkDbgProcessPackage->width() >= mon->chkDbgProcessPackage->sizeHint().width());
    }

    // Opened between jobs, the window shows no figures of an earlier one.
    void noStaleProgressOnOpening()
    {
        appState().progressMax = 10;
        appState().globProgress = 8;
        mon->goProgressBar();
        QCOMPARE(mon->pbProgress->value(), 80);
        Q_EMIT transferEvents().showMonitor();
        QCOMPARE(mon->pbProgress->value(), 0);
        QCOMPARE(mon->lblProgressbar->text(), QStringLiteral("..."));
        QCOMPARE(mon->lblElaborazione->text(), QStringLiteral("Nessuna trasmissione in corso"));
    }

    void traceFollowsDebugLevel()
    {
        toTerminal_x(QStringLiteral("hidden line"), tracecolour::Red);
        QVERIFY(mon->redtMonitor->toPlainText().isEmpty());
        mon->spnDebug->setValue(2);
        QCOMPARE(appState().debugLevel, 2);
        toTerminal_x(QStringLiteral("shown line"), tracecolour::Red);
        toTerminal_Debug(2, QStringLiteral("level two"));
        toTerminal_Debug(3, QStringLiteral("level three"));
        toTerminal(QByteArray::fromHex("F041B3F7"), direction::In, TCENTRALDATA);
        const QString text = mon->redtMonitor->toPlainText();
        QVERIFY(text.contains(QLatin1String("shown line")));
        QVERIFY(text.contains(QLatin1String("level two")));
        QVERIFY(!text.contains(QLatin1String("level three")));
        QVERIFY(text.contains(QStringLiteral("C ← f0 [41 b3 f7")));
        QVERIFY(mon->redtMonitor->toHtml().contains(QLatin1String("#ffa500")));
        mon->rbDec->setChecked(true);
        toTerminal(QByteArray::fromHex("F041B3F7"), direction::In, TCENTRALDATA);
        QVERIFY(mon->redtMonitor->toPlainText().contains(QStringLiteral("C ← 240 [65 179 247 ")));
        mon->btnClear->click();
        QVERIFY(mon->redtMonitor->toPlainText().isEmpty());
    }

    void progress()
    {
        QCOMPARE((std::pair{progressPercent(), progressLabel()}), (std::pair{0, QStringLiteral("Inizio...")}));
        appState().progressMax = 4;
        appState().globProgress = 3;
        transferState().elapsedSeconds = 65;
        Q_EMIT transferEvents().progressChanged();
        QCOMPARE(mon->pbProgress->value(), 75);
        QCOMPARE(mon->lblProgressbar->text(), QStringLiteral("00:01:05 Avanzamento: 75%"));
    }

    void endNotice_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("phase");
        QTest::addColumn<int>("level");
        QTest::addColumn<QStringList>("messages");
        QTest::addColumn<bool>("closes");
        QTest::newRow("receive ok") << 0 << int(TREAD) << 7 << 0 << QStringList{"Ricezione Ok!"} << true;
        QTest::newRow("send ok in debug") << 0 << int(TWRITE) << 7 << 1 << QStringList{"Trasmissione Ok!"} << false;
        QTest::newRow("receive failed") << 13 << int(TREAD) << 7 << 0
                                        << QStringList{"Errore trasmissione!", "Ricezione KO!!!!"} << true;
        QTest::newRow("history index ok: silent") << 0 << int(TREAD) << 6 << 0 << QStringList{} << false;
        QTest::newRow("history index failed") << 13 << int(TREAD) << 6 << 0 << QStringList{"Errore trasmissione!"}
                                              << false;
    }
    void endNotice()
    {
        QFETCH(int, code);
        QFETCH(int, mode);
        QFETCH(int, phase);
        QFETCH(int, level);
        QFETCH(QStringList, messages);
        QFETCH(bool, closes);
        newPackageBox(TWriteMode(mode));
        appState().historyPhase = uint8_t(phase);
        appState().debugLevel = level;
        Q_EMIT transferEvents().showMonitor();
        QSignalSpy closed(mon.get(), &TFrmMonitor::closed);
        Q_EMIT transferEvents().endNotice(code);
        QVERIFY(rec.messages.isEmpty()); // posted, not shown inside the engine's step
        QTRY_COMPARE(rec.messages, messages);
        // a failure is told as an error, a success as an information
        for (INotifier::Severity severity : std::as_const(rec.severities))
            QCOMPARE(severity, code == 0 ? INotifier::Severity::Information : INotifier::Severity::Error);
        QCOMPARE(closed.size(), closes ? 1 : 0);
        QCOMPARE(mon->isVisible(), !closes);
    }

    void closingLeavesDebugMode()
    {
        appState().debugLevel = 2;
        mon->showMonitor();
        mon->close();
        QCOMPARE(appState().debugLevel, 0);
    }

    // The test read: 32 bytes from address 0 over the active USB engine.
    void testRead()
    {
        TPanelSim sim;
        sim.setRequireConnect(false);
        TSimLink link(sim);
        link.open();
        auto *ticker = new TManualTicker(15);
        TTickEngine engine(TTickEngine::Kind::Usb, &link, std::unique_ptr<ITicker>(ticker));
        transferHub().usb = &engine;
        appState().activeLink = links::Usb;
        transferState().cancelled = true;
        mon->btnTest->click();
        QVERIFY(!transferState().cancelled);
        QCOMPARE(currentPackageBox()->packageQueue.size(), 1);
        QCOMPARE(prepareSendPacket(currentPackageBox()->packageQueue[0].trameout, TREAD),
                 QByteArray::fromHex("F0520000000020200000" "8CF7"));
        ticker->fireUntilStopped(100);
        QCOMPARE(sim.requestCount('R'), 1);
        QCOMPARE(currentPackageBox()->packageQueue[0].status, END_SEND);

        // Settings reach the engine of the active link.
        mon->spnTimerInterval->setValue(40);
        QCOMPARE(ticker->interval(), 40);
        mon->chkTickStepping->setChecked(true);
        QVERIFY(!engine.answerDriven());
        mon->btnCancel->click();
        QVERIFY(transferState().cancelled);
    }

    void startedWithTheProgram()
    {
        mon.reset();
        QTemporaryDir tmp;
        appState() = TCurrentState();
        setUserDataDir(tmp.path() + QStringLiteral("/Trevolan"));
        TProgram program;
        program.start({QStringLiteral("debug")}, testenv::stageDir() + QStringLiteral("/bin"));
        QFile log(logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        QVERIFY(text.indexOf(QLatin1String("root: FrmMonitor")) > text.indexOf(QLatin1String("root: frmCustomers")));
        auto *monitor = program.mainWindow()->findChild<TFrmMonitor *>(QStringLiteral("FrmMonitor"));
        QVERIFY(monitor);
        QVERIFY(!monitor->isVisible());
        QAction *entry = program.mainWindow()->action(QStringLiteral("Clienti1"));
        QVERIFY(entry->isEnabled());
        entry->trigger();
        QVERIFY(monitor->isVisible());
        QVERIFY(monitor->isWindow());
        QVERIFY(program.mainWindow()->menu(QStringLiteral("debug1"))->menuAction()->isVisible());
        monitor->close();
        QVERIFY(!program.mainWindow()->menu(QStringLiteral("debug1"))->menuAction()->isVisible());
        QCOMPARE(appState().debugLevel, 0);
    }

    void noLinkForSendPackageBox()
    {
        appState().activeLink = links::None;
        newPackageBox(TREAD);
        mon->sendPackageBox();
        QCOMPARE(rec.messages, QStringList{QStringLiteral("Nessuna connessione Attiva.")});
        QCOMPARE(mon->lblProgressbar->text(), QStringLiteral("Inizio..."));
    }
};

QTEST_MAIN(TestMonitor)
#include "test_monitor.moc"
