// The history page against the simulated panel over loopback LAN: a plant opened, "Storico",
// one receive fetching the index and then the records, the table against the panel's own log
// (its newest record in slot 2, so the table wraps from slot 1 to the last slot), a larger
// count shown from the image without a fetch, the CSV export, the local reset, and a panel that
// hangs up during the index pass.

#include "TestEnv.h"
#include "TestPlant.h"
#include "SimulatedPanel.h"
#include "SimulatedEventLog.h"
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
#include "core/data/Sql.h"
#include "core/history/HistoryEvents.h"
#include "core/image/MemoryImage.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/pages/history/HistoryPage.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransportPackage.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_storico_page {

namespace {

constexpr int kModel = 3;
constexpr int kLocalIp = 28688;   // IP_ADDRESS_ETH_TESTUALE, 16 characters
constexpr int kLocalPort = 28736; // IP_PORT_ETH_TESTUALE, 8 characters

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

// The CSV the panel's own memory gives for count events from its newest slot.
QString panelCsv(const SimulatedPanel &sim, const TSimEventLogLayout &log, const PlantContext &plant, int count)
{
    const THistoryArea area = historyArea(plant.model);
    const int newest = area.slotAddress(simevents::newestSlot(sim.memory(), log));
    return formatStorico(decodeStorico(sim.memory(), newest, count, historyCells(plant.modelId), THistoryTexts::load({}), area, false),
                         false)
        .sCsv;
}

} // namespace

class TestStoricoPage : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

