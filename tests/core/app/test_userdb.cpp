/*
 * Tests the user database: upgrading the template to the current schema version, stopping at a
 * failing, empty or missing stored upgrade step, and applying the stored language. They also cover
 * bound reads and writes through the table helpers, and the creation and deletion of customers and
 * plants together with their image files and backups. Each test installs a fresh
 * RecordingNotifier, so user messages can be counted. Some tests copy the template or model
 * database into a temporary user folder and change the copy through a separate named connection
 * before UserData::create runs. The schema version is read with setgetPragmaVersion(-1).
 */
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/data/PlantContext.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include "SuiteMain.h"

namespace suite_userdb {

namespace {
QStringList columns(const QString &table)
{
    QStringList names;
    QSqlQuery q = db::exec(db::trevow(), QStringLiteral("PRAGMA table_info(") + table + QLatin1Char(')'));
    while (q.next())
        names << q.value(1).toString();
    return names;
}
}

class TestUserDb : public QObject {
    Q_OBJECT
    RecordingNotifier rec;
private Q_SLOTS:
    // The recorder is reset to a new value before it is installed, so no messages or answers carry
    // over from the previous test.
    void init()
    {
        rec = RecordingNotifier();
        setNotifier(&rec);
    }
    // The notifier is cleared after each test, so nothing keeps calling the member recorder after
    // the test function.
    void cleanup() { setNotifier(nullptr); }

    // The shipped template is copied to the user path and made owner-writable, so that the upgrade
    // in create can write to it.
    void templateUpgradesToCurrentSchema()
    {
        testenv::UserFolder folder;
        const QString userDb = folder.path() + QStringLiteral("/Trevolan/data/trevow.db3");
        QVERIFY(QFile::copy(testenv::stageDir() + QStringLiteral("/data/defaults/trevow.db3"), userDb));
        QFile(userDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        UserData dm;
        // The spies capture the signals that create emits: the caption with the version reached,
        // and the language to switch to.
        QSignalSpy caption(&dm, &UserData::refreshCaption);
        QSignalSpy lang(&dm, &UserData::setLanguage);
        QVERIFY(dm.create(testenv::stagedModelDb(), userDb));
        QCOMPARE(caption.size(), 1);
        QCOMPARE(caption[0][0].toInt(), 7);
        QCOMPARE(lang.size(), 0); // Italian is stored: nothing to switch
        QCOMPARE(setgetPragmaVersion(-1), 7);
        // These columns exist only after the upgrade steps have run, so their presence shows that
        // the steps ran, not only that the version number changed.
        const QStringList plants = columns(QStringLiteral("plants"));
        QVERIFY(plants.contains(QStringLiteral("p1_descr")));
        QVERIFY(plants.contains(QStringLiteral("p32_descr")));
        QVERIFY(plants.contains(QStringLiteral("last_storico_idx")));
        for (const char *c : {"vig_code", "addr", "tel"})
            QVERIFY(columns(QStringLiteral("customers")).contains(QLatin1String(c)));
        for (const char *c : {"conndata_id", "tcpport_gprs", "language", "ext_conn_type", "qm_ip", "qm_port", "qm_user", "qm_pwd"})
            QVERIFY2(columns(QStringLiteral("uty")).contains(QLatin1String(c)), c);
        // Row 1 of uty holds the upgraded GPRS port 5556 only after settingsAreBound changes it.
        // Here the upgrade leaves 5555.
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("tcpport_gprs"), QStringLiteral("id=1")).toInt(), 5555);
        // After create, the application state is loaded from uty: preferred link profile 2 and
        // five connection entries.
        QCOMPARE(appState().preferredLinkProfile, 2);
        QCOMPARE(appState().connData.size(), size_t(5));
        QVERIFY(rec.messages.isEmpty());

        // a database already at the current version runs no step
        dm.destroy();
        // A second UserData on the already upgraded file still reports version 7 in its caption.
        UserData again;
        QSignalSpy caption2(&again, &UserData::refreshCaption);
        QVERIFY(again.create(testenv::stagedModelDb(), userDb));
        QCOMPARE(caption2[0][0].toInt(), 7);
    }

