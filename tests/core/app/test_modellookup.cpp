/*
 * Builds a small model database in a temporary file once for the whole suite, with cell tables for
 * models 5 and 12 and a few known rows in the shared lookup tables, then checks each lookup
 * against those rows. initTestCase must run before any test: it builds the file through
 * testenv::buildModelDb, sets up testenv::Databases and opens the file under db::kMemmap;
 * cleanupTestCase releases the databases and then deletes the file. Tests that set
 * appState().langSuffix to "_en" clear it again, so the next test reads the columns without a
 * suffix.
 */
#include "TestEnv.h"
#include "core/app/AppState.h"
#include "core/protocol/LinkProfiles.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/data/PlantContext.h"

#include <QDir>
#include <QSqlQuery>

#include "SuiteMain.h"

namespace suite_modellookup {

namespace {
// One model's cell table; %1 is filled by QString::arg, giving cellmaps_5 and cellmaps_12.
const char *kCellTable =
    "CREATE TABLE cellmaps_%1 (colidx INTEGER, grid_id INTEGER, dettgrid_type INTEGER, bit_considered INTEGER, "
    "component_name TEXT, coltitle TEXT, colwidth INTEGER, baseaddress INTEGER, preciseaddress INTEGER, address INTEGER, "
    "datasize INTEGER, offset INTEGER, nrrows INTEGER, datatype INTEGER, minvalue INTEGER, readonly INTEGER, "
    "int_value INTEGER, alfavalues TEXT, alfavalues_en TEXT, read2panel TEXT, write2panel TEXT, clone INTEGER, sysfield TEXT)";
}

class TestModelLookup : public QObject {
    Q_OBJECT
    QString m_path;
    // Held for the whole suite and reset in cleanupTestCase before the file is removed.
    std::unique_ptr<testenv::Databases> m_dbs;
private Q_SLOTS:
    void initTestCase()
    {
        // The process id in the name keeps two runs of the suite at the same time from sharing one
        // file.
        m_path = QDir::temp().filePath(QStringLiteral("trevolan_test_lookup_%1.db3").arg(QCoreApplication::applicationPid()));
        QStringList sql;
        for (int m : {5, 12})
            sql << QString::fromLatin1(kCellTable).arg(m);
        // Model 12's grid 7 rows go in out of column order, with one datatype 0 row, so pageRows'
        // ordering and filtering both show in pageRowsOfModel12.
        sql << QStringLiteral("CREATE VIEW view_grid_cellmap_12 AS SELECT * FROM cellmaps_12")
            << QStringLiteral("INSERT INTO centrals(id, nome, gen, pid, stor_start, stor_end, pwd_tec_addr, gsm_addr, ref_uscite) "
                              "VALUES (5, 'Cinque', 2, 4101, 40000, 48000, 18000, 18100, 'U'), (12, 'Dodici', 4, 4112, 1, 2, 3, 4, 'V')")
            << QStringLiteral("INSERT INTO conndata VALUES (1,'32',32,2,2,8,2,2),(2,'43',43,2,2,8,2,2),(3,'670',670,11,4,10,2,4),(4,'1024',1024,11,4,10,2,4)")
            << QStringLiteral("INSERT INTO max_speed VALUES (5, 2, 2, 1), (5, 3, 3, 3), (12, 2, 4, 1)")
            << QStringLiteral("INSERT INTO cellmaps_5(colidx, grid_id, baseaddress, preciseaddress, address, datasize, datatype, "
                              "alfavalues, alfavalues_en, sysfield) VALUES (0, 1, 100, 102, 2, 3, 2, 'No|Si', 'No|Yes', 'FWVER_1')")
            << QStringLiteral("INSERT INTO cellmaps_12(colidx, grid_id, coltitle, baseaddress, address, datasize, datatype) "
                              "VALUES (2, 7, 'B', 200, 4, 1, 3), (1, 7, 'A', 300, 0, 1, 3), (0, 7, 'Z', 50, 0, 1, 0)")
            << QStringLiteral("INSERT INTO ingressi_tecnici_rows VALUES (3, '01|05|07'), (4, '105'), (9, '12'), (10, '15')")
            << QStringLiteral("INSERT INTO autosel VALUES (8, 0, 1, 8), (8, 1, 1, 4), (8, 2, 5, 8), (16, 0, 1, 16)")
            << QStringLiteral("INSERT INTO dettgrids VALUES (3, 2, 'Tipo', 'Type', 60, 'g', '05|12'), (3, 0, 'Nr', 'No', 20, '', '05'), "
                              "(3, 1, 'Nome', 'Name', 90, '', '12'), (3, 1000, 'Oltre', 'Beyond', 1, '', '05'), "
                              "(3, -1, 'Prima', 'Before', 1, '', '05'), (4, 1, 'Altra', 'Other', 1, '', '05')")
            << QStringLiteral("INSERT INTO grids_colcount VALUES (3, 7, '05'), (3, 9, '12')")
            << QStringLiteral("INSERT INTO controls_pnls_properties VALUES ('btnA', 'caption', 'Uno', 'One', 40, 1, '05'), "
                              "('btnB', 'visible', '0', '0', 40, 2, '05'), ('btnC', 'caption', 'Tre', 'Three', 40, 1, '12')")
            << QStringLiteral("INSERT INTO controls VALUES ('pnlX', 40, 0, '05'), ('pnlY', 40, 1, '05'), ('pnlZ', 41, 0, '05')")
            << QStringLiteral("INSERT INTO active_buttons VALUES ('btnStorico', 'enabled', 'false', 'false', '12'), "
                              "('btnUscite', 'caption', 'Uscite', 'Outputs', '05|12')")
            << QStringLiteral("INSERT INTO ingressi VALUES (8, NULL, 3, '05'), (16, 1, 9, '12')")
            << QStringLiteral("INSERT INTO apn VALUES (2, 'Beta', 'web.beta'), (1, 'Alfa', 'internet.alfa')");
        // An empty string means the file was built; anything else is the error shown by QVERIFY2.
        const QString err = testenv::buildModelDb(m_path, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        m_dbs = std::make_unique<testenv::Databases>();
        db::open(db::kMemmap, m_path, true);
    }
    void cleanupTestCase()
    {
        // The databases are let go first, then the file under them is deleted.
        m_dbs.reset();
        QFile::remove(m_path);
    }

    void activeModelAndAddresses()
    {
        // These values come straight from the centrals row with id 5: pid 4101, stor_start 40000,
        // gsm_addr 18100, ref_uscite 'U'.
        const PlantContext plant = PlantContext::forModel(5, QStringLiteral("0001.map"));
        QVERIFY(plant.isValid());
        QCOMPARE(plant.model.nome, QStringLiteral("Cinque"));
        QCOMPARE(plant.model.pid, 4101);
        QCOMPARE(plant.model.ref_uscite, QStringLiteral("U"));
        QCOMPARE(plant.historyStart(), 40000);
        QCOMPARE(plant.gsmAddress(), 18100);
        QCOMPARE(plant.rangeBreakAddress(), -10000);
        QCOMPARE(plant.imagePath, QStringLiteral("0001.map"));
        const PlantContext unknown = PlantContext::forModel(99, QString()); // no row: zeros and empty texts
        QCOMPARE(unknown.model.nome, QString());
        QCOMPARE(unknown.model.gen, 0);
        QCOMPARE(loadCentrals(99).nome, QString());
    }

    void linkProfiles()
    {
        // Five entries for four conndata rows: entry i holds the row with id i, so table[3] is the
        // 670 row, table[1] the 32 row, and entry 0 stays zero.
        const auto table = loadConnData();
        QCOMPARE(table.size(), size_t(5));
        QCOMPARE(table[3].data_size, 670);
        QCOMPARE(table[3].header_read_size, 11);
        QCOMPARE(table[1].request_lenght, 8);
        QCOMPARE(table[0].data_size, 0);
    }

    void cellLookupsFollowLanguage()
    {
        // With no suffix alfavalues is read, with "_en" alfavalues_en, so the same model 5 cell
        // gives "No|Si" and then "No|Yes".
        appState().langSuffix.clear();
        bool found = false;
        TGrid_cellmap c = getNamedCell(5, QStringLiteral("FWVER_1"), &found);
        QVERIFY(found);
        QCOMPARE(c.preciseaddress, 102);
        QCOMPARE(c.datasize, 3);
        QCOMPARE(c.alfavalues, QStringLiteral("No|Si"));
        appState().langSuffix = QStringLiteral("_en");
        QCOMPARE(getCellmap(5, QStringLiteral("colidx = 0")).alfavalues, QStringLiteral("No|Yes"));
        appState().langSuffix.clear();
        // A name made to match every row if pasted into the statement text; found staying false
        // shows it is not taken as SQL.
        getNamedCell(5, QStringLiteral("nothing' OR '1'='1"), &found);
        QVERIFY(!found);
    }

    void pageRowsOfModel12()
    {
        // Of grid 7's three rows, Z (datatype 0) is dropped; the default order is by colidx, A (1)
        // before B (2), while the true flag gives an order led by B.
        const QList<TGrid_cellmap> byColumn = pageRows(12, 7);
        QCOMPARE(byColumn.size(), 2); // datatype 0 rows are not shown
        QCOMPARE(byColumn[0].coltitle, QStringLiteral("A"));
        const QList<TGrid_cellmap> byAddress = pageRows(12, 7, true);
        QCOMPARE(byAddress[0].coltitle, QStringLiteral("B"));
    }

    void centralIdsMatchAnywhere()
    {
        // The match is LIKE '%05%', so row 4's "105" counts for model 5 as well as row 3's
        // "01|05|07"; model 12 gets row 9 ("12") but not row 10 ("15").
        QCOMPARE(getTechInputRows(5), (QList<int>{3, 4})); // "01|05|07" and also "105"
        QCOMPARE(getTechInputRows(12), (QList<int>{9}));
        // The model number is written with two digits: 5 gives '05'.
        QCOMPARE(centralIdsClause(5), QStringLiteral(" AND central_ids LIKE '%05%'"));
        QCOMPARE(cellTableName(12), QStringLiteral("cellmaps_12"));
        QCOMPARE(cellViewName(12), QStringLiteral("view_grid_cellmap_12"));
    }

    // A page's headings: only the model's rows with a column index below 1000, by index, in
    // the current language.
    void gridColumnsOfAModel()
    {
        appState().langSuffix = QStringLiteral("_en");
        // Grid 3 has four rows for model 5, with colidx 2, 0, 1000 and -1; only 0 and 2 come back,
        // in that order, so both 1000 and -1 are left out.
        const QList<GridColumn> columns = gridColumns(5, 3);
        appState().langSuffix.clear();
        QCOMPARE(columns.size(), 2);
        QCOMPARE(columns[0].colidx, 0);
        // title follows the language suffix ("No" from the English column) while titleIt always
        // holds the plain column ("Nr").
        QCOMPARE(columns[0].title, QStringLiteral("No"));
        QCOMPARE(columns[0].titleIt, QStringLiteral("Nr"));
        QCOMPARE(columns[1].colidx, 2);
        QCOMPARE(columns[1].width, 60);
        QCOMPARE(columns[1].grayOpt, QStringLiteral("g"));
        // Model 12 matches colidx 2 ("05|12") and colidx 1 ("12"), so it also gets two headings.
        QCOMPARE(gridColumns(12, 3).size(), 2);
        // grids_colcount gives 7 for grid 3 under '05' and 9 under '12'; grid 4 has no row, which
        // gives 0.
        QCOMPARE(gridColumnCount(5, 3), 7);
        QCOMPARE(gridColumnCount(12, 3), 9);
        QCOMPARE(gridColumnCount(12, 4), 0);
    }

    // Control properties come from the two property tables only; any other name is refused
    // before it can reach a statement.
    void controlPropertiesTables_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("keyColumn");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("pages") << QStringLiteral("controls_pnls_properties") << QStringLiteral("panel_id") << true;
        QTest::newRow("dialogs") << QStringLiteral("controls_dlgs_properties") << QStringLiteral("dialog_id") << true;
        QTest::newRow("pages' table, dialogs' key") << QStringLiteral("controls_pnls_properties") << QStringLiteral("dialog_id") << false;
        QTest::newRow("another table") << QStringLiteral("centrals") << QStringLiteral("id") << false;
        QTest::newRow("a statement for a name") << QStringLiteral("controls_pnls_properties; DELETE FROM centrals") << QStringLiteral("panel_id") << false;
    }
    void controlPropertiesTables()
    {
        QFETCH(QString, table);
        QFETCH(QString, keyColumn);
        QFETCH(bool, accepted);
        bool thrown = false;
        try {
            // Only whether TDbError is thrown matters here; the returned list is not looked at.
            controlProperties(5, table, keyColumn, 40, 1);
        } catch (const TDbError &) {
            thrown = true;
        }
        QCOMPARE(thrown, !accepted);
        // Model 5's centrals row still reads back after every case, including the name that
        // carries a DELETE.
        QCOMPARE(modelName(5), QStringLiteral("Cinque"));
    }

