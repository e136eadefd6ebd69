// The shipped panel model database passes the validator for every model, and each validator
// rule catches a fixture broken in the one way that rule is about.

#include "ModelValidator.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include "SuiteMain.h"

namespace suite_modeldb {

namespace {

// TREVOLAN_STAGE_DIR is a string macro given at build time; the shipped database and the default
// images are read from under it.
QString stageDir() { return QStringLiteral(TREVOLAN_STAGE_DIR); }
QString shippedDb() { return stageDir() + QStringLiteral("/data/memmap.db3"); }
QString defaultsDir() { return stageDir() + QStringLiteral("/data/defaults"); }
// The default image of model N is the file N.map, read whole into a QByteArray by the checks that
// need it.
QString defaultImage(int model) { return defaultsDir() + QStringLiteral("/%1.map").arg(model); }

// Every test opens its own named SQLite connection inside an inner scope and removes the name once
// the scope has closed, so no copy of the handle is left when removeDatabase runs. A database that
// will not open aborts the whole run through qFatal.
QSqlDatabase openDb(const QString &connection, const QString &path)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    db.setDatabaseName(path);
    if (!db.open())
        qFatal("cannot open %s", qPrintable(path));
    return db;
}

// Logs the statement with the driver's error and returns false, so the caller's QVERIFY fails with
// the cause already printed.
bool exec(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        qWarning("%s: %s", qPrintable(sql), qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

QString joined(const QStringList &problems) { return problems.join(QLatin1Char('\n')); }

// Runs the named check of the validator on one model (0 for the whole-database checks).
QStringList runCheck(const ModelValidator &v, const QString &check, int model)
{
    // The whole-database checks ignore the model, which is why the fixture rows pass 0 for them.
    if (check == QLatin1String("centralIds")) return v.checkCentralIds();
    if (check == QLatin1String("connData")) return v.checkConnData();
    if (check == QLatin1String("subevents")) return v.checkSubevents();
    if (check == QLatin1String("englishTexts")) return v.checkEnglishTexts();
    if (check == QLatin1String("pageTables")) return v.checkPageTables();
    if (check == QLatin1String("conversion")) return v.checkConversion();
    if (check == QLatin1String("cellTable")) return v.checkCellTable(model);
    if (check == QLatin1String("insideImage")) return v.checkInsideImage(model);
    if (check == QLatin1String("overlaps")) return v.checkOverlaps(model);
    if (check == QLatin1String("codings")) return v.checkCodings(model);
    if (check == QLatin1String("tokens")) return v.checkTokens(model);
    if (check == QLatin1String("history")) return v.checkHistory(model);
    if (check == QLatin1String("namedCells")) return v.checkNamedCells(model);
    if (check == QLatin1String("fixedPlaces")) return v.checkFixedPlaces(model);
    if (check == QLatin1String("dialogControls")) return v.checkDialogControls(model);
    if (check == QLatin1String("inputPages")) return v.checkInputPages(model);
    if (check == QLatin1String("diallerPages")) return v.checkDiallerPages(model);
    if (check == QLatin1String("settingsPages")) return v.checkSettingsPages(model);
    if (check == QLatin1String("channelRows")) return v.checkChannelRows(model);
    if (check == QLatin1String("pageDecoding")) {
        QFile f(defaultImage(model));
        // An image that cannot be opened becomes a single problem, the file's name, so the
        // caller's isEmpty test fails and shows which file it was.
        return f.open(QIODevice::ReadOnly) ? v.checkPageDecoding(model, f.readAll()) : QStringList{f.fileName()};
    }
    // The planner checks take the image's path rather than its bytes.
    if (check == QLatin1String("planning")) return v.checkPlanning(model, defaultImage(model));
    if (check == QLatin1String("radioRecords")) return v.checkRadioRecords(model, defaultImage(model));
    // An unknown check name aborts the run, so a misspelt name in a data row cannot pass as a
    // check that found nothing; the return only satisfies the compiler.
    qFatal("unknown check %s", qPrintable(check));
    return {};
}

} // namespace

// m_tmp holds the fixture databases of centralIdsTokens and brokenFixture for the life of the test
// object; each row removes its file first, so every row starts from a fresh database.
class TestModelDb : public QObject {
    Q_OBJECT
    QTemporaryDir m_tmp;

private Q_SLOTS:
    // Every later test reads the shipped database, and the fixture tests write into m_tmp, so both
    // must exist before they run.
    void initTestCase()
    {
        QVERIFY(QFile::exists(shippedDb()));
        QVERIFY(m_tmp.isValid());
    }

    void shippedDatabase()
    {
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            ModelValidator v(db);
            // The shipped database must list exactly models 1 to 12, in this order; the per-model
            // data rows below assume the same range.
            QCOMPARE(v.modelIds(), (QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
            QVERIFY2(v.checkCentralIds().isEmpty(), qPrintable(joined(v.checkCentralIds())));
            QVERIFY2(v.checkConnData().isEmpty(), qPrintable(joined(v.checkConnData())));
            QVERIFY2(v.checkSubevents().isEmpty(), qPrintable(joined(v.checkSubevents())));
            QVERIFY2(v.checkEnglishTexts().isEmpty(), qPrintable(joined(v.checkEnglishTexts())));
            QVERIFY2(v.checkPageTables().isEmpty(), qPrintable(joined(v.checkPageTables())));
            QVERIFY2(v.checkConversion().isEmpty(), qPrintable(joined(v.checkConversion())));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }

    // One row per model 1..12; the other per-model tests reuse it as their own data function.
    void shippedModel_data()
    {
        QTest::addColumn<int>("model");
        for (int m = 1; m <= 12; ++m)
            QTest::addRow("model %d", m) << m;
    }
    // Runs the thirteen per-model rules in a fixed order through runCheck; the first rule that
    // reports problems ends the row, with the rule's name in front of its messages.
    void shippedModel()
    {
        QFETCH(int, model);
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            ModelValidator v(db);
            for (const char *check : {"cellTable", "insideImage", "overlaps", "codings", "tokens", "history",
                                      "namedCells", "fixedPlaces", "dialogControls", "inputPages", "diallerPages", "settingsPages",
                                      "channelRows"}) {
                const QStringList problems = runCheck(v, QString::fromLatin1(check), model);
                QVERIFY2(problems.isEmpty(), qPrintable(QString::fromLatin1(check) + QStringLiteral(": ") + joined(problems)));
            }
            // A model without cells would pass most rules vacuously, so its cell list must not be
            // empty.
            QVERIFY(!v.cells(model).isEmpty());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }

    void shippedDefaultImages_data() { shippedModel_data(); }
    // Reads the model's default image before opening the database and checks its bytes against the
    // model's cells.
    void shippedDefaultImages()
    {
        QFETCH(int, model);
        QFile f(defaultsDir() + QStringLiteral("/%1.map").arg(model));
        QVERIFY2(f.open(QIODevice::ReadOnly), qPrintable(f.fileName()));
        const QByteArray image = f.readAll();
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            ModelValidator v(db);
            const QStringList problems = v.checkDefaultImage(model, image);
            QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }

    // The program's decoder on every page cell of the default image, and its planner on every
    // transfer of the model.
    void shippedPageDecoding_data() { shippedModel_data(); }
    // The validator is a temporary here because runCheck takes it by const reference and only one
    // check runs.
    void shippedPageDecoding()
    {
        QFETCH(int, model);
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            const QStringList problems = runCheck(ModelValidator(db), QStringLiteral("pageDecoding"), model);
            QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }
    void shippedPlanning_data() { shippedModel_data(); }
    // Planning covers every transfer of the model; radioRecords then plans page 03 again for a
    // plant with every expansion enabled and one with every expansion disabled.
    void shippedPlanning()
    {
        QFETCH(int, model);
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            // Every transfer, then page 03 again for plants with and without expansions.
            for (const char *check : {"planning", "radioRecords"}) {
                const QStringList problems = runCheck(ModelValidator(db), QString::fromLatin1(check), model);
                QVERIFY2(problems.isEmpty(), qPrintable(QString::fromLatin1(check) + QStringLiteral(": ") + joined(problems)));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }

    // Model lists: LIKE '%NN%' must select exactly the listed models.
    void centralIdsTokens_data()
    {
        QTest::addColumn<QString>("centralIds");
        QTest::addColumn<QString>("problem"); // empty: the list is sound
        QTest::newRow("separated list") << "01|05|07" << "";
        QTest::newRow("neighbours 10 and 11") << "10|11" << "";
        QTest::newRow("single model") << "12" << "";
        QTest::newRow("concatenated 01 and 10") << "0110" << "not a list";
        QTest::newRow("one digit") << "1|5" << "not a list";
        QTest::newRow("leading separator") << "|01|02" << "not a list";
        QTest::newRow("three digits") << "105" << "not a list";
        QTest::newRow("unknown model") << "01|13" << "no centrals row";
    }
    // Builds a database from schema.sql alone: the file is split at each ';', line comments
    // starting with '--' are dropped and blank pieces skipped. Centrals rows 1..12 then exist, so
    // '13' is unknown, and a single controls row carries the list under test; the expected problem
    // must appear as a substring of the joined messages.
    void centralIdsTokens()
    {
        QFETCH(QString, centralIds);
        QFETCH(QString, problem);
        const QString path = m_tmp.filePath(QStringLiteral("ids.db3"));
        QFile::remove(path);
        {
            QSqlDatabase db = openDb(QStringLiteral("ids"), path);
            QFile schema(QStringLiteral(TREVOLAN_SOURCE_DIR "/data/model/schema.sql"));
            QVERIFY(schema.open(QIODevice::ReadOnly));
            for (const QString &stmt : QString::fromUtf8(schema.readAll()).split(QLatin1Char(';'))) {
                QString s = stmt;
                s.remove(QRegularExpression(QStringLiteral("--[^\n]*")));
                if (!s.trimmed().isEmpty())
                    QVERIFY(exec(db, s));
            }
            // Only id and nome are filled; the rest of each centrals row stays at the schema's
            // defaults.
            for (int m = 1; m <= 12; ++m)
                QVERIFY(exec(db, QStringLiteral("INSERT INTO centrals(id, nome) VALUES (%1, 'm')").arg(m)));
            QVERIFY(exec(db, QStringLiteral("INSERT INTO controls VALUES ('x', 1, 0, '%1')").arg(centralIds)));
            const QStringList problems = ModelValidator(db).checkCentralIds();
            if (problem.isEmpty())
                QVERIFY2(problems.isEmpty(), qPrintable(joined(problems)));
            else
                QVERIFY2(joined(problems).contains(problem), qPrintable(joined(problems)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("ids"));
    }

    // Each rule on a copy of the shipped database broken in one place: the rule passes before the
    // change and reports the fault after it.
    void brokenFixture_data()
    {
        QTest::addColumn<QString>("check");
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("breakSql");
        QTest::addColumn<QString>("problem");
        QTest::newRow("wired page without its ingressi row") << "inputPages" << 3
            << "DELETE FROM ingressi WHERE central_ids LIKE '%03%'" << "0 ingressi rows";
        QTest::newRow("rule 1 past the model's inputs") << "inputPages" << 4
            << "UPDATE ingressi SET exp_start_row = 17 WHERE central_ids LIKE '%04%'" << "not inputs of the model";
        QTest::newRow("input dialog property for a missing control") << "inputPages" << 5
            << "INSERT INTO controls_dlgs_properties VALUES ('spnSconosciuto', 'Visible', 'False', 'False', 5, 3, '05')"
            << "'spnSconosciuto'";
        QTest::newRow("technical shading of a non-technical input") << "inputPages" << 8
            << "UPDATE dettgrids SET gray_opt = '1,40' WHERE grid_id = 3 AND gray_opt = '1,2,3'" << "'40'";
        QTest::newRow("missing profile") << "connData" << 0 << "DELETE FROM conndata WHERE id = 4" << "id 4";
        QTest::newRow("extra profile") << "connData" << 0 << "INSERT INTO conndata(id) VALUES (5)" << "expected the four";
        QTest::newRow("event without sub-event") << "subevents" << 0 << "DELETE FROM subevents WHERE id = 3" << "sub-event 3";
        QTest::newRow("event without English") << "englishTexts" << 0
            << "UPDATE events SET event_en = '' WHERE rowid = (SELECT min(rowid) FROM events)" << "has no English";
        QTest::newRow("caption without English") << "englishTexts" << 0
            << "INSERT INTO controls_dlgs_properties VALUES ('lblNuova', 'Caption', 'Nuova', NULL, 5, 3, '05')" << "'Nuova' has no English";
        QTest::newRow("event-association names one short") << "englishTexts" << 0
            << "UPDATE centrals SET ref_asseventi_en = substr(ref_asseventi_en, 1, instr(ref_asseventi_en, '|Help') - 1) WHERE id = 1"
            << "model 1: ";
        QTest::newRow("missing sub-event 0") << "subevents" << 0 << "DELETE FROM subevents WHERE id = 0" << "sub-event 0";
        QTest::newRow("concatenated model list") << "centralIds" << 0
            << "UPDATE dettgrids SET central_ids = '0110' WHERE rowid = (SELECT min(rowid) FROM dettgrids)" << "'0110'";
        QTest::newRow("view missing") << "cellTable" << 12 << "DROP VIEW view_grid_cellmap_12" << "no view";
        QTest::newRow("output rows past the image") << "insideImage" << 9
            << "UPDATE cellmaps_9 SET nrrows = 1000 WHERE grid_id = 5 AND component_name = 'txtTestoUscita'" << "outside";
        QTest::newRow("model 6 output byte left outside the moved records") << "overlaps" << 6
            << "UPDATE cellmaps_6 SET address = 30 WHERE grid_id = 5 AND component_name = 'spnEco'" << "transferred cells";
        QTest::newRow("negative stride") << "insideImage" << 2
            << "UPDATE cellmaps_2 SET offset = -128 WHERE grid_id = 1 AND colidx = 2" << "negative";
        QTest::newRow("two values in one byte") << "overlaps" << 5
            << "UPDATE cellmaps_5 SET address = 17 WHERE grid_id = 5 AND component_name = 'spnTempoAllarme'" << "share byte";
        QTest::newRow("two flags on one bit") << "overlaps" << 10
            << "UPDATE cellmaps_10 SET bit_considered = 0 WHERE grid_id = 5 AND component_name = 'cbxPolNegata'" << "share byte";
        QTest::newRow("row stride shorter than the record") << "overlaps" << 3
            << "UPDATE cellmaps_3 SET offset = 40 WHERE grid_id = 7 AND component_name = 'txtTestoCodice'" << "share byte";
        QTest::newRow("bit list wider than its bytes") << "codings" << 8
            << "UPDATE cellmaps_8 SET int_value = 33 WHERE grid_id = 5 AND component_name = 'grpProgrammi'" << "int_value > 8";
        QTest::newRow("short date stamp") << "codings" << 2
            << "UPDATE cellmaps_2 SET datasize = 4 WHERE grid_id = 17 AND colidx = 0" << "needs 5";
        QTest::newRow("choice without list") << "codings" << 1
            << "UPDATE cellmaps_1 SET alfavalues = NULL WHERE component_name = 'cbxOperatore'" << "without a list";
        QTest::newRow("English list shorter") << "codings" << 4
            << "UPDATE cellmaps_4 SET alfavalues_en = 'NO' WHERE component_name = 'cbxCallerId'" << "English";
        QTest::newRow("tokens run together") << "tokens" << 1
            << "UPDATE cellmaps_1 SET read2panel = '0203' WHERE grid_id = 1 AND colidx = 2" << "not two-digit";
        QTest::newRow("history with another page") << "tokens" << 7
            << "UPDATE cellmaps_7 SET read2panel = '17|01' WHERE grid_id = 17 AND colidx = 0" << "history page with others";
        QTest::newRow("read-only cell sent") << "tokens" << 11
            << "UPDATE cellmaps_11 SET write2panel = '19' WHERE component_name = 'txtMacAddr'" << "read-only";
        QTest::newRow("cell in the history area") << "history" << 3
            << "INSERT INTO cellmaps_3(grid_id, colidx, baseaddress, address, datasize, offset, nrrows, datatype) "
               "VALUES (2, 1000, 40960, 100, 2, 0, 1, 3)" << "history area";
        QTest::newRow("history slot stride") << "history" << 4
            << "UPDATE cellmaps_4 SET offset = 8 WHERE grid_id = 17 AND colidx = 1" << "not -16";
        QTest::newRow("history event not raw") << "history" << 12
            << "UPDATE cellmaps_12 SET datatype = 6 WHERE grid_id = 17 AND colidx = 1" << "raw bytes";
        QTest::newRow("history record without name") << "history" << 5
            << "UPDATE cellmaps_5 SET sysfield = NULL WHERE grid_id = 17 AND colidx = 0" << "sysfield";
        QTest::newRow("history area not slots") << "history" << 6
            << "UPDATE centrals SET stor_end = stor_end - 8 WHERE id = 6" << "16-byte slots";
        QTest::newRow("five passwords") << "settingsPages" << 2
            << "UPDATE centrals SET num_passwords = 5 WHERE id = 2" << "4 or 6 codes";
        QTest::newRow("password names missing") << "settingsPages" << 4
            << "UPDATE centrals SET ref_passwords = 'MASTER|TECNICO' WHERE id = 4" << "2 names";
        QTest::newRow("last password record missing") << "settingsPages" << 5
            << "UPDATE cellmaps_5 SET nrrows = 6 WHERE grid_id = 8" << "shows code 7";
        QTest::newRow("password without end mark") << "settingsPages" << 8
            << "UPDATE cellmaps_8 SET datasize = 7 WHERE grid_id = 8" << "end mark";
        QTest::newRow("key code in a record of its own") << "settingsPages" << 1
            << "UPDATE cellmaps_1 SET address = 40 WHERE grid_id = 7 AND dettgrid_type = 4" << "lock byte";
        QTest::newRow("key code with another stride") << "settingsPages" << 9
            << "UPDATE cellmaps_9 SET offset = 64 WHERE grid_id = 7 AND dettgrid_type = 4" << "lock byte";
        QTest::newRow("keypad rows short") << "settingsPages" << 10
            << "UPDATE cellmaps_10 SET nrrows = 8 WHERE grid_id = 18" << "for 16 keypads";
        QTest::newRow("cell in the channel B keypads") << "settingsPages" << 9
            << "INSERT INTO cellmaps_9(grid_id, colidx, baseaddress, address, datasize, offset, nrrows, datatype) "
               "VALUES (2, 1000, 60928, 0, 2, 0, 1, 3)" << "channel B keypad records";
        QTest::newRow("channel A past the keypads") << "settingsPages" << 6
            << "UPDATE centrals SET tas_cha = 9 WHERE id = 6" << "outside the 8 keypads";
        QTest::newRow("firmware cell unnamed") << "namedCells" << 7
            << "UPDATE cellmaps_7 SET sysfield = NULL WHERE sysfield = 'Versione firmware byte2'" << "Versione firmware byte2";
        QTest::newRow("wrong firmware names") << "namedCells" << 3
            << "UPDATE cellmaps_3 SET sysfield = 'FWVER_1' WHERE sysfield = 'Versione firmware byte1'" << "FWVER_1";
        QTest::newRow("cloud cell twice") << "namedCells" << 9
            << "UPDATE cellmaps_9 SET sysfield = 'CLOUD_PORT' WHERE sysfield = 'CLOUD_ALPHACODE'" << "CLOUD_PORT";
        QTest::newRow("generation 2 radio code with tokens") << "fixedPlaces" << 5
            << "UPDATE cellmaps_5 SET read2panel = '02' WHERE preciseaddress = 66 AND grid_id = 1" << "preciseaddress 66";
        QTest::newRow("generation 1 radio code with tokens") << "fixedPlaces" << 1
            << "UPDATE cellmaps_1 SET read2panel = '03' WHERE baseaddress = 21760" << "radio code";
        QTest::newRow("GSM block moved") << "fixedPlaces" << 8
            << "UPDATE centrals SET gsm_addr = gsm_addr + 200 WHERE id = 8" << "GSM block";
        QTest::newRow("technician code moved") << "fixedPlaces" << 2
            << "UPDATE centrals SET pwd_tec_addr = 17924 WHERE id = 2" << "technician code";
        QTest::newRow("outputs not at their base") << "fixedPlaces" << 10
            << "UPDATE centrals SET base_address_uscite = 36864 WHERE id = 10" << "output names";
        QTest::newRow("program names moved") << "fixedPlaces" << 11
            << "UPDATE cellmaps_11 SET baseaddress = 57600 WHERE grid_id = 23" << "program names";
        QTest::newRow("unknown control") << "dialogControls" << 9
            << "UPDATE cellmaps_9 SET component_name = 'cbxInesistente' WHERE grid_id = 5 AND component_name = 'spnEco'"
            << "cbxInesistente";
        QTest::newRow("control of another dialog") << "dialogControls" << 4
            << "UPDATE cellmaps_4 SET component_name = 'spnU1' WHERE grid_id = 9" << "spnU1";
        QTest::newRow("channel B past the peripherals' area") << "channelRows" << 1
            << "UPDATE cellmaps_1 SET nrrows = 8 WHERE grid_id = 6" << "shows item 68";
        QTest::newRow("channel B past the activators' area") << "channelRows" << 9
            << "UPDATE cellmaps_9 SET nrrows = 32 WHERE grid_id = 9" << "shows item 80";
        QTest::newRow("channel A larger than the page") << "channelRows" << 6
            << "UPDATE centrals SET usc_cha = 9 WHERE id = 6" << "channel A of 9 rows for 8 devices";
        QTest::newRow("header column missing") << "pageTables" << 0
            << "DELETE FROM dettgrids WHERE grid_id = 5 AND colidx = 14" << "header columns";
        QTest::newRow("column count wrong") << "pageTables" << 0
            << "UPDATE grids_colcount SET colcount = colcount - 1 WHERE grid_id = 7" << "column count";
        QTest::newRow("model 6 output past the converted area") << "conversion" << 0
            << "UPDATE cellmaps_6 SET address = 27 WHERE grid_id = 5 AND component_name = 'spnEco'" << "not inside the converted area";
        QTest::newRow("model 6 cell in the converted area") << "conversion" << 0
            << "UPDATE cellmaps_6 SET baseaddress = 36000 WHERE grid_id = 22" << "a conversion overwrites";
        QTest::newRow("model 5 and 6 keys apart") << "conversion" << 0
            << "UPDATE cellmaps_6 SET datasize = 8 WHERE grid_id = 7 AND component_name = 'txtCodice'" << "described otherwise";
        QTest::newRow("choice list shorter than the factory byte") << "pageDecoding" << 1
            << "UPDATE cellmaps_1 SET alfavalues = 'PSTN', alfavalues_en = 'PSTN' WHERE component_name = 'cbxReti'"
            << "grid 11, cell cbxReti, row 1 (it): ERROR";
        QTest::newRow("date stamp on one byte") << "pageDecoding" << 8
            << "UPDATE cellmaps_8 SET datatype = 13 WHERE component_name = 'spnTempoUscita'" << "cell spnTempoUscita, row 1";
        QTest::newRow("bit list wider than the keypad programs") << "pageDecoding" << 10
            << "UPDATE cellmaps_10 SET int_value = 40 WHERE grid_id = 18 AND component_name = 'grpProgrammi'"
            << "grid 18, cell grpProgrammi, row 1";
        QTest::newRow("English list shorter than the factory byte") << "pageDecoding" << 4
            << "UPDATE cellmaps_4 SET alfavalues_en = 'PSTN' WHERE component_name = 'cbxReti'" << "cbxReti, row 1 (en)";
        QTest::newRow("named cell on another cell's byte") << "pageDecoding" << 2
            << "UPDATE cellmaps_2 SET preciseaddress = 16384 WHERE sysfield = 'INGRESSO_FUNZIONE_INGRESSO'"
            << "named cell 'INGRESSO_FUNZIONE_INGRESSO' (it): ERROR";
        QTest::newRow("named cell past the image") << "pageDecoding" << 5
            << "UPDATE cellmaps_5 SET preciseaddress = 65536 WHERE sysfield = 'USCITA_TIPO_USCITA'" << "outside the image";
        QTest::newRow("range led by a one-row cell") << "planning" << 9
            << "UPDATE cellmaps_9 SET nrrows = 1 WHERE grid_id = 5 AND component_name = 'txtTestoUscita'"
            << "cell cbxTipo (grid 5) row 2 at 32848 does not travel";
        // With write2panel cleared on every cell of model 3, no whole-panel send has a row to
        // plan.
        QTest::newRow("nothing to send") << "planning" << 3 << "UPDATE cellmaps_3 SET write2panel = NULL"
            << "send whole panel without radio codes: nothing planned";
        QTest::newRow("cell table missing") << "planning" << 4 << "DROP TABLE cellmaps_4" << "the planner failed: no such table";
        QTest::newRow("outputs past the image") << "planning" << 12
            << "UPDATE cellmaps_12 SET nrrows = 1000 WHERE grid_id = 5" << "outside the image";
        QTest::newRow("history records stepping forward") << "planning" << 2
            << "UPDATE cellmaps_2 SET offset = 16 WHERE grid_id = 17 AND baseaddress = 40960" << "outside the history area";
        // Moving stor_end down shortens the history area below what the events need, and the
        // planner's block from 40960 reports it.
        QTest::newRow("history area shorter than the events asked") << "planning" << 7
            << "UPDATE centrals SET stor_end = 45056 WHERE id = 7" << "history data page 17 from 40960: block";
        QTest::newRow("no link profile") << "planning" << 11 << "DELETE FROM max_speed WHERE central_id = 11"
            << "no link profile";
        // The radio-input records as they were first laid out: generation 1 from the range break
        // 0x5910, the others from 0x7400, with only the rows from start_IngRadio on.
        QTest::newRow("radio records reaching into the radio codes") << "radioRecords" << 1
            << "UPDATE cellmaps_1 SET baseaddress = 22800, nrrows = 16 WHERE grid_id = 4 AND offset = 16"
            << "the radio-record area [21904, 23056) overlaps the radio-code area";
        QTest::newRow("radio records of low inputs in the network settings") << "radioRecords" << 9
            << "UPDATE cellmaps_9 SET baseaddress = 29696, nrrows = 64 WHERE grid_id = 4 AND offset = 16"
            << "lies in the radio-record area [28800, 30706)";
        QTest::newRow("radio rows ending at the first radio input") << "radioRecords" << 2
            << "UPDATE cellmaps_2 SET baseaddress = 29696, nrrows = 32 WHERE grid_id = 4 AND offset = 16"
            << "expansions disabled, page 03 receive: radio input 33's record [29696, 29698) is not requested";
        QTest::newRow("radio records split in two ranges") << "radioRecords" << 3
            << "UPDATE cellmaps_3 SET address = 4 WHERE grid_id = 4 AND offset = 16 AND address = 2"
            << "2 ranges of 16-byte radio-input records";
        QTest::newRow("wired and radio pages number expansions apart") << "radioRecords" << 4
            << "UPDATE ingressi SET exp_start_row = 17 WHERE central_ids LIKE '%04%'" << "number the expansion inputs differently";
        QTest::newRow("radio page row without a radio record") << "radioRecords" << 10
            << "UPDATE centrals SET num_ingressi = 56 WHERE id = 10" << "shows input 57";
        QTest::newRow("phone book of the other size") << "diallerPages" << 7
            << "UPDATE cellmaps_7 SET nrrows = 19 WHERE grid_id = 12" << "the page shows 11 (phone book)";
        QTest::newRow("phone number roles missing") << "diallerPages" << 1
            << "UPDATE cellmaps_1 SET alfavalues_en = 'User 1' WHERE sysfield = 'NUMERI_TELEFONICI'" << "fewer than 19 phone number roles";
        QTest::newRow("technical associations on nothing") << "diallerPages" << 5
            << "UPDATE cellmaps_5 SET nrrows = 1 WHERE grid_id = 3" << "item 242 at 30922 lies on bytes no other cell holds";
        QTest::newRow("event without a name") << "diallerPages" << 8
            << "UPDATE centrals SET ref_asseventi = 'Allarme' WHERE id = 8" << "ref_asseventi names fewer events";
        QTest::newRow("voice boxes and mask apart") << "diallerPages" << 3
            << "UPDATE cellmaps_3 SET int_value = 8 WHERE grid_id = 14 AND component_name = 'grpNumeriFonia'"
            << "holds 8 numbers, the dialog shows 4 boxes";
        QTest::newRow("timer action after its output") << "diallerPages" << 2
            << "UPDATE cellmaps_2 SET colidx = 8 WHERE grid_id = 15 AND component_name = 'cbxAzione'" << "not filled before it in column 5";
        QTest::newRow("timer action list reordered") << "diallerPages" << 4
            << "UPDATE cellmaps_4 SET alfavalues = 'Null|Usc.On|Prog.On|Prog.Off' WHERE grid_id = 15 AND component_name = 'cbxAzione'"
            << "Prog.On and Prog.Off as items 1 and 2";
        QTest::newRow("timer programs beyond the boxes") << "diallerPages" << 10
            << "UPDATE cellmaps_10 SET int_value = 8 WHERE grid_id = 15 AND component_name = 'grpProgrammi'"
            << "the dialog shows prog_orario_prgs 32 boxes";
        QTest::newRow("scenarios enabled without rows") << "diallerPages" << 6
            << "DELETE FROM cellmaps_6 WHERE grid_id = 22" << "btnScenari is enabled without its cells";
        QTest::newRow("programs fewer than the model's") << "diallerPages" << 9
            << "UPDATE cellmaps_9 SET nrrows = 8 WHERE grid_id = 23" << "the page shows 16 (num_programmi)";
    }
    // Works on a copy so the shipped file is never changed. The rule must pass on the copy before
    // the change, which proves the reported fault comes from breakSql alone; the same rule then
    // runs again on the same connection after the statement.
    void brokenFixture()
    {
        QFETCH(QString, check);
        QFETCH(int, model);
        QFETCH(QString, breakSql);
        QFETCH(QString, problem);
        const QString path = m_tmp.filePath(QStringLiteral("broken.db3"));
        QFile::remove(path);
        QVERIFY(QFile::copy(shippedDb(), path));
        // Makes the copy writable by its owner whatever permissions the source file has, so
        // breakSql can run.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
        {
            QSqlDatabase db = openDb(QStringLiteral("broken"), path);
            ModelValidator v(db);
            const QStringList before = runCheck(v, check, model);
            QVERIFY2(before.isEmpty(), qPrintable(joined(before)));
            QVERIFY(exec(db, breakSql));
            const QStringList after = runCheck(v, check, model);
            QVERIFY2(joined(after).contains(problem), qPrintable(QStringLiteral("expected '") + problem
                                                                  + QStringLiteral("' in: ") + joined(after)));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("broken"));
    }

    // Choice bytes of a default image must index their list.
    void defaultImageChoices_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("byte");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("last output type") << 6 << "cbxTipo" << 5 << 120 << 16 << true;
        QTest::newRow("output type past the list") << 6 << "cbxTipo" << 5 << 120 << 17 << false;
        QTest::newRow("operator past the list") << 1 << "cbxOperatore" << 11 << 1 << 3 << false;
        QTest::newRow("last day choice") << 12 << "cbxGiorni" << 16 << 4 << 12 << true;
        QTest::newRow("day past the list") << 12 << "cbxGiorni" << 16 << 4 << 13 << false;
        QTest::newRow("input state 2 of 2") << 2 << "cbxStato" << 1 << 64 << 2 << false;
    }
    // Starts from a zeroed image of kImageSize bytes, which must pass first, so the written byte
    // is the only difference the check can report.
    void defaultImageChoices()
    {
        QFETCH(int, model);
        QFETCH(QString, component);
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, byte);
        QFETCH(bool, accepted);
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            ModelValidator v(db);
            QByteArray image(ModelValidator::kImageSize, '\0');
            QVERIFY(v.checkDefaultImage(model, image).isEmpty());
            bool found = false;
            for (const ValidatorCell &c : v.cells(model)) {
                // Only the first cell with a dettgrid_type of 0 on the given page and component
                // receives the byte.
                if (c.component_name != component || c.grid_id != grid || c.dettgrid_type != 0)
                    continue;
                // The byte goes where the program reads the row: remapped base + address + (row -
                // 1) x offset. On model 6 a cell at base 0x4800 and address 10 is read from base
                // 0x8000, as the remapping rows below show.
                const int at = ModelValidator::remappedBase(model, c.baseaddress, c.address) + c.address + (row - 1) * c.offset;
                image[at] = char(byte);
                found = true;
                break;
            }
            QVERIFY(found);
            QCOMPARE(v.checkDefaultImage(model, image).isEmpty(), accepted);
            // An image of 100 bytes must be rejected whatever it holds, since it is far shorter
            // than kImageSize.
            QVERIFY(!v.checkDefaultImage(model, image.left(100)).isEmpty());
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }

    // A default image byte that its page cannot decode is reported with its model, page, cell and
    // row, at the row address the program reads (remapped on model 6).
    void pageDecodingImage_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("component");
        QTest::addColumn<int>("grid");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("problem"); // empty: decodes
        QTest::newRow("last output type") << 6 << "cbxTipo" << 5 << 120 << 16 << "";
        QTest::newRow("output type past the list") << 6 << "cbxTipo" << 5 << 120 << 17 << "model 6, grid 5, cell cbxTipo, row 120";
        QTest::newRow("radio mode past the list") << 11 << "cbxModoP8" << 10 << 16 << 5 << "model 11, grid 10, cell cbxModoP8, row 16";
        QTest::newRow("last radio mode") << 11 << "cbxModoP8" << 10 << 16 << 4 << "";
        // A key text takes any byte, so even 0xFF must decode without the error marker.
        QTest::newRow("key text with any byte") << 1 << "txtTestoCodice" << 7 << 8 << 0xFF << "";
    }
    // Same placement as defaultImageChoices, but on the shipped default image and without the
    // dettgrid_type filter; an empty problem means checkPageDecoding must report nothing, and
    // otherwise its messages must contain the given model, page, cell and row.
    void pageDecodingImage()
    {
        QFETCH(int, model);
        QFETCH(QString, component);
        QFETCH(int, grid);
        QFETCH(int, row);
        QFETCH(int, byte);
        QFETCH(QString, problem);
        QFile f(defaultImage(model));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QByteArray image = f.readAll();
        {
            QSqlDatabase db = openDb(QStringLiteral("shipped"), shippedDb());
            ModelValidator v(db);
            bool found = false;
            for (const ValidatorCell &c : v.cells(model)) {
                if (c.component_name != component || c.grid_id != grid)
                    continue;
                const int at = ModelValidator::remappedBase(model, c.baseaddress, c.address) + c.address + (row - 1) * c.offset;
                image[at] = char(byte);
                found = true;
                break;
            }
            QVERIFY(found);
            const QString problems = joined(v.checkPageDecoding(model, image));
            if (problem.isEmpty())
                QVERIFY2(problems.isEmpty(), qPrintable(problems));
            else
                QVERIFY2(problems.contains(problem), qPrintable(problems));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("shipped"));
    }

    // The address rules the validator applies, on the cases the program names.
    void remapping_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<int>("base");
        QTest::addColumn<int>("address");
        QTest::addColumn<int>("nrrows");
        QTest::addColumn<int>("expectedBase");
        QTest::addColumn<int>("expectedRows");
        QTest::newRow("keys of model 1") << 1 << 0x6800 << 24 << 5 << 0x5000 << 32;
        QTest::newRow("keys of model 3") << 3 << 0x6800 << 0 << 5 << 0x5000 << 8;
        QTest::newRow("model 1 address 29 stays") << 1 << 0x6800 << 29 << 5 << 0x6800 << 5;
        QTest::newRow("keys of model 2 stay") << 2 << 0x6800 << 0 << 32 << 0x6800 << 32;
        QTest::newRow("outputs of model 6") << 6 << 0x4800 << 10 << 16 << 0x8000 << 120;
        QTest::newRow("model 6 address 27 stays") << 6 << 0x4800 << 27 << 16 << 0x4800 << 16;
        QTest::newRow("outputs of model 5 stay") << 5 << 0x4800 << 10 << 16 << 0x4800 << 16;
        QTest::newRow("0x4C00 on model 5") << 5 << 0x4C00 << 0 << 12 << 0x4C00 << 14;
        QTest::newRow("0x4C80 on model 6") << 6 << 0x4C80 << 0 << 8 << 0x4C80 << 10;
        QTest::newRow("0x4C80 on model 5") << 5 << 0x4C80 << 0 << 8 << 0x4C80 << 8;
        QTest::newRow("0x8000 on model 9") << 9 << 0x8000 << 0 << 64 << 0x8000 << 64;
    }
    // transferRows takes the already remapped base, so the two rules are applied in this order, as
    // the validator applies them.
    void remapping()
    {
        QFETCH(int, model);
        QFETCH(int, base);
        QFETCH(int, address);
        QFETCH(int, nrrows);
        QFETCH(int, expectedBase);
        QFETCH(int, expectedRows);
        const int b = ModelValidator::remappedBase(model, base, address);
        QCOMPARE(b, expectedBase);
        QCOMPARE(ModelValidator::transferRows(model, b, nrrows), expectedRows);
    }
};

// SuiteMain.h supplies the main function for this test class; the moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
TREVOLAN_TEST_GUILESS_MAIN(TestModelDb)
} // namespace suite_modeldb
#include "test_modeldb.moc"
