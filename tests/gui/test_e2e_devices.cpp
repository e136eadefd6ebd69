// The output, peripheral, key, remote-control and activator pages against the simulated panel
// over loopback LAN, on every model: each page the model has is received whole and shows the
// panel's values; one row edited in its dialog and sent changes exactly the bytes of that row's
// cells in the panel.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedLanServer.h"
#include "PanelResponder.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/RowEditDialog.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "gui/plant/PlantLinks.h"
#include "gui/plant/ModelControls.h"
#include "gui/transfer/TransferMonitorWindow.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_e2e_devices {

namespace {

// The links of the program, with the local panel chosen without the address dialog.
class TLocalLanLinks : public PlantLinks {
public:
    TLocalLanLinks() : PlantLinks(nullptr) {}
    int chooseLanAddress(QWidget *, const PlantContext &) override { return LanAddressDialog::Local; }
};

struct TPageEdit {
    const char *button;
    int gridId;
    std::function<void(RowEditDialog *)> edit;
};

// Gives a number box another value within its range.
void change(QWidget *d, const char *name)
{
    auto *s = d->findChild<QSpinBox *>(QString::fromLatin1(name));
    QVERIFY2(s, name);
    s->setValue(s->value() == s->maximum() ? s->value() - 1 : s->value() + 1);
}

const QList<TPageEdit> &pageEdits()
{
    static const QList<TPageEdit> edits = {
        {"btnUscite", 5, [](RowEditDialog *d) { change(d, "spnTempoRitardo"); }},
        {"btnPeriferici", 6, [](RowEditDialog *d) { change(d, "spnU1"); }},
        {"btnPerifericiUscite", 20, [](RowEditDialog *d) { change(d, "spnI1"); }},
        {"btnCodiciChiave", 7,
         [](RowEditDialog *d) {
             d->findChild<QLineEdit *>(QStringLiteral("txtTestoCodice"))->setText(QStringLiteral("PROVA"));
             QTest::keyClicks(d->findChild<QLineEdit *>(QStringLiteral("txtCodice")), QStringLiteral("2468"));
         }},
        {"btnTelecomandi", 10,
         [](RowEditDialog *d) {
             d->findChild<QLineEdit *>(QStringLiteral("txtTestoTelecomando"))->setText(QStringLiteral("TELE"));
             change(d, "spnOutP8");
         }},
        {"btnAttivatori", 9,
         [](RowEditDialog *d) {
             findControl(findControl(d, QStringLiteral("grpProgrammi")), QStringLiteral("chk_2"))->setProperty("checked", true);
         }},
    };
    return edits;
}

// The bytes of one item's cells on a page: [start, end) spans.
QList<std::pair<int, int>> itemSpans(const PlantContext &plant, int gridId, int item)
{
    QList<std::pair<int, int>> spans;
    for (const TGrid_cellmap &c : pageCells(plant, gridId, true))
        if (c.datasize > 0) {
            const int at = c.baseaddress + c.address + (item - 1) * c.offset;
            spans.append({at, at + c.datasize});
        }
    return spans;
}

bool inSpans(const QList<std::pair<int, int>> &spans, int address)
{
    for (const auto &[s, e] : spans)
        if (address >= s && address < e)
            return true;
    return false;
}

QByteArray text(const QByteArray &s, int size) { return s.leftJustified(size, ' ', true); }

} // namespace

class TestE2eDevices : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;
    std::unique_ptr<testenv::Databases> m_dbs;

