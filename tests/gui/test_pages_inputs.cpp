// The wired, radio and technical input pages and their dialogs on the shipped model database:
// rows and labels from the plant's expansions on every model, the shading rules, the input
// dialog's model-driven behaviour and the radio-code dialog.

#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/RadioInputRows.h"
#include "gui/plant/pages/devices/RadioCodeDialog.h"
#include "gui/plant/pages/inputs/WiredInputDialog.h"
#include "gui/plant/pages/inputs/WiredInputsPage.h"
#include "gui/plant/pages/inputs/RadioInputsPage.h"
#include "gui/plant/pages/inputs/TechnicalInputsPage.h"
#include "gui/plant/ModelControls.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include "SuiteMain.h"

namespace suite_pages_inputs {

namespace {

// Records are 128 bytes each, so a field of input n sits at kRecord * (n - 1) + field offset. For
// example, the filter of input 5 is at 128 * 4 + 56 = 568.
constexpr int kRecord = 128; // input records, input n at 128 (n - 1)

// "row=label" for the rows asked, as the grid shows them in column 1.
QStringList labels(QTableWidget *grid, const QList<int> &rows)
{
    // TableGrid addresses cells from 1. The probes in rowsAndLabels read row 1 and row rowCount(),
    // so the last probe is the last grid row.
    const TableGrid g(grid);
    QStringList out;
    for (int r : rows)
        out << QStringLiteral("%1=%2").arg(r).arg(g.text(r, 1));
    return out;
}

// Uses the same 1-based row and column addressing as labels, so columns found by columnOf plug in
// directly.
QString cell(QTableWidget *grid, int row, int col) { return TableGrid(grid).text(row, col); }

// The grid column whose header reads title; 0 when none does.
int columnOf(QTableWidget *grid, const QString &title)
{
    // Walks header items 0-based but returns the 1-based column, matching cell and isShaded.
    // Because 0 is never a real column, callers check the result is above 0 before using it.
    for (int c = 1; c <= grid->columnCount(); ++c)
        if (grid->horizontalHeaderItem(c - 1) && grid->horizontalHeaderItem(c - 1)->text() == title)
            return c;
    return 0;
}

// The first grid cell reading "ERROR", as "row/column", or empty.
QString firstError(QTableWidget *grid)
{
    // Scans 0-based item indices and reports them 1-based, like cell. Item (2, 4) is reported as
    // "3/5". Cells with no item are skipped.
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (const QTableWidgetItem *it = grid->item(r, c); it && it->text() == QLatin1String("ERROR"))
                return QStringLiteral("%1/%2").arg(r + 1).arg(c + 1);
    return {};
}

// Reads the whole image file. Tests take a copy before a save and compare the whole file
// afterwards to prove nothing changed.
QByteArray image(const QString &path)
{
    QByteArray content;
    loadImage(path, content);
    return content;
}

// Runs act on the modal dialog of type D once it is shown.
template <typename D>
void whenShown(std::function<void(D *)> act)
{
    // The zero-delay timer runs only once the event loop turns, which happens inside the modal
    // dialog opened by the next call. So whenShown must be armed before that call. If the active
    // modal widget is not a D, act is not run.
    QTimer::singleShot(0, [act] {
        if (auto *d = qobject_cast<D *>(QApplication::activeModalWidget()))
            act(d);
    });
}

} // namespace

// Each test slot rebuilds plant 1 through usePlant, then builds pages and dialogs on m_plant and
// checks the grids, the image bytes and the recorded notifications.
class TestPagesInputs : public QObject {
    Q_OBJECT
    std::unique_ptr<testenv::Databases> m_dbs;
    // Installed as the notifier in initTestCase. usePlant resets it by assignment, which keeps the
    // same object and so the same registered address, while clearing messages for the next test.
    RecordingNotifier m_notes;
    // Filled by PlantContext::load in usePlant; every page and dialog in the tests is built on it.
    PlantContext m_plant;

    // Plant 1 of the given model with its expansion slots, on the model's default image.
    void usePlant(int model, const QString &espansioni)
    {
        // Each test starts with no recorded messages, so checks such as everyModel's empty list
        // see only their own notifications.
        m_notes = RecordingNotifier();
        // INSERT OR REPLACE keeps a single plant row with id 1, so each test overwrites the
        // previous model and expansion string. In the data below, a "-1" in a slot adds that
        // expansion's rows; for example "-1|0|-1" on Tessa80 adds e1 and e3.
        db::exec(db::trevow(), QStringLiteral("INSERT OR REPLACE INTO plants(id, customer_id, central_id, plan_name, espansioni) "
                                              "VALUES (1, 1, ?, 'Prova', ?)"),
                 {model, espansioni});
        // Reads the plant back from the database. The two comparisons prove the model and
        // expansion string survived the round trip. A failed QVERIFY here returns from usePlant
        // only, and the calling test goes on marked as failed.
        m_plant = PlantContext::load(1);
        QCOMPARE(m_plant.modelId, model);
        QCOMPARE(m_plant.expansionSlots, espansioni);
        // Removes any image left by an earlier test, so bytes written there do not reach this one
        // before the default image is copied in.
        QFile::remove(m_plant.imagePath);
        QVERIFY(copyDefaultImage(1, model));
    }