    void controlsOfAModel()
    {
        appState().langSuffix = QStringLiteral("_en");
        // Panel 40 has three rows; only btnA matches both model 5 and the last argument 1 (btnB
        // has 2, btnC is for '12'), and its value is the English "One".
        const QList<ControlProperty> props = controlProperties(5, QStringLiteral("controls_pnls_properties"), QStringLiteral("panel_id"), 40, 1);
        // Model 5 only matches btnUscite ("05|12"); model 12 matches btnStorico and btnUscite, and
        // with the suffix cleared the second reads "Uscite".
        const QList<ControlProperty> buttons = modelButtonProperties(5);
        appState().langSuffix.clear();
        QCOMPARE(props.size(), 1);
        QCOMPARE(props[0].control, QStringLiteral("btnA"));
        QCOMPARE(props[0].property, QStringLiteral("caption"));
        QCOMPARE(props[0].value, QStringLiteral("One"));
        QCOMPARE(buttons.size(), 1);
        QCOMPARE(buttons[0].control, QStringLiteral("btnUscite"));
        QCOMPARE(buttons[0].value, QStringLiteral("Outputs"));
        QCOMPARE(modelButtonProperties(12).size(), 2);
        QCOMPARE(modelButtonProperties(12)[1].value, QStringLiteral("Uscite"));
        // Panel 40 has pnlX and pnlY for '05', and only pnlX, with 0 in its third column, comes
        // back; pnlZ is on panel 41, and model 12 has no row.
        QCOMPARE(hiddenControls(5, 40), QStringList{QStringLiteral("pnlX")});
        QCOMPARE(hiddenControls(12, 40), QStringList());
    }

