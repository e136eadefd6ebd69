// The link dialogs driven offscreen: the LAN address dialog, the link test window, the call-in
// wait window and the SMS composer with its external address lookup (against a local server).

#include "PrivateSettings.h"
#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedCaller.h"
#include "SimulatedLanServer.h"
#include "core/app/AppSettings.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/links/LanAddressDialog.h"
#include "core/links/ExternalIpLookup.h"
#include "core/links/LanLink.h"
#include "core/links/CallInServer.h"
#include "gui/links/SmsDialog.h"
#include "gui/links/LinkTestWindow.h"
#include "gui/links/WaitConnectionDialog.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/ConnectPayload.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QNetworkProxy>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBlock>
#include <QTextEdit>
#include <QTimer>
#include "SuiteMain.h"
#include <functional>

namespace suite_linkdialogs {

namespace {
constexpr int kModel = 3;

// Runs act once cond holds, checking every few milliseconds while a modal window runs.
void actWhen(std::function<bool()> cond, std::function<void()> act)
{
    // Parenting the timer to qApp keeps it alive after this function returns. Its timeout is
    // delivered by whatever event loop is running, including the modal loop of a dialog the caller
    // opens right after calling actWhen.
    auto *t = new QTimer(qApp);
    // The lambda's context object is t itself, so deleting the timer also drops this connection.
    QObject::connect(t, &QTimer::timeout, t, [t, cond, act] {
        if (!cond())
            return;
        // The timer is stopped before act runs, so act fires only once even if it clicks a button
        // that starts another nested event loop.
        t->stop();
        // deleteLater rather than delete, because the timer is still emitting the timeout signal
        // that is running this slot.
        t->deleteLater();
        act();
    });
    // A 5 ms poll means cond is checked soon after a window appears without busy-looping.
    t->start(5);
}

// Returns the first visible top-level widget that qobject_cast accepts as W, or nullptr when none
// is shown. W therefore needs the Q_OBJECT macro.
template <typename W>
W *shown()
{
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *d = qobject_cast<W *>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// A named text cell of the current image, padded with blanks as the panel keeps it.
void writeTextCell(const PlantContext &plant, const QString &sysfield, const QByteArray &value)
{
    // getNamedCell reports through found whether the model has a cell named sysfield. QVERIFY2
    // puts that name in the failure message.
    bool found = false;
    const TGrid_cellmap cell = getNamedCell(plant.modelId, sysfield, &found);
    QVERIFY2(found, qPrintable(sysfield));
    QVERIFY(cell.datasize > 0);
    // leftJustified with truncate set pads value with blanks to exactly datasize, or cuts it to
    // datasize if it is longer. An empty value, as written for RemotePort, becomes a cell of
    // datasize blanks.
    QVERIFY(writeImage(value.leftJustified(cell.datasize, ' ', true), cell.preciseaddress, plant.imagePath));
}

// Reads one field from the row with id=1 of the uty table. The SMS tests use it to check what the
// dialog stored.
QVariant utyField(const char *field)
{
    return getFieldFromTable_trevow(QStringLiteral("uty"), QString::fromLatin1(field), QStringLiteral("id=1"));
}

// A plain HTTP server: answers every request with body, or accepts and stays silent.
class THttpStub : public QObject {
public:
    // In silent mode connections are counted but never read or answered, so the client's lookup
    // can only end through its timeout.
    explicit THttpStub(const QByteArray &body, bool silent = false) : m_body(body)
    {
        QObject::connect(&m_server, &QTcpServer::newConnection, this, [this, silent] {
            // All pending connections are drained, because a single newConnection signal can stand
            // for several sockets.
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // This counts accepted connections, not parsed HTTP requests.
                ++requests;
                if (silent)
                    continue;
                QObject::connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    // The reply is sent only once the chunk just read contains the blank line that
                    // ends the request headers.
                    if (!s->readAll().contains("\r\n\r\n"))
                        return;
                    // Content-Length and Connection: close tell the client where the body ends.
                    // The socket is then closed from this side.
                    s->write("HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nConnection: close\r\nContent-Length: "
                             + QByteArray::number(m_body.size()) + "\r\n\r\n" + m_body);
                    s->disconnectFromHost();
                });
            }
        });
    }
    // With no port given, the server binds localhost on a port chosen by the system. url() is
    // meaningful only after this succeeds.
    bool listen() { return m_server.listen(QHostAddress::LocalHost); }
    QString url() const { return QStringLiteral("http://127.0.0.1:%1/").arg(m_server.serverPort()); }
    int requests = 0;

private:
    QTcpServer m_server;
    QByteArray m_body;
};
}

