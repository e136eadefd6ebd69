// The settings pages against the simulated panel over loopback LAN, on the LAN-only panel: the
// address set on the network page is the one the next connection uses, and a page received,
// edited and sent back changes exactly the edited bytes of the panel.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "gui/customers/AddPlantDialog.h"
#include "gui/customers/CustomersWindow.h"
#include "core/image/MemoryImage.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/pages/settings/PasswordDialog.h"
#include "gui/plant/pages/devices/KeypadDialog.h"
#include "gui/plant/pages/devices/FogGeneratorPage.h"
#include "gui/plant/pages/settings/NetworkPage.h"
#include "gui/plant/pages/settings/PasswordsPage.h"
#include "gui/plant/pages/devices/KeypadsPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_settings {

namespace {

// Model 12 is the LAN-only panel. The block addresses below belong to its memory.
constexpr int kModel = 12;
// In the network block the IP sits at +16 (16 bytes), the port at +64 (8), the APN at +144 (24)
// and the cloud user id at +256 (32).
constexpr int kNetwork = 0x7000;
constexpr int kCodes = 0x4600;
constexpr int kKeypads = 0xEA00;
constexpr int kFog = 0x4200;

// Runs act inside the next modal loop if a visible D exists then; otherwise act never runs.
template <typename D>
void whenShown(std::function<void(D *)> act)
{
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible()) {
                act(d);
                return;
            }
    });
}

// With TREVOLAN_SHOTS naming a folder, the windows are kept there as pictures to look at.
void keepPicture(QWidget *w, const char *name)
{
    const QString dir = qEnvironmentVariable("TREVOLAN_SHOTS");
    if (dir.isEmpty())
        return;
    // Layouts changed by the last refresh are settled first, as on screen.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QCoreApplication::processEvents();
    w->grab().save(dir + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png"));
}

QByteArray text(const QByteArray &s, int size) { return s.leftJustified(size, ' ', true); }

// A panel on its own port whose memory says so.
struct Panel {
    // Each Panel owns its own memory and server. Its memory holds its own loopback address, its
    // port and the given APN, so a receive shows which panel answered.
    SimulatedPanel sim;
    std::unique_ptr<SimulatedLanServer> server;
    int connections = 0;
    bool start(const QByteArray &apn)
    {
        QString why;
        if (!sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why))
            return false;
        // The server is created only after loadModel succeeds and lives as long as the Panel.
        server = std::make_unique<SimulatedLanServer>(panelResponder(sim));
        if (!server->listen(QHostAddress::LocalHost))
            return false;
        // The server is the context object, so the counter stops with it. connections counts the
        // peers that reached this panel.
        QObject::connect(server.get(), &SimulatedLanServer::peerConnected, server.get(), [this] {
            sim.connectionReset();
            ++connections;
        });
        QByteArray mem = sim.memory();
        mem.replace(kNetwork + 16, 16, text("127.0.0.1", 16));
        mem.replace(kNetwork + 64, 8, text(QByteArray::number(server->port()), 8));
        mem.replace(kNetwork + 144, 24, text(apn, 24));
        sim.setMemory(mem);
        return true;
    }
};

} // namespace