    // There is no file at userDb before create, so the upgrade starts from an empty database and
    // create returns false.
    void emptyDatabaseStopsAtFailingScript()
    {
        testenv::UserFolder folder;
        const QString userDb = folder.path() + QStringLiteral("/Trevolan/data/trevow.db3");
        UserData dm;
        QSignalSpy caption(&dm, &UserData::refreshCaption);
        QVERIFY(!dm.create(testenv::stagedModelDb(), userDb)); // SQLite creates the empty file
        // steps 0..2 build uty; step 3 fails because plants is missing and the upgrade stops there
        QCOMPARE(setgetPragmaVersion(-1), 3);
        QCOMPARE(caption[0][0].toInt(), 3);
        QCOMPARE(rec.messages.size(), 1);
        // The single message names the number of the step that failed.
        QVERIFY(rec.messages[0].contains(QLatin1String("3")));
        // The values set by steps 0 to 2 remain after the failure (conndata_id 2, language 1), so
        // the steps before the failing one are kept.
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), QStringLiteral("id=1")).toInt(), 2);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("language"), QStringLiteral("id=1")).toInt(), 1);
        // the failed script left no half-built table behind
        QVERIFY(!columns(QStringLiteral("plants_tmp")).size());
    }

    // Four ways for step 6 to have nothing runnable: an empty command, only separators and
    // whitespace, NULL, or no row at all.
    void missingOrEmptyStoredStepStopsTheUpgrade_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("empty") << QStringLiteral("UPDATE trevow_upgrade SET sql_command = '' WHERE pragma_user_version = 6");
        QTest::newRow("blank statements") << QStringLiteral("UPDATE trevow_upgrade SET sql_command = ' ; ;\r\n' WHERE pragma_user_version = 6");
        QTest::newRow("null") << QStringLiteral("UPDATE trevow_upgrade SET sql_command = NULL WHERE pragma_user_version = 6");
        QTest::newRow("missing") << QStringLiteral("DELETE FROM trevow_upgrade WHERE pragma_user_version = 6");
    }
    void missingOrEmptyStoredStepStopsTheUpgrade()
    {
        QFETCH(QString, change);
        testenv::UserFolder folder;
        const QString userDb = folder.path() + QStringLiteral("/Trevolan/data/trevow.db3");
        QVERIFY(QFile::copy(testenv::stageDir() + QStringLiteral("/data/defaults/trevow.db3"), userDb));
        QFile(userDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        // the upgrade steps are stored in the model database: a copy of it loses step 6
        const QString modelDb = folder.path() + QStringLiteral("/memmap-copy.db3");
        QVERIFY(QFile::copy(testenv::stagedModelDb(), modelDb));
        QFile(modelDb).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        {
            // A named connection of its own changes the copied model database without touching the
            // connections the program uses.
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
            raw.setDatabaseName(modelDb);
            QVERIFY(raw.open());
            QSqlQuery q(raw);
            QVERIFY2(q.exec(change), qPrintable(q.lastError().text()));
            // The connection is closed, and its handle goes out of scope at the end of the block,
            // before removeDatabase is called. Qt warns about a connection that is still in use
            // when this order is not kept.
            raw.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("raw"));
        UserData dm;
        // The result of create is not checked here: the version, the message and the uty columns
        // show where the upgrade stopped.
        dm.create(modelDb, userDb);
        // the version stays before the step that has nothing to run, and the user is told
        QCOMPARE(setgetPragmaVersion(-1), 6);
        QCOMPARE(rec.messages.size(), 1);
        QVERIFY(rec.messages[0].contains(QLatin1String("6")));
        // qm_ip is present after a full upgrade, so its absence shows that no step from 6 onward
        // ran.
        QVERIFY(!columns(QStringLiteral("uty")).contains(QStringLiteral("qm_ip")));
    }

    void storedEnglishIsApplied()
    {
        testenv::Databases dbs;
        // The call is expected to return 1 for the single row with id=1.
        QCOMPARE(setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("language"), 2, QStringLiteral("id=1"), false), 1);
        // The environment's UserData is destroyed first, so the new one opens the folder database
        // by itself.
        dbs.dm()->destroy();
        UserData dm;
        QSignalSpy lang(&dm, &UserData::setLanguage);
        QVERIFY(dm.create(testenv::stagedModelDb(), folderDb()));
        QCOMPARE(lang.size(), 1);
        QCOMPARE(lang[0][0].toInt(), 2);
    }

    void settingsAreBound()
    {
        testenv::Databases dbs;
        QCOMPARE(setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("tcpport_gprs"), QStringLiteral("5556"),
                                        QStringLiteral("id=1"), false), 1);
        // The value mixes quotes, a semicolon and a comment marker. Writing it and reading it back
        // unchanged shows it is passed as bound data and not spliced into the SQL text.
        const QString evil = QStringLiteral("1.2.3.4\"; DROP TABLE uty; --'");
        QCOMPARE(setFieldInTable_trevow(QStringLiteral("uty"), QStringLiteral("qm_ip"), evil, QStringLiteral("id=1"), true), 1);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("qm_ip"), QStringLiteral("id=1")).toString(), evil);
        // A condition that matches no row gives a null value, not an empty string.
        QVERIFY(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("id"), QStringLiteral("id=2")).isNull());
        // names that are not plain identifiers never reach the database
        QVERIFY_THROWS_EXCEPTION(TDbError, setFieldInTable_trevow(QStringLiteral("uty; DROP TABLE uty"),
                                                                  QStringLiteral("language"), 1, QStringLiteral("id=1"), false));
        QMap<QString, QString> row;
        // The whole row of uty comes back as text values keyed by column name, with at least 9
        // columns. The updated port reads back as the string "5556".
        QVERIFY(getRecordFromTable_trevow(QStringLiteral("uty"), QStringLiteral("id=1"), row) >= 9);
        QCOMPARE(row.value(QStringLiteral("tcpport_gprs")), QStringLiteral("5556"));
    }

    // Customer and plant rows round-trip through newCustomer and newPlant. The test then checks
    // that delCustomer removes the customer's plants, image files and image backup folders, and
    // leaves another customer's plant.
    void customersAndPlants()
    {
        testenv::Databases dbs;
        UserData *dm = dbs.dm();
        // The quotes and semicolon in the name must survive storage unchanged.
        const QString name = QStringLiteral("Rossi \"Mario\"; l'impianto");
        const int c1 = dm->newCustomer(name);
        QVERIFY(c1 > 0);
        // A new customer becomes the current one.
        QCOMPARE(dm->currentCustomerId(), c1);
        QCOMPARE(dm->customersCount(), 1);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("cus_name"), QStringLiteral("id=?"), {c1}).toString(), name);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("note"), QStringLiteral("id=?"), {c1}).toString(),
                 QStringLiteral("----Dati cliente----\r"));
        const int c2 = dm->newCustomer(QStringLiteral("Bianchi"));
        QCOMPARE(dm->customersCount(), 2);
        // The customers sequence reports the last id handed out, which is c2.
        QCOMPARE(dm->getSequence(QStringLiteral("customers")), c2);

        dm->setCurrentCustomerId(c1);
        QList<int> plants;
        for (int i = 0; i < 3; ++i) {
            const int p = dm->newPlant(QStringLiteral("Casa %1 'x'").arg(i), 1, c1);
            QVERIFY(p > 0);
            // The new plant is found again by its id, with its customer and its image file.
            const PlantContext plant = PlantContext::load(p);
            QCOMPARE(plant.plantId, p);
            QCOMPARE(plant.customerId, c1);
            QCOMPARE(plant.customerName, name);
            QCOMPARE(plant.modelId, 1);
            QCOMPARE(plant.imagePath, folderMaps() + mapFileNameFor(p));
            QFile img(folderMaps() + mapFileNameFor(p));
            QVERIFY(img.open(QIODevice::WriteOnly));
            img.write("x");
            // with some backups of its image
            const QString backups = imageBackupDir(folderMaps() + mapFileNameFor(p));
            QVERIFY(QDir().mkpath(backups));
            QFile copy(backups + QStringLiteral("20261201-101010-000_00.map"));
            QVERIFY(copy.open(QIODevice::WriteOnly));
            plants << p;
        }
        QCOMPARE(dm->plantsCount(), 3);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("note"), QStringLiteral("id=?"), {plants[0]}).toString(),
                 QStringLiteral("----Dati centrale----"));
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("plan_name"), QStringLiteral("id=?"), {plants[2]}).toString(),
                 QStringLiteral("Casa 2 'x'"));
        // A plant of the second customer must survive the deletion of c1.
        const int otherPlant = dm->newPlant(QStringLiteral("Ufficio"), 1, c2);

        // deleting the customer takes its three plants and their images with it
        dm->setCurrentCustomerId(c1);
        dm->delCustomer(c1);
        QCOMPARE(dm->customersCount(), 1);
        for (int p : plants) {
            QVERIFY(!QFile::exists(folderMaps() + mapFileNameFor(p)));
            QVERIFY(!QDir(imageBackupDir(folderMaps() + mapFileNameFor(p))).exists());
            QVERIFY(getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("id"), QStringLiteral("id=?"), {p}).isNull());
        }
        QVERIFY(!getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("id"), QStringLiteral("id=?"), {otherPlant}).isNull());
    }

    // A non-empty folder sits where the plant image should be, so the image cannot be removed as a
    // file. delPlant must then fail, tell the user once and keep the plant row.
    void plantImageThatCannotBeDeletedKeepsTheRow()
    {
        testenv::Databases dbs;
        const int c = dbs.dm()->newCustomer(QStringLiteral("C"));
        const int p = dbs.dm()->newPlant(QStringLiteral("P"), 1, c);
        // a folder in place of the image cannot be removed as a file
        QVERIFY(QDir().mkpath(folderMaps() + mapFileNameFor(p) + QStringLiteral("/held")));
        QVERIFY(!dbs.dm()->delPlant(p));
        QCOMPARE(rec.messages, QStringList{QStringLiteral("Problemi nella eliminazione dell'impianto.")});
        QVERIFY(!getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("id"), QStringLiteral("id=?"), {p}).isNull());
        // the customer stays too, so the plant row is not orphaned
        QVERIFY(!dbs.dm()->delCustomer(c));
        QVERIFY(!getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("id"), QStringLiteral("id=?"), {c}).isNull());
    }

    void plantCopiesModelFields()
    {
        // The process id in the file name keeps parallel test runs from sharing one model database
        // file.
        const QString path = QDir::temp().filePath(QStringLiteral("trevolan_test_models_%1.db3").arg(QCoreApplication::applicationPid()));
        // buildModelDb returns an empty text on success. The two centrals rows differ in every
        // copied field, so each plant shows which row it came from.
        QVERIFY(testenv::buildModelDb(path, {
            QStringLiteral("INSERT INTO centrals(id, nome, n_espansioni, espansioni_attive, n_programmi, default_exp) "
                           "VALUES (1, 'A', 4, '1|2', 8, ''), (2, 'B', 16, 'x', 16, '-1|0|')")}).isEmpty());
        testenv::Databases dbs; // upgrades with the staged model db
        // After the staged upgrade, both connections are reopened with the custom model database
        // in place of the staged one.
        dbs.dm()->destroy();
        db::open(db::kMemmap, path, true);
        db::open(db::kTrevow, folderDb(), false);
        const int c = dbs.dm()->newCustomer(QStringLiteral("C"));
        const int p1 = dbs.dm()->newPlant(QStringLiteral("P1"), 1, c);
        const int p2 = dbs.dm()->newPlant(QStringLiteral("P2"), 2, c);
        QMap<QString, QString> r1, r2;
        getRecordFromTable_trevow(QStringLiteral("plants"), QStringLiteral("id=?"), r1, {p1});
        getRecordFromTable_trevow(QStringLiteral("plants"), QStringLiteral("id=?"), r2, {p2});
        QCOMPARE(r1.value(QStringLiteral("espansioni")), QString()); // empty default_exp, not the column default
        QVERIFY(!getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("espansioni"), QStringLiteral("id=?"), {p1}).isNull());
        QCOMPARE(r1.value(QStringLiteral("n_espansioni")), QStringLiteral("4"));
        QCOMPARE(r1.value(QStringLiteral("espansioni_attive")), QStringLiteral("1|2"));
        QCOMPARE(r1.value(QStringLiteral("n_programmi")), QStringLiteral("8"));
        QCOMPARE(r2.value(QStringLiteral("espansioni")), QStringLiteral("-1|0|"));
        // The plant records the model id it was created from.
        QCOMPARE(r2.value(QStringLiteral("central_id")), QStringLiteral("2"));
        QFile::remove(path);
    }

private:
    static QString folderDb() { return userDataDirPath() + QStringLiteral("/data/trevow.db3"); }
    static QString folderMaps() { return appState().mapsDir; }
    static QString userDataDirPath();
};

#include "core/app/LogFile.h"
// Returns the user data folder in effect, so folderDb follows whatever folder the test environment
// has set.
QString TestUserDb::userDataDirPath() { return userDataDir(); }

TREVOLAN_TEST_GUILESS_MAIN(TestUserDb)
} // namespace suite_userdb
#include "test_userdb.moc"
