// The plant window's LAN link over its whole life, against the simulated panel on loopback and
// against peers that are not panels: closing the window closes the link, the next window
// connects again, a link still open is reopened, a panel that drops the connection mid-receive
// ends the job with the failure notice and stores nothing, a device that is not a panel is
// named to the user.

#include "TestEnv.h"
#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/program/Demo.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "gui/plant/PlantLinks.h"
#include "gui/transfer/TransferMonitorWindow.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QCheckBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include "SuiteMain.h"

namespace suite_lanlifecycle {

namespace {

constexpr int kModel = 3; // a small model with a network page: a short whole receive

// Answers the address dialog with "Connessione Locale" as soon as it shows.
void acceptAddressDialog()
{
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<LanAddressDialog *>(w); d && d->isVisible()) {
                d->btnOk->click();
                return;
            }
    });
}

// Points the plant's local LAN address at host:port.
bool pointPlantAt(const PlantContext &plant, const QString &host, int port)
{
    for (const auto &[cell, value] : {std::pair{QStringLiteral("IP_ADDRESS_ETH_TESTUALE"), host},
                                      std::pair{QStringLiteral("IP_PORT_ETH_TESTUALE"), QString::number(port)}}) {
        int at = 0;
        TByteArray bytes;
        if (!demo::encodeTextCell(kModel, cell, value, at, bytes) || !writeImage(bytes, at, plant.imagePath))
            return false;
    }
    return true;
}

QByteArray wholeImage(const PlantContext &plant)
{
    QFile f(plant.imagePath);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A TCP peer that is not a panel.
enum class Stranger { WebServer, ClosesAtOnce, GarbageThenSilence };

class TStrangerServer : public QTcpServer {
public:
    explicit TStrangerServer(Stranger kind) : m_kind(kind)
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = nextPendingConnection()) {
                s->setParent(this);
                if (m_kind == Stranger::ClosesAtOnce) {
                    s->disconnectFromHost();
                    continue;
                }
                connect(s, &QTcpSocket::readyRead, s, [this, s] {
                    s->readAll();
                    if (m_kind == Stranger::WebServer) {
                        s->write("HTTP/1.1 400 Bad Request\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
                        s->disconnectFromHost();
                    } else {
                        s->write("\x01\x02 not a panel \xF7\xF0");
                    }
                });
            }
        });
    }

private:
    Stranger m_kind;
};

} // namespace

class TestLanLifecycle : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;
    std::unique_ptr<MainWindow> m_main;
    TransferMonitorWindow *m_monitor = nullptr;
    PlantLinks *m_links = nullptr;
    SimulatedPanel m_sim;
    std::unique_ptr<SimulatedLanServer> m_server;
    PlantContext m_plant;

    PlantWindow *connectedWindow()
    {
        PlantWindow *w = openPlantWindow(m_main.get(), m_links, m_plant);
        acceptAddressDialog();
        w->btnTcpConnect->click();
        if (!QTest::qWaitFor([&] { return w->btnRicevi->isEnabled(); }, 10000))
            return nullptr;
        return w;
    }

