/*
 * Qt test suite for the page-cell code that maps grid rows and form controls onto bytes of a
 * plant's memory image. initTestCase builds a model database of cell rows for model 2 and a test
 * plant. init zeroes the 0x5000-byte image before every test, so each test writes only the bytes
 * it needs and reads the results back. FakeGrid and FakeControls only hold texts, so the checks
 * see exactly what the filling, loading, saving, copying and pasting functions write. A
 * RecordingNotifier captures messages and supplies the Yes/No answers that paste questions
 * receive.
 */
#include "PageFixture.h"
#include "PrivateSettings.h"
#include "TestEnv.h"
#include "TestPlant.h"
#include "core/app/AppSettings.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include "SuiteMain.h"

namespace suite_pagecells {

using pagefixture::Cell;

namespace {

// Model id used for every inserted cell row; it matches the central inserted with id 2 in
// initTestCase.
constexpr int kModel = 2;
constexpr int kTypesBase = 0x1000;  // one 16-byte row per item, one cell per grid id
constexpr int kBandsBase = 0x2000;
constexpr int kTimerBase = 0x3000;
constexpr int kCloneBase = 0x4000;
constexpr int kCodeBlockGrid = 70;
constexpr int kKeyCodeGrid = 71;
constexpr int kWideTimerGrid = 72; // a timer whose programs take four bytes
constexpr int kWideTimerBase = 0x3400;

// In-memory grid of rows by columns, all starting empty, so fill and numbering calls can be
// checked cell by cell.
class FakeGrid : public TCellGrid {
public:
    FakeGrid(int rows, int cols) : m_cells(rows, QStringList(cols)) {}
    int rowCount() const override { return int(m_cells.size()); }
    // QList::value returns a default-constructed value when out of range, so reading outside the
    // grid yields an empty string rather than failing.
    QString text(int row, int col) const override { return m_cells.value(row).value(col); }
    void setText(int row, int col, const QString &text) override
    {
        // Writes outside the grid are dropped silently, which lets fill code address columns the
        // grid does not have, such as a cell with colidx 1000.
        if (row >= 0 && row < m_cells.size() && col >= 0 && col < m_cells[row].size())
            m_cells[row][col] = text;
    }
    QList<QStringList> m_cells;
};

class FakeControls : public TCellControls {
public:
    QMap<QString, QString> values;
    // Names in call order, duplicates kept, so a test can tell whether loading touched a control
    // at all, separately from its value.
    QStringList set;
    void setControl(const QString &name, const QString &value, int) override
    {
        set << name;
        values[name] = value;
    }
    // Returning nullopt for an unknown name lets save code tell a missing control apart from one
    // holding an empty string, as missingControlWritesNothing relies on.
    std::optional<QString> controlValue(const QString &name, int) const override
    {
        if (!values.contains(name))
            return std::nullopt;
        return values.value(name);
    }
};

// One cell per dettgrid_type case, each on its own grid id (50 + index).
struct TypeCase {
    const char *name;
    Cell cell;
    const char *storedHex;   // row 2 of the cell before the test
    QString loaded;          // control text after loading; null: the control is left alone
    QString saved;           // control text saved
    const char *afterHex;    // row 2 afterwards
    QByteArray stored() const { return QByteArray::fromHex(storedHex); }
    QByteArray afterSave() const { return QByteArray::fromHex(afterHex); }
};

const QList<TypeCase> &typeCases()
{
    // Each entry gives the bytes placed at row 2 of its own cell, the text expected on the control
    // after loading, the text then saved, and the bytes expected afterwards. For "0 number",
    // saving 70 leaves the byte 0x46, which is 70. For "2 set", bit 2 of 0x05 is set, so the
    // control shows SI, and saving NO clears only that bit, leaving 0x01. For "4 code", each digit
    // takes one byte and the rest of the five-byte cell becomes 0xFF.
    static const QList<TypeCase> cases = {
        {"0 choice", {.component = "cbxA", .size = 1, .datatype = 2, .alfa = "No|Si"}, "01", "Si", "No", "00"},
        {"0 text", {.component = "txtB", .size = 4, .datatype = 1}, "414200ff", "AB", "XY", "58592020"},
        {"0 number", {.component = "spnC", .size = 1, .datatype = 3}, "07", "7", "70", "46"},
        {"1 annulled", {.type = 1, .component = "cbxD", .datatype = 2, .alfa = "Attivo|Annullato"}, "01", "Annullato", "Annullato", "01"},
        {"1 active", {.type = 1, .component = "cbxD", .datatype = 2, .alfa = "Attivo|Annullato"}, "00", QString(), "Attivo", "00"},
        {"1 annulled made active", {.type = 1, .component = "cbxD", .datatype = 2, .alfa = "Attivo|Annullato"}, "01", "Annullato", "Attivo", "00"},
        // Values the model does not offer are shown as such and kept while left as loaded.
        {"1 past the list kept", {.type = 1, .component = "cbxD", .datatype = 2, .alfa = "Attivo|Annullato"}, "07", QString(), "Attivo", "07"},
        {"0 choice past the list kept", {.component = "cbxA", .size = 1, .datatype = 2, .alfa = "No|Si"}, "07", "7 (fuori elenco)",
         "7 (fuori elenco)", "07"},
        {"0 choice past the list chosen again", {.component = "cbxA", .size = 1, .datatype = 2, .alfa = "No|Si"}, "07",
         "7 (fuori elenco)", "Si", "01"},
        {"2 set", {.type = 2, .component = "cbxE", .datatype = 3, .bit = 2}, "05", "SI", "NO", "01"},
        {"2 clear", {.type = 2, .component = "cbxE", .datatype = 3, .bit = 2}, "01", "NO", "SI", "05"},
        {"3 transponder", {.type = 3, .component = "cbxF", .datatype = 3, .bit = 1}, "03", "Transponder", "Chiave", "01"},
        {"3 key", {.type = 3, .component = "cbxF", .datatype = 3, .bit = 1}, "00", "Chiave", "Transponder", "02"},
        {"4 code", {.type = 4, .component = "txtG", .size = 5, .datatype = 10}, "010203ffff", "123", "4567", "04050607ff"},
        {"5 user id", {.type = 5, .component = "txtH", .size = 8, .datatype = 1}, "6d6540782e697420", "me@x.it", "you@y", "796f754079202020"},
        {"5 empty keeps", {.type = 5, .component = "txtH", .size = 8, .datatype = 1}, "6d6540782e697420", "me@x.it", "", "6d6540782e697420"},
        {"6 not handled", {.type = 6, .component = "spnI", .datatype = 3}, "09", QString(), "3", "09"},
    };
    return cases;
}

// Grid ids start at 50, so case 0 is grid 50 and case 16 is grid 66, clear of the other grids used
// here.
int typeGrid(int i) { return 50 + i; }
// Each case owns a 0x100-byte stretch. With the 16-byte row stride set in initTestCase, case 3
// lives at 0x1300 and its row 2 at 0x1310.
int typeAddress(int i) { return kTypesBase + 0x100 * i; }

// Each int is truncated to one byte, so values such as 0xFF and 0xF7 are stored as the raw byte.
QByteArray bytes(std::initializer_list<int> list)
{
    QByteArray b;
    for (int v : list)
        b.append(static_cast<char>(v));
    return b;
}

} // namespace

class TestPageCells : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    QString m_path;
    std::unique_ptr<testenv::Databases> m_dbs;
    RecordingNotifier m_notes;

