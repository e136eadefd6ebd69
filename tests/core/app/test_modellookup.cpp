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
const char *kCellTable =
    "CREATE TABLE cellmaps_%1 (colidx INTEGER, grid_id INTEGER, dettgrid_type INTEGER, bit_considered INTEGER, "
    "component_name TEXT, coltitle TEXT, colwidth INTEGER, baseaddress INTEGER, preciseaddress INTEGER, address INTEGER, "
    "datasize INTEGER, offset INTEGER, nrrows INTEGER, datatype INTEGER, minvalue INTEGER, readonly INTEGER, "
    "int_value INTEGER, alfavalues TEXT, alfavalues_en TEXT, read2panel TEXT, write2panel TEXT, clone INTEGER, sysfield TEXT)";
}

class TestModelLookup : public QObject {
    Q_OBJECT
    QString m_path;
    std::unique_ptr<testenv::Databases> m_dbs;
private Q_SLOTS:
    void initTestCase()
    {
        m_path = QDir::temp().filePath(QStringLiteral("trevolan_test_lookup_%1.db3").arg(QCoreApplication::applicationPid()));
        QStringList sql;
        for (int m : {5, 12})
            sql << QString::fromLatin1(kCellTable).arg(m);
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
            << QStringLiteral("INSERT INTO autosel VALUES (8, 0, 1, 8), (8, 1, 1, 4), (8, 2, 5, 8), (16, 0, 1, 16)");
        const QString err = testenv::buildModelDb(m_path, sql);
        QVERIFY2(err.isEmpty(), qPrintable(err));
        m_dbs = std::make_unique<testenv::Databases>();
        db::open(db::kMemmap, m_path, true);
    }
    void cleanupTestCase()
    {
        m_dbs.reset();
        QFile::remove(m_path);
    }

    void activeModelAndAddresses()
    {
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
        const auto table = loadConnData();
        QCOMPARE(table.size(), size_t(5));
        QCOMPARE(table[3].data_size, 670);
        QCOMPARE(table[3].header_read_size, 11);
        QCOMPARE(table[1].request_lenght, 8);
        QCOMPARE(table[0].data_size, 0);
    }

    void cellLookupsFollowLanguage()
    {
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
        getNamedCell(5, QStringLiteral("nothing' OR '1'='1"), &found);
        QVERIFY(!found);
    }

    void pageRowsOfModel12()
    {
        const QList<TGrid_cellmap> byColumn = pageRows(12, 7);
        QCOMPARE(byColumn.size(), 2); // datatype 0 rows are not shown
        QCOMPARE(byColumn[0].coltitle, QStringLiteral("A"));
        const QList<TGrid_cellmap> byAddress = pageRows(12, 7, true);
        QCOMPARE(byAddress[0].coltitle, QStringLiteral("B"));
    }

    void centralIdsMatchAnywhere()
    {
        QCOMPARE(getTechInputRows(5), (QList<int>{3, 4})); // "01|05|07" and also "105"
        QCOMPARE(getTechInputRows(12), (QList<int>{9}));
        QCOMPARE(centralIdsClause(5), QStringLiteral(" AND central_ids LIKE '%05%'"));
        QCOMPARE(cellTableName(12), QStringLiteral("cellmaps_12"));
        QCOMPARE(cellViewName(12), QStringLiteral("view_grid_cellmap_12"));
    }

    void autoselPresets()
    {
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
        appState().preferredLinkProfile = stored;
        setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), stored, QStringLiteral("id=1"), false);
        int profile = stored;
        QCOMPARE(::clampLinkProfile(model, uint8_t(link), profile), replaced);
        QCOMPARE(profile, expected);
        // A change is kept as the preferred profile; a profile left as it was stores nothing.
        QCOMPARE(appState().preferredLinkProfile, expected);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), QStringLiteral("id=1")).toInt(), expected);
        QCOMPARE(::clampLinkProfile(model, 0, profile), 0); // no link: nothing changes
        QCOMPARE(profile, expected);
        QCOMPARE(appState().preferredLinkProfile, expected);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestModelLookup)
} // namespace suite_modellookup
#include "test_modellookup.moc"
