// The live view against the simulated panel over loopback TCP: the tiles take the panel's
// states and colours, a change shows at the next poll, the bus view shows the devices and a
// device click opens the device window; every failure of the exchange stops or keeps the view
// as it should, and stopping, leaving or closing ends the connection.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/links/LanLink.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PlantEnv.h"
#include "gui/liveview/BusView.h"
#include "gui/liveview/DeviceConfigDialog.h"
#include "gui/liveview/LiveViewPage.h"
#include "gui/liveview/ZonePanel.h"
#include "core/protocol/FrameFormat.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QSpinBox>
#include <QTcpServer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_sinottico {

using namespace sinottico;

namespace {
constexpr int kModel = 12;        // both buses and 128 inputs
constexpr int kLocalIp = 28688;   // IP_ADDRESS_ETH_TESTUALE, 16 characters
constexpr int kLocalPort = 28736; // IP_PORT_ETH_TESTUALE, 8 characters
// Exact colours the tiles are compared against once the panel's status has been applied.
const QColor kGrey(0x9D, 0x9D, 0x9D);
const QColor kOrange(0xFF, 0xA3, 0x46);
const QColor kLightGreen(0x80, 0xFF, 0x80);

// Pads with spaces or cuts to exactly size bytes, the fixed width of an image text cell.
QByteArray text(const QByteArray &s, int size) { return s.leftJustified(size, ' ', true); }

// Points the plant at the loopback server. For example, port 40123 becomes "40123" followed by
// three spaces in the 8-byte port cell.
void pointImageAt(const PlantContext &plant, int port)
{
    QVERIFY(writeImage(text("127.0.0.1", 16), kLocalIp, plant.imagePath));
    QVERIFY(writeImage(text(QByteArray::number(port), 8), kLocalPort, plant.imagePath));
}

// A status answer of n bytes, sealed with a right checksum.
QByteArray sealedStatus(int n)
{
    QByteArray f(n, '\0');
    f[0] = char(0xF0);
    f[1] = 'I';
    f.append(QByteArray(2, '\0'));
    writeChecksum(f, n - 2, frameChecksum(f, n, false), false);
    return f;
}

// With TREVOLAN_SHOTS naming a folder, the windows are kept there as pictures to look at.
void keepPicture(QWidget *w, const char *name)
{
    const QString dir = qEnvironmentVariable("TREVOLAN_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

// True when every byte is kNoData, which also holds for an empty array.
bool allNoData(const TByteArray &b) { return b.count(char(kNoData)) == b.size(); }
}

// The databases, notifier and trace sink are shared by the whole case; init builds m_plant again
// and restores its default image before each test function.
class TestSinotticoPage : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    PlantContext m_plant;
    TRecordingTraceSink m_trace;

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notes);
        addTraceSink(&m_trace);
    }
    void cleanupTestCase()
    {
        removeTraceSink(&m_trace);
        setNotifier(nullptr);
        m_dbs.reset();
    }
    void init()
    {
        // Assigning a new RecordingNotifier drops every message recorded by the previous test.
        m_notes = RecordingNotifier();
        m_trace.lines.clear();
        appState().debugLevel = 1; // the trace lines are written in debug mode
        m_plant = testPlant(kModel, appState().mapsDir + mapFileNameFor(kModel), kModel);
        // The old image file is removed before the default is copied, so no cell written by an
        // earlier test, such as the address or port, survives.
        QFile::remove(m_plant.imagePath);
        QVERIFY(copyDefaultImage(kModel, kModel));
    }

    void livePanel()
    {
        appState().debugLevel = 0; // as the installer sees it
        // The panel's states are set before the server starts, so the first status answer already
        // carries them.
        SimulatedPanel sim;
        sim.live().setInput(10, 0x0D);  // excluded, alarm in memory
        sim.live().setTechInput(3, 0x02);
        sim.live().setOutput(5, 0x21);
        sim.live().setProgram(8, 0x13);
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // These spies count TCP sessions, so the test can check when the page opens and ends its
        // connection.
        QSignalSpy connected(&server, &SimulatedLanServer::peerConnected);
        QSignalSpy disconnected(&server, &SimulatedLanServer::peerDisconnected);
        pointImageAt(m_plant, server.port());

        // Created on the heap because the test deletes it later, to check that its destruction
        // closes the connection.
        auto *page = new LiveViewPage(m_plant);
        page->resize(1100, 760);
        page->show();
        const TCentrals &m = m_plant.model;
        // Each group holds one tile per input, output or program that the model declares.
        QCOMPARE(page->group(TTileKind::Input)->findChildren<ZonePanel *>().size(), m.num_ingressi);
        QCOMPARE(page->group(TTileKind::Output)->findChildren<ZonePanel *>().size(), m.num_uscite);
        QCOMPARE(page->group(TTileKind::Program)->findChildren<ZonePanel *>().size(), m.num_programmi);
        QVERIFY(page->tile(QStringLiteral("tec_248")));
        QCOMPARE(page->tile(QStringLiteral("ing_1"))->toolTip(), readNames(m_plant, TNameList::Inputs).value(0));
        // Before polling, tile ing_10 still has the plain button colour, so the later colour can
        // only come from the panel.
        QCOMPARE(page->tile(QStringLiteral("ing_10"))->color(), page->tile(QStringLiteral("ing_10"))->palette().color(QPalette::Button));

        page->jvspndtPollInterval->setValue(1000); // the fastest
        page->btnStartPolling->click();
        // Exactly one connection is open once polling starts.
        QTRY_VERIFY(page->isPolling());
        QCOMPARE(page->btnStartPolling->text(), QStringLiteral("Stop Polling"));
        QCOMPARE(connected.size(), 1);

        // The configuration at start: the devices of both buses, a marker where one has a problem.
        BusView *bus = page->busView();
        // The configuration answer arrives asynchronously, hence the wait for the first device
        // picture.
        QTRY_VERIFY(bus->devicePicture(0, 0));
        QVERIFY(bus->devicePicture(0, 1) && bus->deviceMarker(0, 1));
        QVERIFY(!bus->deviceMarker(0, 0));
        QCOMPARE(bus->deviceLabel(0, 1)->text(), QStringLiteral("A-02"));
        QVERIFY(bus->devicePicture(4, 2) && bus->deviceMarker(4, 2));
        QVERIFY(bus->deviceMarker(7, 1));
        QVERIFY(!bus->devicePicture(0, 2));
        // Neighbouring slots are placed a picture width (28) plus 5 pixels apart.
        QCOMPARE(bus->devicePicture(0, 1)->x() - bus->devicePicture(0, 0)->x(), 28 + 5);

        // The status every interval: the tiles take the panel's states and colours.
        ZonePanel *in10 = page->tile(QStringLiteral("ing_10"));
        // Waits for the first status answer, since no status has been applied yet.
        QTRY_COMPARE(in10->color(), kGrey);
        QCOMPARE(in10->SecondColor(), QColor(Qt::red));
        QCOMPARE(page->tile(QStringLiteral("tec_243"))->color(), kOrange);
        QCOMPARE(page->tile(QStringLiteral("usc_5"))->color(), QColor(Qt::yellow));
        QCOMPARE(page->tile(QStringLiteral("prg_8"))->color(), kLightGreen);
        QCOMPARE(page->tile(QStringLiteral("prg_8"))->SecondColor(), QColor(Qt::red));
        QCOMPARE(page->tile(QStringLiteral("ing_20"))->color(), kLightGreen);
        QVERIFY(page->jvpnlRete->text().endsWith(QLatin1Char('V')));
        QVERIFY(page->jvpnlCampo->text().endsWith(QLatin1Char('%')));

        // A change in the panel shows with the first status answer after it.
        sim.live().setInput(10, 0x01);
        // Counts the status requests made so far; the new colour must show after at most one more
        // request, that is, at the next poll.
        const int asked = sim.requestCount('I');
        QTRY_COMPARE_WITH_TIMEOUT(in10->color(), QColor(Qt::yellow), 3000);
        QVERIFY(sim.requestCount('I') <= asked + 1);

        // A tile click tells its state.
        page->pgcSinottico->setCurrentWidget(page->tsSinottico);
        keepPicture(page, "live-status");
        // In English while it polls.
        QVERIFY(language::apply(2));
        QCOMPARE(page->pgcSinottico->tabText(0), QStringLiteral("Synoptic"));
        QCOMPARE(page->group(TTileKind::TechInput)->title(), QStringLiteral("Technical inputs"));
        QCOMPARE(page->btnStartPolling->text(), QStringLiteral("Stop Polling"));
        keepPicture(page, "live-status-en");
        QVERIFY(language::apply(1));
        QCOMPARE(page->pgcSinottico->tabText(0), QStringLiteral("Sinottico"));
        // Clicking a tile sends one notice that starts with the input number in three digits and
        // ends with its current state.
        QTest::mouseClick(in10, Qt::LeftButton);
        QCOMPARE(m_notes.messages.size(), 1);
        QVERIFY(m_notes.messages.last().startsWith(QStringLiteral("Ingresso 010")));
        QVERIFY(m_notes.messages.last().endsWith(QStringLiteral("\n\n- Aperto \n")));

        // A device click opens the device window with its lines.
        page->pgcSinottico->setCurrentWidget(page->tsConfig);
        keepPicture(page, "live-buses");
        // The device at bus 0, slot 1 carries a marker, and its window shows the fault line as KO
        // with the red wrench icon.
        QTest::mouseClick(bus->devicePicture(0, 1), Qt::LeftButton);
        auto *w = page->findChild<DeviceConfigDialog *>();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Dispositivo: A-02"));
        QCOMPARE(w->lblGuasto->text(), QStringLiteral("Guasto  KO!"));
        QCOMPARE(w->lblDissociato->text(), QStringLiteral("Associato  Ok"));
        QCOMPARE(DeviceConfigDialog::pictureOf(w->imgGuasto), QStringLiteral("config/wrench_red.png"));
        QCOMPARE(DeviceConfigDialog::pictureOf(w->imgRete), QStringLiteral("config/plug_gray.png"));
        QVERIFY(!w->imgGuasto->pixmap().isNull());
        keepPicture(w, "live-device");
        // Closing removes the dialog from the page; the wait covers deletion that may be deferred.
        w->btnClose->click();
        QTRY_VERIFY(!page->findChild<DeviceConfigDialog *>());
        // The marker can be clicked too, and it opens the device window.
        QTest::mouseClick(bus->deviceMarker(7, 1), Qt::LeftButton);
        w = page->findChild<DeviceConfigDialog *>();
        QVERIFY(w);
        QCOMPARE(w->lblBatteria->text(), QStringLiteral("Batteria  KO!"));
        w->close();

        // Stopping ends the connection; starting again opens a new one; the page's end ends it.
        page->btnStartPolling->click();
        QVERIFY(!page->isPolling());
        QCOMPARE(page->btnStartPolling->text(), QStringLiteral("Start Polling"));
        QTRY_COMPARE(disconnected.size(), 1);
        page->btnStartPolling->click();
        QTRY_VERIFY(page->isPolling());
        QTRY_COMPARE(connected.size(), 2);
        delete page;
        QTRY_COMPARE(disconnected.size(), 2);
        // The tile click's notice is the only notice of the whole run.
        QVERIFY(m_notes.messages.size() == 1);
    }

    // Each row gives the device status byte, the five expected lines in label order, and the byte
    // as eight binary digits. For example, 0x5F is "01011111".
    void deviceWindowLines_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("binary");
        QTest::newRow("0x41 all well") << 0x41
                                       << QStringList{"Associato  Ok", "Allarme 24h  Ok", "Rete  Ok", "Batteria  Ok", "Guasto  Ok"}
                                       << "01000001";
        QTest::newRow("0x01 not associated") << 0x01
                                             << QStringList{"Associato  KO!", "Allarme 24h  Ok", "Rete  Ok", "Batteria  Ok", "Guasto  Ok"}
                                             << "00000001";
        QTest::newRow("0x5F all but associated") << 0x5F
                                                 << QStringList{"Associato  Ok", "Allarme 24h  KO!", "Rete  KO!", "Batteria  KO!", "Guasto  KO!"}
                                                 << "01011111";
    }
    void deviceWindowLines()
    {
        QFETCH(int, status);
        QFETCH(QStringList, lines);
        QFETCH(QString, binary);
        // Built directly with no parent and a fixed position, without a running page.
        DeviceConfigDialog w(nullptr, status, QStringLiteral("B-07"), QPoint(40, 30));
        // Kept off because the dialog lives on the stack and is destroyed at the end of the scope.
        w.setAttribute(Qt::WA_DeleteOnClose, false);
        QCOMPARE(w.pos(), QPoint(40, 30));
        QCOMPARE(w.windowTitle(), QStringLiteral("Dispositivo: B-07"));
        QCOMPARE(w.lblBinValue->text(), binary);
        // Labels and icons are listed in the same order as the expected lines.
        const QList<QLabel *> labels{w.lblDissociato, w.lbl24h, w.lblRete, w.lblBatteria, w.lblGuasto};
        const QList<QLabel *> icons{w.imgDissociato, w.img24h, w.imgRete, w.imgBatteria, w.imgGuasto};
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(labels[i]->text(), lines[i]);
            const bool ko = lines[i].endsWith(QLatin1String("KO!"));
            // A KO line must be red both in its style sheet and in its icon name, and an Ok line
            // in neither.
            QCOMPARE(labels[i]->styleSheet().contains(QLatin1String("FF0000")), ko);
            QCOMPARE(DeviceConfigDialog::pictureOf(icons[i]).contains(QLatin1String("_red")), ko);
        }
    }

    void busViewFollowsTheAnswers()
    {
        BusView bus;
        // Every slot starts at zero, which means no device; 0x41 marks a present device.
        TDeviceArrays d;
        for (auto &a : d)
            a = TByteArray(16, '\0');
        d[0][0] = char(0x41);
        d[0][2] = char(0x41);
        bus.ShowConfig(d);
        // Two devices at slots 0 and 2: the second one picture width + 5 to the right.
        QCOMPARE(bus.devicePicture(0, 2)->x() - bus.devicePicture(0, 0)->x(), 33);
        QCOMPARE(bus.deviceLabel(0, 2)->text(), QStringLiteral("A-03"));
        // With two devices in use, the first box is 120 pixels wide.
        QCOMPARE(bus.shape(0)->width(), 120);
        const int usciteLeft = bus.shape(1)->x();

        // Five devices widen the box and move the next one; the keypads box moves nothing.
        for (int k = 0; k < 5; ++k)
            d[0][k] = char(0x41);
        d[3][0] = char(0x01); // not associated: a marker
        bus.ShowConfig(d);
        QCOMPARE(bus.shape(0)->width(), 235);
        // The box to its right moves by exactly what the first box gained: 235 − 120 = 115 pixels.
        QCOMPARE(bus.shape(1)->x(), usciteLeft + 235 - 120);
        QVERIFY(bus.deviceMarker(3, 0));
        QCOMPARE(bus.shape(4)->x(), 120); // bus B untouched
        // Kept to check that an identical answer reuses the same picture widget instead of
        // building a new one.
        ClickPicture *first = bus.devicePicture(0, 0);

        // The same answer again changes nothing; a device gone loses picture, label and marker.
        bus.ShowConfig(d);
        QCOMPARE(bus.devicePicture(0, 0), first);
        // Clearing the slot must remove the device's picture, label and marker together.
        d[3][0] = 0;
        bus.ShowConfig(d);
        QVERIFY(!bus.devicePicture(3, 0) && !bus.deviceLabel(3, 0) && !bus.deviceMarker(3, 0));
        // Slots beyond the model's count and 127 (no answer yet) show nothing.
        d[1][0] = char(kNoData);
        bus.ShowConfig(d);
        QVERIFY(!bus.devicePicture(1, 0));
    }

    // Each row gives the fault, whether polling keeps going, whether any status bytes other than
    // kNoData were applied, the start of the expected notice (empty for none), and a text that the
    // trace must contain.
    void failures_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("keepsPolling");
        QTest::addColumn<bool>("tilesSet");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("trace");
        QTest::newRow("refused") << "refused" << false << false << "Error: " << "ConnectSocket: Exception message = ";
        QTest::newRow("silent") << "silent" << false << false << "La centrale non risponde: polling fermato."
                                << "PollData: nessuna risposta dalla centrale";
        QTest::newRow("cut") << "cut" << false << false << "La centrale non risponde: polling fermato."
                             << "PollData: nessuna risposta dalla centrale";
        QTest::newRow("closed by the panel") << "closed" << false << true << "La centrale ha chiuso la connessione."
                                             << "idtcpclntSinotticoDisconnected";
        QTest::newRow("corrupt") << "corrupt" << true << false << "" << "ShowSinottico: risposta scartata, checksum errato";
        QTest::newRow("short") << "short" << true << false << "" << "ShowSinottico: risposta rifiutata, 102 bytes, 534 needed";
        QTest::newRow("duplicate") << "duplicate" << true << true << "" << "Start Polling";
        QTest::newRow("late within the wait") << "late" << true << true << "" << "Start Polling";
    }
    void failures()
    {
        QFETCH(QString, kind);
        QFETCH(bool, keepsPolling);
        QFETCH(bool, tilesSet);
        QFETCH(QString, message);
        QFETCH(QString, trace);
        SimulatedPanel sim;
        TSimResponder responder = panelResponder(sim);
        // The simulated panel still counts each request, but every status request is answered with
        // a correctly sealed 102-byte frame.
        if (kind == QLatin1String("short")) {
            responder = [&sim](const QByteArray &frame) {
                const TPanelReply reply = sim.respond(frame); // counted by the panel
                if (frame.size() > 1 && frame[1] == 'I')
                    return TSimReply{{sealedStatus(100)}};
                return toSimReply(reply);
            };
        }
        const std::map<QString, TPanelFault> faults = {
            {QStringLiteral("silent"), TPanelFault::NoAnswer}, {QStringLiteral("cut"), TPanelFault::Cut},
            {QStringLiteral("corrupt"), TPanelFault::BadChecksum}, {QStringLiteral("duplicate"), TPanelFault::Duplicate},
            {QStringLiteral("late"), TPanelFault::Delay}};
        if (faults.count(kind))
            sim.addFault({faults.at(kind), 'I', 0, -1, 400});
        // In this row the simulated panel closes the connection itself; tilesSet is true, so
        // status was applied before the close.
        if (kind == QLatin1String("closed"))
            sim.setDisconnectAfter(3);
        SimulatedLanServer server(responder);
        QVERIFY(server.listen(QHostAddress::LocalHost));
        quint16 port = server.port();
        // The second server only borrows a free port. It is destroyed when the block ends, so
        // nothing listens there when the page connects.
        if (kind == QLatin1String("refused")) {
            QTcpServer gone;
            QVERIFY(gone.listen(QHostAddress::LocalHost));
            port = gone.serverPort();
        }
        pointImageAt(m_plant, port);

        LiveViewPage page(m_plant);
        page.setAnswerTimeout(2500); // longer than the interval: unanswered ticks must not pile up
        page.show();
        page.jvspndtPollInterval->setValue(1000);
        page.btnStartPolling->click();
        // A recoverable fault must not stop polling, which is checked over at least three status
        // requests.
        if (keepsPolling) {
            QTRY_VERIFY_WITH_TIMEOUT(sim.requestCount('I') >= 3, 10000);
            QVERIFY(page.isPolling());
        } else {
            // A fatal fault must stop polling, re-enable the button, show a notice and close the
            // link, after at most two status requests.
            QTRY_VERIFY_WITH_TIMEOUT(!page.isPolling() && page.btnStartPolling->isEnabled() && !m_notes.messages.isEmpty(), 10000);
            QCOMPARE(page.btnStartPolling->text(), QStringLiteral("Start Polling"));
            QVERIFY(!page.link().isOpen());
            QVERIFY(sim.requestCount('I') <= 2);
        }
        // A notice appears only in rows that expect one.
        QCOMPARE(m_notes.messages.isEmpty(), message.isEmpty());
        if (!message.isEmpty())
            QVERIFY2(m_notes.messages.first().startsWith(message), qPrintable(m_notes.messages.first()));
        QVERIFY2(m_trace.contains(trace), qPrintable(trace));
        // Status and program data are applied only in rows where a valid answer arrived before the
        // fault.
        QCOMPARE(!allNoData(page.currentStatus(TTileKind::Input)), tilesSet);
        QCOMPARE(!allNoData(page.currentStatus(TTileKind::Program)), tilesSet);
    }

    // The debug level of 1 set in init makes the load button visible.
    void debugLoadFromFile()
    {
        LiveViewPage page(m_plant);
        page.show();
        QVERIFY(page.btnLoadFromFile->isVisible());
        QVERIFY(QFile::exists(userDataDir() + QStringLiteral("/sinottico.txt")));
        // The empty file made at set-up is no answer: nothing changes.
        page.btnLoadFromFile->click();
        QVERIFY(allNoData(page.currentStatus(TTileKind::Input)));
        SimulatedPanel sim;
        sim.live().setInput(2, 0x08);
        // The simulator's own answers to a status request and a config request are written as the
        // files the page loads.
        QVERIFY(writeTextFile(sim.handleFrame(statusRequest()), 0, QStringLiteral("sinottico")));
        QVERIFY(writeTextFile(sim.handleFrame(configRequest()), 0, QStringLiteral("config")));
        page.btnLoadFromFile->click();
        // Input 2 sits at index 1 of the status array, and its value turns the tile grey.
        QCOMPARE(int(page.currentStatus(TTileKind::Input)[1]), 0x08);
        QCOMPARE(page.tile(QStringLiteral("ing_2"))->color(), kGrey);
        // With this option the same button loads the config file into the bus view instead.
        page.rbLogConfig->setChecked(true);
        page.btnLoadFromFile->click();
        QVERIFY(page.busView()->devicePicture(0, 0));

        // At debug level 0 neither debug button is shown.
        appState().debugLevel = 0;
        LiveViewPage plain(m_plant);
        plain.show();
        QVERIFY(!plain.btnLoadFromFile->isVisible() && !plain.btnRequestConfig->isVisible());
    }

    // "Request Config" without polling connects, asks once and lets the panel go; "Log" keeps
    // the answer in config.txt.
    void debugRequestConfigOnce()
    {
        SimulatedPanel sim;
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QSignalSpy disconnected(&server, &SimulatedLanServer::peerDisconnected);
        pointImageAt(m_plant, server.port());
        LiveViewPage page(m_plant);
        page.show();
        // The check box sets the global flag that answers are logged.
        page.chkDbgWriteLogbyte->setChecked(true);
        QVERIFY(answerLoggingFlag());
        page.btnReadData->click(); // not connected: nothing is asked
        QCOMPARE(server.framesReceived(), 0);
        // One config request connects, fills the bus view and lets the panel go again, without
        // starting polling.
        page.btnRequestConfig->click();
        QTRY_VERIFY(page.busView()->devicePicture(0, 0));
        QTRY_COMPARE(disconnected.size(), 1);
        QVERIFY(!page.isPolling() && !page.link().isOpen());
        // Exactly one config request and no status request reached the panel.
        QCOMPARE(sim.requestCount('M'), 1);
        QCOMPARE(sim.requestCount('I'), 0);
        QFile logged(userDataDir() + QStringLiteral("/config.txt"));
        QVERIFY(logged.open(QIODevice::ReadOnly));
        // The logged file must start with the same two bytes as the config answer.
        QCOMPARE(logged.readAll().left(2), QByteArray::fromHex("F04D"));
        page.chkDbgWriteLogbyte->setChecked(false);
        QVERIFY(!answerLoggingFlag());
        QVERIFY(m_notes.messages.isEmpty());
    }

    void plantWindowButtonAndClose_data()
    {
        QTest::addColumn<int>("edition");
        QTest::newRow("edition 1") << 1;
        QTest::newRow("edition 3") << 3;
    }
    // The edition is read when the plant window is built, so it is set before construction and
    // restored right after, to keep later tests on the build's edition.
    void plantWindowButtonAndClose()
    {
        QFETCH(int, edition);
        SimulatedPanel sim;
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        QSignalSpy disconnected(&server, &SimulatedLanServer::peerDisconnected);
        pointImageAt(m_plant, server.port());
        appState().editionNumber = edition;
        PlantEnv env;
        auto *w = new PlantWindow(nullptr, &env, m_plant);
        w->show();
        QCOMPARE(w->pageButton(QStringLiteral("btnSinottico"))->isVisible(), edition == 3);
        appState().editionNumber = buildEdition();
        // Only edition 3 shows the live view, so the other editions stop here.
        if (edition != 3) {
            delete w;
            return;
        }
        w->pageButton(QStringLiteral("btnSinottico"))->click();
        auto *page = qobject_cast<LiveViewPage *>(w->activePage());
        QVERIFY(page);
        // While the live view is the active page, the window's receive and send buttons are
        // disabled.
        QVERIFY(!w->btnRicevi->isEnabled() && !w->btnInvia->isEnabled());
        page->btnStartPolling->click();
        QTRY_VERIFY(page->isPolling());
        // Another page in its place lets the panel go.
        w->OpenPage(QStringLiteral("FmeCentraleVarie"));
        QTRY_COMPARE(disconnected.size(), 1);
        QVERIFY(!page->isPolling());
        w->pageButton(QStringLiteral("btnSinottico"))->click();
        page->btnStartPolling->click();
        QTRY_VERIFY(page->isPolling());
        // Closing the plant window closes the connection.
        w->close();
        delete w;
        QTRY_COMPARE(disconnected.size(), 2);
    }
};

TREVOLAN_TEST_MAIN(TestSinotticoPage)
} // namespace suite_sinottico
#include "test_sinottico.moc"