    // Plant under test, built for model 2 and plant id 1. Its imagePath names the image file that
    // every read and write here uses.
    PlantContext m_plant;

    // Reads n bytes at address at from the plant's image file; the image functions also accept
    // another path, which copyAndPasteRows uses.
    QByteArray image(int at, int n) { return readImage(at, n, m_plant.imagePath); }
    bool writeImage(const QByteArray &bytes, int at) { return ::writeImage(bytes, at, m_plant.imagePath); }
    // Rewrites the whole image as 0x5000 zero bytes, so any byte a test does not write reads as
    // zero. Several expectations rely on this, such as the untouched row 3 checks.
    void resetImage()
    {
        QFile f(m_plant.imagePath);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(QByteArray(0x5000, '\0')), qint64(0x5000));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The process id in the file name keeps concurrent runs from sharing one database file.
        m_path = QDir::temp().filePath(QStringLiteral("trevolan_test_pagecells_%1.db3").arg(QCoreApplication::applicationPid()));
        // The central row sets start_IngRadio to 33, which radio grid 4 counts its rows from, and
        // colidx_stato to 6, the column an annulled status goes to. The grids row gives grids 16,
        // 15 and 4 a colidx_datastart of 2.
        QStringList sql{pagefixture::cellTableSql(kModel), pagefixture::cellViewSql(kModel),
                        QStringLiteral("INSERT INTO centrals(id, nome, gen, start_IngRadio, colidx_stato) "
                                       "VALUES (2, 'Due', 2, 33, 6)"),
                        QStringLiteral("INSERT INTO grids(id, colidx_datastart) VALUES (16, 2), (15, 2), (4, 2)")};
        // Each type case becomes one cell on its own grid, with a 16-byte row stride, so row 2 of
        // case i starts at typeAddress(i) + 16.
        for (int i = 0; i < typeCases().size(); ++i) {
            Cell c = typeCases()[i].cell;
            c.grid = typeGrid(i);
            c.base = typeAddress(i);
            c.offset = 16;
            // Only the type 5 case gets the CLOUD_USERID system field, the one the cloud user id
            // handling needs.
            if (c.type == 5)
                c.sysfield = QStringLiteral("CLOUD_USERID");
            sql << pagefixture::insertCell(kModel, c);
        }
        // Time bands: hour, minute, days, action, and a hidden cell past the grid.
        for (const Cell &c : {Cell{.grid = 16, .colidx = 1, .component = "spnOraOn", .address = 0},
                              Cell{.grid = 16, .colidx = 2, .component = "spnMinOn", .address = 1},
                              Cell{.grid = 16, .colidx = 3, .component = "cbxGiorni", .address = 2, .datatype = 2, .alfa = "---|lun|mar"},
                              Cell{.grid = 16, .colidx = 4, .component = "cbxAzione", .address = 3, .datatype = 2, .alfa = "Null|On|Off|All"},
                              Cell{.grid = 16, .colidx = 1000, .component = "spnHidden", .address = 4}}) {
            // All band cells share base 0x2000 and an 8-byte row stride, so band n starts at
            // 0x2000 + 8 * (n - 1).
            Cell b = c;
            b.base = kBandsBase;
            b.offset = 8;
            sql << pagefixture::insertCell(kModel, b);
        }
        // Timer programmer: action in column 5 (address 5), then programs and output that follow it.
        for (const Cell &c : {Cell{.grid = 15, .colidx = 1, .component = "spnOra", .address = 0},
                              Cell{.grid = 15, .colidx = 2, .component = "spnMin", .address = 1},
                              Cell{.grid = 15, .colidx = 3, .component = "cbxGiorni", .address = 2, .datatype = 2, .alfa = "---|lun"},
                              Cell{.grid = 15, .colidx = 4, .component = "cbxAzione", .address = 5, .datatype = 2,
                                   .alfa = "Null|Prog.On|Prog.Off|Usc.On|Usc.Off|Usc.Tempo"},
                              Cell{.grid = 15, .colidx = 5, .type = 7, .component = "grpProgrammi", .address = 6, .datatype = 4, .intValue = 8},
                              Cell{.grid = 15, .colidx = 6, .type = 7, .component = "spnUscita", .address = 7}}) {
            // The timer rows also use an 8-byte stride. The action byte sits at address 5, the
            // program mask at 6 and the output at 7, while the action is shown in colidx 4.
            Cell b = c;
            b.base = kTimerBase;
            b.offset = 8;
            sql << pagefixture::insertCell(kModel, b);
        }
        // Radio inputs: a 16-byte row counted from the first radio input, and a 1-byte row that is not.
        sql << pagefixture::insertCell(kModel, {.grid = 4, .colidx = 1, .component = "spnR16", .base = 0x4800, .offset = 16})
            << pagefixture::insertCell(kModel, {.grid = 4, .colidx = 2, .component = "spnR1", .base = 0x4900, .offset = 1});
        // A page whose rows are copied: two cloneable stretches and one that is not.
        sql << pagefixture::insertCell(kModel, {.grid = 9, .component = "a", .base = kCloneBase, .size = 4, .offset = 32, .tokens = "09", .clone = 1, .nrrows = 8})
            << pagefixture::insertCell(kModel, {.grid = 9, .component = "b", .base = kCloneBase, .address = 8, .size = 2, .offset = 32, .tokens = "09", .clone = 1, .nrrows = 8})
            << pagefixture::insertCell(kModel, {.grid = 9, .component = "c", .base = kCloneBase, .address = 4, .size = 4, .offset = 32, .tokens = "09", .nrrows = 8});
        // Code cells as the panels hold them: the code block and the key records.
        sql << pagefixture::insertCell(kModel, {.grid = kCodeBlockGrid, .type = 4, .component = "txtCodice", .base = 0x4600,
                                                .size = 8, .offset = 8, .datatype = 10})
            << pagefixture::insertCell(kModel, {.grid = kKeyCodeGrid, .type = 4, .component = "txtCodice", .base = 0x6800,
                                                .address = 16, .size = 7, .offset = 32, .datatype = 10});
        // The key's type shares the option byte whose bit 0 locks its code.
        sql << pagefixture::insertCell(kModel, {.grid = kKeyCodeGrid, .type = 3, .component = "cbxTipo", .base = 0x6800,
                                                .address = 24, .offset = 32, .bit = 0});
        // The wide timer uses a 16-byte stride. Its programs take a four-byte mask at address 8
        // with intValue 32, and its output cell shares address 8.
        for (const Cell &c : {Cell{.colidx = 4, .component = "cbxAzione", .address = 5, .datatype = 2,
                                   .alfa = "Null|Prog.On|Prog.Off|Usc.On|Usc.Off|Usc.Tempo"},
                              Cell{.colidx = 5, .type = 7, .component = "grpProgrammi", .address = 8, .size = 4, .datatype = 4, .intValue = 32},
                              Cell{.colidx = 6, .type = 7, .component = "spnUscita", .address = 8}}) {
            Cell b = c;
            b.grid = kWideTimerGrid;
            b.base = kWideTimerBase;
            b.offset = 16;
            sql << pagefixture::insertCell(kModel, b);
        }
        // An error string that is not empty stops the suite before any test runs on a half-built
        // model.
        const QString err = testenv::buildModelDb(m_path, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        m_dbs = std::make_unique<testenv::Databases>();
        // Opens the memory-map database on the file just built, which the page-cell functions
        // query for cell rows.
        db::open(db::kMemmap, m_path, true);
        m_plant = testPlant(kModel, appState().mapsDir + mapFileNameFor(1), 1);
        // From here on, every message and question from the code under test goes to m_notes.
        setNotifier(&m_notes);
    }
    void cleanupTestCase()
    {
        // The notifier is detached before m_notes is destroyed with the test object.
        setNotifier(nullptr);
        m_dbs.reset();
        QFile::remove(m_path);
    }
    void init()
    {
        resetImage();
        // An empty language suffix selects the Italian texts that most expectations use. gridTexts
        // sets "_en" for its English rows.
        appState().langSuffix.clear();
        // A fresh notifier clears both the recorded messages and any answers left over from
        // earlier tests.
        m_notes = RecordingNotifier();
    }

