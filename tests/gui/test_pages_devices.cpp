// The output, peripheral, key, remote-control and activator pages and their dialogs on the
// shipped model database: every model that has a page shows it from its default image, and
// every dialog saves back what it loaded; then the rules of each page and dialog.

#include "PageWalk.h"
#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "gui/plant/pages/devices/ActivatorDialog.h"
#include "gui/plant/pages/devices/KeyCodeDialog.h"
#include "gui/plant/pages/devices/PeripheralDialog.h"
#include "gui/plant/pages/devices/RemoteControlDialog.h"
#include "gui/plant/pages/devices/OutputDialog.h"
#include "gui/plant/pages/devices/ActivatorsPage.h"
#include "gui/plant/pages/devices/KeyCodesPage.h"
#include "gui/plant/pages/devices/PeripheralsPage.h"
#include "gui/plant/pages/devices/RemoteControlsPage.h"
#include "gui/plant/pages/devices/OutputsPage.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/ModelControls.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include "SuiteMain.h"

namespace suite_pages_devices {

namespace {
using pagewalk::confirmWhenShown;
using pagewalk::pageEnabled;

// Base offsets of each device table in the image; the tests reach a record as base plus zero-based
// index times the record size, so output 3 starts at kOutputs + 2 * 64.
constexpr int kOutputs = 0x4800;  // outputs of models 1-5 and 7, 64 bytes each
// Peripheral records lie 8 bytes apart: item 66, row 6 of model 1, starts at kPeripherals + 65 *
// 8.
constexpr int kPeripherals = 0xE400;
// A key's code starts at byte 16 of its record, and the transponder flag is at byte 24.
constexpr int kKeys = 0x6800;     // keys of models 2 and up, 32 bytes each
// Remotes lie 128 bytes apart, and their buttons lie 8 bytes apart from byte 32: button 3 of
// remote 3 starts at kRemotes + 2 * 128 + 32 + 8 * 2.
constexpr int kRemotes = 0x6000;
// Activator records are 4 bytes each: item 65, the first row of channel B, starts at kActivators +
// 64 * 4.
constexpr int kActivators = 0xE860;

// Returns the whole image file as bytes, so a test can compare a snapshot taken before a dialog
// with one taken after it.
QByteArray image(const QString &path)
{
    QByteArray content;
    loadImage(path, content);
    return content;
}

// Reads through TableGrid: the tests read row 0 as the header and rows 1 to rowCount as the data,
// with column 1 holding the row label.
QString cellText(GridPage *page, int row, int col)
{
    return TableGrid(page->grid()).text(row, col);
}

} // namespace

// One QObject slot per test, run by QTest in declaration order. Each test calls useModel first, so
// it works on a fresh copy of a model's default image.
class TestPagesDevices : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    // Registered as the global notifier once, in initTestCase. useModel assigns a fresh recorder
    // into this same object, so the registered pointer stays valid while the recorded messages,
    // questions and queued answers start empty.
    RecordingNotifier m_notes;
    // The current model's plant context; the pages and dialogs are built from it and write to its
    // imagePath.
    PlantContext m_plant;

