/*
 * Tests the SQL statement, the selected cells and the address ranges that the cell selection
 * builds for a model, against a model database that initTestCase writes to a temporary folder.
 * initTestCase creates seven cell tables and one centrals row per model. It fills cellmaps_1 and
 * cellmaps_2 with named cells for the statement cases, and every table with unnamed cells on their
 * own page tokens for the range cases, then opens the file as the memmap connection that every
 * test queries. init resets the model and options and attaches a recording trace sink that cleanup
 * detaches, so each test sees only its own trace lines. Data-driven tests pick a model with
 * setModel and a link with useLink before calling selectionSql or buildRanges.
 */
#include "CellFixture.h"
#include "TestEnv.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"

#include <QDir>
#include <QSqlQuery>
#include "SuiteMain.h"

namespace suite_selection {

namespace {
using namespace cellfixture;

// One cell on a page token: (page, base, address, size, offset, rows).
QString cell(int model, const char *page, int base, int address, int size, int offset = 0, int rows = 1)
{
    // preciseaddress is always base plus address, and read2panel holds the page token;
    // write2panel, readonly, clone and sysfield are left out. For example, cell(2, "21", 100, 2,
    // 4) gives baseaddress 100, preciseaddress 102, address 2, datasize 4, offset 0 and nrrows 1.
    return QStringLiteral("INSERT INTO cellmaps_%1(read2panel, baseaddress, preciseaddress, address, datasize, offset, "
                          "nrrows) VALUES ('%2', %3, %4, %5, %6, %7, %8)")
        .arg(model)
        .arg(QLatin1String(page))
        .arg(base)
        .arg(base + address)
        .arg(address)
        .arg(size)
        .arg(offset)
        .arg(rows);
}

// Each range prints as "[start,end) jJump nRows", joined by spaces. An empty list gives an empty
// string, which the "empty selection" row expects.
QString show(const QList<TRange> &ranges)
{
    QStringList parts;
    for (const TRange &r : ranges)
        parts << QStringLiteral("[%1,%2) j%3 n%4").arg(r.range_start).arg(r.range_end).arg(r.jump).arg(r.nrrows);
    return parts.join(QLatin1Char(' '));
}
}

class TestSelection : public QObject {
    Q_OBJECT
    QString m_path;
    // Holds the temporary folder with the database file until cleanupTestCase.
    std::unique_ptr<testenv::UserFolder> m_folder;
    // Registered in init and removed in cleanup, so its lines belong to the running test function
    // only.
    TRecordingTraceSink m_trace;

    // Names of the named cells a statement selects, in its order.
    QStringList selectedNames(const QString &sql)
    {
        QStringList names;
        // Runs on the memmap connection opened in initTestCase; a statement that does not parse
        // throws here.
        QSqlQuery q = db::exec(db::memmap(), sql);
        while (q.next()) {
            const QString name = q.value(QStringLiteral("component_name")).toString();
            // Cells inserted by cell() have no component_name, so they match whole-panel reads but
            // never appear in the list.
            if (!name.isEmpty())
                names << name;
        }
        return names;
    }

    // The plant record passed to selectionSql and buildRanges; init resets it to a default
    // TCentrals.
    TCentrals m_model;
    CellSelectionOptions m_options;