class TestE2eSettings : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;
    // Set once the plant window is open; every helper below uses it.
    PlantWindow *m_plant = nullptr;

    // Accepts the address dialog unchanged, so the address is the one held in the plant image.
    void connectLan()
    {
        whenShown<LanAddressDialog>([](LanAddressDialog *d) { d->btnOk->click(); });
        m_plant->btnTcpConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_plant->btnRicevi->isEnabled(), 10000);
        QCOMPARE(int(m_plant->session()->link()), int(links::Lan));
    }
    // Returns nullptr when the page that opens is not a P.
    template <typename P>
    P *openPage(const char *button)
    {
        m_plant->pageButton(QString::fromLatin1(button))->click();
        return qobject_cast<P *>(m_plant->activePage());
    }
    void transfer(QPushButton *command)
    {
        // Yes to the first question and No to the second. The send tests compare whole memories
        // after each transfer.
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::No};
        command->click();
        // Both conditions are awaited, because the buttons may enable after the session stops
        // being busy.
        QTRY_VERIFY_WITH_TIMEOUT(!m_plant->session()->busy(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(m_plant->btnRicevi->isEnabled(), 30000);
    }
    // Where two memories differ, for the failure message.
    static QString differences(const QByteArray &a, const QByteArray &b)
    {
        // Lists at most 12 differing offsets within the shorter memory, in hex. For example 0x4610
        // holding 9 against 2 reads "4610:  9 !=  2".
        QStringList out;
        for (int i = 0; i < qMin(a.size(), b.size()) && out.size() < 12; ++i)
            if (a.at(i) != b.at(i))
                out << QStringLiteral("%1: %2 != %3").arg(i, 4, 16).arg(quint8(a.at(i)), 2, 16).arg(quint8(b.at(i)), 2, 16);
        return out.join(QStringLiteral(", "));
    }
    // Panel memory with bytes replaced.
    static QByteArray with(QByteArray mem, int at, const QByteArray &bytes) { return mem.replace(at, bytes.size(), bytes); }

private Q_SLOTS:
    void addressSetOnTheNetworkPage()
    {
        setNotifier(&m_notes);
        language::apply(1);
        QTemporaryDir home;
        appState() = AppState();
        setUserDataDir(home.path() + QStringLiteral("/Trevolan"));
        Program program;
        program.start({}, testenv::stageDir() + QStringLiteral("/bin"));
        MainWindow *main = program.mainWindow();
        main->resize(1280, 860);
        main->show();

        // Two panels on different ports, told apart by their APN.
        Panel first, second;
        QVERIFY(first.start("apn.primo"));
        QVERIFY(second.start("apn.secondo"));

        auto *customers = main->findChild<CustomersWindow *>();
        QVERIFY(customers);
        m_notes.inputs << QStringLiteral("Verdi Luca");
        customers->findChild<QPushButton *>(QStringLiteral("btnCustAdd"))->click();
        whenShown<AddPlantDialog>([](AddPlantDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(QStringLiteral("Magazzino"));
            auto *models = d->findChild<QComboBox *>(QStringLiteral("dblkcbbid"));
            models->setCurrentIndex(models->findData(kModel));
            d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        customers->findChild<QPushButton *>(QStringLiteral("btnPlantAdd"))->click();
        QCOMPARE(PlantContext::load(customers->currentPlantId()).modelId, kModel);
        customers->findChild<QPushButton *>(QStringLiteral("btnProgramma"))->click();
        m_plant = findPlantWindow(main);
        QVERIFY(m_plant);

        // A new plant holds the factory address; the network page sets the first panel's.
        NetworkPage *network = openPage<NetworkPage>("btnNetwork");
        QVERIFY(network);
        // The factory address comes from the default image.
        QCOMPARE(network->txtIpAddr->text(), QStringLiteral("192.168.1.100"));
        network->txtIpAddr->setText(QStringLiteral("127.0.0.1"));
        network->txtPort->setText(QString::number(first.server->port()));
        // Confirming stores the address in the plant image; the address dialog then shows it.
        network->btnConferma->click();
        whenShown<LanAddressDialog>([&](LanAddressDialog *d) {
            QCOMPARE(d->txtIpAddr->text(), QStringLiteral("127.0.0.1"));
            QCOMPARE(d->txtPort->text(), QString::number(first.server->port()));
            d->btnOk->click();
        });
        m_plant->btnTcpConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(m_plant->btnRicevi->isEnabled(), 10000);
        // The connection reached the first panel and nothing else.
        QCOMPARE(first.connections, 1);

        // The network page received, edited and sent: the panel moves to the second port.
        transfer(m_plant->btnRicevi);
        // The received APN proves the page came from the first panel.
        QCOMPARE(network->findChild<QLineEdit *>(QStringLiteral("txtApn_Gprs"))->text(), QStringLiteral("apn.primo"));
        for (const QLineEdit *e : network->findChildren<QLineEdit *>())
            QVERIFY2(e->text() != QLatin1String("ERROR"), qPrintable(e->objectName()));
        keepPicture(m_plant, "settings-network");
        // The language round trip runs only when pictures are taken.
        if (qEnvironmentVariableIsSet("TREVOLAN_SHOTS")) {
            // A language change rebuilds the pages: the page is looked up again.
            QVERIFY(language::apply(2));
            keepPicture(m_plant, "settings-network-en");
            QVERIFY(language::apply(1));
            network = openPage<NetworkPage>("btnNetwork");
            QCOMPARE(network->findChild<QLineEdit *>(QStringLiteral("txtApn_Gprs"))->text(), QStringLiteral("apn.primo"));
        }
        // The snapshot is taken before the edits. Only the bytes applied below may change on the
        // first panel.
        QByteArray expected = first.sim.memory();
        network->findChild<QLineEdit *>(QStringLiteral("txtApn_Gprs"))->setText(QStringLiteral("apn.nuovo"));
        // After the send, the first panel holds the second panel's port.
        network->txtPort->setText(QString::number(second.server->port()));
        network->btnConferma->click();
        transfer(m_plant->btnInvia);
        expected = with(expected, kNetwork + 144, text("apn.nuovo", 24));
        expected = with(expected, kNetwork + 64, text(QByteArray::number(second.server->port()), 8));
        // The panel still held the factory cloud user id: the empty field asks for it to be filled in.
        expected = with(expected, kNetwork + 256, text("Inserire campo", 32));
        QVERIFY2(first.sim.memory() == expected, qPrintable(differences(first.sim.memory(), expected)));

        // The next connection goes to the new address at once.
        m_plant->btnTcpConnect->click(); // disconnect
        // The disconnect is needed so the next connect reads the address again from the image.
        QCOMPARE(int(m_plant->session()->link()), int(links::None));
        connectLan();
        // The reconnect reaches the second panel, and the first gets no new connection.
        QCOMPARE(second.connections, 1);
        QCOMPARE(first.connections, 1);

        // Passwords: code 3 received, edited in its dialog and sent.
        auto *passwords = openPage<PasswordsPage>("btnPasswords");
        QVERIFY(passwords);
        // Code 3 is the third 8-byte entry. Its bytes 09 09 followed by FF are shown as the code
        // "99".
        second.sim.setMemory(with(second.sim.memory(), kCodes + 16, QByteArray::fromHex("0909FFFFFFFFFFFF")));
        m_plant->btnSelectAll->click();
        transfer(m_plant->btnRicevi);
        QCOMPARE(readImage(kCodes + 16, 8, m_plant->plant().imagePath), QByteArray::fromHex("0909FFFFFFFFFFFF"));
        // The grid masks the code.
        QCOMPARE(passwords->grid()->item(2, 2)->text(), QStringLiteral("******"));
        keepPicture(m_plant, "settings-passwords");
        expected = second.sim.memory();
        whenShown<PasswordDialog>([](PasswordDialog *d) {
            QCOMPARE(d->txtCodice->text(), QStringLiteral("99"));
            keepPicture(d, "settings-passwords-dialog");
            d->txtCodice->setText(QStringLiteral("2468"));
            d->btnConferma->click();
        });
        // editRow is 1-based: row 3 is grid index 2.
        passwords->editRow(3);
        passwords->grid()->clearSelection();
        passwords->grid()->selectRow(2);
        transfer(m_plant->btnInvia);
        // "2468" is stored as one byte per digit, 02 04 06 08, padded with FF.
        QVERIFY2(second.sim.memory() == with(expected, kCodes + 16, QByteArray::fromHex("02040608FFFFFFFF")), qPrintable(differences(second.sim.memory(), with(expected, kCodes + 16, QByteArray::fromHex("02040608FFFFFFFF")))));

        // LCD keypads: the first keypad of channel B, item 65.
        auto *keypads = openPage<KeypadsPage>("btnTastiereLCD");
        QVERIFY(keypads);
        // Grid row index 8 is item 65, whose 16-byte record starts at kKeypads + 16 × 64.
        QCOMPARE(keypads->grid()->item(8, 0)->text(), QStringLiteral("01 B"));
        expected = second.sim.memory();
        keepPicture(m_plant, "settings-keypads");
        whenShown<KeypadDialog>([](KeypadDialog *d) {
            keepPicture(d, "settings-keypads-dialog");
            d->spnU3->setValue(42);
            d->btnConferma->click();
        });
        keypads->editRow(9);
        // The dialog's value reaches the image at offset 6 of the record before any send.
        QCOMPARE(readImage(kKeypads + 16 * 64 + 6, 1, m_plant->plant().imagePath), QByteArray(1, char(42)));
        keypads->grid()->clearSelection();
        keypads->grid()->selectRow(8);
        transfer(m_plant->btnInvia);
        QVERIFY2(second.sim.memory() == with(expected, kKeypads + 16 * 64 + 6, QByteArray(1, char(42))), qPrintable(differences(second.sim.memory(), with(expected, kKeypads + 16 * 64 + 6, QByteArray(1, char(42))))));

        // Fog generator.
        auto *fog = openPage<FogGeneratorPage>("btnNebbiogeno");
        QVERIFY(fog);
        // This receive gives the fog page the panel's values before the edit.
        transfer(m_plant->btnRicevi);
        keepPicture(m_plant, "settings-fog");
        expected = second.sim.memory();
        fog->findChild<QSpinBox *>(QStringLiteral("spnTempoSparo3"))->setValue(20);
        fog->btnConferma->click();
        transfer(m_plant->btnInvia);
        // spnTempoSparo3 lands at kFog + 2; no other byte of the panel may change.
        QVERIFY2(second.sim.memory() == with(expected, kFog + 2, QByteArray(1, char(20))), qPrintable(differences(second.sim.memory(), with(expected, kFog + 2, QByteArray(1, char(20))))));
        // No receive in this test may have reported read errors.
        QVERIFY(!m_notes.messages.contains(QStringLiteral("Lettura centrale avvenuta con errori!!!")));

        // This click disconnects before the notifier is detached.
        m_plant->btnTcpConnect->click();
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestE2eSettings)
} // namespace suite_e2e_settings
#include "test_e2e_settings.moc"
