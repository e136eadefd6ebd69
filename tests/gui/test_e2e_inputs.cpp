// The three input pages against the simulated panel over loopback LAN, one model of each
// generation: each page received shows the panel's values, an input edited in its dialog and
// sent changes exactly that input's bytes in the panel.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "gui/app/Language.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/pages/inputs/WiredInputDialog.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "gui/plant/PlantLinks.h"
#include "gui/plant/ModelControls.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_inputs {

namespace {

// Wired and radio inputs share the same 128-byte record layout from address 0, for example input 3
// starts at 256. The test relies on two offsets inside it: the name is the first 16 bytes and the
// filter time is the byte at offset 56.
constexpr int kRecord = 128;          // input n at 128 (n - 1)
// Technical inputs use the same 128-byte layout shifted to 30720, so technical item 2 starts at
// 30720 + 128 = 30848.
constexpr int kTechRecords = 30720;   // technical input n at 30720 + 128 (n - 1)
// Radio numbering starts at 9 in this formula, so radio item 9 has its byte at 0xF000 and item 10
// at 0xF010. When the transmitter state is set to yes, that byte becomes 1.
constexpr int kRadioRecords = 0xF000; // radio input n at 0xF000 + 16 (n - 9)

// The links of the program, with the local panel address chosen without the dialog.
class TLocalLinks : public PlantLinks {
public:
    using PlantLinks::PlantLinks;
    // Always answers 1 without showing any widget, so a click on btnTcpConnect goes straight on to
    // the connection with nobody at the keyboard.
    int chooseLanAddress(QWidget *, const PlantContext &) override { return 1; }
};

// Converts to Latin-1, pads with spaces and cuts anything longer, because leftJustified is called
// with truncate true. For example "Sala 3" at size 16 becomes 6 characters plus 10 spaces.
QByteArray text(const QString &s, int size) { return s.toLatin1().leftJustified(size, ' ', true); }

// Writes value at baseaddress + address of the model's named cell, padded to the cell's datasize.
// When the name is unknown for the model, the found flag stays false and nothing is written.
bool writeNamedText(const PlantContext &plant, const QString &sysfield, const QString &value)
{
    bool found = false;
    const TGrid_cellmap c = getNamedCell(plant.modelId, sysfield, &found);
    return found && writeImage(text(value, c.datasize), c.baseaddress + c.address, plant.imagePath);
}

// With TREVOLAN_SHOTS naming a folder, the windows are kept there as pictures to look at.
void keepPicture(QWidget *w, const QString &name)
{
    // An unset or empty variable skips the grab, so the normal run takes no pictures.
    const QString dir = qEnvironmentVariable("TREVOLAN_SHOTS");
    if (!dir.isEmpty())
        w->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

// Scans row by row and returns the 1-based "row/column" of the first cell reading ERROR, so row
// index 0, column index 2 gives "1/3". Returns an empty string when there is none, which lets
// QCOMPARE against QString() print the place on failure.
QString firstError(QTableWidget *grid)
{
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem *it = grid->item(r, c); it && it->text() == QLatin1String("ERROR"))
                return QStringLiteral("%1/%2").arg(r + 1).arg(c + 1);
    return {};
}

} // namespace

class TestE2eInputs : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    // Records the messages the program shows and supplies the answers queued in answers. It is
    // reset for each data row.
    RecordingNotifier m_notes;