    void modelsAndSmallTables()
    {
        // Both centrals rows come back, with model 12 second.
        const QList<ModelChoice> models = modelChoices();
        QCOMPARE(models.size(), 2);
        QCOMPARE(models[1].id, 12);
        QCOMPARE(models[1].name, QStringLiteral("Dodici"));
        QCOMPARE(modelName(12), QStringLiteral("Dodici"));
        QCOMPARE(modelName(99), QString());
        QCOMPARE(modelOfProduct(4112), 12);
        QCOMPARE(modelOfProduct(1), 0);
        // The apn rows went in as Beta then Alfa and come back Alfa first, each as name:address.
        QCOMPARE(apnChoices(), (QStringList{QStringLiteral("Alfa:internet.alfa"), QStringLiteral("Beta:web.beta")}));
        // a value the model leaves empty stays missing, so the page keeps its own
        const WiredInputsLayout five = wiredInputsLayout(5);
        // The ingressi row (8, NULL, 3, '05') gives 8, no rule and start row 3; model 7 has no
        // row, so every value is missing.
        QCOMPARE(five.defaultInputs, std::optional<int>(8));
        QCOMPARE(five.expansionRule, std::optional<int>());
        QCOMPARE(five.expansionStartRow, std::optional<int>(3));
        QCOMPARE(wiredInputsLayout(12).expansionRule, std::optional<int>(1));
        QCOMPARE(wiredInputsLayout(7).defaultInputs, std::optional<int>());
    }