private Q_SLOTS:
    void fetchShowExportReset()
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

        // A panel in service: its ring full and wrapped, the newest record in slot 1; the
        // connect adds one more, in slot 2.
        SimulatedPanel sim;
        QString why;
        QVERIFY2(sim.loadModel(testenv::stageDir() + QStringLiteral("/data/defaults"), kModel, &why), qPrintable(why));
        const std::optional<TSimEventLogLayout> log = simevents::layoutForModel(kModel);
        QVERIFY(log);
        QCOMPARE(log->slots(), 512);
        QByteArray mem = sim.memory();
        simevents::seed(mem, *log, 512, 7);
        QCOMPARE(simevents::newestSlot(mem, *log), 1);
        sim.setMemory(mem);
        sim.setEventLog(*log);
        SimulatedLanServer server(panelResponder(sim));
        QVERIFY(server.listen(QHostAddress::LocalHost));
        connect(&server, &SimulatedLanServer::peerConnected, this, [&sim] { sim.connectionReset(); });

        auto *customers = main->findChild<CustomersWindow *>();
        QVERIFY(customers);
        m_notes.inputs << QStringLiteral("Rossi Mario");
        customers->findChild<QPushButton *>(QStringLiteral("btnCustAdd"))->click();
        whenShown<AddPlantDialog>([](AddPlantDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(QStringLiteral("Magazzino"));
            auto *models = d->findChild<QComboBox *>(QStringLiteral("dblkcbbid"));
            models->setCurrentIndex(models->findData(kModel));
            d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        customers->findChild<QPushButton *>(QStringLiteral("btnPlantAdd"))->click();
        customers->findChild<QPushButton *>(QStringLiteral("btnProgramma"))->click();
        PlantWindow *plant = findPlantWindow(main);
        QVERIFY(plant);
        QVERIFY(writeImage(text("127.0.0.1", 16), kLocalIp, plant->plant().imagePath));
        QVERIFY(writeImage(text(QByteArray::number(server.port()), 8), kLocalPort, plant->plant().imagePath));
        whenShown<LanAddressDialog>([](LanAddressDialog *d) { d->btnOk->click(); });
        plant->btnTcpConnect->click();
        QTRY_VERIFY_WITH_TIMEOUT(plant->btnRicevi->isEnabled(), 10000);
        QCOMPARE(simevents::newestSlot(sim.memory(), *log), 2);

        // The page, shown from the image before any fetch.
        QToolButton *storico = plant->pageButton(QStringLiteral("btnStorico"));
        QVERIFY(storico && storico->isEnabled());
        storico->click();
        auto *page = qobject_cast<HistoryPage *>(plant->activePage());
        QVERIFY(page);
        QCOMPARE(page->pFrameInfo().iTop, -3);
        QCOMPARE(page->pFrameInfo().panel_id, QStringLiteral("17"));
        QVERIFY(!plant->btnInvia->isEnabled());
        QVERIFY(!page->btnResettaStorico->isVisible());
        QCOMPARE(page->spnNrEventi->value(), 10);
        QCOMPARE(page->csvText().count(QStringLiteral("\r\n")), 10);

        // One press: the index pass, then the record pass from the newest slot.
        const int requestsBefore = sim.requestCount('R');
        // The whole fetch ends once, after its records pass.
        QSignalSpy fetched(plant->session(), &PlantSession::finished);
        plant->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(fetched.size() == 1 && !plant->session()->busy() && page->csvText() == panelCsv(sim, *log, plant->plant(), 10),
                                 30000);
        QCOMPARE(int(fetched.last().at(0).value<TWriteMode>()), int(TSTORICO_DATA));
        QCOMPARE(fetched.last().at(1).toBool(), true);
        QCOMPARE(fetched.last().at(2).toBool(), true);
        QVERIFY(sim.requestCount('R') > requestsBefore + 1);
        const THistoryArea area = historyArea(plant->plant().model);
        QVERIFY(plant->session()->job());
        QCOMPARE(int(plant->session()->job()->mode()), int(TSTORICO_DATA));
        QCOMPARE(plant->session()->job()->terms().historyReadAddress, area.slotAddress(2));
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("last_storico_idx"), QStringLiteral("id = ?"),
                                          {plant->plant().plantId}).toInt(),
                 area.slotAddress(2));
        // Newest first: the connect just logged, slot 1, then the last slot of the ring.
        const QStringList rows = page->csvText().split(QStringLiteral("\r\n"));
        QVERIFY(rows[0].contains(QStringLiteral(";Accesso installatore;Codice 2;")));
        QCOMPARE(readImage(area.slotAddress(512), 16, plant->plant().imagePath), sim.memory(area.slotAddress(512), 16));
        const QString html = page->wbStorico->toHtml();
        QVERIFY(html.contains(QStringLiteral("Accesso installatore")));
        QVERIFY(html.contains(QStringLiteral("sotto evento 1")));

        // A larger count is shown from the image at once; nothing is asked of the panel.
        const int requestsAfterFetch = sim.requestCount();
        page->spnNrEventi->setValue(100);
        QCOMPARE(page->historyEventCount(), 100);
        QCOMPARE(sim.requestCount(), requestsAfterFetch);
        const QStringList wider = page->csvText().split(QStringLiteral("\r\n"));
        QCOMPARE(wider.size(), 101);
        QCOMPARE(wider.mid(0, 10), rows.mid(0, 10));

        // Receiving again brings the hundred.
        plant->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(fetched.size() == 2 && !plant->session()->busy() && page->csvText() == panelCsv(sim, *log, plant->plant(), 100),
                                 30000);
        QCOMPARE(fetched.last().at(1).toBool(), true);

        // TREVOLAN_SCREENSHOT=file.png keeps a picture of the window with the hundred events.
        if (const QString shot = qEnvironmentVariable("TREVOLAN_SCREENSHOT"); !shot.isEmpty())
            QVERIFY(main->grab().save(shot));

        // The CSV as shown, under a header line.
        QTemporaryDir out;
        const QString csvPath = out.filePath(QStringLiteral("storico.csv"));
        QVERIFY(page->exportCsv(csvPath));
        QFile csv(csvPath);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        QCOMPARE(csv.readAll(), "\xEF\xBB\xBF" + (historyCsvHeader() + page->csvText()).toUtf8());
        m_notes.messages.clear();
        QVERIFY(!page->exportCsv(out.filePath(QStringLiteral("missing/storico.csv"))));
        QCOMPARE(m_notes.messages.size(), 1);

        // "Resetta Storico" clears the image's history area only.
        const int requestsBeforeReset = sim.requestCount();
        const QByteArray panelLog = sim.memory(area.start, area.end - area.start);
        page->btnResettaStoricoClick();
        QCOMPARE(readImage(area.start, area.end - area.start, plant->plant().imagePath), QByteArray(area.end - area.start, '\0'));
        QCOMPARE(sim.requestCount(), requestsBeforeReset);
        QCOMPARE(sim.memory(area.start, area.end - area.start), panelLog);
        QVERIFY(page->csvText().startsWith(QStringLiteral("00:00 00-00-00;0;Nessun evento;")));
        QCOMPARE(page->csvText().count(QStringLiteral("Nessun evento")), 100);

        // The panel hangs up during the index pass: no records are asked for, the image keeps its
        // (cleared) log, and the next receive starts with the index again.
        sim.setDisconnectAfter(0);
        const QByteArray image = readImage(0, 65536, plant->plant().imagePath);
        const int framesBefore = sim.requestCount();
        plant->btnRicevi->click();
        QTRY_VERIFY_WITH_TIMEOUT(fetched.size() == 3 && !plant->session()->busy(), 30000);
        QCOMPARE(fetched.last().at(1).toBool(), false);
        QCOMPARE(fetched.last().at(2).toBool(), false);
        // A wrongly queued record pass would start from the event loop.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(!plant->session()->busy());
        QCOMPARE(fetched.size(), 3);
        QVERIFY(plant->session()->job());
        QCOMPARE(int(plant->session()->job()->mode()), int(TSTORICO_IDX));
        QCOMPARE(sim.requestCount(), framesBefore);
        QCOMPARE(readImage(0, 65536, plant->plant().imagePath), image);
        QCOMPARE(int(plant->session()->link()), int(links::None));
        setNotifier(nullptr);
    }
};

TREVOLAN_TEST_MAIN(TestStoricoPage)
} // namespace suite_storico_page
#include "test_storico_page.moc"