    // Writes a single byte at an absolute image offset; value is cut to a char, so 0 to 255.
    void writeByte(int at, int value) { QVERIFY(writeImage(QByteArray(1, char(value)), at, m_plant.imagePath)); }

private Q_SLOTS:
    // The databases come first, then the notifier, then customer 1, which every plant row written
    // by usePlant refers to.
    void initTestCase()
    {
        m_dbs = std::make_unique<testenv::Databases>();
        setNotifier(&m_notes);
        db::exec(db::trevow(), QStringLiteral("INSERT INTO customers(id, cus_name) VALUES (1, 'Rossi')"));
    }
    // The notifier is cleared before the databases and m_notes go away.
    void cleanupTestCase()
    {
        setNotifier(nullptr);
        m_dbs.reset();
    }

    // Each row gives a model id, its expansion string, the row count of each page and "row=label"
    // probes. On Tessa80 with slots 1 and 3 there are 8 base inputs plus 8 per fitted slot, giving
    // 24 rows. Row 17 is input 25 on e3, so slot 2's inputs 17 to 24 are skipped.
    void rowsAndLabels_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("espansioni");
        QTest::addColumn<int>("wiredRows");
        QTest::addColumn<QStringList>("wired");
        QTest::addColumn<int>("radioRows");
        QTest::addColumn<QStringList>("radio");
        QTest::addColumn<int>("techRows");
        // Probed rows: wired 1, 8, 9, 16, 17, 24; radio 1, 8, 9, last; technical first and last.
        QTest::newRow("Tessa80, no expansion") << 1 << "0|0|0|0|0|0|0|" << 8 << QStringList{"1=01", "8=08"} << 16
                                               << QStringList{"1=65", "16=80"} << 8;
        QTest::newRow("Tessa80, slots 1 and 3 (rule 1)")
            << 1 << "-1|0|-1|0|0|0|0|" << 24 << QStringList{"8=08", "9=09 e1", "16=16 e1", "17=25 e3", "24=32 e3"} << 16
            << QStringList{"1=65", "16=80"} << 8;
        // Here wired rows 17 to 24 carry the channel label "A3" instead of an expansion name, and
        // radio rows start at input 33 on e5.
        QTest::newRow("Corvia, slot 3 on channel A") << 2 << "x|x|-1|0|0|0|0|0|" << 64
                                                     << QStringList{"16=16", "17=17 A3", "24=24 A3", "25=25", "64=64"} << 32
                                                     << QStringList{"1=33 e5", "8=40 e5", "9=41 e6", "32=64 e8"} << 8;
        QTest::newRow("Tessa5") << 3 << "" << 4 << QStringList{"1=01", "4=04"} << 32 << QStringList{"1=09", "32=40"} << 8;
        QTest::newRow("Tessa8, four expansions") << 4 << "-1|-1|-1|-1|0|0|0|0|" << 40
                                                 << QStringList{"9=09 e1", "40=40 e4"} << 32
                                                 << QStringList{"1=41 e5", "32=72 e8"} << 8;
        QTest::newRow("Corvia2") << 5 << "-1|0|0|0|0|0|0|0|" << 64 << QStringList{"1=01 A1", "8=08 A1", "9=09"} << 32
                                 << QStringList{"1=33 e5", "32=64 e8"} << 8;
        QTest::newRow("Corvia2 120") << 6 << "-1|0|0|0|0|0|0|0|" << 64 << QStringList{"1=01 A1", "9=09"} << 32
                                     << QStringList{"1=33 e5", "32=64 e8"} << 8;
        QTest::newRow("Tessa5 Plus") << 7 << "" << 4 << QStringList{"4=04"} << 32 << QStringList{"1=09", "32=40"} << 8;
        QTest::newRow("Corvia3 96") << 8 << "-1|0|0|0|0|0|0|0|0|0|0|0|" << 96 << QStringList{"1=01 A1", "96=96"} << 32
                                    << QStringList{"1=65 e9", "32=96 e12"} << 16;
        // A "-1" in the tenth slot brings a B channel; row 73 reads "73 B2".
        QTest::newRow("Corvia3 128, a B channel") << 9 << "-1|0|0|0|0|0|0|0|0|-1|0|0|0|0|0|0|" << 128
                                                  << QStringList{"1=01 A1", "73=73 B2", "128=128"} << 56
                                                  << QStringList{"1=65 e9", "9=81 e11", "56=128 e16"} << 16;
        QTest::newRow("Corvia4 64") << 10 << "-1|0|0|0|0|0|0|0|" << 64 << QStringList{"1=01 A1"} << 32
                                    << QStringList{"1=33 e5", "32=64 e8"} << 16;
        QTest::newRow("Corvia4 128") << 11 << "-1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|" << 128 << QStringList{"8=08 A1"} << 64
                                     << QStringList{"1=65 e9", "64=128 e16"} << 16;
        QTest::newRow("Corvia4 LAN") << 12 << "-1|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|" << 128 << QStringList{"8=08 A1"} << 64
                                     << QStringList{"1=65 e9", "64=128 e16"} << 16;
    }
    void rowsAndLabels()
    {
        QFETCH(int, model);
        QFETCH(QString, espansioni);
        QFETCH(int, wiredRows);
        QFETCH(QStringList, wired);
        QFETCH(int, radioRows);
        QFETCH(QStringList, radio);
        QFETCH(int, techRows);
        usePlant(model, espansioni);
        // Turns each probe "9=09 e1" into its row number 9.
        auto rowsOf = [](const QStringList &probe) {
            QList<int> rows;
            for (const QString &p : probe)
                rows << p.section(QLatin1Char('='), 0, 0).toInt();
            return rows;
        };

        // Each page is filled by RefreshData before its grid is read.
        WiredInputsPage w(m_plant);
        w.RefreshData();
        QCOMPARE(w.grid()->rowCount(), wiredRows);
        QCOMPARE(labels(w.grid(), rowsOf(wired)), wired);
        RadioInputsPage r(m_plant);
        r.RefreshData();
        QCOMPARE(r.grid()->rowCount(), radioRows);
        // The radio grid has 21 columns on every model in the table.
        QCOMPARE(r.grid()->columnCount(), 21);
        QCOMPARE(labels(r.grid(), rowsOf(radio)), radio);
        TechnicalInputsPage t(m_plant);
        t.RefreshData();
        QCOMPARE(t.grid()->rowCount(), techRows);
        // The first technical row reads "01", and the last is the row count zero-padded to two
        // digits: 8 gives "8=08", 16 gives "16=16".
        QCOMPARE(labels(t.grid(), {1, techRows}),
                 (QStringList{QStringLiteral("1=01"), QStringLiteral("%1=%2").arg(techRows).arg(techRows, 2, 10, QLatin1Char('0'))}));
        // Copy and paste on the wired and radio pages only.
        QCOMPARE(w.findChildren<QMenu *>().size(), 1);
        // One context menu each on the wired and radio pages, none on the technical one.
        QCOMPARE(r.findChildren<QMenu *>().size(), 1);
        QCOMPARE(t.findChildren<QMenu *>().size(), 0);
    }