    // Builds the plant for the model, with its map file, and deletes any old image before copying
    // the default image, so no earlier test's writes carry over.
    void useModel(int model)
    {
        m_notes = RecordingNotifier();
        m_plant = testPlant(model, appState().mapsDir + mapFileNameFor(model), model);
        QFile::remove(m_plant.imagePath);
        QVERIFY(copyDefaultImage(model, model));
    }

private Q_SLOTS:
    // The databases exist before any page or query needs them, and every notice from the code
    // under test goes to m_notes.
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notes);
    }
    // Unregisters the recorder before the databases are released, so nothing is reported into the
    // test object as it goes away.
    void cleanupTestCase()
    {
        setNotifier(nullptr);
        m_dbs.reset();
    }
    // Runs before each test: no language suffix means the Italian texts, debug level 0 keeps key
    // codes masked, and an empty duplicator buffer keeps one test's copy from reaching another
    // test's paste.
    void init()
    {
        appState().langSuffix.clear();
        appState().debugLevel = 0;
        duplicatorBuffer().clear();
    }

    // Rows, labels and headers of every page the model has; no decoding error; each dialog,
    // confirmed on the first and the last row, writes back exactly what it showed.
    void everyModel_data()
    {
        // One data row per model in the centrals table, named by the model's name column and
        // carrying its id.
        QTest::addColumn<int>("model");
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id, nome FROM centrals ORDER BY id"));
        while (q.next())
            QTest::newRow(qPrintable(q.value(1).toString())) << q.value(0).toInt();
    }
    void everyModel()
    {
        QFETCH(int, model);
        // The snapshot taken here is the reference that every confirmed dialog must leave byte for
        // byte unchanged.
        useModel(model);
        const TCentrals &m = m_plant.model;
        const QByteArray before = image(m_plant.imagePath);
        // One page's expectations: its class name, its row count, and the labels of its first and
        // last rows.
        struct Expect {
            const char *page;
            int rows;
            QString first, last;
        };
        // The last label on a one-channel model is the count; on two channels it is the B row
        // count, e.g. count 8 with 4 on A gives "04 B".
        auto channelLast = [](int count, int cha) {
            return cha == 0 ? QStringLiteral("%1").arg(count, 2, 10, QLatin1Char('0'))
                            : QStringLiteral("%1 B").arg(count - cha, 2, 10, QLatin1Char('0'));
        };
        // The first label is the first item number, with " A" when there is a second channel, e.g.
        // first 1 with a channel A of 4 gives "01 A".
        auto channelFirst = [](int first, int cha) {
            return QStringLiteral("%1").arg(first, 2, 10, QLatin1Char('0')) + (cha == 0 ? QString() : QStringLiteral(" A"));
        };
        // The remote-control page always has 16 rows; the other counts and starts come from the
        // model's row.
        const QList<Expect> pages = {
            {"FmeUscite", m.num_uscite, QStringLiteral("01"), QStringLiteral("%1").arg(m.num_uscite, 2, 10, QLatin1Char('0'))},
            {"FmePeriferici", m.num_periferici, channelFirst(m.esp_start, m.per_cha), channelLast(m.num_periferici, m.per_cha)},
            {"FmePerifericiUscite", m.usc_perif, channelFirst(m.esp_start, m.usc_cha), channelLast(m.usc_perif, m.usc_cha)},
            {"FmeCodiciChiave", m.num_chiavi, QStringLiteral("01"), QStringLiteral("%1").arg(m.num_chiavi, 2, 10, QLatin1Char('0'))},
            {"FmeTelecomandi", 16, QStringLiteral("01"), QStringLiteral("16")},
            {"FmeAttivatori", m.num_attivatori, channelFirst(1, m.att_cha), channelLast(m.num_attivatori, m.att_cha)},
        };
        // Counts the pages this model enables, to check at the end that most of them were walked.
        int shown = 0;
        for (const Expect &e : pages) {
            // Pages are looked up by class name in the registry, and create is the factory that
            // builds one for the plant.
            const PageClass *c = findPageClass(QString::fromLatin1(e.page));
            QVERIFY(c && c->create);
            // A page the model does not offer is skipped instead of failing.
            if (!pageEnabled(*c, m_plant.modelId))
                continue;
            ++shown;
            // The unique_ptr owns the page; every device page must be a GridPage for the grid
            // checks below.
            std::unique_ptr<PlantPage> base(c->create(m_plant, nullptr));
            auto *page = qobject_cast<GridPage *>(base.get());
            QVERIFY(page);
            // Fills the grid from the image; nothing shows before this call.
            page->RefreshData();
            const QString where = QString::fromLatin1(e.page);
            QCOMPARE(page->grid()->rowCount(), e.rows);
            QCOMPARE(cellText(page, 1, 1), e.first);
            QCOMPARE(cellText(page, e.rows, 1), e.last);
            // Every column needs a header, and no data cell may show "ERROR", the text the grid
            // shows when a value fails to decode.
            for (int col = 1; col <= page->grid()->columnCount(); ++col) {
                QVERIFY2(!cellText(page, 0, col).isEmpty(), qPrintable(where + QStringLiteral(" header %1").arg(col)));
                for (int row = 1; row <= e.rows; ++row)
                    QVERIFY2(cellText(page, row, col) != QLatin1String("ERROR"),
                             qPrintable(where + QStringLiteral(" row %1 column %2").arg(row).arg(col)));
            }
            // Only the first and last rows are edited, which covers both channel ends. When the
            // page has one row, that row is edited twice.
            for (int row : {1, e.rows}) {
                // Arms a confirm of the next RowEditDialog that appears, so editRow's modal dialog
                // closes by saving without user input.
                confirmWhenShown<RowEditDialog>();
                page->editRow(row);
                // Any byte that differs means load and save do not round-trip for that row.
                QVERIFY2(image(m_plant.imagePath) == before, qPrintable(where + QStringLiteral(" row %1").arg(row)));
            }
        }
        // At least five of the six pages must be enabled on every model, and no message may have
        // been raised on the way.
        QVERIFY(shown >= 5);
        QCOMPARE(m_notes.messages, QStringList());
    }

    // Paste over a selection that crosses from channel A to channel B writes the two rows shown,
    // never the item slots between the channels that no row shows.
    void pasteAcrossTheChannelsWritesShownRowsOnly()
    {
        // Takes the lowest model id that has a second peripheral channel; when the database has
        // none, the test is skipped instead of failing.
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id FROM centrals WHERE per_cha > 0 ORDER BY id LIMIT 1"));
        if (!q.next())
            QSKIP("no model has a second peripheral channel");
        useModel(q.value(0).toInt());
        // per_cha is the number of rows on channel A. It must be below 63 so that some unshown
        // slots lie between the last A item and item 65.
        const int channelA = m_plant.model.per_cha;
        QVERIFY(channelA < 63);
        PeripheralsPage page(m_plant);
        page.RefreshData();
        QTableWidget *g = page.grid();
        QCOMPARE(cellText(&page, channelA, 1), QStringLiteral("%1 A").arg(channelA, 2, 10, QLatin1Char('0')));
        QCOMPARE(cellText(&page, channelA + 1, 1), QStringLiteral("01 B"));
        // Selection uses the widget's zero-based rows, one less than the rows cellText takes, so
        // widget row 0 is the first item.
        g->setCurrentCell(0, 0);
        // The "Copia1" action copies the current row into the duplicator buffer, recording the
        // source position, the stride between slots (jump) and the record bytes.
        page.findChild<QAction *>("Copia1")->trigger();
        const QList<TDuplicatorRecord> buffer = duplicatorBuffer();
        QVERIFY(!buffer.isEmpty());
        // Mark every slot of the first stretch, so any write shows.
        const TDuplicatorRecord &d = buffer.first();
        // Fills slots 1 to 69 with 0x77 and leaves slot 0, the source, untouched; any slot the
        // paste writes then differs from the marker.
        for (int k = 1; k < 70; ++k)
            QVERIFY(writeImage(QByteArray(d.DuplicatorBuff.size(), '\x77'), d.position + k * d.jump, m_plant.imagePath));
        g->clearSelection();
        // Widget rows channelA - 1 and channelA are the last row of channel A and the first row of
        // channel B.
        g->setRangeSelected(QTableWidgetSelectionRange(channelA - 1, 0, channelA, 1), true);
        // Pasting asks one yes/no question; the queued Yes lets it proceed, and the count check
        // proves it asked only once.
        m_notes.answers = {Notifier::Answer::Yes};
        page.pasteRows(); // "Incolla"
        QCOMPARE(m_notes.questions.size(), 1);
        // Reads one record at the zero-based slot index, using the stride the copy recorded.
        auto slot = [&](int index) { return readImage(d.position + index * d.jump, int(d.DuplicatorBuff.size()), m_plant.imagePath); };
        QCOMPARE(slot(channelA - 1), d.DuplicatorBuff); // the last row of channel A
        QCOMPARE(slot(64), d.DuplicatorBuff);           // the first row of channel B
        // Slots channelA to 63 belong to no row, and slot 65 lies past the selection; all of them
        // must keep the marker.
        for (int k = channelA; k < 64; ++k)
            QVERIFY2(slot(k) == QByteArray(d.DuplicatorBuff.size(), '\x77'), qPrintable(QStringLiteral("slot %1 written").arg(k)));
        QCOMPARE(slot(65), QByteArray(d.DuplicatorBuff.size(), '\x77'));
    }

    // An output's type decides the shaded cells; a type the model does not name takes the
    // shading of the output above it.
    void outputShading()
    {
        // Model 5; the type text is typed straight into column 4, so isShaded is judged on the
        // grid text and not on the image.
        useModel(5);
        OutputsPage page(m_plant);
        page.RefreshData();
        TableGrid g(page.grid());
        g.setText(1, 4, QStringLiteral("Rapina"));
        g.setText(2, 4, QStringLiteral("sconosciuto"));
        g.setText(3, 4, QStringLiteral("---"));
        g.setText(4, 4, QStringLiteral("scenario")); // case is ignored
        // The sink records the type lookups, which shows the unknown text was not found (idx -1)
        // while "---" was found at index 13.
        TRecordingTraceSink sink;
        addTraceSink(&sink);
        // Rows 1 to 3 must shade alike. Row 2's unknown type borrows row 1's "Rapina" shading, and
        // "---" shades the same way.
        for (int row : {1, 2, 3}) {
            QVERIFY(!page.isShaded(row, 4)); // the type column itself never is
            QVERIFY(page.isShaded(row, 5));
            QVERIFY(!page.isShaded(row, 7));
            QVERIFY(page.isShaded(row, 6));
            QVERIFY(!page.isShaded(row, 10));
        }
        // "scenario" in lower case still matches "Scenario", whose pattern leaves 7, 8 and 14 open
        // and shades 5 and 13.
        QVERIFY(!page.isShaded(4, 7) && !page.isShaded(4, 8) && !page.isShaded(4, 14));
        QVERIFY(page.isShaded(4, 5) && page.isShaded(4, 13));
        removeTraceSink(&sink);
        QVERIFY(sink.contains(QStringLiteral("CellText: sconosciuto | idx: -1")));
        QVERIFY(sink.contains(QStringLiteral("CellText: --- | idx: 13")));
        // The label columns are never shaded.
        g.setText(5, 4, QStringLiteral("Null"));
        QVERIFY(page.isShaded(5, 5) && page.isShaded(5, 14) && !page.isShaded(5, 3));
    }

    // The type rule of the output dialog.
    void outputTypeRule_data()
    {
        // The type's combo index, whether the programs and scenarios groups show, and the names of
        // the widgets among the eight checked that must be enabled.
        QTest::addColumn<int>("type");
        QTest::addColumn<bool>("programs");
        QTest::addColumn<bool>("scenarios");
        QTest::addColumn<QStringList>("enabled"); // of the seven settings and the negated polarity
        QTest::newRow("Telecomando") << 0 << false << false << QStringList{"cbxPolNegata"};
        QTest::newRow("Allarme") << 1 << true << false
                                 << QStringList{"spnTempoAllarme", "spnTempoRitardo", "cbx24h", "spnAutoesclusione", "cbxPolNegata"};
        QTest::newRow("Blocco") << 2 << true << false << QStringList{"cbxAnd", "cbxPolNegata"};
        QTest::newRow("Monitor") << 3 << true << false
                                 << QStringList{"spnTempoAllarme", "spnTempoRitardo", "cbx24h", "cbxAnd", "spnAutoesclusione", "cbxPolNegata"};
        QTest::newRow("Memoria") << 4 << true << false << QStringList{"cbxPolNegata"};
        QTest::newRow("Rapina") << 10 << false << false << QStringList{"spnTempoAllarme", "cbxPolNegata"};
        QTest::newRow("Segue Ingresso") << 11 << false << false << QStringList{"spnSegIngresso", "cbxPolNegata"};
        QTest::newRow("Eco") << 12 << false << false << QStringList{"spnEco", "cbxPolNegata"};
        QTest::newRow("Scenario") << 14 << false << true << QStringList{"spnTempoAllarme", "spnTempoRitardo", "cbxPolNegata"};
        // "Null" disables all eight, the negated polarity too.
        QTest::newRow("Null") << 16 << false << false << QStringList();
    }
    void outputTypeRule()
    {
        QFETCH(int, type);
        QFETCH(bool, programs);
        QFETCH(bool, scenarios);
        QFETCH(QStringList, enabled);
        // Model 8, output 2; every type in the table is checked on this one model.
        useModel(8);
        OutputDialog dlg(m_plant, nullptr, 5, 5, 2, QStringLiteral("Uscita 2"));
        // QComboBox signals only a real change, so the index first moves away from the type under
        // test; the next line then always triggers the type handler.
        dlg.cbxTipo->setCurrentIndex(type == 0 ? 1 : 0); // a change to the type under test follows
        dlg.cbxTipo->setCurrentIndex(type);
        QCOMPARE(dlg.grpProgrammi->isVisibleTo(&dlg), programs);
        QCOMPARE(dlg.grpScenari->isVisibleTo(&dlg), scenarios);
        // Each of the eight widgets must be enabled exactly when the row lists it, so a widget
        // enabled by mistake fails as well as one missing.
        for (const char *name : {"spnSegIngresso", "spnTempoAllarme", "spnTempoRitardo", "cbx24h", "cbxAnd",
                                 "spnAutoesclusione", "spnEco", "cbxPolNegata"})
            QVERIFY2(dlg.findChild<QWidget *>(QString::fromLatin1(name))->isEnabled() == enabled.contains(QString::fromLatin1(name)),
                     name);
        // The output's text follows the chosen type.
        QCOMPARE(dlg.txtTestoUscita->text(), (QStringLiteral("Tipo:") + dlg.cbxTipo->currentText()).left(16));
    }

    void outputDialog()
    {
        // Writes type 1 into byte 16 of output 3's record, just after its 16 text bytes, so the
        // dialog loads with "Allarme".
        useModel(5);
        // Output 3 is an alarm output.
        QVERIFY(writeImage(QByteArray(1, char(1)), kOutputs + 2 * 64 + 16, m_plant.imagePath));
        {
            OutputDialog dlg(m_plant, nullptr, 5, 5, 3, QStringLiteral("Sirena"));
            QCOMPARE(dlg.txtNrUscita->text(), QStringLiteral("3"));
            QCOMPARE(dlg.txtReferenza->text(), QStringLiteral("Sirena"));
            QCOMPARE(dlg.cbxTipo->currentText(), QStringLiteral("Allarme"));
            // Loading leaves the stored text as it is; only a type change rewrites it.
            QCOMPARE(dlg.txtTestoUscita->text(), QStringLiteral("Uscita 03"));  // loading keeps the stored text
            QCOMPARE(dlg.spnSegIngresso->maximum(), 64);
            QCOMPARE(dlg.grpProgrammi->findChildren<QCheckBox *>().size(), 8);
            QCOMPARE(dlg.grpScenari->findChildren<QCheckBox *>().size(), 8);
            // "---" is refused and the prior type comes back.
            dlg.cbxTipo->setCurrentIndex(13);
            QCOMPARE(m_notes.messages, QStringList{QStringLiteral("Opzione non permessa!")});
            QCOMPARE(dlg.cbxTipo->currentIndex(), 1);
            QCOMPARE(dlg.FPriorIndex, 1);
            QCOMPARE(dlg.txtTestoUscita->text(), QStringLiteral("Tipo:Allarme"));
            dlg.cbxTipo->setCurrentIndex(3);
            QCOMPARE(dlg.txtTestoUscita->text(), QStringLiteral("Tipo:Monitor"));
            dlg.cbxTipo->setCurrentIndex(11);
            // "Tipo:" is 5 characters and "Segue Ingre" is 11, which makes the 16-character limit.
            QCOMPARE(dlg.txtTestoUscita->text(), QStringLiteral("Tipo:Segue Ingre")); // 16 characters
            // Confirming saves and accepts; the scope then ends, so the dialog is gone before the
            // image is read.
            dlg.btnConfermaClick();
            QCOMPARE(dlg.result(), int(QDialog::Accepted));
        }
        // 17 bytes: the 16 text bytes, then type 11 at byte 16.
        QCOMPARE(readImage(kOutputs + 2 * 64, 17, m_plant.imagePath), QByteArray("Tipo:Segue Ingre") + char(11));
        // In English the types are the model's English names.
        appState().langSuffix = QStringLiteral("_en");
        OutputDialog en(m_plant, nullptr, 5, 5, 3, QString());
        QCOMPARE(en.cbxTipo->currentText(), QStringLiteral("Follow input"));
    }

    // Two channels: rows of channel B count from 1 with " B" and are the items from 65.
    void peripheralChannels()
    {
        useModel(1); // 8 peripherals, 4 on channel A
        PeripheralsPage page(m_plant);
        page.RefreshData();
        QStringList labels;
        QList<int> items;
        for (int r = 1; r <= 8; ++r) {
            labels << cellText(&page, r, 1);
            // gridRowNumber gives the item number a row edits; channel B items start at 65
            // whatever channel A's size.
            items << gridRowNumber(page.grid(), r);
        }
        QCOMPARE(labels, (QStringList{"01 A", "02 A", "03 A", "04 A", "01 B", "02 B", "03 B", "04 B"}));
        QCOMPARE(items, (QList<int>{1, 2, 3, 4, 65, 66, 67, 68}));
        // The first model's peripherals have nothing past the outputs.
        QVERIFY(!page.isShaded(1, 7) && page.isShaded(1, 8) && page.isShaded(8, 12));
        // The dialog of row 6 edits item 66.
        confirmWhenShown<PeripheralDialog>([](PeripheralDialog *d) {
            QCOMPARE(d->txtNrPeriferico->text(), QStringLiteral("02 B"));
            QCOMPARE(d->FRow, 66);
            QCOMPARE(d->spnU[0]->maximum(), 8);
            d->spnU[0]->setValue(7);
        });
        page.editRow(6);
        // Row 6 is item 66, at record 65. The edit lands there and shows in the refreshed grid,
        // while item 2, labelled "02 A", keeps 0.
        QCOMPARE(readImage(kPeripherals + 65 * 8, 1, m_plant.imagePath), QByteArray(1, char(7)));
        QCOMPARE(cellText(&page, 6, 2), QStringLiteral("7"));
        QCOMPARE(readImage(kPeripherals + 1 * 8, 1, m_plant.imagePath), QByteArray(1, char(0)));
        // One channel: no suffix, numbered from the first peripheral.
        useModel(3);
        PeripheralsPage single(m_plant);
        single.RefreshData();
        QCOMPARE(cellText(&single, 1, 1), QStringLiteral("01"));
        QCOMPARE(cellText(&single, 4, 1), QStringLiteral("04"));
        QVERIFY(!single.isShaded(1, 8));
    }

    void outputPeripheralDialog()
    {
        useModel(8);
        // Peripheral output item 2 of model 8; the label passed in is shown as given.
        OutputPeripheralDialog dlg(m_plant, nullptr, 20, 20, 2, QStringLiteral("02 A"));
        QCOMPARE(dlg.txtNrPeriferico->text(), QStringLiteral("02 A"));
        QCOMPARE(dlg.spnU[5]->maximum(), 32);
        QCOMPARE(dlg.spnI1->maximum(), 96);
        dlg.spnI2->setValue(90);
        dlg.btnConfermaClick();
        // The value set in spnI2 is stored at offset 8 + 7 from 0xE640.
        QCOMPARE(readImage(0xE640 + 8 + 7, 1, m_plant.imagePath), QByteArray(1, char(90)));
    }

    // A transponder row: its code cell is shaded and its code cannot be typed.
    void transponderRow()
    {
        useModel(8);
        // Sets byte 24 of key 2's record to 0x01, which the page shows as a transponder.
        QVERIFY(writeImage(QByteArray(1, char(0x01)), kKeys + 32 + 24, m_plant.imagePath)); // key 2: transponder
        KeyCodesPage page(m_plant);
        page.RefreshData();
        QCOMPARE(cellText(&page, 1, 3), QStringLiteral("Chiave"));
        QCOMPARE(cellText(&page, 2, 3), QStringLiteral("Transponder"));
        QCOMPARE(cellText(&page, 0, 4), QStringLiteral("Codice"));
        // Only row 2's code cell (column 4) is shaded; keys above and below it and row 2's next
        // column stay open.
        QVERIFY(!page.isShaded(1, 4));
        QVERIFY(page.isShaded(2, 4));
        QVERIFY(!page.isShaded(3, 4));
        QVERIFY(!page.isShaded(2, 5));
        // On a transponder the code is disabled and the type can change; switching to index 0, a
        // key, enables the code at once.
        KeyCodeDialog transponder(m_plant, nullptr, 7, 7, 2);
        QVERIFY(!transponder.txtCodice->isEnabled());
        QVERIFY(transponder.cbxTipo->isEnabled());
        transponder.cbxTipo->setCurrentIndex(0);
        QVERIFY(transponder.txtCodice->isEnabled());
        // An ordinary key has its code enabled and its type and patrol flag disabled, yet the
        // patrol flag stays visible on this model.
        KeyCodeDialog key(m_plant, nullptr, 7, 7, 1);
        QVERIFY(key.txtCodice->isEnabled());
        QVERIFY(!key.cbxTipo->isEnabled());
        QVERIFY(!key.cbxRonda->isEnabled());
        QVERIFY(key.cbxRonda->isVisibleTo(&key)); // the patrol flag exists on this model
    }

    void keyModelShading_data()
    {
        // The shaded columns of row 1 on each model; a model with no entries shades nothing.
        QTest::addColumn<int>("model");
        QTest::addColumn<QList<int>>("shaded");
        QTest::newRow("Tessa80") << 1 << QList<int>{8, 10, 12, 13};
        QTest::newRow("Tessa5") << 3 << QList<int>{8, 10, 11, 12, 13};
        QTest::newRow("Corvia2") << 5 << QList<int>{8};
        QTest::newRow("Corvia3 96") << 8 << QList<int>{};
    }
    void keyModelShading()
    {
        QFETCH(int, model);
        QFETCH(QList<int>, shaded);
        useModel(model);
        KeyCodesPage page(m_plant);
        page.RefreshData();
        // Collects the shaded columns in order, so extra or missing columns both show in the
        // comparison.
        QList<int> got;
        for (int col = 1; col <= page.grid()->columnCount(); ++col)
            if (page.isShaded(1, col))
                got << col;
        QCOMPARE(got, shaded);
    }

    // A code needs three digits or more; a shorter one is refused, emptied and not saved.
    void keyCodeLength_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QByteArray>("stored");
        // A refused code leaves the stored 45678 as it was. An accepted code is stored one digit
        // per byte and padded with 0xff to 7 bytes, and an empty code stores all 0xff.
        QTest::newRow("two digits") << QStringLiteral("12") << false << QByteArray::fromHex("0405060708ffff");
        QTest::newRow("one digit") << QStringLiteral("9") << false << QByteArray::fromHex("0405060708ffff");
        QTest::newRow("three digits") << QStringLiteral("123") << true << QByteArray::fromHex("010203ffffffff");
        QTest::newRow("seven digits") << QStringLiteral("9876543") << true << QByteArray::fromHex("09080706050403");
        QTest::newRow("empty") << QString() << true << QByteArray::fromHex("ffffffffffffff");
    }
    void keyCodeLength()
    {
        QFETCH(QString, typed);
        QFETCH(bool, saved);
        QFETCH(QByteArray, stored);
        // Model 10; the code of key 4 lies at byte 16 of its fourth 32-byte record.
        useModel(10);
        QVERIFY(writeImage(QByteArray::fromHex("0405060708ffff"), kKeys + 3 * 32 + 16, m_plant.imagePath)); // key 4: 45678
        KeyCodeDialog dlg(m_plant, nullptr, 7, 7, 4);
        QCOMPARE(dlg.txtCodice->text(), QStringLiteral("45678"));
        // Selecting all makes the typed digits replace the stored code, and Delete empties it.
        dlg.txtCodice->selectAll();
        if (typed.isEmpty())
            QTest::keyClick(dlg.txtCodice, Qt::Key_Delete);
        else
            QTest::keyClicks(dlg.txtCodice, typed);
        dlg.btnConfermaClick();
        // Acceptance, codeValid and the single "Minimo 3 caratteri!" message all follow the same
        // three-digit rule.
        QCOMPARE(dlg.result() == QDialog::Accepted, saved);
        QCOMPARE(dlg.codeValid(), saved);
        QCOMPARE(m_notes.messages, saved ? QStringList() : QStringList{QStringLiteral("Minimo 3 caratteri!")});
        // A refused code is also cleared from the field, not just left unsaved.
        if (!saved)
            QCOMPARE(dlg.txtCodice->text(), QString());
        QCOMPARE(readImage(kKeys + 3 * 32 + 16, 7, m_plant.imagePath), stored);
    }

    // The code is masked except at debug level 1 (the program started with "debug"); above it,
    // Shift+Alt+F10 shows and masks it again.
    void keyCodeMask_data()
    {
        // The debug level, whether the code shows plainly on opening, and whether it shows plainly
        // after one Shift+Alt+F10.
        QTest::addColumn<int>("level");
        QTest::addColumn<bool>("plainAtStart");
        QTest::addColumn<bool>("plainAfterShortcut");
        QTest::newRow("level 0") << 0 << false << false;
        QTest::newRow("level 1") << 1 << true << true;
        // Above level 1 the shortcut unmasks; at levels 0 and 1 it changes nothing.
        QTest::newRow("level 2") << 2 << false << true;
        QTest::newRow("level 3") << 3 << false << true;
    }
    void keyCodeMask()
    {
        QFETCH(int, level);
        QFETCH(bool, plainAtStart);
        QFETCH(bool, plainAfterShortcut);
        // The level is set before the dialog is built, because the initial echo mode is chosen
        // when the dialog loads.
        useModel(12);
        appState().debugLevel = level;
        KeyCodeDialog dlg(m_plant, nullptr, 7, 7, 1);
        QCOMPARE(dlg.txtCodice->echoMode() == QLineEdit::Normal, plainAtStart);
        // The first press goes to spnFascia, not the code field, so the shortcut works anywhere in
        // the dialog.
        QTest::keyClick(dlg.spnFascia, Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(dlg.txtCodice->echoMode() == QLineEdit::Normal, plainAfterShortcut);
        // A second press, this time in the code field, must bring back the starting mode on every
        // level, so the shortcut toggles.
        QTest::keyClick(dlg.txtCodice, Qt::Key_F10, Qt::ShiftModifier | Qt::AltModifier);
        QCOMPARE(dlg.txtCodice->echoMode() == QLineEdit::Normal, plainAtStart);
    }

    // A key code never reaches the trace, the grid or a tooltip.
    void keyCodeIsSecret()
    {
        useModel(9);
        // Writes key 1's code so that the digits 71190 can be searched for.
        QVERIFY(writeImage(QByteArray::fromHex("0701010900ffff"), kKeys + 16, m_plant.imagePath)); // key 1: 71190
        TRecordingTraceSink sink;
        // The sink is attached during both the page refresh and the dialog load, the two places a
        // code is read from the image.
        addTraceSink(&sink);
        KeyCodesPage page(m_plant);
        page.RefreshData();
        KeyCodeDialog dlg(m_plant, nullptr, 7, 7, 1);
        removeTraceSink(&sink);
        QCOMPARE(dlg.txtCodice->text(), QStringLiteral("71190"));
        // The field is traced masked as eight asterisks; no trace line may hold the digits.
        QVERIFY(sink.contains(QStringLiteral("txtCodice: ********")));
        for (const TTraceLine &l : sink.lines)
            QVERIFY2(!l.text.contains(QStringLiteral("71190")), qPrintable(l.text));
        for (int r = 1; r <= page.grid()->rowCount(); ++r)
            QCOMPARE(cellText(&page, r, 4), QStringLiteral("******"));
        for (const QWidget *w : dlg.findChildren<QWidget *>())
            QVERIFY(!w->toolTip().contains(QStringLiteral("71190")));
    }

    void remoteDialog()
    {
        // Writes the 8-byte record of button 3 on remote 3 before the dialog loads it.
        useModel(5); // 8 programs, 72 input associations, 16 outputs
        QVERIFY(writeImage(QByteArray::fromHex("0400000003050102"), kRemotes + 2 * 128 + 32 + 8 * 2, m_plant.imagePath)); // remote 3, button 3
        RemoteControlDialog dlg(m_plant, nullptr, 10, 10, 3);
        QCOMPARE(dlg.txtNr->text(), QStringLiteral("3"));
        // Each of the eight buttons has its own program group, sized by the model's programs, and
        // input and output spinners bounded by its inputs and outputs.
        for (int b = 0; b < 8; ++b) {
            QCOMPARE(dlg.grpProgrammi_P[b]->findChildren<QCheckBox *>().size(), 8);
            QCOMPARE(dlg.spnInP[b]->maximum(), 72);
            QCOMPARE(dlg.spnOutP[b]->maximum(), 16);
        }
        // chk_3 must not be a direct child of the dialog: the checkboxes live inside each button's
        // group, so names repeat safely.
        QVERIFY(dlg.findChild<QCheckBox *>(QStringLiteral("chk_3"), Qt::FindDirectChildrenOnly) == nullptr);
        QVERIFY(dlg.grpProgrammi_P[2]->findChild<QCheckBox *>(QStringLiteral("chk_3"))->isChecked());
        QVERIFY(!dlg.grpProgrammi_P[2]->findChild<QCheckBox *>(QStringLiteral("chk_2"))->isChecked());
        QCOMPARE(dlg.spnInP[2]->value(), 3);
        QCOMPARE(dlg.spnOutP[2]->value(), 5);
        QCOMPARE(dlg.cbxModoP[2]->currentText(), QStringLiteral("On"));
        // The warning about changing the remote shows only once the radio code is edited.
        QVERIFY(!dlg.lblAttenzioneModTel->isVisibleTo(&dlg));
        QTest::keyClick(dlg.txtCodiceRadio, Qt::Key_A);
        QVERIFY(dlg.lblAttenzioneModTel->isVisibleTo(&dlg));
        // Mode index 4 on button 8 is saved at byte 6 of that button's record.
        dlg.cbxModoP[7]->setCurrentIndex(4);
        dlg.btnConfermaClick();
        QCOMPARE(readImage(kRemotes + 2 * 128 + 32 + 8 * 7 + 6, 1, m_plant.imagePath), QByteArray(1, char(4)));
    }

    // With the most programs a model has, the remote's dialog still fits a 1366x768 screen
    // (less a 40-pixel panel and a title bar).
    void remoteDialogFitsTheScreen()
    {
        // Picks the model with the most programs, the lowest id on a tie, since the program
        // checkboxes make the dialog grow.
        int most = 0, model = 0;
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id, n_programmi FROM centrals ORDER BY n_programmi DESC, id LIMIT 1"));
        if (q.next()) {
            model = q.value(0).toInt();
            most = q.value(1).toInt();
        }
        QVERIFY(most >= 16);
        useModel(model);
        RemoteControlDialog dlg(m_plant, nullptr, 10, 10, 1);
        const QSize size = dlg.sizeHint();
        // 768 - 40 - 32 leaves 696 pixels of height; the width limit is the full 1366.
        QVERIFY2(size.height() <= 768 - 40 - 32 && size.width() <= 1366, qPrintable(QStringLiteral("%1x%2").arg(size.width()).arg(size.height())));
    }

    // "Auto Sel" steps through the model's presets for the group's number of boxes.
    void autoSel()
    {
        // Activator 2 on model 5; the presets for 8 boxes drive a group of 8 checkboxes.
        useModel(5);
        ActivatorDialog dlg(m_plant, nullptr, 9, 9, 2);
        QPushButton *button = dlg.findChild<QPushButton *>(QStringLiteral("btnAutoSel"));
        QVERIFY(button);
        const QList<TAutosel> presets = loadAutosel(8);
        QVERIFY(presets.size() >= 2);
        // One click more than there are presets, so the last click must wrap back to the first
        // preset.
        for (int i = 0; i <= presets.size(); ++i) {
            button->click();
            const TAutosel &p = presets.at(i % presets.size());
            // Box n is checked exactly when it lies within the preset's low to high range.
            for (int n = 1; n <= 8; ++n)
                QCOMPARE(dlg.grpProgrammi->findChild<QCheckBox *>(QStringLiteral("chk_%1").arg(n))->isChecked(),
                         n >= p.low && n <= p.high);
        }
    }

    void activatorKeypadNote_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("item");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QString>("caption");
        // Only location 1 on model 1 is the keypad: it shows the note and the "Nr. Tastiera"
        // caption. The next location and channel B's first do not, and neither does location 1 on
        // model 2.
        QTest::newRow("model 1, location 1") << 1 << 1 << true << QStringLiteral("Nr. Tastiera");
        QTest::newRow("model 1, location 2") << 1 << 2 << false << QStringLiteral("Nr. Attivatore");
        QTest::newRow("model 1, location 65") << 1 << 65 << false << QStringLiteral("Nr. Attivatore");
        QTest::newRow("model 2, location 1") << 2 << 1 << false << QStringLiteral("Nr. Attivatore");
    }
    void activatorKeypadNote()
    {
        QFETCH(int, model);
        QFETCH(int, item);
        QFETCH(bool, note);
        QFETCH(QString, caption);
        useModel(model);
        ActivatorDialog dlg(m_plant, nullptr, 9, 9, item);
        QCOMPARE(dlg.lblNotaTastiera->isVisibleTo(&dlg), note);
        QCOMPARE(dlg.lblAttivatore->text(), caption);
        // The number field shows the item number passed in.
        QCOMPARE(dlg.txtNr->text(), QString::number(item));
    }

    // Activator rows of two channels, and a row copied onto two others.
    void activatorRowsAndCopy()
    {
        // Model 8's activator channel B starts at item 65, so its row 32 is item 80.
        useModel(8); // 32 activators, 16 on channel A
        ActivatorsPage page(m_plant);
        page.RefreshData();
        QCOMPARE(cellText(&page, 16, 1), QStringLiteral("16 A"));
        QCOMPARE(cellText(&page, 17, 1), QStringLiteral("01 B"));
        QCOMPARE(gridRowNumber(page.grid(), 32), 80);
        // Gives activator 2 a distinct value, and RefreshData shows it before the copy.
        QVERIFY(writeImage(QByteArray::fromHex("0f000100"), kActivators + 4, m_plant.imagePath));
        page.RefreshData();
        // Widget row 1 is row 2, activator 2; copyRow takes it as the source.
        page.grid()->setCurrentCell(1, 0);
        page.copyRow();
        page.grid()->clearSelection();
        // Widget rows 16 and 17 are rows 17 and 18, items 65 and 66, the first two rows of channel
        // B.
        page.grid()->setRangeSelected(QTableWidgetSelectionRange(16, 0, 17, 1), true);
        m_notes.answers = {Notifier::Answer::Yes};
        page.pasteRows();
        // Both targets, the adjacent slots 64 and 65, now hold the copied 4 bytes.
        QCOMPARE(readImage(kActivators + 64 * 4, 8, m_plant.imagePath), QByteArray::fromHex("0f0001000f000100"));
        QCOMPARE(readImage(kActivators + 15 * 4, 4, m_plant.imagePath), QByteArray::fromHex("01000000")); // row 16 untouched
        // The grid is redrawn after the paste, so row 17 shows the same value as the source row.
        QCOMPARE(cellText(&page, 17, 2), cellText(&page, 2, 2));
    }
};

TREVOLAN_TEST_MAIN(TestPagesDevices)
} // namespace suite_pages_devices
#include "test_pages_devices.moc"