private Q_SLOTS:
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        // Every notice from the program reaches m_notes until cleanupTestCase detaches it.
        setNotifier(&m_notes);
        getConnData();
        // The pictures may be taken in English.
        if (qEnvironmentVariable("TREVOLAN_SHOTS_LANG") == QLatin1String("en"))
            language::apply(2);
        // Plant id 1, which every data row inserts, belongs to this customer.
        db::exec(db::trevow(), QStringLiteral("INSERT INTO customers(id, cus_name) VALUES (1, 'Verdi Carla')"));
    }
    void cleanupTestCase()
    {
        // Detached before the databases go, so no later notice reaches the recorder.
        setNotifier(nullptr);
        m_dbs.reset();
    }

    void receiveEditSend_data()
    {
        QTest::addColumn<int>("model");
        // The value is the model's central id. Each row runs the whole receive-edit-send cycle on
        // a fresh copy of that model's default image.
        QTest::newRow("generation 1: Tessa5") << 3;
        QTest::newRow("generation 2: Corvia") << 2;
        QTest::newRow("generation 3: Corvia3 96") << 8;
        QTest::newRow("generation 4: Corvia4 64") << 10;
    }
    void receiveEditSend()
    {
        QFETCH(int, model);
        // A fresh recorder for each model, so messages from an earlier row cannot fail the
        // empty-messages check at the end.
        m_notes = RecordingNotifier();
        // The model's default expansions become the plant's, which the expansionSlots comparison
        // then proves were loaded back.
        const QString espansioni = getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("default_exp"),
                                                     QStringLiteral("id = ") + QString::number(model))
                                       .toString();
        // INSERT OR REPLACE reuses plant id 1 for each model, so the same image path is rewritten
        // row after row.
        db::exec(db::trevow(), QStringLiteral("INSERT OR REPLACE INTO plants(id, customer_id, central_id, plan_name, espansioni) "
                                              "VALUES (1, 1, ?, 'Magazzino', ?)"),
                 {model, espansioni});
        const PlantContext plantData = PlantContext::load(1);
        QCOMPARE(plantData.modelId, model);
        QCOMPARE(plantData.expansionSlots, espansioni);
        // The old image is removed before the copy, so the plant starts from this model's default
        // image and not the previous row's.
        QFile::remove(plantData.imagePath);
        QVERIFY(copyDefaultImage(1, model));

        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), model, &why), qPrintable(why));
        // The server answers each request from sim through panelResponder, so sim.memory() is the
        // panel memory that transfers read and write.
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        // Each new LAN peer resets the simulated panel's connection state before it serves
        // requests.
        connect(&server, &SimulatedLanServer::peerConnected, this, [&sim] { sim.connectionReset(); });
        // The loopback address and the port chosen by listen are written into the plant image,
        // which is where the connection takes its target from.
        QVERIFY(writeNamedText(plantData, QStringLiteral("IP_ADDRESS_ETH_TESTUALE"), QStringLiteral("127.0.0.1")));
        QVERIFY(writeNamedText(plantData, QStringLiteral("IP_PORT_ETH_TESTUALE"), QString::number(server.port())));

        MainWindow main;
        main.resize(1280, 860);
        main.show();
        TLocalLinks links(nullptr);
        PlantWindow *plant = openPlantWindow(&main, &links, plantData);
        QVERIFY(plant);
        plant->btnTcpConnect->click();
        // The receive button becomes enabled only once the link is up.
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 10000);
        bool ended = false;
        int succeeded = 0;
        // Counts the successful transfers: three pages, each received once and sent once, must
        // give 6.
        connect(plant->session(), &PlantSession::finished, this, [&ended, &succeeded](TWriteMode, bool success, bool) {
            ended = true;
            succeeded += success ? 1 : 0;
        });

        for (const char *button : {"btnIngressiFilari", "btnIngressiRadio", "btnIngressiTecnici"}) {
            QToolButton *b = plant->pageButton(QString::fromLatin1(button));
            // The QVERIFY2 message is the button name, so a failure says which page it was on.
            QVERIFY2(b && b->isEnabled(), button);
            b->click();
            auto *page = qobject_cast<GridPage *>(plant->activePage());
            QVERIFY2(page, button);
            QTableWidget *grid = page->grid();
            // The page with panelId 2 is tested on its second grid row and the others on their
            // first. Rows are 1-based here, hence the row - 1 used for grid items.
            const int row = page->desc().panelId == 2 ? 2 : 1;
            const int item = gridRowNumber(grid, row);
            // Only panelId 4 uses the technical block. The others, radio included, use 128 (item -
            // 1), so radio item 9 gives 1024.
            const int record = page->desc().panelId == 4 ? kTechRecords + kRecord * (item - 1) : kRecord * (item - 1);

            // The panel's own name for the input, then the page received.
            QByteArray mem = sim.memory();
            // A name different from the default is written into the panel, so it can only reach
            // the grid through the receive.
            mem.replace(record, 16, text(QStringLiteral("Sala %1").arg(item), 16));
            sim.setMemory(mem);
            // All rows are selected, so the receive covers the whole page.
            page->fSelectAllRows();
            // ended is cleared before each transfer, so the wait below sees only this transfer's
            // finished signal.
            ended = false;
            plant->btnRicevi->click();
            QTRY_VERIFY_WITH_TIMEOUT(ended, 60000);
            QCOMPARE(firstError(grid), QString());
            QCOMPARE(grid->item(row - 1, 1)->text(), QStringLiteral("Sala %1").arg(item));
            // The whole 128-byte record in the image must equal the panel's, not only the name.
            QCOMPARE(readImage(record, kRecord, plantData.imagePath), sim.memory(record, kRecord));
            // mid(3) drops "btn", so model 3's first page is saved as "model3-IngressiFilari".
            const QString picture = QStringLiteral("model%1-%2").arg(model).arg(QString::fromLatin1(button).mid(3));
            keepPicture(&main, picture);

            // The input edited in its dialog, then that row sent.
            QTimer::singleShot(0, this, [picture] {
                auto *d = qobject_cast<WiredInputDialog *>(QApplication::activeModalWidget());
                QVERIFY(d);
                keepPicture(d, picture + QStringLiteral("-dialog"));
                d->findChild<QLineEdit *>(QStringLiteral("txtTestoIngresso"))->setText(QStringLiteral("Porta retro"));
                d->findChild<QSpinBox *>(QStringLiteral("spnTempoFiltro"))->setValue(12);
                if (auto *tx = d->findChild<QComboBox *>(QStringLiteral("cbxTxStato")); tx && tx->isVisibleTo(d))
                    tx->setCurrentText(yesText());
                d->btnConferma->click();
            });
            // editRow blocks in the dialog's modal loop. The single shot queued above runs inside
            // that loop, fills the dialog and confirms it, which ends the loop.
            page->editRow(row);
            QCOMPARE(grid->item(row - 1, 1)->text(), QStringLiteral("Porta retro"));
            // The expected memory is the panel before the send with only the edited bytes changed:
            // the 16-byte name, offset 56 set to 12 from the filter spin box, and for radio the
            // transmitter byte set to 1.
            QByteArray expected = sim.memory();
            expected.replace(record, 16, text(QStringLiteral("Porta retro"), 16));
            expected[record + 56] = char(12);
            if (page->desc().panelId == 3)
                expected[kRadioRecords + 16 * (item - 9)] = char(1);
            // Only the edited row is selected, so the send writes that input alone.
            grid->clearSelection();
            grid->selectRow(row - 1);
            // Two Yes answers are queued for the questions the send asks. They are cleared
            // afterwards so that no later question gets them.
            m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::Yes};
            ended = false;
            plant->btnInvia->click();
            QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
            m_notes.answers.clear();
            // The whole memory is compared, so any byte the send changes outside the input fails
            // the row.
            QVERIFY2(sim.memory() == expected, button);
        }
        // Each of the six transfers ended well, and nothing read failed to decode (without a
        // monitor window no end notice is shown: any message would be a complaint).
        QCOMPARE(succeeded, 6);
        QCOMPARE(m_notes.messages, QStringList());
        // btnTcpConnect toggles: this second click disconnects.
        plant->btnTcpConnect->click();
        QCOMPARE(int(plant->session()->link()), int(links::None));
    }
};

TREVOLAN_TEST_MAIN(TestE2eInputs)
} // namespace suite_e2e_inputs
#include "test_e2e_inputs.moc"