    // The model the selections are made for, as a plant of it holds it.
    void setModel(int id) { m_model = plantOf(id).model; }
    // remoteLink is true only for links::Remote. The selectedCells rows show that it drops the
    // cell at the model's gsm_addr from a write.
    void useLink(int link, bool radio)
    {
        m_options.radioCodes = radio;
        m_options.remoteLink = link == links::Remote;
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_folder = std::make_unique<testenv::UserFolder>();
        m_path = QDir(m_folder->path()).filePath(QStringLiteral("selection.db3"));
        QStringList sql;
        // One cell table per model id, since the range cases on tokens 27 to 32 insert into all
        // seven.
        for (int m = 1; m <= 7; ++m)
            sql << QString::fromLatin1(kCellTable).arg(m);
        // Models alternate between gen 1 and gen 2, and only models 1 and 2 have a gsm_addr; the
        // remote write statement for model 1 excludes preciseaddress 18100.
        sql << QStringLiteral("INSERT INTO centrals(id, nome, gen, gsm_addr) VALUES (1, 'Uno', 1, 18100), (2, 'Due', 2, 18200), "
                              "(3, 'Tre', 1, 0), (4, 'Quattro', 1, 0), (5, 'Cinque', 2, 0), (6, 'Sei', 2, 0), (7, 'Sette', 1, 0)");
        // The write selection of model 1 (gen 1): names say what each cell is.
        sql << QStringLiteral(
            "INSERT INTO cellmaps_1(component_name, read2panel, write2panel, readonly, baseaddress, preciseaddress, address, "
            "datasize, offset, nrrows, clone, sysfield) VALUES "
            "('plain', '01', '01', 0, 100, 100, 0, 2, 0, 1, 1, NULL), "
            "('readonly', '01', '01', 1, 100, 102, 2, 2, 0, 1, 0, NULL), "
            "('history', '17', '17', 0, 200, 200, 0, 2, 0, 1, 0, NULL), "
            "('radio', NULL, NULL, 0, 21760, 21760, 0, 8, 8, 4, 0, NULL), "
            "('radio_readonly', NULL, NULL, 1, 21760, 21768, 8, 8, 0, 1, 0, NULL), "
            "('gsm', '03|05', '05', 0, 18000, 18100, 100, 4, 0, 1, 0, NULL), "
            "('page15', '15', '15', 0, 300, 300, 0, 1, 0, 1, 0, NULL), "
            "('page105', '105', '105', 0, 310, 310, 0, 1, 0, 1, 0, NULL)");
        // Model 2 (gen 2): the radio-code cell at preciseaddress 66 and the history cells.
        sql << QStringLiteral(
            "INSERT INTO cellmaps_2(component_name, read2panel, write2panel, readonly, baseaddress, preciseaddress, address, "
            "datasize, offset, nrrows, sysfield) VALUES "
            "('radio2', NULL, NULL, 0, 60, 66, 6, 4, 0, 1, NULL), "
            "('index', '17', NULL, 0, 40000, 40000, 0, 4, 0, 1, '*****Indice Storico*****'), "
            "('data1', '17', NULL, 0, 0, 0, 0, 4, 16, 10, 'storico'), "
            "('data2', '17', NULL, 0, 0, 4, 4, 12, 16, 10, 'storico'), "
            "('unnamed', '17', NULL, 0, 0, 16, 16, 4, 0, 1, NULL)");
        // Range cases, one page token each.
        sql << cell(2, "21", 100, 0, 2) << cell(2, "21", 100, 2, 4) << cell(2, "21", 100, 6, 1) << cell(2, "21", 130, 0, 2);
        // Cells at 120..124, 124..132 and 132..134: the first two merge, and the third starts its
        // own range at 132.
        sql << cell(2, "22", 120, 0, 4) << cell(2, "22", 120, 4, 8) << cell(2, "22", 120, 12, 2);
        // Two identical cells stay two identical ranges.
        sql << cell(2, "23", 200, 0, 2) << cell(2, "23", 200, 0, 2);
        // 22784 plus 14 and plus 16 gives 22798 and 22800; model 1 (gen 1) splits the ranges at
        // 22800.
        sql << cell(1, "24", 22784, 14, 2) << cell(1, "24", 22784, 16, 2);
        // The same cells on gen 2 model 2 merge into one range [22798,22802).
        sql << cell(2, "24", 22784, 14, 2) << cell(2, "24", 22784, 16, 2);
        // The second cell's offset 16 and 9 rows are dropped; the merged range keeps the first
        // cell's stride 8 and 3 rows.
        sql << cell(2, "25", 300, 0, 2, 8, 3) << cell(2, "25", 300, 2, 2, 16, 9);
        // Cells ending at 260 and starting at 380 stay separate ranges.
        sql << cell(2, "26", 256, 0, 4) << cell(2, "26", 380, 0, 4);
        // Every model gets the remap cases: 0x6800 is 26624, 0x4800 is 18432, 0x4C00 is 19456 and
        // 0x4C80 is 19584. For example, token 27 on model 2 stays at 26624 + 24 = 26648.
        for (int m = 1; m <= 7; ++m) {
            sql << cell(m, "27", 0x6800, 24, 1, 32, 4) << cell(m, "28", 0x6800, 29, 1, 32, 4);
            sql << cell(m, "29", 0x4800, 10, 4, 16, 5) << cell(m, "30", 0x4800, 27, 1, 16, 5);
            sql << cell(m, "31", 0x4C00, 0, 2, 2, 6) << cell(m, "32", 0x4C80, 0, 2, 2, 6);
        }
        // 250 separate cells: more ranges than the list was once limited to.
        sql << QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 249) "
                              "INSERT INTO cellmaps_2(read2panel, baseaddress, preciseaddress, address, datasize, offset, nrrows) "
                              "SELECT '40', 1000, 1000 + 4 * i, 4 * i, 2, 0, 1 FROM n");
        // An empty error string means the database was written.
        const QString err = testenv::buildModelDb(m_path, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        db::open(db::kMemmap, m_path, true);
    }
    void cleanupTestCase()
    {
        // The connection is closed before the folder holding its file is removed.
        db::close(db::kMemmap);
        m_folder.reset();
    }
    void init()
    {
        m_model = TCentrals();
        m_options = CellSelectionOptions();
        // Set explicitly, so a test that never calls useLink runs with radio codes off.
        m_options.radioCodes = false;
        m_trace.lines.clear();
        addTraceSink(&m_trace);
    }
    void cleanup() { removeTraceSink(&m_trace); }