private Q_SLOTS:
    void initTestCase()
    {
        setNotifier(&m_notes);
        m_dbs = std::make_unique<testenv::Databases>();
        getConnData();
    }
    void cleanupTestCase()
    {
        m_dbs.reset();
        setNotifier(nullptr);
    }

    void receiveEditSend_data()
    {
        QTest::addColumn<int>("model");
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id, nome FROM centrals ORDER BY id"));
        while (q.next())
            QTest::newRow(qPrintable(q.value(1).toString())) << q.value(0).toInt();
    }
    void receiveEditSend()
    {
        QFETCH(int, model);
        m_notes = RecordingNotifier();
        const PlantContext plantData = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
        QFile::remove(plantData.imagePath);
        QVERIFY(copyDefaultImage(model, model));

        // The panel: its factory memory, with every plain number of every device row changed,
        // so a receive shows in the image.
        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), model, &why), qPrintable(why));
        QByteArray mem = sim.memory();
        for (const TPageEdit &p : pageEdits())
            for (const TGrid_cellmap &c : pageCells(plantData, p.gridId, true))
                if (c.datatype == 3 && c.dettgrid_type == 0 && c.datasize == 1)
                    for (int r = 0; r < c.nrrows; ++r)
                        mem[c.baseaddress + c.address + r * c.offset] = char(1 + r % 3);
        sim.setMemory(mem);
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &SimulatedLanServer::peerConnected, this, [&sim] { sim.connectionReset(); });

        MainWindow main;
        main.show();
        TLocalLanLinks links;
        TransferMonitorWindow monitor; // tells the end of each job, as in the program
        PlantWindow *plant = openPlantWindow(&main, &links, plantData);
        QVERIFY(plant);
        const TGrid_cellmap ip = getNamedCell(model, QStringLiteral("IP_ADDRESS_ETH_TESTUALE"));
        const TGrid_cellmap port = getNamedCell(model, QStringLiteral("IP_PORT_ETH_TESTUALE"));
        QVERIFY(writeImage(text("127.0.0.1", ip.datasize), ip.preciseaddress, plantData.imagePath));
        QVERIFY(writeImage(text(QByteArray::number(server.port()), port.datasize), port.preciseaddress, plantData.imagePath));
        plant->btnTcpConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 10000);

        bool ended = false;
        connect(plant->session(), &PlantSession::finished, this, [&ended] { ended = true; });
        int pages = 0;
        for (const TPageEdit &p : pageEdits()) {
            const QString name = QString::fromLatin1(p.button);
            QToolButton *button = plant->pageButton(name);
            QVERIFY(button);
            if (!button->isEnabled())
                continue;
            ++pages;
            button->click();
            auto *page = qobject_cast<GridPage *>(plant->activePage());
            QVERIFY2(page, p.button);
            const int rows = page->grid()->rowCount();

            // The whole page received.
            page->fSelectAllRows();
            ended = false;
            plant->btnRicevi->click();
            QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
            for (int r = 1; r <= rows; ++r) {
                const int item = gridRowNumber(page->grid(), r);
                for (const auto &[s, e] : itemSpans(plantData, p.gridId, item))
                    QVERIFY2(readImage(s, e - s, plantData.imagePath) == sim.memory(s, e - s),
                             qPrintable(name + QStringLiteral(" item %1 at %2").arg(item).arg(s)));
                for (int col = 1; col <= page->grid()->columnCount(); ++col) {
                    const QTableWidgetItem *it = page->grid()->item(r - 1, col - 1);
                    QVERIFY(!it || it->text() != QLatin1String("ERROR"));
                }
            }

            // The last row edited in its dialog, then sent alone.
            const int item = gridRowNumber(page->grid(), rows);
            const QByteArray before = sim.memory();
            const QByteArray imageBefore = readImage(0, 65536, plantData.imagePath);
            QTimer::singleShot(0, this, [p] {
                auto *d = qobject_cast<RowEditDialog *>(QApplication::activeModalWidget());
                QVERIFY(d);
                p.edit(d);
                d->btnConferma->click();
            });
            page->editRow(rows);
            QVERIFY2(readImage(0, 65536, plantData.imagePath) != imageBefore, p.button);
            page->grid()->clearSelection();
            page->grid()->selectRow(rows - 1);
            m_notes.answers = {Notifier::Answer::Yes};
            ended = false;
            plant->btnInvia->click();
            QTRY_VERIFY_WITH_TIMEOUT(ended, 30000);
            const QList<std::pair<int, int>> spans = itemSpans(plantData, p.gridId, item);
            const QByteArray after = sim.memory();
            const QByteArray image = readImage(0, 65536, plantData.imagePath);
            int changed = 0;
            for (int a = 0; a < after.size(); ++a) {
                if (inSpans(spans, a))
                    QVERIFY2(after.at(a) == image.at(a), qPrintable(name + QStringLiteral(" byte %1").arg(a)));
                else
                    QVERIFY2(after.at(a) == before.at(a), qPrintable(name + QStringLiteral(" byte %1 outside item %2").arg(a).arg(item)));
                changed += after.at(a) != before.at(a);
            }
            QVERIFY2(changed > 0, p.button);
        }
        QVERIFY(pages >= 5);
        // Nothing but the end notice of each receive and send, every one a success.
        QTRY_COMPARE(m_notes.messages.size(), 2 * pages);
        for (const QString &m : std::as_const(m_notes.messages))
            QVERIFY2(m.endsWith(QLatin1String(" Ok!")), qPrintable(m));
        plant->btnTcpConnect->click(); // disconnect
    }
};

TREVOLAN_TEST_MAIN(TestE2eDevices)
} // namespace suite_e2e_devices
#include "test_e2e_devices.moc"
