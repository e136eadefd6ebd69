// The telephony, timer, program and scenario pages of every model against the simulated panel
// over loopback LAN: each page the model has is received, shows the panel's values without a
// reading error, is edited in its dialog (or in place) and sent; the panel's memory then
// differs from before in exactly the bytes the edit changed.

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
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/pages/inputs/InputLinkDialog.h"
#include "gui/plant/pages/timers/TimerDialog.h"
#include "gui/plant/pages/settings/ProgramDialog.h"
#include "gui/plant/pages/dialler/PhoneBookDialog.h"
#include "gui/plant/pages/settings/ScenarioDialog.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_dialler {

namespace {

constexpr int kLocalIp = 28688;   // IP_ADDRESS_ETH_TESTUALE, 16 characters
constexpr int kLocalPort = 28736; // IP_PORT_ETH_TESTUALE, 8 characters
constexpr int kGsm = 0x4100;
constexpr int kPhoneBook = 0x5B80;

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

QByteArray text(const QByteArray &s, int size) { return s.leftJustified(size, ' ', true); }

QList<int> changedBytes(const QByteArray &a, const QByteArray &b)
{
    QList<int> at;
    for (int i = 0; i < qMin(a.size(), b.size()); ++i)
        if (a.at(i) != b.at(i))
            at << i;
    return at;
}

QByteArray wholeImage(const PlantContext &plant)
{
    QByteArray content;
    loadImage(plant.imagePath, content);
    return content;
}

void toggle(QWidget *group, int box)
{
    auto *c = group->findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(box));
    QVERIFY(c);
    c->setChecked(!c->isChecked());
}

// One page of the test: its button, the grid row edited (0: a control page; -1: the last), the
// edit, and what the page must show of the panel's own values after the receive.
struct TPageCase {
    QString button;
    int row = 0;
    std::function<void(PlantWindow *)> edit;
    std::function<void(PlantPage *)> shown = [](PlantPage *) {};
};

} // namespace

class TestE2eDialler : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

    // Receives the page's selection, edits it, sends it; the panel changes where the image did.
    void receiveEditSend(PlantWindow *plant, SimulatedPanel &sim, const TPageCase &c)
    {
        const QString where = plant->plant().model.nome + QStringLiteral(" ") + c.button;
        plant->pageButton(c.button)->click();
        PlantPage *page = plant->activePage();
        QVERIFY2(page, qPrintable(where));
        auto *grid = page->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"));
        if (c.row > 0) {
            QVERIFY2(grid && grid->rowCount() >= c.row, qPrintable(where));
            grid->clearSelection();
            grid->selectRow(c.row - 1);
        }
        m_notes.messages.clear();
        plant->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(!plant->session()->busy(), 30000);
        QVERIFY2(!m_notes.messages.contains(QStringLiteral("Lettura centrale avvenuta con errori!!!")), qPrintable(where));
        if (grid) {
            for (int r = 0; r < grid->rowCount(); ++r)
                for (int col = 0; col < grid->columnCount(); ++col)
                    QVERIFY2(!grid->item(r, col) || grid->item(r, col)->text() != QLatin1String("ERROR"), qPrintable(where));
        }
        for (const QLineEdit *e : page->findChildren<QLineEdit *>())
            QVERIFY2(e->text() != QLatin1String("ERROR"), qPrintable(where + e->objectName()));
        c.shown(page);
        if (QTest::currentTestFailed())
            return;

        const QByteArray before = wholeImage(plant->plant());
        c.edit(plant);
        const QByteArray after = wholeImage(plant->plant());
        const QList<int> edited = changedBytes(before, after);
        QVERIFY2(!edited.isEmpty(), qPrintable(where + QStringLiteral(": the edit changed nothing")));

        const QByteArray panelBefore = sim.memory();
        m_notes.answers = {Notifier::Answer::Yes};
        plant->btnInvia->click();
        QTRY_VERIFY_WITH_TIMEOUT(!plant->session()->busy(), 30000);
        const QByteArray panelAfter = sim.memory();
        QCOMPARE(changedBytes(panelBefore, panelAfter), edited);
        for (int at : edited)
            QCOMPARE(panelAfter.at(at), after.at(at));
    }