    // Each row gives the exact WHERE clause. Radio codes add baseaddress = 21760 on gen 1 and
    // preciseaddress = 66 on gen 2, but only for the whole panel or some page tokens; "is not
    // null" skips page 17; writes add readonly <> 1; the history modes test sysfield and row copy
    // tests clone.
    void statement_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<bool>("radio");
        QTest::addColumn<int>("link");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("where");

        QTest::newRow("whole write, gen 1, radio, remote")
            << 1 << true << int(links::Remote) << "is not null" << int(TWRITE)
            << "((write2panel is not null and write2panel <> 17) or (baseaddress = 21760)) "
               "and (readonly <> 1) AND preciseaddress <> 18100";
        QTest::newRow("whole write, local link") << 1 << false << int(links::Usb) << "is not null" << int(TWRITE)
                                                 << "((write2panel is not null and write2panel <> 17)) and (readonly <> 1)";
        QTest::newRow("whole read, gen 1, radio") << 1 << true << int(links::Usb) << "is not null" << int(TREAD)
                                                  << "((read2panel is not null and read2panel <> 17) or (baseaddress = 21760))";
        QTest::newRow("page 03 read, gen 1, radio") << 1 << true << int(links::Usb) << "03" << int(TREAD)
                                                    << "(read2panel like '%03%' or (baseaddress = 21760))";
        QTest::newRow("page 02 read, gen 1, radio") << 1 << true << int(links::Usb) << "02" << int(TREAD)
                                                    << "(read2panel like '%02%')";
        QTest::newRow("page 02 write, gen 2, radio") << 2 << true << int(links::Lan) << "02" << int(TWRITE)
                                                     << "(write2panel like '%02%' or (preciseaddress = 66)) and (readonly <> 1)";
        QTest::newRow("page 03 read, gen 2, radio") << 2 << true << int(links::Usb) << "03" << int(TREAD)
                                                    << "(read2panel like '%03%')";
        QTest::newRow("radio codes off") << 1 << false << int(links::Usb) << "03" << int(TREAD)
                                         << "(read2panel like '%03%')";
        QTest::newRow("history index") << 2 << true << int(links::Usb) << "17" << int(TSTORICO_IDX)
                                       << "(read2panel like '%17%') and sysfield = '*****Indice Storico*****'";
        QTest::newRow("history data") << 2 << true << int(links::Usb) << "17" << int(TSTORICO_DATA)
                                      << "(read2panel like '%17%') and sysfield <> '*****Indice Storico*****'";
        QTest::newRow("row copy") << 1 << false << int(links::Usb) << "01" << int(TDUPLICATOR)
                                  << "(read2panel like '%01%') and clone = 1";
    }
    void statement()
    {
        QFETCH(int, model);
        QFETCH(bool, radio);
        QFETCH(int, link);
        QFETCH(QString, filter);
        QFETCH(int, mode);
        QFETCH(QString, where);
        setModel(model);
        useLink(link, radio);
        // The TWriteMode cast relies on the mode column holding an int of the enum value.
        const QString sql = selectionSql(m_model, filter, static_cast<TWriteMode>(mode), m_options);
        QCOMPARE(sql, QStringLiteral("SELECT * FROM cellmaps_%1 WHERE %2 ORDER BY baseaddress, address").arg(model).arg(where));
        // Exactly two trace lines at level 2 are written, and the second is the statement itself.
        QCOMPARE(m_trace.lines.size(), size_t(2));
        QCOMPARE(m_trace.lines[1].text, sql);
        QCOMPARE(m_trace.lines[0].level, 2);
        QCOMPARE(m_trace.lines[1].level, 2);
        selectedNames(sql); // the statement runs (a syntax error throws)
    }

    // Each filter is neither a two-digit page token nor the exact whole-panel text, so it must be
    // rejected before any SQL is built.
    void onlyPageTokensReachTheStatement_data()
    {
        QTest::addColumn<QString>("filter");
        QTest::newRow("empty") << "";
        QTest::newRow("one digit") << "3";
        QTest::newRow("three digits") << "003";
        QTest::newRow("active page marker") << "xxx";
        QTest::newRow("injection") << "03%' or 1=1 --";
        QTest::newRow("near the whole-panel text") << "is not null or 1=1";
        QTest::newRow("letters") << "ab";
    }
    void onlyPageTokensReachTheStatement()
    {
        QFETCH(QString, filter);
        setModel(1);
        QVERIFY(!isValidSelectionFilter(filter));
        // Both builders throw TDbError for a rejected filter, whatever the mode.
        QVERIFY_THROWS_EXCEPTION(TDbError, selectionSql(m_model, filter, TREAD, m_options));
        QVERIFY_THROWS_EXCEPTION(TDbError, buildRanges(m_model, filter, TWRITE, m_options));
        // The two accepted forms: a two-digit token and "is not null".
        QVERIFY(isValidSelectionFilter(QStringLiteral("03")));
        QVERIFY(isValidSelectionFilter(QStringLiteral("is not null")));
    }

    // The mode's conditions hold for every selected cell, radio codes included.
    void selectedCells_data()
    {
        QTest::addColumn<int>("link");
        QTest::addColumn<bool>("radio");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QStringList>("names");

        // Names come in ORDER BY baseaddress, address order: plain at 100, page15 at 300, page105
        // at 310, gsm at 18000 and radio at 21760. readonly and radio_readonly fall to readonly <>
        // 1, and gsm falls to the remote exclusion.
        QTest::newRow("whole write, remote, radio")
            << int(links::Remote) << true << "is not null" << int(TWRITE)
            << QStringList{"plain", "page15", "page105", "radio"};
        QTest::newRow("whole write, USB, radio")
            << int(links::Usb) << true << "is not null" << int(TWRITE)
            << QStringList{"plain", "page15", "page105", "gsm", "radio"};
        QTest::newRow("whole write, remote, no radio")
            << int(links::Remote) << false << "is not null" << int(TWRITE) << QStringList{"plain", "page15", "page105"};
        // A read ignores readonly, so both readonly cells appear; history on page 17 is still
        // skipped.
        QTest::newRow("whole read, radio")
            << int(links::Remote) << true << "is not null" << int(TREAD)
            << QStringList{"plain", "readonly", "page15", "page105", "gsm", "radio", "radio_readonly"};
        // like '%05%' matches anywhere in the token: '105' and '03|05' both match.
        QTest::newRow("page 05 read anywhere in the token")
            << int(links::Usb) << false << "05" << int(TREAD) << QStringList{"page105", "gsm"};
        // gsm reads on page 03 but writes only on '05', so only the radio cell comes in, through
        // its base address.
        QTest::newRow("page 03 write, radio") << int(links::Usb) << true << "03" << int(TWRITE) << QStringList{"radio"};
        // Only plain has clone = 1.
        QTest::newRow("row copy") << int(links::Usb) << true << "01" << int(TDUPLICATOR) << QStringList{"plain"};
    }
    void selectedCells()
    {
        QFETCH(int, link);
        QFETCH(bool, radio);
        QFETCH(QString, filter);
        QFETCH(int, mode);
        QFETCH(QStringList, names);
        setModel(1);
        useLink(link, radio);
        QCOMPARE(selectedNames(selectionSql(m_model, filter, static_cast<TWriteMode>(mode), m_options)), names);
    }

    // The index cell matches by its sysfield marker. The data cells carry 'storico', while the
    // unnamed cell has a NULL sysfield, and NULL <> the marker is not true in SQL.
    void historySelections()
    {
        setModel(2);
        QCOMPARE(selectedNames(selectionSql(m_model, QStringLiteral("17"), TSTORICO_IDX, m_options)), QStringList{"index"});
        // a cell without a name fails the comparison and stays out
        QCOMPARE(selectedNames(selectionSql(m_model, QStringLiteral("17"), TSTORICO_DATA, m_options)), (QStringList{"data1", "data2"}));
        // The history data range starts at historyReadAddress instead of the cells' base 0. data1
        // (0..4) and data2 (4..16) merge into 16 bytes, giving [5000,5016) with data1's stride 16
        // and 10 rows; the index keeps its own address 40000.
        m_options.historyReadAddress = 5000;
        QCOMPARE(show(buildRanges(m_model, QStringLiteral("17"), TSTORICO_DATA, m_options)), QStringLiteral("[5000,5016) j16 n10"));
        QCOMPARE(show(buildRanges(m_model, QStringLiteral("17"), TSTORICO_IDX, m_options)), QStringLiteral("[40000,40004) j0 n1"));
    }

    void ranges_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("expected");

        // 100..102, 102..106 and 106..107 merge into [100,107); the cell at 130 is not contiguous
        // and starts a second range.
        QTest::newRow("contiguous cells merge") << 2 << "21" << "[100,107) j0 n1 [130,132) j0 n1";
        QTest::newRow("no new cell past the 128 boundary") << 2 << "22" << "[120,132) j0 n1 [132,134) j0 n1";
        QTest::newRow("same address twice") << 2 << "23" << "[200,202) j0 n1 [200,202) j0 n1";
        QTest::newRow("break address on gen 1") << 1 << "24" << "[22798,22800) j0 n1 [22800,22802) j0 n1";
        QTest::newRow("no break address on gen 2") << 2 << "24" << "[22798,22802) j0 n1";
        QTest::newRow("stride and rows from the first cell") << 2 << "25" << "[300,304) j8 n3";
        QTest::newRow("a range may reach the boundary") << 2 << "26" << "[256,260) j0 n1 [380,384) j0 n1";
        // No cell carries token 99, so the list is empty.
        QTest::newRow("empty selection") << 2 << "99" << "";
        // 0x6800 with address below 29 lives at 0x5000 on models 1, 3, 4, 7
        QTest::newRow("model 1 0x6800") << 1 << "27" << "[20504,20505) j32 n32";
        QTest::newRow("model 4 0x6800") << 4 << "27" << "[20504,20505) j32 n32";
        QTest::newRow("model 3 0x6800") << 3 << "27" << "[20504,20505) j32 n8";
        QTest::newRow("model 7 0x6800") << 7 << "27" << "[20504,20505) j32 n8";
        QTest::newRow("model 2 0x6800 stays") << 2 << "27" << "[26648,26649) j32 n4";
        QTest::newRow("model 1 0x6800 address 29 stays") << 1 << "28" << "[26653,26654) j32 n4";
        // 0x4800 with address below 27 lives at 0x8000 on model 6
        QTest::newRow("model 6 0x4800") << 6 << "29" << "[32778,32782) j16 n120";
        QTest::newRow("model 6 0x4800 address 27 stays") << 6 << "30" << "[18459,18460) j16 n5";
        QTest::newRow("model 5 0x4800 stays") << 5 << "29" << "[18442,18446) j16 n5";
        // On models 2, 5 and 6, a 0x4C00 cell gets 8 rows instead of 6; for 0x4C80 only model 6
        // does.
        QTest::newRow("model 2 0x4C00 two more rows") << 2 << "31" << "[19456,19458) j2 n8";
        QTest::newRow("model 5 0x4C00 two more rows") << 5 << "31" << "[19456,19458) j2 n8";
        QTest::newRow("model 6 0x4C00 two more rows") << 6 << "31" << "[19456,19458) j2 n8";
        QTest::newRow("model 1 0x4C00 unchanged") << 1 << "31" << "[19456,19458) j2 n6";
        QTest::newRow("model 6 0x4C80 two more rows") << 6 << "32" << "[19584,19586) j2 n8";
        QTest::newRow("model 2 0x4C80 unchanged") << 2 << "32" << "[19584,19586) j2 n6";
    }
    void ranges()
    {
        QFETCH(int, model);
        QFETCH(QString, filter);
        QFETCH(QString, expected);
        setModel(model);
        QCOMPARE(show(buildRanges(m_model, filter, TREAD, m_options)), expected);
    }

    // Cells 4 bytes apart with 2 bytes each never merge, so each gives one range; the last is 1000
    // + 996 up to 1998.
    void rangeListGrowsPast200()
    {
        setModel(2);
        const QList<TRange> r = buildRanges(m_model, QStringLiteral("40"), TREAD, m_options);
        QCOMPARE(r.size(), 250);
        QCOMPARE(r.last().range_start, 1000 + 4 * 249);
        QCOMPARE(r.last().range_end, 1002 + 4 * 249);
    }

    void rangesTrace()
    {
        setModel(2);
        buildRanges(m_model, QStringLiteral("21"), TREAD, m_options);
        // The third line is the range dump: $0064 to $006B is [100,107) and $0082 to $0084 is
        // [130,132), so "To" is the exclusive end. The mixed \n\r, \r\n and trailing \r are
        // compared exactly.
        QCOMPARE(m_trace.lines.size(), size_t(3));
        QCOMPARE(m_trace.lines[2].level, 2);
        QCOMPARE(m_trace.lines[2].text,
                 QStringLiteral("From array:\n\r  0: From $0064 | To $006B --> Jump =   0 | numrows =   1\r\n"
                                "  1: From $0082 | To $0084 --> Jump =   0 | numrows =   1\r"));
    }

    // Model id 42 has no cellmaps_42 table, so the query fails with TDbError.
    void missingCellTableRaises()
    {
        m_model = TCentrals();
        m_model.id = 42;
        QVERIFY_THROWS_EXCEPTION(TDbError, buildRanges(m_model, QStringLiteral("03"), TREAD, m_options));
    }

    void sharedRemapping_data()
    {
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("expected");
        for (int m : {1, 3, 4, 7})
            QTest::addRow("0x6800/28 model %d", m) << 0x6800 << 28 << m << 0x5000;
        QTest::newRow("0x6800/29 model 1") << 0x6800 << 29 << 1 << 0x6800;
        for (int m : {2, 5, 6})
            QTest::addRow("0x6800/0 model %d", m) << 0x6800 << 0 << m << 0x6800;
        QTest::newRow("0x4800/26 model 6") << 0x4800 << 26 << 6 << 0x8000;
        QTest::newRow("0x4800/27 model 6") << 0x4800 << 27 << 6 << 0x4800;
        QTest::newRow("0x4800/0 model 1") << 0x4800 << 0 << 1 << 0x4800;
        QTest::newRow("other block") << 0x1000 << 0 << 1 << 0x1000;
    }
    // remappedBase gives the base a cell really lives at. cellRowAddress adds the cell address for
    // row 1 and one offset for each later row: with offset 16, row 3 is base + address + 32.
    void sharedRemapping()
    {
        QFETCH(int, base);
        QFETCH(int, address);
        QFETCH(int, model);
        QFETCH(int, expected);
        QCOMPARE(remappedBase(base, address, model), expected);
        TGrid_cellmap c;
        c.baseaddress = base;
        c.address = address;
        c.offset = 16;
        QCOMPARE(cellRowAddress(model, c, 1), expected + address);
        QCOMPARE(cellRowAddress(model, c, 3), expected + address + 32);
        c.offset = 0; // a single-row cell repeats its address
        QCOMPARE(cellRowAddress(model, c, 3), expected + address);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestSelection)
} // namespace suite_selection
#include "test_selection.moc"