    void autoselPresets()
    {
        // Three autosel rows start with 8; the third, (8, 2, 5, 8), holds low 5 and high 8.
        const QList<TAutosel> list = loadAutosel(8);
        QCOMPARE(list.size(), 3);
        QCOMPARE(list[2].low, 5);
        QCOMPARE(list[2].high, 8);
    }

    void clampLinkProfile_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("link");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("expected");
        QTest::addColumn<int>("replaced"); // what the caller is told was replaced
        // max_speed gives model 5 on link 2 a top of 2 and a minimum of 1: a stored 4 becomes 2
        // and 4 is told as replaced, while a stored 0 also becomes 2 but is told as 0.
        QTest::newRow("above the model's top") << 5 << 2 << 4 << 2 << 4;
        QTest::newRow("zero takes the top") << 5 << 2 << 0 << 2 << 0;
        QTest::newRow("below the minimum") << 5 << 3 << 1 << 3 << 1;
        QTest::newRow("within range") << 12 << 2 << 3 << 3 << 0;
        QTest::newRow("no limits for the link keeps the profile") << 12 << 3 << 4 << 4 << 0;
        QTest::newRow("no model keeps the profile") << 0 << 2 << 3 << 3 << 0;
    }
    void clampLinkProfile()
    {
        QFETCH(int, model);
        QFETCH(int, link);
        QFETCH(int, stored);
        QFETCH(int, expected);
        QFETCH(int, replaced);
        // The app state and the uty row both start at the stored value, so the checks below show
        // whether either was rewritten.
        appState().preferredLinkProfile = stored;
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), stored, QStringLiteral("id=1"), false);
        int profile = stored;
        QCOMPARE(::clampLinkProfile(model, uint8_t(link), profile), replaced);
        QCOMPARE(profile, expected);
        // A change is kept as the preferred profile; a profile left as it was stores nothing.
        QCOMPARE(appState().preferredLinkProfile, expected);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), QStringLiteral("id=1")).toInt(), expected);
        // Link 0 leaves the profile, the app state and the table as they were, and reports 0.
        QCOMPARE(::clampLinkProfile(model, 0, profile), 0); // no link: nothing changes
        QCOMPARE(profile, expected);
        QCOMPARE(appState().preferredLinkProfile, expected);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestModelLookup)
} // namespace suite_modellookup
#include "test_modellookup.moc"