private Q_SLOTS:
    void init()
    {
        setNotifier(&m_notes);
        m_notes = RecordingNotifier();
        m_dbs = std::make_unique<testenv::Databases>();
        transferState() = TransferState();
        const int customer = m_dbs->dm()->newCustomer(QStringLiteral("Verdi"));
        const int plant = m_dbs->dm()->newPlant(QStringLiteral("Magazzino"), kModel, customer);
        m_plant = PlantContext::load(plant);
        QCOMPARE(m_plant.modelId, kModel);
        getConnData();
        QVERIFY(copyDefaultImage(plant, kModel));

        QString why;
        QVERIFY2(m_sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why), qPrintable(why));
        m_sim.clearFaults();
        m_server = std::make_unique<SimulatedLanServer>(panelResponder(m_sim));
        QVERIFY(m_server->listen(QHostAddress::LocalHost));
        connect(m_server.get(), &SimulatedLanServer::peerConnected, this, [this] { m_sim.connectionReset(); });
        QVERIFY(pointPlantAt(m_plant, QStringLiteral("127.0.0.1"), m_server->port()));

        m_main = std::make_unique<MainWindow>();
        m_main->resize(1200, 800);
        m_monitor = new TransferMonitorWindow(m_main.get());
        m_links = new PlantLinks(m_monitor, m_main.get());
    }
    void cleanup()
    {
        m_main.reset();
        m_server.reset();
        m_dbs.reset();
        setNotifier(nullptr);
    }

    // "Chiudi" closes the LAN link with the window; the next window connects at once.
    void closeThenReconnect()
    {
        PlantWindow *first = connectedWindow();
        QVERIFY(first);
        QCOMPARE(int(first->session()->link()), int(links::Lan));
        QVERIFY(!m_main->menu(QStringLiteral("Lingua1"))->menuAction()->isVisible());
        QSignalSpy gone(m_server.get(), &SimulatedLanServer::peerDisconnected);
        first->btnChiudi->click();
        QTRY_VERIFY(!findPlantWindow(m_main.get()));
        QCOMPARE(m_links->lan().state(), Link::State::Closed);
        QTRY_COMPARE(gone.size(), 1); // the panel saw the connection end
        QVERIFY(m_main->menu(QStringLiteral("Lingua1"))->menuAction()->isVisible());

        m_notes.messages.clear();
        PlantWindow *second = connectedWindow();
        QVERIFY2(second, qPrintable(m_notes.messages.join(QLatin1Char('|'))));
        QCOMPARE(m_server->connectionsAccepted(), 2);
        QCOMPARE(int(second->session()->link()), int(links::Lan));
    }

    // A connection left open under a window that no longer knows of it is reopened afresh.
    void aLinkStillOpenIsReopened()
    {
        PlantWindow *w = connectedWindow();
        QVERIFY(w);
        QVERIFY(w->session()->setLink(links::None)); // the window lost track of the open link
        QSignalSpy gone(m_server.get(), &SimulatedLanServer::peerDisconnected);
        acceptAddressDialog();
        w->btnTcpConnect->click();
        QTRY_COMPARE_WITH_TIMEOUT(m_server->connectionsAccepted(), 2, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(w->btnRicevi->isEnabled(), 10000);
        QTRY_COMPARE(gone.size(), 1); // the old connection was closed, not leaked
        QCOMPARE(int(w->session()->link()), int(links::Lan));
    }

    // The panel drops the connection in the middle of a whole receive.
    void panelGoneMidReceive()
    {
        PlantWindow *w = connectedWindow();
        QVERIFY(w);
        const QByteArray before = wholeImage(m_plant);
        m_sim.setDisconnectAfter(4);
        w->chkTutto->setChecked(true);
        w->btnRicevi->click();
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w->session()->busy(), 60000);
        QTRY_VERIFY(m_notes.messages.contains(QStringLiteral("Errore trasmissione!")));
        const int at = int(m_notes.messages.indexOf(QStringLiteral("Errore trasmissione!")));
        QCOMPARE(m_notes.severities.at(at), Notifier::Severity::Error);
        QVERIFY(!m_notes.messages.contains(QStringLiteral("Trasmissione Ok!")));
        // Nothing of the broken job is stored; without a link the commands stay off.
        QCOMPARE(wholeImage(m_plant), before);
        QCOMPARE(int(w->session()->link()), int(links::None));
        QVERIFY(!w->btnRicevi->isEnabled());
        QVERIFY(!w->btnInvia->isEnabled());
    }

    void notAPanel_data()
    {
        QTest::addColumn<Stranger>("kind");
        QTest::newRow("web server") << Stranger::WebServer;
        QTest::newRow("closes at once") << Stranger::ClosesAtOnce;
        QTest::newRow("garbage, then silence") << Stranger::GarbageThenSilence;
    }
    void notAPanel()
    {
        QFETCH(Stranger, kind);
        TStrangerServer stranger(kind);
        QVERIFY(stranger.listen(QHostAddress::LocalHost));
        QVERIFY(pointPlantAt(m_plant, QStringLiteral("127.0.0.1"), stranger.serverPort()));
        PlantWindow *w = openPlantWindow(m_main.get(), m_links, m_plant);
        const QByteArray before = wholeImage(m_plant);
        // A short answer time-out keeps the silent case brief; the window's own is 5 s.
        QVERIFY(m_links->lanConnect(m_plant, 0, QByteArray("12345\x0F\x0F\x0F"), 200));
        const QString expected = QStringLiteral("Il dispositivo all'indirizzo 127.0.0.1:%1 non risponde come una centrale.")
                                     .arg(stranger.serverPort());
        QTRY_VERIFY_WITH_TIMEOUT(m_notes.messages.contains(expected), 10000);
        QCOMPARE(m_notes.severities.at(int(m_notes.messages.indexOf(expected))), Notifier::Severity::Warning);
        QCOMPARE(m_notes.messages.count(expected), 1);
        QTRY_COMPARE(m_links->lan().state(), Link::State::Closed);
        QCOMPARE(int(w->session()->link()), int(links::None));
        QVERIFY(!w->btnRicevi->isEnabled());
        QCOMPARE(wholeImage(m_plant), before);
    }

    // The real panel's acceptance brings no such message.
    void aPanelIsNotCalledAStranger()
    {
        QVERIFY(connectedWindow());
        for (const QString &m : std::as_const(m_notes.messages))
            QVERIFY2(!m.contains(QStringLiteral("non risponde come una centrale")), qPrintable(m));
    }
};

TREVOLAN_TEST_MAIN(TestLanLifecycle)
} // namespace suite_lanlifecycle
#include "test_lanlifecycle.moc"