    void rowLabels_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << "07" << 7;
        QTest::newRow("group A") << "03 A" << 3;
        // A label ending in " B" adds 64 to its number, so "03 B" gives 3 + 64 = 67, while " A"
        // adds nothing.
        QTest::newRow("group B") << "03 B" << 67;
        QTest::newRow("word after blank") << "12 e3" << 12;
        // A label with no leading number gives 0.
        QTest::newRow("not a number") << "x" << 0;
    }
    void rowLabels()
    {
        QFETCH(QString, label);
        QFETCH(int, number);
        QCOMPARE(rowNumberFromLabel(label), number);
    }

    void numberingAndNames()
    {
        FakeGrid g(6, 3);
        // Rows 1 to 3 receive "05 B", "06 B" and "07 B" in column 1, and row 4 stays empty.
        numberGridRows(g, 1, 1, 5, 3, QString(), QStringLiteral(" B"), 2);
        QCOMPARE(g.text(1, 1), QStringLiteral("05 B"));
        QCOMPARE(g.text(3, 1), QStringLiteral("07 B"));
        QCOMPARE(g.text(4, 1), QString());
        // Row 2 holds "06 B", so its row number is 6 + 64, the same rule that rowNumberFromLabel
        // applies.
        QCOMPARE(gridRowNumber(g, 2), 6 + 64);
        // Names split on '|' fill rows 1 and 2. Row 3, past the names, shows its own number, and
        // row 5 is left empty.
        fillGridNames(g, QStringLiteral("MASTER|TECNICO"), 4);
        QCOMPARE(g.text(1, 2), QStringLiteral("MASTER"));
        QCOMPARE(g.text(2, 2), QStringLiteral("TECNICO"));
        QCOMPARE(g.text(3, 2), QStringLiteral("3"));
        QCOMPARE(g.text(5, 2), QString());
    }

    void gridTexts_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("datatype");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("column5");
        QTest::addColumn<QString>("lang");
        // The column is the one gridCellText reports; -1 means it returns no value at all.
        QTest::addColumn<int>("column");   // -1: nothing written
        QTest::addColumn<QString>("text");
        QTest::newRow("0 value") << 0 << 3 << "x" << bytes({42}) << "" << "" << 9 << "42";
        // An annulled status goes to column 6, the colidx_stato of the central, rather than to the
        // cell's own colidx 9.
        QTest::newRow("1 annulled goes to the status column") << 1 << 2 << "x" << bytes({1}) << "" << "" << 6 << "Annullato";
        QTest::newRow("1 annulled in English") << 1 << 2 << "x" << bytes({1}) << "" << "_en" << 6 << "Annulled";
        QTest::newRow("1 other writes nothing") << 1 << 2 << "x" << bytes({0}) << "" << "" << -1 << "";
        // Every cell here checks bit 3: 0x08 has it set and shows SI, while 0xF7 has it clear and
        // shows NO.
        QTest::newRow("2 yes") << 2 << 3 << "x" << bytes({0x08}) << "" << "" << 9 << "SI";
        QTest::newRow("2 yes in English") << 2 << 3 << "x" << bytes({0x08}) << "" << "_en" << 9 << "YES";
        QTest::newRow("2 no") << 2 << 3 << "x" << bytes({0xF7}) << "" << "" << 9 << "NO";
        QTest::newRow("3 transponder") << 3 << 3 << "x" << bytes({0x08}) << "" << "" << 9 << "Transponder";
        QTest::newRow("3 key") << 3 << 3 << "x" << bytes({0}) << "" << "" << 9 << "Chiave";
        // A type 4 code with datatype 11 is masked as six asterisks, whatever the stored bytes
        // are.
        QTest::newRow("4 hidden") << 4 << 11 << "x" << bytes({1, 2}) << "" << "" << 9 << "******";
        // Column 5 holds the timer's action. With a program action, mask 0x05 sets bits 0 and 2,
        // shown 1-based as "1 3 ", and the output shows 0. With an output action, the programs are
        // blank and the output shows the byte value 5.
        QTest::newRow("7 programs on program action") << 7 << 4 << "grpProgrammi" << bytes({0x05}) << "Prog.On" << "" << 9 << "1 3 ";
        QTest::newRow("7 output on program action") << 7 << 3 << "spnUscita" << bytes({0x05}) << "Prog.Off" << "" << 9 << "0";
        QTest::newRow("7 programs on output action") << 7 << 4 << "grpProgrammi" << bytes({0x05}) << "Usc.On" << "" << 9 << "";
        QTest::newRow("7 output on output action") << 7 << 3 << "spnUscita" << bytes({0x05}) << "Usc.On" << "" << 9 << "5";
        QTest::newRow("6 writes nothing") << 6 << 3 << "x" << bytes({1}) << "" << "" << -1 << "";
        // Empty stored bytes cannot be decoded as a choice, so the text reads ERROR and a
        // read-error message is raised, which the last check of gridTexts expects only here.
        QTest::newRow("decoding error shows ERROR") << 0 << 2 << "x" << QByteArray() << "" << "" << 9 << "ERROR";
    }
    void gridTexts()
    {
        QFETCH(int, type);
        QFETCH(int, datatype);
        QFETCH(QString, component);
        QFETCH(QByteArray, stored);
        QFETCH(QString, column5);
        QFETCH(QString, lang);
        QFETCH(int, column);
        QFETCH(QString, text);
        appState().langSuffix = lang;
        TGrid_cellmap c;
        c.dettgrid_type = type;
        c.datatype = datatype;
        c.component_name = component;
        // The status texts follow the language, so the annulled text is the second entry of
        // whichever list applies.
        c.alfavalues = lang.isEmpty() ? QStringLiteral("Attivo|Annullato") : QStringLiteral("Active|Annulled");
        c.bit_considered = 3;
        c.int_value = 8;
        c.colidx = 9;
        c.datasize = 1;
        // The cell's colidx is 9, so every row that writes its own column expects 9.
        const auto t = gridCellText(m_plant.model, c, stored, column5);
        QCOMPARE(t.has_value(), column >= 0);
        if (t) {
            QCOMPARE(t->column, column);
            QCOMPARE(t->text, text);
        }
        QCOMPARE(m_notes.messages.contains(QStringLiteral("Lettura centrale avvenuta con errori!!!")), text == "ERROR");
    }

    void fillNumbersDataColumnsAndSkipsHidden()
    {
        // Band 3 starts at 0x2000 + 8 * 2. The bytes give hour 7, minute 30, days index 1, action
        // index 2, and the hidden cell's 99.
        QVERIFY(writeImage(bytes({7, 30, 1, 2, 99}), kBandsBase + 8 * 2)); // band 3
        FakeGrid g(5, 6);
        // Numbers rows 1 to 4, and then row 2 is relabelled so that it reads band 3 instead of
        // band 2.
        numberGridRows(g, 1, 1, 1, 4, QString(), QString(), 2);
        g.setText(2, 1, QStringLiteral("03")); // row 2 shows band 3
        fillGridFromImage(m_plant, g, 16);
        // Each value lands one column to the right of its colidx: hour colidx 1 in column 2, days
        // index 1 as "lun", action index 2 as "Off".
        QCOMPARE(g.m_cells[2], (QStringList{"", "03", "7", "30", "lun", "Off"}));
        // Row 1 reads band 1 from the zeroed image, so each value shows as 0 or the first choice.
        QCOMPARE(g.m_cells[1], (QStringList{"", "01", "0", "0", "---", "Null"}));
        // The colidx 1000 cell is beyond the grid's columns, so its 99 must appear nowhere.
        for (const QStringList &row : g.m_cells)
            QVERIFY(!row.contains(QStringLiteral("99")));
    }

    void fillTimerColumnsFollowTheAction()
    {
        // Byte 5 is the action (1 is Prog.On, 3 is Usc.On), byte 6 the program mask 0x06, and byte
        // 7 the output 4.
        QVERIFY(writeImage(bytes({8, 0, 1, 0, 0, 1, 0x06, 4}), kTimerBase));      // timer 1: Prog.On
        QVERIFY(writeImage(bytes({9, 0, 1, 0, 0, 3, 0x06, 4}), kTimerBase + 8));  // timer 2: Usc.On
        FakeGrid g(3, 8);
        numberGridRows(g, 1, 1, 1, 2, QString(), QString(), 2);
        fillGridFromImage(m_plant, g, 15);
        QCOMPARE(g.text(1, 5), QStringLiteral("Prog.On"));
        // Mask 0x06 has bits 1 and 2 set, shown 1-based as "2 3 ". The output column shows 0
        // because the action is a program action.
        QCOMPARE(g.text(1, 6), QStringLiteral("2 3 "));
        QCOMPARE(g.text(1, 7), QStringLiteral("0"));
        QCOMPARE(g.text(2, 5), QStringLiteral("Usc.On"));
        // With an output action the programs column is left empty and the output column shows the
        // stored 4.
        QCOMPARE(g.text(2, 6), QString());
        QCOMPARE(g.text(2, 7), QStringLiteral("4"));
    }

    void radioRowsCountFromTheFirstRadioInput()
    {
        // Row label 34 with start_IngRadio 33 makes it radio item 34 - 33 + 1 = 2, so the 16-byte
        // row sits at 0x4800 + 16.
        QVERIFY(writeImage(bytes({11}), 0x4800 + 16 * 1)); // radio item 2 = input 34
        // The 1-byte row is counted from input 1, so row 34 is byte 0x4900 + 33.
        QVERIFY(writeImage(bytes({12}), 0x4900 + 33));     // plain row 34
        FakeGrid g(2, 4);
        g.setText(1, 1, QStringLiteral("34"));
        fillGridFromImage(m_plant, g, 4);
        QCOMPARE(g.text(1, 2), QStringLiteral("11"));
        QCOMPARE(g.text(1, 3), QStringLiteral("12"));

        FakeControls c;
        // Item 34 is passed as the row number, the same one the grid label gave, and saving maps
        // it to the same two addresses.
        loadControlsFromImage(m_plant, c, 4, 34);
        QCOMPARE(c.values.value("spnR16"), QStringLiteral("11"));
        c.values["spnR16"] = QStringLiteral("21");
        c.values["spnR1"] = QStringLiteral("22");
        QVERIFY(saveControlsToImage(m_plant, c, 4, 34));
        QCOMPARE(image(0x4800 + 16, 1), bytes({21}));
        QCOMPARE(image(0x4900 + 33, 1), bytes({22}));
    }

    void loadAndSaveEveryType_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < typeCases().size(); ++i)
            QTest::newRow(typeCases()[i].name) << i;
    }
    void loadAndSaveEveryType()
    {
        QFETCH(int, index);
        const TypeCase &t = typeCases()[index];
        // The cell's row stride is 16, so item 2 starts 16 bytes after the case's stretch.
        const int row2 = typeAddress(index) + 16;
        QVERIFY(writeImage(t.stored(), row2));
        if (t.cell.type == 5) // the cloud user id is looked up at its first row
            QVERIFY(writeImage(t.stored(), typeAddress(index)));
        FakeControls c;
        loadControlsFromImage(m_plant, c, typeGrid(index), 2);
        // A null loaded text means loading must not set the control, as for an active status or a
        // value past the list.
        QCOMPARE(c.set.contains(t.cell.component), !t.loaded.isNull());
        if (!t.loaded.isNull())
            QCOMPARE(c.values.value(t.cell.component), t.loaded);
        // A control left as loaded is no edit, whatever the cell holds.
        if (!t.loaded.isNull() && t.cell.type != 5)
            QVERIFY(!controlsDifferFromImage(m_plant, c, typeGrid(index), 2));
        // The control is set even when loading skipped it, so every case then goes through a save.
        c.values[t.cell.component] = t.saved;
        QVERIFY(saveControlsToImage(m_plant, c, typeGrid(index), 2));
        // Only as many bytes as the expected pattern are compared, so a cell writes no further
        // than its own size.
        QCOMPARE(image(row2, t.afterSave().size()), t.afterSave());
        QCOMPARE(image(typeAddress(index) + 32, 16), QByteArray(16, '\0')); // row 3 untouched
        // A save of any type case raises no message.
        QCOMPARE(m_notes.messages, QStringList());
    }

    void missingControlWritesNothing()
    {
        FakeControls c;
        // The byte is 1 before the save; with no control present, the save still reports success
        // and leaves it.
        QVERIFY(writeImage(bytes({1}), typeAddress(0) + 16));
        QVERIFY(saveControlsToImage(m_plant, c, typeGrid(0), 2));
        QCOMPARE(image(typeAddress(0) + 16, 1), bytes({1}));
    }

    void lockedCodeIsNotWritten()
    {
        int code = 0;
        // Finds the first type 4 case; the loop relies on typeCases holding one.
        while (typeCases()[code].cell.type != 4)
            ++code;
        const int flag = 0x6800 + 24 + 16; // flag byte of row 2 on this model
        QVERIFY(writeImage(bytes({1}), flag));
        FakeControls c;
        c.values["txtG"] = QStringLiteral("999");
        QVERIFY(saveControlsToImage(m_plant, c, typeGrid(code), 2));
        // The five code bytes of row 2 stay zero from resetImage, so the code "999" was not
        // written.
        QCOMPARE(image(typeAddress(code) + 16, 5), QByteArray(5, '\0'));
    }

    // The write rule of code cells: the code block is always written, a key's code only while
    // the panel has not locked the key (bit 0 of its option byte); a locked or refused code keeps
    // its bytes, and neither the trace nor a message shows it.
    void codeWriteRule_data()
    {
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("flag");      // option byte of key 3
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("written");
        QTest::addColumn<bool>("refused");  // refused with a message
        QTest::newRow("code block, lock bit set") << kCodeBlockGrid << 0x01 << "4711" << true << false;
        QTest::newRow("key free") << kKeyCodeGrid << 0x00 << "4711" << true << false;
        QTest::newRow("key free, other option bits") << kKeyCodeGrid << 0xFE << "4711" << true << false;
        QTest::newRow("key locked") << kKeyCodeGrid << 0x01 << "4711" << false << false;
        QTest::newRow("key locked, other bits too") << kKeyCodeGrid << 0x3F << "4711" << false << false;
        QTest::newRow("not digits") << kKeyCodeGrid << 0x00 << "47a1" << false << true;
        QTest::newRow("empty code clears it") << kKeyCodeGrid << 0x00 << "" << true << false;
        QTest::newRow("longer than the cell") << kKeyCodeGrid << 0x00 << "47114711" << false << true;
        QTest::newRow("block code longer than the cell") << kCodeBlockGrid << 0x00 << "123456789" << false << true;
    }
    void codeWriteRule()
    {
        QFETCH(int, grid);
        QFETCH(int, flag);
        QFETCH(QString, code);
        QFETCH(bool, written);
        QFETCH(bool, refused);
        const int item = 3;
        const bool block = grid == kCodeBlockGrid;
        // Item 3 of the code block starts at 0x4600 + 8 * 2. A key's code starts at 0x6800 + 16 +
        // 32 * 2, and its option byte at 0x6800 + 24 + 32 * 2.
        const int at = block ? 0x4600 + 8 * (item - 1) : 0x6800 + 16 + 32 * (item - 1);
        const int size = block ? 8 : 7;
        // Distinct digit bytes before the save let the checks tell a kept code from a written one,
        // and let the trace checks search for the loaded digits.
        const QByteArray before = bytes({9, 8, 7, 6, 5, 4, 3, 2}).left(size);
        QVERIFY(writeImage(before, at));
        QVERIFY(writeImage(bytes({flag}), 0x6800 + 24 + 32 * (item - 1)));
        // The block's rule must not look at the key records: lock key 3 there as well.
        if (block)
            QVERIFY(writeImage(bytes({flag}), 0x6800 + 24 + 8 * (item - 1)));
        TRecordingTraceSink sink;
        addTraceSink(&sink);
        FakeControls c;
        loadControlsFromImage(m_plant, c, grid, item);
        // Each stored byte is shown as one digit, so 9, 8, 7, ... loads as "98765432", cut to the
        // cell's size.
        QCOMPARE(c.values.value("txtCodice"), QStringLiteral("98765432").left(size));
        c.values["txtCodice"] = code;
        // Saving reports failure only when the code is refused; a locked key's code is skipped and
        // the save still succeeds.
        QCOMPARE(saveControlsToImage(m_plant, c, grid, item), !refused);
        removeTraceSink(&sink);

        QByteArray expected = before;
        if (written) {
            // A written code puts one digit value per byte and pads the rest of the cell with
            // 0xFF, so the empty code gives an all-0xFF cell.
            expected = QByteArray(size, '\xFF');
            for (int i = 0; i < code.size(); ++i)
                expected[i] = static_cast<char>(code.at(i).digitValue());
        }
        QCOMPARE(image(at, size), expected);
        // The zero byte right after the cell shows that nothing was written past its size.
        QCOMPARE(image(at + size, 1), bytes({0})); // nothing past the cell
        // The save never changes the key's option byte.
        QCOMPARE(image(0x6800 + 24 + 32 * (item - 1), 1), bytes({flag}));
        const bool locked = !block && (flag & 1);
        bool lockedLine = false;
        for (const TTraceLine &l : sink.lines) {
            if (l.text.contains(QLatin1String("bloccato"))) {
                lockedLine = true;
                // The only trace line about the lock must be at level 1, and it must appear
                // exactly when a key's lock bit is set.
                QCOMPARE(l.level, 1);
            }
            // Neither the loaded digits nor the new code may appear in any trace line or message.
            QVERIFY2(!l.text.contains(QLatin1String("98765")), qPrintable(l.text));
            QVERIFY2(code.isEmpty() || !l.text.contains(code), qPrintable(l.text));
        }
        QCOMPARE(lockedLine, locked);
        // A refused code raises exactly one message, and every other row raises none.
        QCOMPARE(int(m_notes.messages.size()), refused ? 1 : 0);
        for (const QString &m : m_notes.messages)
            QVERIFY2(code.isEmpty() || !m.contains(code), qPrintable(m));
    }

    void secretCells_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("component");
        QTest::addColumn<bool>("secret");
        QTest::newRow("code") << 4 << "txtCodice" << true;
        // A cloud user id is type 5 and counts as no secret, unlike the passwords that share type
        // 0 with the wifi name and address.
        QTest::newRow("cloud user id names an account") << 5 << "txtCloudUserid" << false;
        QTest::newRow("cloud password") << 0 << "txtCloudPassword" << true;
        QTest::newRow("wifi password") << 0 << "txtPwdWifi" << true;
        QTest::newRow("wifi name") << 0 << "txtSSID" << false;
        QTest::newRow("address") << 0 << "txtIpAddr" << false;
    }
    void secretCells()
    {
        QFETCH(int, type);
        QFETCH(QString, component);
        QFETCH(bool, secret);
        TGrid_cellmap c;
        c.dettgrid_type = type;
        c.component_name = component;
        QCOMPARE(isSecretCell(c), secret);
    }

    void factoryCloudUserId()
    {
        int cloud = -1;
        // Finds the first type 5 case, the only one carrying the CLOUD_USERID system field.
        for (int i = 0; i < typeCases().size() && cloud < 0; ++i)
            if (typeCases()[i].cell.type == 5)
                cloud = i;
        // The factory id is fitted to exactly the 8-byte cell, padded with blanks or truncated,
        // just as it would be stored.
        const QByteArray factory = cloudFactoryUserId().toLatin1().leftJustified(8, ' ', true);
        // The setting holds the id without its padding, while both image rows hold it padded.
        AppSettings().setValue(AppSettings::kCloudFactoryUserId, QString::fromLatin1(factory.trimmed()));
        QVERIFY(writeImage(factory, typeAddress(cloud)));
        QVERIFY(writeImage(factory, typeAddress(cloud) + 16));
        FakeControls c;
        loadControlsFromImage(m_plant, c, typeGrid(cloud), 2);
        // A stored factory id loads as an empty control instead of its text.
        QCOMPARE(c.values.value("txtH"), QString());
        QVERIFY(saveControlsToImage(m_plant, c, typeGrid(cloud), 2));
        // Saving the empty control writes the fixed eight bytes checked here into row 2, rather
        // than the factory id.
        QCOMPARE(image(typeAddress(cloud) + 16, 8), QByteArray("Inserire"));
        // Removes the setting so that no other test sees it.
        AppSettings().remove(AppSettings::kCloudFactoryUserId);
    }

    void timerSaveWritesOnlyTheCellOfItsAction_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QByteArray>("after");  // programs byte, output byte
        // Saving 129 writes 0x81 to the programs byte only when the action is a program one;
        // Usc.Tempo instead writes output 9 and keeps the programs byte 0x06.
        QTest::newRow("Prog.Off writes the programs") << 2 << bytes({0x81, 4});
        QTest::newRow("Usc.Tempo writes the output") << 5 << bytes({0x06, 9});
    }
    void timerSaveWritesOnlyTheCellOfItsAction()
    {
        QFETCH(int, action);
        QFETCH(QByteArray, after);
        // Timer 2 starts at 0x3000 + 8, with its action at byte 5, programs at byte 6 and output
        // at byte 7.
        QVERIFY(writeImage(bytes({0, 0, 0, 0, 0, action, 0x06, 4}), kTimerBase + 8));
        FakeControls c;
        loadControlsFromImage(m_plant, c, 15, 2);
        // Actions 1 and 2 are program actions and load only the programs control; higher actions
        // load only the output control.
        QCOMPARE(c.set.contains("grpProgrammi"), action <= 2);
        QCOMPARE(c.set.contains("spnUscita"), action > 2);
        c.values["grpProgrammi"] = QStringLiteral("129");
        c.values["spnUscita"] = QStringLiteral("9");
        QVERIFY(saveControlsToImage(m_plant, c, 15, 2));
        QCOMPARE(image(kTimerBase + 8 + 6, 2), after);
    }

    // A confirm is one edit: the key's type chosen in it decides whether its code may be written,
    // and a value that does not fit leaves the whole item as it was.
    void typeAndCodeInOneConfirm_data()
    {
        QTest::addColumn<int>("flag");     // option byte before
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("flagAfter");
        QTest::addColumn<QByteArray>("codeAfter");
        QTest::addColumn<bool>("saved");
        const QByteArray old = bytes({9, 8, 7, 6, 5, 4, 3});
        QTest::newRow("transponder becomes a key with a code") << 0x01 << "Chiave" << "4711" << 0x00
                                                               << bytes({4, 7, 1, 1, 0xFF, 0xFF, 0xFF}) << true;
        QTest::newRow("key becomes a transponder: its code is the panel's") << 0x00 << "Transponder" << "4711" << 0x01 << old << true;
        QTest::newRow("a code too long keeps type and code") << 0x01 << "Chiave" << "47114711" << 0x01 << old << false;
    }
    void typeAndCodeInOneConfirm()
    {
        QFETCH(int, flag);
        QFETCH(QString, type);
        QFETCH(QString, code);
        const int item = 2;
        // Key record 2 starts at 0x6800 + 32; its seven code bytes begin at +16 and its option
        // byte at +24.
        const int record = 0x6800 + 32 * (item - 1);
        QVERIFY(writeImage(bytes({9, 8, 7, 6, 5, 4, 3}), record + 16));
        QVERIFY(writeImage(bytes({flag}), record + 24));
        FakeControls c;
        loadControlsFromImage(m_plant, c, kKeyCodeGrid, item);
        // Bit 0 of the option byte set shows the key as Transponder, and clear shows it as Chiave.
        QCOMPARE(c.values.value("cbxTipo"), flag ? QStringLiteral("Transponder") : QStringLiteral("Chiave"));
        c.values["cbxTipo"] = type;
        c.values["txtCodice"] = code;
        // Each QTEST compares with the column of the same name, so a refused save must also leave
        // a message behind.
        QTEST(saveControlsToImage(m_plant, c, kKeyCodeGrid, item), "saved");
        QTEST(int(static_cast<uint8_t>(image(record + 24, 1).at(0))), "flagAfter");
        QTEST(image(record + 16, 7), "codeAfter");
        QTEST(m_notes.messages.isEmpty(), "saved");
        for (const QString &m : m_notes.messages)
            QVERIFY2(m.contains(QLatin1String("7")) && !m.contains(code), qPrintable(m)); // names the limit, not the code
    }

    // A timer's program mask is loaded whole, so a confirm without a change keeps programs past
    // the eighth.
    void timerKeepsEveryProgram()
    {
        const int item = 3;
        // Item 3 of the wide timer starts at 0x3400 + 16 * 2. Its action byte is at +5 and its
        // four-byte program mask at +8.
        const int record = kWideTimerBase + 16 * (item - 1);
        QVERIFY(writeImage(bytes({1}), record + 5)); // Prog.On
        QVERIFY(writeImage(bytes({0x01, 0x03, 0x00, 0x80}), record + 8));
        FakeControls c;
        loadControlsFromImage(m_plant, c, kWideTimerGrid, item);
        // The mask bytes 01 03 00 80 read low byte first as 0x80000301: bits 0, 8, 9 and 31, shown
        // 1-based as 1 9 10 32.
        QCOMPARE(c.values.value("grpProgrammi"), QStringLiteral("1 9 10 32 "));
        // The control is set to the same 32-bit mask as a number, so the save must write all four
        // bytes back unchanged, not only the lowest.
        c.values["grpProgrammi"] = QString::number(0x80000301LL);
        QVERIFY(saveControlsToImage(m_plant, c, kWideTimerGrid, item));
        QCOMPARE(image(record + 8, 4), bytes({0x01, 0x03, 0x00, 0x80}));
    }

    void copyAndPasteRows()
    {
        // Row r of the clone page gets 12 bytes of 0x10 + r, so each row's bytes tell where they
        // came from.
        for (int r = 0; r < 8; ++r)
            QVERIFY(writeImage(QByteArray(12, char(0x10 + r)), kCloneBase + 32 * r));
        // Copies row 1 of page "09". Only cells a and b are cloneable, so two records are
        // buffered.
        QCOMPARE(CopyRows(m_plant, QStringLiteral("09"), TDUPLICATOR, 1), 2);
        const QList<TDuplicatorRecord> &buf = duplicatorBuffer();
        // Each record keeps the cell's base address and its 32-byte row stride, plus row 1's
        // bytes: 4 bytes for a and 2 for b at address 8.
        QCOMPARE(buf[0].position, kCloneBase);
        QCOMPARE(buf[0].jump, 32);
        QCOMPARE(buf[0].DuplicatorBuff, QByteArray(4, 0x11));
        QCOMPARE(buf[1].position, kCloneBase + 8);
        QCOMPARE(buf[1].DuplicatorBuff, QByteArray(2, 0x11));

        // Rows are pasted only into the plant they were copied from.
        PlantContext other = m_plant;
        other.plantId = 2;
        other.imagePath = appState().mapsDir + mapFileNameFor(2);
        QVERIFY(QFile::copy(m_plant.imagePath, other.imagePath));
        const QByteArray otherBefore = readImage(0, 0x5000, other.imagePath);
        // Even with Yes answers ready, pasting into plant 2 must fail and leave its image byte for
        // byte as it was.
        m_notes.answers = {Notifier::Answer::Yes, Notifier::Answer::Yes};
        QVERIFY(!PasteRows(other, 4, 6));
        QCOMPARE(readImage(0, 0x5000, other.imagePath), otherBefore);
        QVERIFY(QFile::remove(other.imagePath));

        m_notes.answers = {Notifier::Answer::No};
        // A No answer cancels the paste, so row 4 keeps its 0x14.
        QVERIFY(!PasteRows(m_plant, 4, 6));
        QCOMPARE(image(kCloneBase + 32 * 4, 1), bytes({0x14}));

        m_notes.answers = {Notifier::Answer::Yes};
        QVERIFY(PasteRows(m_plant, 4, 6));
        QCOMPARE(m_notes.questions.last(), QStringLiteral("Sei sicuro di voler procedere alla clonazione della riga selezionata?"));
        for (int r = 4; r <= 6; ++r) {
            // Rows 4 to 6 receive a's 4 bytes at offset 0 and b's 2 bytes at offset 8. Cell c at
            // bytes 4 to 7 and bytes 10 and 11 keep the row's own value.
            QCOMPARE(image(kCloneBase + 32 * r, 12), QByteArray(4, 0x11) + QByteArray(4, char(0x10 + r)) + QByteArray(2, 0x11)
                                                     + QByteArray(2, char(0x10 + r)));
        }
        // Rows 7 and 3, outside the range 4 to 6, are untouched.
        QCOMPARE(image(kCloneBase + 32 * 7, 1), bytes({0x17}));
        QCOMPARE(image(kCloneBase + 32 * 3, 1), bytes({0x13}));

        m_notes.answers = {Notifier::Answer::Yes};
        // A range whose last row lies above its first row pastes nothing and reports failure.
        QVERIFY(!PasteRows(m_plant, 5, 4)); // last above first: nothing
        QCOMPARE(image(kCloneBase + 32 * 5 + 4, 1), bytes({0x15}));

        // Listed items only: the one between them keeps its bytes.
        m_notes.answers = {Notifier::Answer::Yes};
        // The list form pastes only into items 0 and 2.
        QVERIFY(PasteRows(m_plant, QList<int>{0, 2}));
        QCOMPARE(image(kCloneBase, 4), QByteArray(4, 0x11));
        QCOMPARE(image(kCloneBase + 32 * 2, 4), QByteArray(4, 0x11));
        QCOMPARE(image(kCloneBase + 32 * 1, 4), QByteArray(4, 0x11)); // the source row itself
        QVERIFY(writeImage(QByteArray(4, 0x12), kCloneBase + 32 * 2));
        m_notes.answers = {Notifier::Answer::Yes};
        QVERIFY(PasteRows(m_plant, QList<int>{0, 3}));
        QCOMPARE(image(kCloneBase + 32 * 2, 4), QByteArray(4, 0x12));
    }
};

// Runs the suite without a GUI.
TREVOLAN_TEST_GUILESS_MAIN(TestPageCells)
} // namespace suite_pagecells
#include "test_pagecells.moc"