private Q_SLOTS:
    void everyModel()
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
        auto *customers = main->findChild<CustomersWindow *>();
        QVERIFY(customers);
        m_notes.inputs << QStringLiteral("Verdi Carla");
        customers->findChild<QPushButton *>(QStringLiteral("btnCustAdd"))->click();

        QList<int> models;
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id FROM centrals ORDER BY id"));
        while (q.next())
            models << q.value(0).toInt();
        QCOMPARE(models.size(), 12);

        const QList<TPageCase> pages = {
            {"btnTelefonia", 0, [](PlantWindow *plant) {
                 PlantPage *page = plant->activePage();
                 auto *rings = page->findChild<QSpinBox *>(QStringLiteral("spnNumeroSquilli"));
                 rings->setValue((rings->value() + 1) % 7);
                 page->findChild<QLineEdit *>(QStringLiteral("txtTitoloSms2"))->setText(QStringLiteral("INVIO"));
                 page->findChild<QPushButton *>(QStringLiteral("btnConferma"))->click();
             },
             [](PlantPage *page) {
                 QCOMPARE(page->findChild<QLineEdit *>(QStringLiteral("txtTitoloSms1"))->text(),
                          QStringLiteral("ALLARME %1").arg(page->plant().modelId));
             }},
            {"btnRubrica", 2, [](PlantWindow *plant) {
                 whenShown<PhoneBookDialog>([](PhoneBookDialog *d) {
                     d->txtUtente->setText(QStringLiteral("Ufficio"));
                     d->txtNumero->setText(QStringLiteral("0551234"));
                     d->btnConferma->click();
                 });
                 Q_EMIT plant->activePage()->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"))->cellDoubleClicked(1, 0);
             },
             [](PlantPage *page) {
                 const QTableWidget *grid = page->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"));
                 QCOMPARE(grid->item(1, 2)->text(), QStringLiteral("Centrale"));
                 QCOMPARE(grid->item(1, 3)->text(), QStringLiteral("0123456"));
             }},
            {"btnAssIngressi", -1, [](PlantWindow *plant) {
                 whenShown<InputLinkDialog>([](InputLinkDialog *d) {
                     d->cbxNrMsg->setCurrentIndex((d->cbxNrMsg->currentIndex() + 2) % d->cbxNrMsg->count());
                     toggle(d->grpNumeriSms, 2);
                     d->btnConferma->click();
                 });
                 auto *grid = plant->activePage()->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"));
                 Q_EMIT grid->cellDoubleClicked(grid->rowCount() - 1, 0);
             }},
            {"btnAssEventi", 1, [](PlantWindow *plant) {
                 whenShown<InputLinkDialog>([](InputLinkDialog *d) {
                     toggle(d->grpNumeriFonia, 1);
                     toggle(d->grpNumeriDtmf, 1);
                     d->btnConferma->click();
                 });
                 Q_EMIT plant->activePage()->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"))->cellDoubleClicked(0, 0);
             }},
            {"btnProgOrario", 2, [](PlantWindow *plant) {
                 whenShown<TimerDialog>([](TimerDialog *d) {
                     d->findChild<QSpinBox *>(QStringLiteral("spnOra"))->setValue(7);
                     d->cbxAzione->setCurrentText(QStringLiteral("Prog.On"));
                     toggle(d->grpProgrammi, 1);
                     d->btnConferma->click();
                 });
                 Q_EMIT plant->activePage()->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"))->cellDoubleClicked(1, 0);
             }},
            {"btnProgrammi", 1, [](PlantWindow *plant) {
                 whenShown<ProgramDialog>([](ProgramDialog *d) {
                     d->txtTestoProgramma->setText(QStringLiteral("Giorno"));
                     d->spnScenario_Off->setValue(1);
                     d->btnConferma->click();
                 });
                 Q_EMIT plant->activePage()->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"))->cellDoubleClicked(0, 0);
             }},
            {"btnScenari", 3, [](PlantWindow *plant) {
                 whenShown<ScenarioDialog>([](ScenarioDialog *d) {
                     d->txtTestoScenario->setText(QStringLiteral("Vacanza"));
                     d->btnConferma->click();
                 });
                 Q_EMIT plant->activePage()->findChild<QTableWidget *>(QStringLiteral("grdTheGrid"))->cellDoubleClicked(2, 0);
             }},
        };

        for (int model : models) {
            // The panel: the model's factory memory with values of its own on these pages.
            SimulatedPanel sim;
            QString why;
            QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), model, &why), qPrintable(why));
            QByteArray mem = sim.memory();
            mem.replace(kGsm + 64, 16, text("ALLARME " + QByteArray::number(model), 16));
            mem.replace(kPhoneBook + 48, 48, text("Centrale", 24) + text("0123456", 24));
            sim.setMemory(mem);
            SimulatedLanServer server(panelResponder(sim));
            QVERIFY(server.listen(QHostAddress::LocalHost));
            connect(&server, &SimulatedLanServer::peerConnected, this, [&sim] { sim.connectionReset(); });

            whenShown<AddPlantDialog>([model](AddPlantDialog *d) {
                d->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(QStringLiteral("Impianto %1").arg(model));
                auto *list = d->findChild<QComboBox *>(QStringLiteral("dblkcbbid"));
                list->setCurrentIndex(list->findData(model));
                d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            });
            customers->findChild<QPushButton *>(QStringLiteral("btnPlantAdd"))->click();
            QCOMPARE(PlantContext::load(customers->currentPlantId()).modelId, model);
            customers->findChild<QPushButton *>(QStringLiteral("btnProgramma"))->click();
            PlantWindow *plant = findPlantWindow(main);
            QVERIFY(plant);
            QCOMPARE(plant->plant().modelId, model);
            QVERIFY(writeImage(text("127.0.0.1", 16), kLocalIp, plant->plant().imagePath));
            QVERIFY(writeImage(text(QByteArray::number(server.port()), 8), kLocalPort, plant->plant().imagePath));
            whenShown<LanAddressDialog>([](LanAddressDialog *d) { d->btnOk->click(); });
            plant->btnTcpConnect->click();
            QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 10000);

            const bool programs = QList<int>{2, 5, 6, 8, 9, 10, 11, 12}.contains(model);
            const bool scenarios = QList<int>{5, 6, 8, 9, 10, 11, 12}.contains(model);
            for (TPageCase c : pages) {
                const bool has = (c.button != QLatin1String("btnProgrammi") || programs)
                                 && (c.button != QLatin1String("btnScenari") || scenarios);
                QCOMPARE(plant->pageButton(c.button)->isEnabled(), has);
                if (!has)
                    continue;
                if (c.row < 0)
                    c.row = plant->plant().model.num_assingressi;
                receiveEditSend(plant, sim, c);
                if (QTest::currentTestFailed())
                    return;
            }
            plant->btnTcpConnect->click(); // disconnect
            QPointer<PlantWindow> closing(plant);
            plant->btnChiudi->click();
            QTRY_VERIFY(closing.isNull());
        }
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestE2eDialler)
} // namespace suite_e2e_dialler
#include "test_e2e_dialler.moc"