// Points the external address lookup at url through the application settings. Tests that install a
// stub put the default back when they finish.
static void useLookupService(const QString &url) { AppSettings().setValue(AppSettings::kExternalIpUrl, url); }

class TestLinkDialogs : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    // Recreated in init and released in cleanup, so each test starts on fresh databases.
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    TRecordingTraceSink m_trace;
    PlantContext m_plant;

private Q_SLOTS:
    void initTestCase()
    {
        // Requests go straight to the local servers, never through a system proxy.
        QNetworkProxy::setApplicationProxy(QNetworkProxy::NoProxy);
        // No lookup of this test may leave the machine.
        qunsetenv(AppSettings::kExternalIpUrlVariable);
        // By default the lookup targets port 9 on localhost, so any dialog created without its own
        // stub fails its lookup locally.
        useLookupService(QStringLiteral("http://127.0.0.1:9/"));
        // A 500 ms timeout keeps failed lookups short. The silent-service row depends on it ending
        // well inside its 5000 ms wait.
        AppSettings().setValue(AppSettings::kExternalIpTimeoutMs, 500);
    }

    void init()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        // Every test gets a plant of model kModel, backed by the image file for map 1 in the maps
        // directory.
        m_plant = testPlant(kModel, appState().mapsDir + mapFileNameFor(1), 1);
        appState().debugLevel = 9;
        // Dialog messages go to m_notes instead of the screen, and tests compare them afterwards.
        m_notes = RecordingNotifier();
        setNotifier(&m_notes);
        // Trace lines from previous tests are dropped before the sink is installed again.
        m_trace.lines.clear();
        addTraceSink(&m_trace);
        // Answer logging starts off in every test; testingConnRequest checks that the checkbox
        // drives this flag.
        answerLoggingFlag() = false;
    }
    void cleanup()
    {
        // Undoes init's registrations before the databases are destroyed.
        removeTraceSink(&m_trace);
        setNotifier(nullptr);
        m_dbs.reset();
    }

    void ethChoose_data()
    {
        // Each row names the button, by object name, to click in the dialog, and the value choose
        // must then return.
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("result");
        QTest::newRow("Connessione Locale") << QStringLiteral("btnOk") << int(LanAddressDialog::Local);
        QTest::newRow("Connessione Remota") << QStringLiteral("btn1") << int(LanAddressDialog::Remote);
        QTest::newRow("Annulla") << QStringLiteral("btnAnnulla") << int(LanAddressDialog::Cancel);
    }
    void ethChoose()
    {
        QFETCH(QString, button);
        QFETCH(int, result);
        // The cells are written before the dialog opens, because the dialog shows what the image
        // holds at that moment.
        writeTextCell(m_plant, QStringLiteral("IP_ADDRESS_ETH_TESTUALE"), "192.168.7.20");
        writeTextCell(m_plant, QStringLiteral("IP_PORT_ETH_TESTUALE"), "10002");
        writeTextCell(m_plant, QStringLiteral("RemoteIp"), "198.51.100.9");
        writeTextCell(m_plant, QStringLiteral("RemotePort"), "");
        QStringList fields;
        bool allDisabled = true;
        QString caption;
        // Armed before choose, which runs the dialog modally and blocks until one of its buttons
        // is clicked.
        actWhen([] { return shown<LanAddressDialog>() != nullptr; }, [&] {
            LanAddressDialog *d = shown<LanAddressDialog>();
            caption = d->windowTitle();
            for (QLineEdit *e : {d->txtIpAddr, d->txtPort, d->txtRemoteIp, d->txtRemotePort}) {
                fields << e->text();
                // allDisabled stays true only if all four fields are both disabled and
                // centre-aligned.
                allDisabled = allDisabled && !e->isEnabled() && e->alignment() == Qt::AlignCenter;
            }
            d->findChild<QPushButton *>(button)->click();
        });
        // choose returns the LanAddressDialog value as an int, compared against the row's result.
        QCOMPARE(LanAddressDialog::choose(nullptr, m_plant), result);
        QCOMPARE(caption, QStringLiteral("Connessione ethernet"));
        // A port cell without a number reads as 0.
        QCOMPARE(fields, (QStringList{QStringLiteral("192.168.7.20"), QStringLiteral("10002"),
                                      QStringLiteral("198.51.100.9"), QStringLiteral("0")}));
        QVERIFY(allDisabled);
    }

    void testingConnRequest_data()
    {
        QTest::addColumn<bool>("connected");
        QTest::addColumn<bool>("logging");
        QTest::newRow("connected, answers logged") << true << true;
        QTest::newRow("connected, not logged") << true << false;
        QTest::newRow("not connected") << false << false;
    }
    void testingConnRequest()
    {
        QFETCH(bool, connected);
        QFETCH(bool, logging);
        QCOMPARE(LinkTestWindow::statusRequest(), QByteArray::fromHex("F04900BCF7"));
        const QByteArray status = QByteArray::fromHex("F04901020304F7");
        // The simulated panel answers every frame it receives with the status frame.
        SimulatedLanServer panel([&](const QByteArray &) { return TSimReply{{status}}; });
        QVERIFY(panel.listen(QHostAddress::LocalHost));
        // Records each frame the panel receives, so the request that was actually sent can be
        // compared below.
        QSignalSpy requests(&panel, &SimulatedLanServer::frameReceived);
        LanLink liveView(LanLink::Role::LiveView);
        QSignalSpy sinottico(&liveView, &LanLink::sinotticoData);
        // In the not-connected row the link is never opened, so the click has to fail.
        if (connected) {
            liveView.setHost(QStringLiteral("127.0.0.1"), panel.port());
            QVERIFY(liveView.open());
            // open() may complete asynchronously; QTRY_VERIFY spins the event loop until the link
            // reports it is open.
            QTRY_VERIFY(liveView.isOpen());
        }
        LinkTestWindow window(&liveView);
        window.show();
        // Toggling the checkbox must change the global answer logging flag straight away, as the
        // next line checks.
        window.chkDbgWriteLogbyte->setChecked(logging);
        QCOMPARE(answerLoggingFlag(), logging);
        window.btnRequest->click();
        const QString file = userDataDir() + QStringLiteral("/sinottico.txt");
        // Without a link the failure surfaces in three ways: a notifier message, a trace line, and
        // no request left running. The test ends there.
        if (!connected) {
            QCOMPARE(m_notes.messages, QStringList{QStringLiteral("LAN Connection automatically closed")});
            QVERIFY(m_trace.contains(QStringLiteral("SendDataNativeTcp-invio: Exception message = Not connected.")));
            QVERIFY(!liveView.requestRunning());
            return;
        }
        // The answer arrives asynchronously; waiting for sinotticoData allows up to 3 s for it.
        QVERIFY(sinottico.wait(3000));
        QCOMPARE(requests.value(0).value(0).toByteArray(), LinkTestWindow::statusRequest());
        QCOMPARE(liveView.statusAnswer(), status);
        // sinottico.txt exists only when logging was on, and then it holds exactly the raw status
        // bytes.
        QCOMPARE(QFile::exists(file), logging);
        if (logging) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), status);
        }
        QVERIFY(m_notes.messages.isEmpty());
    }

    void testingConnReadData_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("lines");
        // The bytes are i*9 for i from 0 to 29, and char wraps above 255: for example, i=29 gives
        // 261, stored as 5.
        QByteArray many;
        for (int i = 0; i < 30; ++i)
            many.append(char(i * 9));
        QStringList first20;
        for (int i = 0; i < 20; ++i)
            first20 << QStringLiteral("%1").arg(uint8_t(i * 9), 8, 2, QLatin1Char('0'));
        QTest::newRow("first 20 of 30 bytes") << many << first20;
        // Bytes past the end of the file read as 0.
        QTest::newRow("short file") << QByteArray::fromHex("FF01")
                                    << (QStringList{QStringLiteral("11111111"), QStringLiteral("00000001")}
                                        + QStringList(18, QStringLiteral("00000000")));
        // With no file written, the monitor is expected to end up empty, so the earlier "old" text
        // must be cleared.
        QTest::newRow("no file") << QByteArray() << QStringList();
    }
    void testingConnReadData()
    {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, lines);
        if (!content.isEmpty()) {
            // logbytes.txt in the user data folder is the file that Read Data turns into lines.
            QFile f(userDataDir() + QStringLiteral("/logbytes.txt"));
            QVERIFY(f.open(QIODevice::WriteOnly));
            QCOMPARE(f.write(content), content.size());
        }
        // No link is passed, which the click on btnRequest below relies on.
        LinkTestWindow window(nullptr);
        // Seeded with "old" to prove that Read Data replaces the monitor text rather than
        // appending to it.
        window.redtMonitor->setPlainText(QStringLiteral("old"));
        window.btnRequest->click(); // no link: nothing happens
        window.btnReadData->click();
        const QString text = window.redtMonitor->toPlainText();
        // An empty text maps to an empty list, because splitting an empty string would give one
        // empty element.
        QCOMPARE(text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n')), lines);
        if (!lines.isEmpty()) {
            const QTextBlock last = window.redtMonitor->document()->lastBlock();
            // The first fragment of the last line must carry the foreground colour (245, 245,
            // 245).
            QCOMPARE(last.begin().fragment().charFormat().foreground().color(), QColor(245, 245, 245));
        }
        QVERIFY(m_notes.messages.isEmpty());
    }

    // The debug menu's entry opens the window.
    void testingConnFromTheMainWindow()
    {
        m_dbs.reset(); // the program opens its own databases
        QTemporaryDir home;
        // The global state is reset and pointed at a temporary home, so the program starts as it
        // would on a new machine.
        appState() = AppState();
        setUserDataDir(home.path() + QStringLiteral("/Trevolan"));
        Program program;
        // The "debug" argument makes the debug menu, which holds the TestingConn entry, available.
        program.start({QStringLiteral("debug")}, testenv::stageDir() + QStringLiteral("/bin"));
        QAction *entry = program.mainWindow()->action(QStringLiteral("TestingConn"));
        QVERIFY(entry->isEnabled());
        bool opened = false;
        // Armed before trigger, which shows the window modally. reject closes it so that trigger
        // returns.
        actWhen([] { return shown<LinkTestWindow>() != nullptr; }, [&] {
            opened = true;
            shown<LinkTestWindow>()->reject();
        });
        entry->trigger();
        // opened can only be true if the window appeared while trigger was running.
        QVERIFY(opened);
    }

    void waitConn_data()
    {
        // An empty panel value means no caller at all; "silent" means a caller that never answers
        // authentication.
        QTest::addColumn<QString>("panel");
        QTest::addColumn<int>("result");
        QTest::newRow("panel accepted, Ok") << QStringLiteral("accepting") << int(QDialog::Accepted);
        QTest::newRow("no panel, Annulla") << QString() << int(QDialog::Rejected);
        QTest::newRow("four unanswered attempts") << QStringLiteral("silent") << WaitConnectionDialog::LinkClosed;
    }
    void waitConn()
    {
        QFETCH(QString, panel);
        QFETCH(int, result);
        CallInServer server;
        server.setListenAddress(QHostAddress::LocalHost);
        // Port 0 lets the system choose a free port, which listeningPort() reports to the caller.
        server.setPort(0);
        // A 40 ms authentication interval lets the four unanswered attempts of the silent row
        // finish quickly.
        server.setAuthInterval(40);
        server.setConnectPayload(connectPayloadFrom(QByteArray::fromHex("0102030405")));
        QVERIFY(server.open());
        // The caller answers only when the panel is "accepting" and the request's second byte is
        // 'A'. It sends nothing otherwise.
        SimulatedCaller caller([panel](const QByteArray &req) {
            TSimReply r;
            if (panel == QLatin1String("accepting") && req.size() > 1 && req[1] == 'A')
                r.frames << QByteArray::fromHex("F041B3F7");
            return r;
        });
        // The empty-panel row places no call, so Ok must stay disabled.
        if (!panel.isEmpty())
            caller.call(QStringLiteral("127.0.0.1"), server.listeningPort(), QStringLiteral("1234"));

        QStringList labels;
        bool timerShownWhileWaiting = false;
        QString caption;
        // Polls every millisecond and remembers whether the timer image was ever visible while the
        // window was shown.
        auto *timerWatch = new QTimer(this);
        connect(timerWatch, &QTimer::timeout, this, [&] {
            if (auto *w = shown<WaitConnectionDialog>())
                timerShownWhileWaiting = timerShownWhileWaiting || w->imgTimer->isVisible();
        });
        timerWatch->start(1);
        // In the accepting row, a second watcher waits for Ok to become enabled, reads the labels
        // at that moment, then clicks Ok.
        actWhen([] { return shown<WaitConnectionDialog>() != nullptr; }, [&] {
            WaitConnectionDialog *w = shown<WaitConnectionDialog>();
            caption = w->windowTitle();
            QVERIFY(w->windowFlags() & Qt::WindowStaysOnTopHint);
            QCOMPARE(w->lbl1->text(), QStringLiteral("In attesa di connessione...."));
            if (panel == QLatin1String("accepting")) {
                actWhen([w] { return w->btnOk->isEnabled(); }, [&, w] {
                    labels = {w->lblDatiInArrivo->text(), w->lblCentrale->text(), w->lblAutenticazione->text(),
                              w->lblCentrale2->text()};
                    QVERIFY(w->imgTimer->isHidden());
                    w->btnOk->click();
                });
            } else if (panel.isEmpty()) {
                // In the silent row nothing is clicked: the window must close on its own and
                // return LinkClosed.
                QVERIFY(!w->btnOk->isEnabled());
                w->btnAnnulla->click();
            }
        });
        // wait runs the window modally until it closes, so both watchers must already be armed.
        QCOMPARE(WaitConnectionDialog::wait(&server, nullptr), result);
        // Deleted here because its lambda captures locals by reference, and the timer's parent,
        // this, would otherwise keep calling it.
        delete timerWatch;
        QCOMPARE(caption, QStringLiteral("GPRS"));
        if (panel == QLatin1String("accepting")) {
            QCOMPARE(labels, (QStringList{QStringLiteral("- Connessione in corso..."),
                                          QStringLiteral("- Centrale in connessione: 1234 - ip: 127.0.0.1"),
                                          QStringLiteral("1° tentativo autenticazione"),
                                          QStringLiteral("- Centrale connessa: 1234 - ip: 127.0.0.1")}));
            // After Ok the server must report itself ready.
            QVERIFY(server.isReady());
        }
        if (panel == QLatin1String("silent")) {
            QVERIFY(timerShownWhileWaiting);
            // After four failed attempts the server has stopped listening.
            QVERIFY(!server.isListening());
        }
    }

    // A panel that hangs up before it is authenticated: the window forgets it and waits on.
    void waitConnPanelGone()
    {
        CallInServer server;
        server.setListenAddress(QHostAddress::LocalHost);
        server.setPort(0);
        // A 5000 ms interval keeps later authentication attempts from firing during the checks
        // below.
        server.setAuthInterval(5000);
        QVERIFY(server.open());
        // The window is shown without a modal loop, so the QTRY macros drive the event loop
        // themselves.
        WaitConnectionDialog window(&server);
        window.show();
        // This caller never replies, so the panel stays unauthenticated until it hangs up.
        SimulatedCaller caller([](const QByteArray &) { return TSimReply{}; });
        caller.call(QStringLiteral("127.0.0.1"), server.listeningPort(), QStringLiteral("77"));
        QTRY_COMPARE(window.lblAutenticazione->text(), QStringLiteral("1° tentativo autenticazione"));
        QVERIFY(window.imgTimer->isVisible());
        caller.hangUp();
        // After the hang-up the labels clear and the timer hides, Ok stays disabled, and both the
        // window and the server keep waiting.
        QTRY_VERIFY(window.lblCentrale->text().isEmpty());
        QVERIFY(window.lblAutenticazione->text().isEmpty());
        QVERIFY(window.imgTimer->isHidden());
        QVERIFY(!window.btnOk->isEnabled());
        QVERIFY(window.isVisible());
        QVERIFY(server.isListening());
    }

    void smsCompose_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("apnItem");
        QTest::addColumn<QString>("ip");
        QTest::addColumn<QString>("port");
        QTest::addColumn<QString>("sms");
        // GPRS builds code, ".G#", APN, "#", address, "#", port, "#". Internet builds code,
        // ".EL#", address, "#", port, "#" with no APN.
        QTest::newRow("GPRS") << 0 << QStringLiteral("12345") << QStringLiteral("TIM:ibox.tim.it")
                              << QStringLiteral("203.0.113.7") << QStringLiteral("5555")
                              << QStringLiteral("12345.G#ibox.tim.it#203.0.113.7#5555#");
        QTest::newRow("Internet") << 1 << QStringLiteral("12345") << QStringLiteral("TIM:ibox.tim.it")
                                  << QStringLiteral("203.0.113.7") << QStringLiteral("6000")
                                  << QStringLiteral("12345.EL#203.0.113.7#6000#");
        QTest::newRow("GPRS, empty code") << 0 << QString() << QStringLiteral("Vodafone:web.omnitel.it")
                                          << QStringLiteral("1.2.3.4") << QStringLiteral("5555")
                                          << QStringLiteral(".G#web.omnitel.it#1.2.3.4#5555#");
        QTest::newRow("Internet, empty code") << 1 << QString() << QStringLiteral("x:y") << QStringLiteral("1.2.3.4")
                                              << QStringLiteral("5555") << QStringLiteral(".EL#1.2.3.4#5555#");
        // The APN is the item text after the first colon. With code 9, item "Op:apn:v2", host h
        // and port 1, this gives "9.G#apn:v2#h#1#".
        QTest::newRow("APN after the first colon") << 0 << QStringLiteral("9") << QStringLiteral("Op:apn:v2")
                                                   << QStringLiteral("h") << QStringLiteral("1")
                                                   << QStringLiteral("9.G#apn:v2#h#1#");
        // An item without a colon gives an empty APN, so two separators end up adjacent.
        QTest::newRow("APN item without colon") << 0 << QStringLiteral("9") << QStringLiteral("plain")
                                                << QStringLiteral("h") << QStringLiteral("1")
                                                << QStringLiteral("9.G##h#1#");
    }
    void smsCompose()
    {
        QFETCH(int, type);
        QFETCH(QString, code);
        QFETCH(QString, apnItem);
        QFETCH(QString, ip);
        QFETCH(QString, port);
        QFETCH(QString, sms);
        SmsDialog d;
        // The added item is selected so that its text becomes the APN the SMS uses.
        d.cbxApn->addItem(apnItem);
        d.cbxApn->setCurrentIndex(d.cbxApn->count() - 1);
        d.setConnType(type);
        d.lbledtCodice->setText(code);
        d.lbledtExtIp->setText(ip);
        d.lbledtTcpPort->setText(port);
        // The SMS field is rebuilt from the fields as they change, with no extra action needed.
        QCOMPARE(d.lbledtSmsOut->text(), sms);
        // The APN list is enabled only for connection type 0.
        QCOMPARE(d.cbxApn->isEnabled(), type == 0);
        // The warning names whatever port was typed.
        QCOMPARE(d.lblWarning->text(),
                 QStringLiteral("Attenzione! Nel router: aprite la porta di ascolto TCP %1 per l'IP locale del pc").arg(port));
    }

    // Created from the settings and the APN table; the address lookup fails here.
    void smsInitialState()
    {
        // ext_conn_type is stored as 1 before the dialog is built, and the dialog is expected to
        // start with that type.
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("ext_conn_type"), 1, QStringLiteral("id=1"), false);
        SmsDialog d;
        QCOMPARE(d.windowTitle(), QStringLiteral("Compositore SMS"));
        QCOMPARE(d.lbledtTcpPort->text(), QStringLiteral("5555"));
        QCOMPARE(d.connType(), 1);
        // The first apn row by id must be the initially selected item, shown as provider, colon,
        // desc_apn.
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT provider, desc_apn FROM apn ORDER BY id"));
        QVERIFY(q.next());
        QCOMPARE(d.cbxApn->currentIndex(), 0);
        QCOMPARE(d.cbxApn->currentText(), q.value(0).toString() + QLatin1Char(':') + q.value(1).toString());
        // No address yet: the field, the SMS are empty and the connection cannot start.
        QCOMPARE(d.lbledtExtIp->text(), QString());
        QCOMPARE(d.lbledtSmsOut->text(), QString());
        QVERIFY(!d.btnAvvia->isEnabled());
        d.lbledtExtIp->setText(QStringLiteral("203.0.113.9"));
        // Typing an address enables Avvia and fills the SMS.
        QVERIFY(d.btnAvvia->isEnabled());
        QCOMPARE(d.lbledtSmsOut->text(), QStringLiteral(".EL#203.0.113.9#5555#"));
        d.setConnType(0);
        // Switching to GPRS inserts the desc_apn of the selected row as the APN.
        QCOMPARE(d.lbledtSmsOut->text(), QStringLiteral(".G#%1#203.0.113.9#5555#").arg(q.value(1).toString()));
        d.lbledtExtIp->clear();
        // Clearing the address disables Avvia and empties the SMS again.
        QVERIFY(!d.btnAvvia->isEnabled());
        QCOMPARE(d.lbledtSmsOut->text(), QString());
    }

    void smsStores_data()
    {
        QTest::addColumn<QString>("port");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("storedPort");
        QTest::newRow("Internet on 6000") << QStringLiteral("6000") << 1 << 6000;
        QTest::newRow("GPRS on 5556") << QStringLiteral("5556") << 0 << 5556;
        // A port that is not a number leads to 5555 being the stored value.
        QTest::newRow("port not a number") << QStringLiteral("60x0") << 1 << 5555;
    }
    void smsStores()
    {
        QFETCH(QString, port);
        QFETCH(int, type);
        QFETCH(int, storedPort);
        // Armed before compose, which runs the dialog modally.
        actWhen([] { return shown<SmsDialog>() != nullptr; }, [&] {
            SmsDialog *d = shown<SmsDialog>();
            d->lbledtExtIp->setText(QStringLiteral("203.0.113.9"));
            d->lbledtTcpPort->setText(port);
            d->setConnType(type);
            d->btnAvvia->click();
        });
        // compose returns true when Avvia closes the dialog.
        QVERIFY(SmsDialog::compose(nullptr));
        QCOMPARE(utyField("tcpport_gprs").toInt(), storedPort);
        QCOMPARE(utyField("ext_conn_type").toInt(), type);

        // Annulla stores nothing.
        actWhen([] { return shown<SmsDialog>() != nullptr; }, [] {
            SmsDialog *d = shown<SmsDialog>();
            d->lbledtTcpPort->setText(QStringLiteral("7777"));
            d->setConnType(0);
            d->btnAnnulla->click();
        });
        QVERIFY(!SmsDialog::compose(nullptr));
        QCOMPARE(utyField("tcpport_gprs").toInt(), storedPort);
        QCOMPARE(utyField("ext_conn_type").toInt(), type);
    }

    void externalAddress_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QString>("field");
        // Surrounding CR/LF is dropped from a plain answer; a JSON answer yields its "origin"
        // value.
        QTest::newRow("plain text") << QByteArray("203.0.113.7\r\n") << false << QStringLiteral("203.0.113.7");
        QTest::newRow("JSON origin") << QByteArray("{\r\n  \"origin\": \"198.51.100.4\"\r\n}\r\n") << false
                                     << QStringLiteral("198.51.100.4");
        // A failed lookup leaves the field empty.
        const QString unknown;
        QTest::newRow("silent service") << QByteArray() << true << unknown;
        QTest::newRow("empty answer") << QByteArray() << false << unknown;
        QTest::newRow("not an address") << QByteArray("<html>#1#2</html>") << false << unknown;
        QTest::newRow("IPv6") << QByteArray("2001:db8::1") << false << unknown;
        QTest::newRow("octet out of range") << QByteArray("203.0.113.700") << false << unknown;
        QTest::newRow("address with SMS separators") << QByteArray("203.0.113.7#9999#") << false << unknown;
        // One MiB of '1' characters must still end as a failure, with nothing put in the field.
        QTest::newRow("flood") << QByteArray(1 << 20, '1') << false << unknown;
    }
    void externalAddress()
    {
        QFETCH(QByteArray, body);
        QFETCH(bool, silent);
        QFETCH(QString, field);
        THttpStub service(body, silent);
        QVERIFY(service.listen());
        // Set before the dialog is built, because the dialog's lookup is fetched right after
        // construction and its result is awaited.
        useLookupService(service.url());
        SmsDialog d;
        auto *lookup = d.findChild<ExternalIpLookup *>();
        QVERIFY(lookup);
        QSignalSpy found(lookup, &ExternalIpLookup::found);
        QSignalSpy failed(lookup, &ExternalIpLookup::failed);
        // Exactly one of found or failed must arrive within 5 s; the silent row reaches failed
        // through the 500 ms timeout.
        QTRY_VERIFY_WITH_TIMEOUT(found.size() + failed.size() == 1, 5000);
        // The dialog must open exactly one connection to the stub.
        QCOMPARE(service.requests, 1);
        QCOMPARE(d.lbledtExtIp->text(), field);
        // A failure is said next to the field, never put into it or into the SMS.
        QCOMPARE(d.lblExtIpStatus->text().startsWith(QStringLiteral("Problemi nel reperire IP esterno")), field.isEmpty());
        // Avvia follows the field: it is enabled only when a valid address was filled in.
        QCOMPARE(d.btnAvvia->isEnabled(), !field.isEmpty());
        d.setConnType(1);
        d.lbledtCodice->setText(QStringLiteral("42"));
        QCOMPARE(d.lbledtSmsOut->text(), field.isEmpty() ? QString() : QStringLiteral("42.EL#%1#5555#").arg(field));
        QVERIFY(!d.lbledtSmsOut->text().contains(QStringLiteral("Problemi")));
        // Restores the local dead port so later dialogs do not reach this stub once it is
        // destroyed.
        useLookupService(QStringLiteral("http://127.0.0.1:9/"));
    }

    // An address typed while the lookup runs is kept.
    void typedAddressWins()
    {
        // The stub answers at once, yet its address must not replace the one typed by the user.
        THttpStub service("203.0.113.7");
        QVERIFY(service.listen());
        useLookupService(service.url());
        SmsDialog d;
        QSignalSpy found(d.findChild<ExternalIpLookup *>(), &ExternalIpLookup::found);
        // Typed before found can be delivered, because signals only arrive during the wait below.
        d.lbledtExtIp->setText(QStringLiteral("10.9.8.7"));
        QVERIFY(found.wait(5000));
        QCOMPARE(d.lbledtExtIp->text(), QStringLiteral("10.9.8.7"));
        useLookupService(QStringLiteral("http://127.0.0.1:9/"));
    }
};

TREVOLAN_TEST_MAIN(TestLinkDialogs)
} // namespace suite_linkdialogs
#include "test_linkdialogs.moc"