    // Every page of every model shows the default image without decoding errors, the radio
    // page's code column holds the code, and the dialog saved unchanged on the first and last
    // rows leaves the image as it was.
    void everyModel_data()
    {
        // One data row per model in the centrals table, named after its nome column and ordered by
        // id. everyModel reads default_exp again through getFieldFromTable.
        QTest::addColumn<int>("model");
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id, nome, default_exp FROM centrals ORDER BY id"));
        while (q.next())
            QTest::newRow(qPrintable(q.value(1).toString())) << q.value(0).toInt();
    }
    void everyModel()
    {
        QFETCH(int, model);
        // Builds each model with its own default expansion string, so the rows checked are those a
        // new plant would show.
        usePlant(model, getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("default_exp"),
                                          QStringLiteral("id = ") + QString::number(model)).toString());
        // Taken before any page is built. The closing comparison proves that confirming unchanged
        // dialogs writes back the same bytes.
        const QByteArray before = image(m_plant.imagePath);
        WiredInputsPage w(m_plant);
        RadioInputsPage r(m_plant);
        TechnicalInputsPage t(m_plant);
        // All three pages share the GridPage interface: RefreshData, grid and desc.
        for (GridPage *page : std::initializer_list<GridPage *>{&w, &r, &t}) {
            page->RefreshData();
            // The class name tells which page failed when a grid comes out empty.
            QVERIFY2(page->grid()->rowCount() > 0, page->metaObject()->className());
            QCOMPARE(firstError(page->grid()), QString());
            for (int c = 0; c < page->grid()->columnCount(); ++c)
                QVERIFY2(!page->grid()->horizontalHeaderItem(c)->text().isEmpty(),
                         qPrintable(QStringLiteral("%1 column %2").arg(page->metaObject()->className()).arg(c + 1)));
            // Probes the first and last rows. On a one-row grid both are the same row.
            for (int row : {1, page->grid()->rowCount()}) {
                // The dialog takes the input number, not the grid row. Its number field must show
                // the same item.
                const int item = gridRowNumber(page->grid(), row);
                // Only the radio page passes the row's code from its code column; the other pages
                // pass an empty string.
                WiredInputDialog dlg(m_plant, page, page->desc().panelId, page->desc().gridId, item,
                                          page == &r ? cell(r.grid(), row, RadioInputsPage::kCodeColumn) : QString());
                QCOMPARE(dlg.txtNrIngresso->text(), QString::number(item));
                for (const QLineEdit *e : dlg.findChildren<QLineEdit *>())
                    QVERIFY2(e->text() != QLatin1String("ERROR"), qPrintable(e->objectName()));
                // Confirming must accept without messages. The image comparison at the end proves
                // it also leaves every byte as read.
                dlg.btnConfermaClick();
                QCOMPARE(dlg.result(), int(QDialog::Accepted));
            }
        }
        // On every model's default image, radio row 1's code column reads sixteen F's.
        QCOMPARE(cell(r.grid(), 1, RadioInputsPage::kCodeColumn), QStringLiteral("FFFFFFFFFFFFFFFF"));
        QCOMPARE(m_notes.messages, QStringList());
        QVERIFY(image(m_plant.imagePath) == before);
    }

    // Wired page: the five shading lists by the row's function and connection, and the radio
    // picture in column 0 of a second-generation panel.
    void wiredShading()
    {
        // Model 2 with no expansions, a second-generation panel as the comment above says.
        usePlant(2, QStringLiteral("x|x|0|0|0|0|0|0|"));
        // Byte 50 of a record drives rowFunction and byte 59 the Conn. column. This follows from
        // the checks that input 2 reads function 1 and input 4 reads "Radio".
        writeByte(kRecord * 1 + 50, 1);  // input 2: key
        writeByte(kRecord * 2 + 50, 2);  // input 3: hold-up/technical
        writeByte(kRecord * 3 + 59, 1);  // input 4: radio
        WiredInputsPage w(m_plant);
        w.RefreshData();
        QTableWidget *g = w.grid();
        // Maps each title to its 1-based column. A missing title maps to 0, which the probe loop
        // rejects by name.
        QMap<QString, int> col;
        for (const char *title : {"Conn.", "Ch.Emul.", "Eco", "Gong", "Cod. Radio", "Filtro", "Modalità", "Descrizione"})
            col.insert(QString::fromUtf8(title), columnOf(g, QString::fromUtf8(title)));
        QCOMPARE(cell(g, 4, col.value(QStringLiteral("Conn."))), QStringLiteral("Radio"));
        QCOMPARE(w.rowFunction(1), 0);
        QCOMPARE(w.rowFunction(2), 1);
        QCOMPARE(w.rowFunction(3), 2);
        QVERIFY(!w.isRadioRow(1));
        QVERIFY(w.isRadioRow(4));
        // One expected shading per row and column. Rows 1 to 3 differ only by function (0, 1, 2)
        // and row 4 only by connection.
        struct Probe {
            int row;
            const char *column;
            bool shaded;
        };
        const Probe probes[] = {
            {1, "Ch.Emul.", true},  {2, "Ch.Emul.", false}, {3, "Ch.Emul.", true}, // "00,02"
            {1, "Eco", false},      {2, "Eco", true},       {3, "Eco", false},     // "01"
            {1, "Gong", false},     {3, "Gong", true},                             // "02"
            {1, "Cod. Radio", true}, {4, "Cod. Radio", false},                     // "10"
            {1, "Filtro", false},   {4, "Filtro", true},    {4, "Modalità", true}, // "11"
            {1, "Descrizione", false},
        };
        for (const Probe &p : probes) {
            QVERIFY2(col.value(QString::fromUtf8(p.column)) > 0, p.column);
            QVERIFY2(w.isShaded(p.row, col.value(QString::fromUtf8(p.column))) == p.shaded,
                     qPrintable(QStringLiteral("row %1 %2").arg(p.row).arg(QString::fromUtf8(p.column))));
        }
        // Vertical header item 3 is grid row 4, the radio row, which gets a picture; row 1, a
        // wired row, does not.
        QVERIFY(g->verticalHeaderItem(3)->icon().isNull() == false);
        QVERIFY(g->verticalHeaderItem(0)->icon().isNull());
    }

    // Radio page: function classes by column, a type that reads no function follows the row
    // above, and the two extra columns of models 3 and 7.
    void radioShading()
    {
        usePlant(2, QStringLiteral("x|x|0|0|0|0|0|0|"));
        writeByte(kRecord * 33 + 50, 1); // input 34 (row 2): key
        writeByte(kRecord * 34 + 50, 2); // input 35 (row 3): hold-up/technical
        writeByte(kRecord * 35 + 50, 7); // input 36 (row 4): no such function, reads as row 3
        RadioInputsPage r(m_plant);
        r.RefreshData();
        // The type column names the function, so function 1 reads "Chiave".
        QCOMPARE(cell(r.grid(), 2, RadioInputsPage::kTypeColumn), QStringLiteral("Chiave"));
        const QList<int> functions{r.rowFunction(1), r.rowFunction(2), r.rowFunction(3), r.rowFunction(4)};
        QCOMPARE(functions, (QList<int>{0, 1, 2, 2}));
        // isShaded takes 1-based columns, as cell does. Function 0 leaves columns 5 to 18 clear
        // and shades 19.
        QVERIFY(!r.isShaded(1, 5) && !r.isShaded(1, 18) && r.isShaded(1, 19));
        QVERIFY(r.isShaded(2, 5) && r.isShaded(2, 16) && !r.isShaded(2, 17) && !r.isShaded(2, 20) && r.isShaded(2, 21));
        QVERIFY(r.isShaded(3, 5) && !r.isShaded(3, 17) && r.isShaded(3, 19));
        // Column 9 is clear on model 2. Model 3 below shades columns 9 and 10 even on row 1, a
        // function-0 row, showing its two extra columns.
        QVERIFY(!r.isShaded(1, 9));

        // Model 3 takes an empty expansion string, as in rowsAndLabels_data.
        usePlant(3, QString());
        RadioInputsPage small(m_plant);
        small.RefreshData();
        QVERIFY(small.isShaded(1, 9) && small.isShaded(1, 10) && !small.isShaded(1, 11));
    }

    // Technical page: a column's gray_opt names the inputs it is shaded for.
    void technicalShading()
    {
        usePlant(8, QString());
        TechnicalInputsPage t(m_plant);
        t.RefreshData();
        // The column is found by its header, so the checks follow the column wherever the model
        // places it.
        const int delay = columnOf(t.grid(), QStringLiteral("Ritardo"));
        QVERIFY(delay > 0);
        // Inputs 1 and 3 are shaded in the delay column but input 4 is not. The next column is
        // clear even for input 1, so shading is per column.
        QVERIFY(t.isShaded(1, delay) && t.isShaded(3, delay));
        QVERIFY(!t.isShaded(4, delay));
        QVERIFY(!t.isShaded(1, delay + 1));
    }

    // Columns are the filter value, the input number, the expected hint and whether it is red.
    // Values 0 to 90 and 97 to 99 give the unit text, 91 to 96 give sensor texts, and 100 and up
    // give none. Red also depends on the input: 93 is red on input 5 but not on input 9.
    void filterHint_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("red");
        QTest::newRow("0") << 0 << 1 << "(x 100 msec)" << false;
        QTest::newRow("90") << 90 << 1 << "(x 100 msec)" << false;
        QTest::newRow("91 on input 1") << 91 << 1 << "(Sensore Roller 4 impulsi)" << true;
        QTest::newRow("93 on input 5") << 93 << 5 << "(Sensore Roller 12 impulsi)" << true;
        QTest::newRow("93 on input 9") << 93 << 9 << "(Sensore Roller 12 impulsi)" << false;
        QTest::newRow("94 on input 8") << 94 << 8 << "(Sensore Roller 16 impulsi)" << false;
        QTest::newRow("95") << 95 << 2 << "(Sensore Shock sensor Max sensibilità)" << true;
        QTest::newRow("96") << 96 << 20 << "(Sensore Shock sensor Min sensibilità)" << false;
        QTest::newRow("97") << 97 << 2 << "(x 100 msec)" << false;
        QTest::newRow("99") << 99 << 2 << "(x 100 msec)" << false;
        QTest::newRow("100") << 100 << 2 << "" << false;
        QTest::newRow("255") << 255 << 2 << "" << false;
    }
    void filterHint()
    {
        QFETCH(int, value);
        QFETCH(int, row);
        QFETCH(QString, text);
        QFETCH(bool, red);
        // The hint is computed statically from the value, the input number and the sensor prefix,
        // so this test needs no plant.
        const auto h = WiredInputDialog::filterTimeHint(value, row, QStringLiteral("Sensore"));
        QCOMPARE(h.text, text);
        QCOMPARE(h.red, red);
    }

    // The input dialog on a wired page: the model's layout, the function and delay-unit rules,
    // the live filter hint, the emulated-key limit and ">" walking through the page.
    void inputDialog()
    {
        usePlant(4, QStringLiteral("-1|0|0|0|0|0|0|0|"));
        writeByte(kRecord * 4 + 56, 93);  // input 5: filter 93
        writeByte(kRecord * 4 + 52, 1);   // minutes
        writeByte(kRecord * 4 + 53, 200); // of a delay too long for minutes
        WiredInputsPage w(m_plant);
        w.RefreshData();
        // The literal ids stand where everyModel passes desc().panelId and desc().gridId; item 5
        // is input 5.
        WiredInputDialog dlg(m_plant, &w, 2, 1, 5, QString());
        QCOMPARE(dlg.lblDescTP->text(), QStringLiteral("(Sensore Roller 12 impulsi)"));
        QVERIFY(dlg.lblDescTP->styleSheet().contains(QLatin1String("red")));
        QCOMPARE(dlg.cbxModoTempoRitardo->currentText(), QStringLiteral("Minuti"));
        // The stored delay of 200 under minutes is shown at the minutes limit, 70.
        QCOMPARE(dlg.spnTempoRitardo->value(), 70);
        QCOMPARE(dlg.spnTempoRitardo->maximum(), 70);
        QCOMPARE(dlg.spnChiaveEmulata->maximum(), 32);
        QVERIFY(!dlg.spnChiaveEmulata->isEnabled()); // an intrusion input has no key
        QVERIFY(!dlg.findChild<QComboBox *>(QStringLiteral("cbxTxStato"))->isVisibleTo(&dlg));
        QVERIFY(!dlg.txtCodiceRadio->isVisibleTo(&dlg));
        QVERIFY(dlg.btnNext->isVisibleTo(&dlg));
        // This model's layout shows eight program boxes.
        QCOMPARE(dlg.findChildren<QCheckBox *>().size(), 8);

        // Index 1 is the key function; the grid shows "Chiave" for it after the save below. It
        // enables the emulated key and disables the delay.
        dlg.cbxTipo->setCurrentIndex(1);
        QVERIFY(dlg.spnChiaveEmulata->isEnabled());
        QVERIFY(!dlg.spnTempoRitardo->isEnabled());
        // Index 0 is seconds, whose limit is 250. A delay of 0 moved to minutes then reads 5.
        dlg.cbxModoTempoRitardo->setCurrentIndex(0);
        QCOMPARE(dlg.spnTempoRitardo->maximum(), 250);
        dlg.spnTempoRitardo->setValue(0);
        dlg.cbxModoTempoRitardo->setCurrentIndex(1);
        QCOMPARE(dlg.spnTempoRitardo->value(), 5);
        // A filter of 20 is in the plain 0 to 90 range, so the hint turns back to the blue unit
        // text.
        dlg.spnTempoFiltro->setValue(20);
        QCOMPARE(dlg.lblDescTP->text(), QStringLiteral("(x 100 msec)"));
        QVERIFY(dlg.lblDescTP->styleSheet().contains(QLatin1String("blue")));

        // ">" saves input 5, refills the page and loads input 6.
        dlg.findChild<QLineEdit *>(QStringLiteral("txtTestoIngresso"))->setText(QStringLiteral("Porta retro"));
        dlg.btnNextClick();
        QCOMPARE(dlg.FRow, 6);
        QCOMPARE(dlg.txtNrIngresso->text(), QStringLiteral("6"));
        // Grid column 2 of row 5 carries the description typed for input 5.
        QCOMPARE(cell(w.grid(), 5, 2), QStringLiteral("Porta retro"));
        QCOMPARE(cell(w.grid(), 5, columnOf(w.grid(), QStringLiteral("Tipo"))), QStringLiteral("Chiave"));
        QCOMPARE(readImage(kRecord * 4 + 50, 4, m_plant.imagePath), QByteArray::fromHex("01010105")); // key, D/Bal. as before, minutes, 5
        // Input 6 is loaded from its own record, so type and hint reset instead of carrying input
        // 5's edits.
        QCOMPARE(dlg.cbxTipo->currentIndex(), 0);
        QCOMPARE(dlg.lblDescTP->text(), QStringLiteral("(x 100 msec)"));
        // Input 16 (row 16) is the last the page shows: ">" stops there.
        WiredInputDialog last(m_plant, &w, 2, 1, 16, QString());
        // The button is disabled on the page's last row. Calling its handler anyway neither moves
        // nor writes, as the next checks show.
        QVERIFY(!last.btnNext->isEnabled());
        const QByteArray before = image(m_plant.imagePath);
        last.btnNextClick();
        QCOMPARE(last.FRow, 16);
        QVERIFY(image(m_plant.imagePath) == before);
        // Auto Sel cycles the model's presets over the program boxes.
        QTest::mouseClick(dlg.btnAutoSel, Qt::LeftButton);
        // dlg is still open on input 6. The first press sets the preset that checks box 8, and the
        // second moves on to one that clears it.
        QCOMPARE(dlg.findChild<QCheckBox *>(QStringLiteral("chk_8"))->isChecked(), true);
        QTest::mouseClick(dlg.btnAutoSel, Qt::LeftButton);
        QCOMPARE(dlg.findChild<QCheckBox *>(QStringLiteral("chk_8"))->isChecked(), false);
    }

    // ">" shows the next input under its own delay unit and limit: a delay of 200 s after an input
    // counted in minutes (at most 70) is shown and stored as 200.
    void nextInputTakesItsOwnLimits()
    {
        usePlant(4, QStringLiteral("-1|0|0|0|0|0|0|0|"));
        writeByte(kRecord * 0 + 52, 1);   // input 1: minutes
        writeByte(kRecord * 0 + 53, 30);
        writeByte(kRecord * 1 + 52, 0);   // input 2: seconds
        writeByte(kRecord * 1 + 53, 200);
        WiredInputsPage w(m_plant);
        w.RefreshData();
        // Input 1 in minutes caps the delay at 70 before moving on.
        WiredInputDialog dlg(m_plant, &w, 2, 1, 1, QString());
        QCOMPARE(dlg.spnTempoRitardo->maximum(), 70);
        dlg.btnNextClick();
        QCOMPARE(dlg.FRow, 2);
        QCOMPARE(dlg.cbxModoTempoRitardo->currentText(), QStringLiteral("Secondi"));
        QCOMPARE(dlg.spnTempoRitardo->maximum(), 250);
        // The 200 of input 2 is kept, not clamped to input 1's limit of 70.
        QCOMPARE(dlg.spnTempoRitardo->value(), 200);
        const QByteArray before = image(m_plant.imagePath);
        dlg.btnConfermaClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QVERIFY(image(m_plant.imagePath) == before);
        // Byte 52 is 00 for seconds and byte 53 is 0xC8, which is 200, unchanged by the save.
        QCOMPARE(readImage(kRecord * 1 + 52, 2, m_plant.imagePath), QByteArray::fromHex("00c8"));
    }

    // The input dialog on the radio and technical pages: the variants of the model's layout.
    void dialogVariants()
    {
        usePlant(8, QStringLiteral("-1|0|0|0|0|0|0|0|0|0|0|0|"));
        RadioInputsPage r(m_plant);
        r.RefreshData();
        // Input 65 is radio row 1 on model 8, as rowsAndLabels shows "1=65 e9". The code passed in
        // fills the code field.
        WiredInputDialog radio(m_plant, &r, 3, 4, 65, QStringLiteral("0011223344556677"));
        QVERIFY(radio.txtCodiceRadio->isVisibleTo(&radio));
        QVERIFY(radio.btnCodRadio->isVisibleTo(&radio));
        QVERIFY(radio.btnTest->isVisibleTo(&radio));
        QVERIFY(!radio.cbxTipoSensore->isVisibleTo(&radio));
        QCOMPARE(radio.txtCodiceRadio->text(), QStringLiteral("0011223344556677"));

        TechnicalInputsPage t(m_plant);
        t.RefreshData();
        // Ids 4 and 3 stand for the technical page; inputs 9 and 4 differ in whether the type can
        // change.
        WiredInputDialog tech9(m_plant, &t, 4, 3, 9, QString());
        QVERIFY(!tech9.cbxTipo->isEnabled()); // input 9 has properties of its own
        QVERIFY(!tech9.btnNext->isVisibleTo(&tech9));
        QVERIFY(!tech9.spnChiaveEmulata->isVisibleTo(&tech9));
        WiredInputDialog tech4(m_plant, &t, 4, 3, 4, QString());
        QVERIFY(tech4.cbxTipo->isEnabled());

        // Second generation: the sensor kind decides between filter time and radio code.
        usePlant(2, QStringLiteral("x|x|0|0|0|0|0|0|"));
        // Byte 59 set to 1 marks input 3 as radio, which the sensor combo then reads.
        writeByte(kRecord * 2 + 59, 1); // input 3: radio
        WiredInputsPage w(m_plant);
        w.RefreshData();
        WiredInputDialog wired(m_plant, &w, 2, 1, 3, QString());
        QCOMPARE(wired.cbxTipoSensore->currentText(), QStringLiteral("Radio"));
        QVERIFY(wired.txtCodiceRadio->isVisibleTo(&wired));
        QVERIFY(!wired.spnTempoFiltro->isEnabled());
        // Index 0 of the sensor combo turns the input back to wired, hiding the code and enabling
        // the filter time.
        wired.cbxTipoSensore->setCurrentIndex(0);
        QVERIFY(!wired.txtCodiceRadio->isVisibleTo(&wired));
        QVERIFY(wired.spnTempoFiltro->isEnabled());
    }

    // Typing a radio code: hexadecimal only, raised to capitals.
    void hexTyping_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("text");
        QTest::newRow("g is refused") << "g" << "";
        QTest::newRow("a is raised") << "a" << "A";
        QTest::newRow("digits and letters") << "09afAF" << "09AFAF";
        QTest::newRow("others dropped") << "1 -x2Z.3" << "123";
        QTest::newRow("at most sixteen") << "0123456789abcdef01" << "0123456789ABCDEF";
    }
    void hexTyping()
    {
        QFETCH(QString, keys);
        QFETCH(QString, text);
        // No parent and no plant setup are needed; only the field's typing filter is exercised.
        RadioCodeDialog dlg(m_plant, nullptr, QString());
        // Keys are sent one by one, so each character passes through the field's filter as typed.
        QTest::keyClicks(dlg.txtCodiceRadio, keys);
        QCOMPARE(dlg.txtCodiceRadio->text(), text);
    }

    // Confirming a code: too short, already used, then accepted; reached from the input dialog.
    void radioCodeDialog()
    {
        usePlant(8, QStringLiteral("-1|0|0|0|0|0|0|0|0|0|0|0|"));
        // Codes are 8 bytes each, slot n at kRadioCodeStart + 8 * n; slots 3 and 4 are filled
        // here.
        QVERIFY(writeImage(QByteArray::fromHex("A1B2C3D4E5F60718"), kRadioCodeStart + 8 * 3, m_plant.imagePath));
        // Slot 4's first byte is 00. Accepting the same code later shows such a slot does not
        // count as used.
        QVERIFY(writeImage(QByteArray::fromHex("00B2C3D4E5F60718"), kRadioCodeStart + 8 * 4, m_plant.imagePath));
        // The starting code has 15 characters. myReturnValue stays "dummy" until a code is
        // accepted.
        RadioCodeDialog dlg(m_plant, nullptr, QStringLiteral("A1B2C3D4E5F6071"));
        QCOMPARE(dlg.myReturnValue, QStringLiteral("dummy"));
        // Fifteen characters fail the length check, and the dialog stays unaccepted.
        dlg.btnConfermaClick();
        QCOMPARE(m_notes.messages, QStringList{QStringLiteral("Il codice DEVE essere di 16 caratteri.")});
        QCOMPARE(dlg.result(), int(QDialog::Rejected));
        dlg.txtCodiceRadio->setText(QStringLiteral("A1B2C3D4E5F60718"));
        // The code matches slot 3, so it is refused and left selected for retyping, and the return
        // value stays "dummy".
        dlg.btnConfermaClick();
        QCOMPARE(m_notes.messages.last(), QStringLiteral("Codice Radio gia' presente. Impossibile duplicare."));
        QCOMPARE(dlg.txtCodiceRadio->selectedText(), QStringLiteral("A1B2C3D4E5F60718"));
        QCOMPARE(dlg.myReturnValue, QStringLiteral("dummy"));
        dlg.txtCodiceRadio->setText(QStringLiteral("00B2C3D4E5F60718")); // equal to an empty slot
        dlg.btnConfermaClick();
        QCOMPARE(dlg.result(), int(QDialog::Accepted));
        QCOMPARE(dlg.myReturnValue, QStringLiteral("00B2C3D4E5F60718"));

        RadioInputsPage r(m_plant);
        r.RefreshData();
        // Opened with an empty code on radio input 65.
        WiredInputDialog input(m_plant, &r, 3, 4, 65, QString());
        m_notes.messages.clear();
        input.txtCodiceRadio->setText(QStringLiteral("A1B2C3D4E5F60718"));
        // Testing a code already stored in slot 3 gives exactly one message and selects the code.
        input.btnTestClick();
        QCOMPARE(m_notes.messages.size(), 1);
        QCOMPARE(input.txtCodiceRadio->selectedText(), QStringLiteral("A1B2C3D4E5F60718"));
        // Armed before btnCodRadioClick opens the modal code dialog. The callback confirms a new
        // code, closing the dialog so the click returns.
        whenShown<RadioCodeDialog>([](RadioCodeDialog *d) {
            d->txtCodiceRadio->setText(QStringLiteral("0102030405060708"));
            d->btnConfermaClick();
        });
        input.btnCodRadioClick();
        QCOMPARE(input.txtCodiceRadio->text(), QStringLiteral("0102030405060708"));
        input.btnConfermaClick();
        // Input 65 stores its code in slot 65 - 1 = 64, at kRadioCodeStart + 512.
        QCOMPARE(readImage(kRadioCodeStart + 8 * 64, 8, m_plant.imagePath), QByteArray::fromHex("0102030405060708"));
    }
};

// Because Q_OBJECT is declared in this .cpp, the moc output must be included at the end.
TREVOLAN_TEST_MAIN(TestPagesInputs)
} // namespace suite_pages_inputs
#include "test_pages_inputs.moc"
