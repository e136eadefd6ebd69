// The first path through the whole program: a customer and a plant made in the home window,
// the plant window connected to the simulated panel over loopback LAN, the whole panel
// received, a time band edited in its dialog and that page sent back.

#include "TestEnv.h"
#include "SimulatedPanel.h"
#include "PanelResponder.h"
#include "SimulatedLanServer.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "gui/customers/AddPlantDialog.h"
#include "gui/customers/CustomersWindow.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/pages/timers/TimeBandDialog.h"
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/data/PlantContext.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_lan {

namespace {

// Model 3's addresses are hard-coded below, so changing the model also means changing every
// constant.
constexpr int kModel = 3;          // the smallest panel of the family: the shortest whole receive
constexpr int kPanelPage = 0x4000; // panel page block
constexpr int kBands = 0x4300;     // time bands, 8 bytes each
// These offsets belong to model 3's image. The other files in this suite reach the same fields by
// name or through the network page.
constexpr int kLocalIp = 28688;    // IP_ADDRESS_ETH_TESTUALE, 16 characters
constexpr int kLocalPort = 28736;  // IP_PORT_ETH_TESTUALE, 8 characters

// Queues act for the first return to the event loop and runs it on the first visible top-level
// widget of type D. Queued just before a click that opens a modal dialog, it fires inside that
// dialog's loop. If no such widget is visible at that moment, act never runs.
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

// Pads with spaces and truncates anything longer than size.
QByteArray text(const QByteArray &s, int size) { return s.leftJustified(size, ' ', true); }

} // namespace

class TestE2eLan : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

private Q_SLOTS:
    void receiveEditSend()
    {
        setNotifier(&m_notes);
        // The expected notice texts further down are those shown with language 1.
        language::apply(1);
        QTemporaryDir home;
        // A fresh application state and an empty temporary user data directory, so the program
        // starts with no customers or plants. The temporary directory is removed when home goes
        // out of scope.
        appState() = AppState();
        setUserDataDir(home.path() + QStringLiteral("/Trevolan"));
        Program program;
        program.start({}, testenv::stageDir() + QStringLiteral("/bin"));
        MainWindow *main = program.mainWindow();
        main->resize(1280, 860);
        main->show();

        // The simulated panel: the model's factory memory with values of its own.
        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why), qPrintable(why));
        QByteArray mem = sim.memory();
        // Each edited value differs from the factory one, so seeing it in the program proves the
        // receive brought it.
        mem[kPanelPage + 0] = char(45);                                         // spnTempoUscita
        mem.replace(kPanelPage + 32, 16, text("SIMULATA", 16));               // txtTestoIniziale
        mem.replace(kBands + 8, 6, QByteArray::fromHex("071e08140501"));    // band 2: 07:30-08:20, ven, On
        sim.setMemory(mem);
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &SimulatedLanServer::peerConnected, this, [&sim] { sim.connectionReset(); });

        // A customer and a plant in the home window, then the plant opened.
        auto *customers = main->findChild<CustomersWindow *>();
        QVERIFY(customers);
        // The queued input answers the name prompt that btnCustAdd asks for the new customer.
        m_notes.inputs << QStringLiteral("Bianchi Anna");
        customers->findChild<QPushButton *>(QStringLiteral("btnCustAdd"))->click();
        whenShown<AddPlantDialog>([](AddPlantDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(QStringLiteral("Negozio"));
            auto *models = d->findChild<QComboBox *>(QStringLiteral("dblkcbbid"));
            // The model combo carries model ids as item data, so findData(kModel) selects model 3.
            models->setCurrentIndex(models->findData(kModel));
            d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        customers->findChild<QPushButton *>(QStringLiteral("btnPlantAdd"))->click();
        // The plant just added becomes the customer window's current plant.
        QCOMPARE(PlantContext::load(customers->currentPlantId()).modelId, kModel);
        customers->findChild<QPushButton *>(QStringLiteral("btnProgramma"))->click();
        PlantWindow *plant = findPlantWindow(main);
        QVERIFY(plant);
        QCOMPARE(plant->plant().plantId, customers->currentPlantId());
        QCOMPARE(plant->plant().modelId, kModel);
        // The label joins the customer name and "plant - model name" with CR LF.
        QCOMPARE(plant->lblCliente->text(), QStringLiteral("Bianchi Anna\r\nNegozio - Tessa5"));
        auto *panelPage = qobject_cast<PanelSettingsPage *>(plant->activePage());
        QVERIFY(panelPage);
        // Before the receive the spin box is not 45, so 45 afterwards can only come from the
        // panel.
        QVERIFY(panelPage->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"))->value() != 45);

        // The panel's local address, as the network settings would hold it.
        QVERIFY(writeImage(text("127.0.0.1", 16), kLocalIp, plant->plant().imagePath));
        QVERIFY(writeImage(text(QByteArray::number(server.port()), 8), kLocalPort, plant->plant().imagePath));

        // The address dialog is accepted as it stands, that is with the loopback address and port
        // just written.
        whenShown<LanAddressDialog>([](LanAddressDialog *d) { d->btnOk->click(); });
        plant->btnTcpConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 10000);
        QCOMPARE(int(plant->session()->link()), int(links::Lan));
        QCOMPARE(plant->lblActiveConnection->text(), QStringLiteral("TCPCLIENT"));

        // The whole panel.
        plant->chkTutto->setChecked(true);
        plant->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(!plant->session()->busy(), 120000);
        QVERIFY(!plant->chkTutto->isChecked());
        QVERIFY(plant->btnRicevi->isEnabled());
        // The first 32 bytes of the band table are four 8-byte bands.
        QCOMPARE(readImage(kBands, 32, plant->plant().imagePath), sim.memory(kBands, 32));
        QCOMPARE(panelPage->findChild<QSpinBox *>(QStringLiteral("spnTempoUscita"))->value(), 45);
        QCOMPARE(panelPage->txtTestoIniziale->text(), QStringLiteral("SIMULATA"));

        plant->pageButton(QStringLiteral("btnFasceOrarie"))->click();
        auto *bands = qobject_cast<TimeBandsPage *>(plant->activePage());
        QVERIFY(bands);
        QStringList row2;
        for (int c = 0; c < 7; ++c)
            row2 << bands->grid()->item(1, c)->text();
        // The row shows the bytes 07 1e 08 14 05 01 as hours and minutes in decimal, then the day
        // and the action.
        QCOMPARE(row2, (QStringList{"02", "7", "30", "8", "20", "ven", "On"}));

        // Band 2 edited in its dialog.
        whenShown<TimeBandDialog>([](TimeBandDialog *d) {
            // Sets hour on to 21 and minute off to 45, and the action to All.
            d->findChild<QSpinBox *>(QStringLiteral("spnOraOn"))->setValue(21);
            d->findChild<QSpinBox *>(QStringLiteral("spnMinOff"))->setValue(45);
            d->findChild<QComboBox *>(QStringLiteral("cbxAzione"))->setCurrentText(QStringLiteral("All"));
            d->btnConferma->click();
        });
        // editRow is 1-based: band 2 is grid row index 1.
        bands->editRow(2);
        QCOMPARE(bands->grid()->item(1, 1)->text(), QStringLiteral("21"));
        // The edit has changed only the program's copy; the panel still holds 07 until the send.
        QVERIFY(sim.memory(kBands + 8, 1) != QByteArray(1, char(21)));

        // That page sent: band 2 selected, the question answered Yes.
        bands->grid()->clearSelection();
        bands->grid()->selectRow(1);
        // The single send confirmation question is answered Yes; its text is checked right after.
        m_notes.answers = {Notifier::Answer::Yes};
        plant->btnInvia->click();
        QTRY_VERIFY_WITH_TIMEOUT(!plant->session()->busy(), 20000);
        QCOMPARE(m_notes.questions.last(), QStringLiteral("Attenzione, si stanno per inviare i dati alla centrale, continuo?"));
        // 0x15 is the new on hour 21, 0x2d is the new off minute 45, and the last byte moves from
        // 01 (On) to 03 (All). The minutes on and the day are unchanged.
        QCOMPARE(sim.memory(kBands + 8, 6), QByteArray::fromHex("151e082d0503"));
        // The compared snapshot is mem, the panel memory as set up before any transfer.
        QCOMPARE(sim.memory(kBands, 8), mem.mid(kBands, 8)); // band 1 untouched

        plant->btnTcpConnect->click(); // disconnect
        QCOMPARE(int(plant->session()->link()), int(links::None));
        QVERIFY(!plant->btnRicevi->isEnabled());

        // A panel that refuses the connect: the user is told, nothing is enabled. (The receive
        // brought the panel's own address into the image; the closed server's port replaces it.)
        const quint16 closedPort = server.port();
        server.close();
        // The address is rewritten because the whole receive replaced these image bytes with the
        // panel's own.
        QVERIFY(writeImage(text("127.0.0.1", 16), kLocalIp, plant->plant().imagePath));
        QVERIFY(writeImage(text(QByteArray::number(closedPort), 8), kLocalPort, plant->plant().imagePath));
        m_notes.messages.clear();
        whenShown<LanAddressDialog>([](LanAddressDialog *d) { d->btnOk->click(); });
        plant->btnTcpConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(!m_notes.messages.isEmpty(), 10000);
        QVERIFY(m_notes.messages.first().startsWith(QStringLiteral("Connessione alla centrale non riuscita: ")));
        QCOMPARE(int(plant->session()->link()), int(links::None));
        QVERIFY(!plant->btnRicevi->isEnabled());
        plant->chkTutto->setChecked(true);
        // The handler is called directly because clicking a disabled button does nothing. This
        // checks that the handler itself refuses to start without a link.
        plant->btnRiceviClick();
        QCOMPARE(m_notes.messages.last(), QStringLiteral("Nessuna connessione Attiva!"));
        QVERIFY(!plant->session()->busy());
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestE2eLan)
} // namespace suite_e2e_lan
#include "test_e2e_lan.moc"
