/*
 * Opens the model and user databases, brings the user database up to kUserDbVersion one step per
 * call, and keeps customer and plant counts for the current customer. Customer and plant rows go
 * through SharedRows when the user tables are on a server; otherwise they go straight into the
 * local database, where the new id is read from sqlite_sequence. A local plant deletion also
 * removes its map file, baseline and image backup folder. A customer is deleted only once all of
 * its plants are.
 */
#include "core/program/UserData.h"
#include "core/plant/PlantBaseline.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/data/ServerConnection.h"
#include "core/data/SharedRows.h"
#include "core/image/MemoryImage.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>

namespace {
// Set by the most recently constructed UserData, and cleared only when that same object is
// destroyed.
UserData *g_dm = nullptr;

// Rebuilds plants in one transaction by copying every row into a new table with a cascading
// foreign key to customers; SELECT * relies on the old columns being in this same order.
const char *kStep3Script =
    "BEGIN TRANSACTION;CREATE TABLE plants_tmp (id            INTEGER PRIMARY KEY AUTOINCREMENT NOT NULL,"
    "customer_id       INTEGER      NOT NULL,central_id        INTEGER      NOT NULL,plan_name         VARCHAR,"
    "note              TEXT,espansioni        VARCHAR      DEFAULT [0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|],"
    "n_espansioni      INTEGER,espansioni_attive VARCHAR,n_programmi       INTEGER,p1_descr          VARCHAR,"
    "p2_descr          VARCHAR,p3_descr          VARCHAR,p4_descr          VARCHAR,p5_descr          VARCHAR,"
    "p6_descr          VARCHAR,p7_descr          VARCHAR,p8_descr          VARCHAR,last_storico_idx  INTEGER,"
    "CONSTRAINT fkeyCust FOREIGN KEY (customer_id) REFERENCES customers (id) ON DELETE CASCADE);"
    "INSERT INTO plants_tmp SELECT * FROM plants;DROP TABLE plants;ALTER TABLE plants_tmp RENAME TO plants;COMMIT;";
}

UserData *dmData() { return g_dm; }

UserData::UserData(QObject *parent) : QObject(parent) { g_dm = this; }

UserData::~UserData()
{
    destroy();
    if (g_dm == this)
        g_dm = nullptr;
}

bool UserData::create(const QString &memmapPath, const QString &trevowPath)
{
    // Kept so that reopenTrevow can reopen the same file after upgrade steps.
    m_trevowPath = trevowPath;
    try {
        db::open(db::kMemmap, memmapPath, true);
        writeLog(QStringLiteral("DMData: dbMemmap"));
        db::open(db::kTrevow, trevowPath, false);
        writeLog(QStringLiteral("DMData: dbTrevolan"));
        writeLog(QStringLiteral("DMData: idntfrz1"));
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
        return false;
    }
    bool ok = true;
    // A version below kUserDbVersion still lets the settings be read and the caption refreshed,
    // but makes create return false.
    const int version = upgrade();
    if (version < kUserDbVersion)
        ok = false;
    Q_EMIT refreshCaption(version);
    try {
        appState().preferredLinkProfile = getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"),
                                                            QStringLiteral("id=1")).toInt();
        writeLog(QStringLiteral("DMData: getFieldFromTable_trevow"));
        getConnData();
        writeLog(QStringLiteral("DMData: getConnData"));
        const int language = getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("language"),
                                                       QStringLiteral("id=1")).toInt();
        // Values of 1 and below leave the language unchanged; only higher values emit setLanguage.
        if (language > 1)
            Q_EMIT setLanguage(language);
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
        ok = false;
    }
    return ok;
}

void UserData::destroy()
{
    db::close(db::kTrevow);
    db::close(db::kMemmap);
}

void UserData::reopenTrevow() { db::open(db::kTrevow, m_trevowPath, false); }

int UserData::upgrade()
{
    int version = 0;
    try {
        // Called with -1 here as a read of the current version.
        version = setgetPragmaVersion(-1);
        writeLog(QStringLiteral("DMData: setgetPragmaVersion"));
        while (version < kUserDbVersion) {
            // Each call runs only the step for the current version, so the loop advances one
            // version per pass.
            const bool advanced = updateTrevowDb();
            writeLog(QStringLiteral("DMData: Update_trevow_db"));
            version = setgetPragmaVersion(-1);
            writeLog(QStringLiteral("DMData: setgetPragmaVersion"));
            if (!advanced) {
                // A step that fails once fails again: stop instead of looping.
                notifier().showMessage(texts::upgradeFailed().arg(version));
                break;
            }
        }
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
        try {
            version = setgetPragmaVersion(-1);
        } catch (const TDbError &) {
        }
    }
    return version;
}

bool UserData::updateTrevowDb()
{
    const int v = setgetPragmaVersion(-1);
    const QSqlDatabase d = db::trevow();
    bool advanced = false;
    QString error;
    // Statements run in order, and a TDbError stops the remaining ones and reaches the catch
    // below.
    auto runAll = [&](std::initializer_list<const char *> statements) {
        for (const char *s : statements)
            db::exec(d, QString::fromLatin1(s));
    };
    // A stored step that is missing or holds no statement is a failed step: marking the version
    // would leave the database without what that step adds.
    auto runStored = [&](int n) {
        const QString script = getFieldFromTable(QStringLiteral("trevow_upgrade"), QStringLiteral("sql_command"),
                                                 QStringLiteral("pragma_user_version = ") + QString::number(n))
                                   .toString();
        if (db::splitScript(script).isEmpty()) {
            error = QStringLiteral("no stored script");
            return false;
        }
        return db::runScript(d, script, &error);
    };
    try {
        switch (v) {
        case 0:
            // Step 0 leaves uty with a single row, id 1, which later steps and create read.
            runAll({"CREATE TABLE IF NOT EXISTS uty (id INTEGER PRIMARY KEY NOT NULL, conndata_id INTEGER)",
                    "DELETE FROM uty", "VACUUM", "INSERT INTO uty(id, conndata_id) VALUES(1, 2)"});
            advanced = true;
            break;
        case 1:
            runAll({"ALTER TABLE uty ADD COLUMN tcpport_gprs INTEGER", "UPDATE uty SET tcpport_gprs = 5555 WHERE id = 1"});
            advanced = true;
            break;
        case 2:
            runAll({"ALTER TABLE uty ADD COLUMN language INTEGER", "UPDATE uty SET language = 1 WHERE id = 1"});
            advanced = true;
            break;
        case 3:
            advanced = db::runScript(d, QString::fromLatin1(kStep3Script), &error);
            break;
        case 4:
            advanced = runStored(4);
            break;
        case 5:
            runAll({"ALTER TABLE uty ADD COLUMN ext_conn_type INTEGER", "UPDATE uty SET ext_conn_type = 0 WHERE id = 1"});
            advanced = true;
            break;
        case 6:
            advanced = runStored(6);
            break;
        // Versions with no step advance nothing, so upgrade stops with its message there.
        default:
            break;
        }
        // The version is raised only after the step's work succeeds, so a failed step runs again
        // on a later upgrade instead of being skipped.
        if (advanced)
            setgetPragmaVersion(v + 1);
        else if (!error.isEmpty())
            writeLog(QStringLiteral("Update_trevow_db ") + QString::number(v) + QStringLiteral(": ") + error);
    } catch (const TDbError &e) {
        // The connection is reopened on both the failing and the normal path.
        reopenTrevow();
        throw;
    }
    reopenTrevow();
    return advanced;
}

int UserData::getSequence(const QString &table)
{
    // sqlite_sequence holds the last AUTOINCREMENT id, so right after an insert this is the new
    // row's id; it is 0 when the table has no entry yet.
    QSqlQuery q = db::exec(db::trevow(), QStringLiteral("select seq from sqlite_sequence where name=?"), {table});
    return q.next() ? q.value(0).toInt() : 0;
}

void UserData::setTotalsCustomers()
{
    QSqlQuery q = db::exec(db::users(), QStringLiteral("select count(id) as cnt from customers"));
    m_customers = q.next() ? q.value(0).toInt() : 0;
}

void UserData::setTotalsCustPlants()
{
    // With no current customer (0), this counts plants whose customer_id is 0.
    QSqlQuery q = db::exec(db::users(), QStringLiteral("select count(id) as cnt from plants where customer_id=")
                                             + QString::number(m_currentCustomer));
    m_plants = q.next() ? q.value(0).toInt() : 0;
}

int UserData::newCustomer(const QString &name)
{
    int id = 0;
    // Both paths append a carriage return to the note.
    if (db::usersOnServer()) {
        id = SharedRows(db::users()).insert(QStringLiteral("customers"),
                                            {{QStringLiteral("cus_name"), name},
                                             {QStringLiteral("note"), texts::customerNote() + QLatin1Char('\r')}},
                                            serverdb::currentAuthor());
    } else {
        db::exec(db::trevow(), QStringLiteral("INSERT INTO customers(cus_name, note) VALUES(?, ?)"),
                 {name, texts::customerNote() + QLatin1Char('\r')});
        id = getSequence(QStringLiteral("customers"));
    }
    // The new customer becomes current, so the plant count that follows is that customer's.
    m_currentCustomer = id;
    setTotalsCustomers();
    setTotalsCustPlants();
    return id;
}

bool UserData::delCustomer(int id)
{
    QList<int> plants;
    {
        // The ids are collected and the query closed before any delPlant call runs.
        QSqlQuery q = db::exec(db::users(), QStringLiteral("select * from plants where customer_id = ") + QString::number(id));
        while (q.next())
            plants << q.value(QStringLiteral("id")).toInt();
    }
    // A plant that could not be deleted keeps its customer, or its row would be orphaned.
    bool allDeleted = true;
    for (int p : plants)
        allDeleted = delPlant(p) && allDeleted;
    if (allDeleted) {
        db::exec(db::users(), QStringLiteral("DELETE FROM customers WHERE id = ") + QString::number(id));
        if (m_currentCustomer == id)
            m_currentCustomer = 0;
    }
    setTotalsCustomers();
    setTotalsCustPlants();
    return allDeleted;
}

int UserData::newPlant(const QString &name, int modelId, int customerId)
{
    // If the model row is missing, the values stay null and are stored as 0 and empty text.
    QSqlQuery m = db::exec(db::memmap(), QStringLiteral("select * from centrals where id = ") + QString::number(modelId));
    QVariant espAttive, nEsp, nProg, defaultExp;
    if (m.next()) {
        espAttive = m.value(QStringLiteral("espansioni_attive"));
        nEsp = m.value(QStringLiteral("n_espansioni"));
        nProg = m.value(QStringLiteral("n_programmi"));
        defaultExp = m.value(QStringLiteral("default_exp"));
    }
    // An empty default_exp is stored as an empty text, not as the column default.
    const QString slots = defaultExp.isNull() ? QString(QLatin1String("")) : defaultExp.toString();
    int id = 0;
    if (db::usersOnServer()) {
        id = SharedRows(db::users()).insert(QStringLiteral("plants"),
                                            {{QStringLiteral("plan_name"), name},
                                             {QStringLiteral("central_id"), modelId},
                                             {QStringLiteral("customer_id"), customerId},
                                             {QStringLiteral("n_espansioni"), nEsp.toInt()},
                                             {QStringLiteral("espansioni_attive"), espAttive.toString()},
                                             {QStringLiteral("n_programmi"), nProg.toInt()},
                                             {QStringLiteral("espansioni"), slots},
                                             {QStringLiteral("note"), texts::plantNote()}},
                                            serverdb::currentAuthor());
    } else {
        db::exec(db::trevow(),
                 QStringLiteral("INSERT INTO plants(plan_name,central_id,customer_id,n_espansioni,espansioni_attive,"
                                "n_programmi,espansioni,note) VALUES(?,?,?,?,?,?,?,?)"),
                 {name, modelId, customerId, nEsp.toInt(), espAttive.toString(), nProg.toInt(), slots, texts::plantNote()});
        id = getSequence(QStringLiteral("plants"));
    }
    setTotalsCustPlants();
    return id;
}

bool UserData::delPlant(int id)
{
    if (db::usersOnServer()) {
        // The image and baseline go with the row; their backups stay on the server.
        SharedRows(db::users()).removePlant(id);
        setTotalsCustPlants();
        return true;
    }
    const QString path = appState().mapsDir + mapFileNameFor(id);
    // A map file that exists but cannot be removed stops the deletion before the row goes, so the
    // plant stays whole and delCustomer keeps its customer.
    if (QFile::exists(path) && !QFile::remove(path)) {
        notifier().showMessage(texts::plantDeleteError());
        return false;
    }
    // The row is removed only after the map file is gone or was never there.
    db::exec(db::trevow(), QStringLiteral("DELETE FROM plants WHERE id = ") + QString::number(id));
    // What the panel is known to hold goes with the plant.
    if (!PlantBaseline::remove(path))
        writeLog(QStringLiteral("Baseline of ") + path + QStringLiteral(" could not be removed"));
    // The plant's image backups go with it.
    const QString backups = imageBackupDir(path);
    // Failures from here on are only logged, because the plant row is already deleted.
    if (QDir(backups).exists() && !QDir(backups).removeRecursively())
        writeLog(QStringLiteral("Backups ") + backups + QStringLiteral(" could not be removed"));
    setTotalsCustPlants();
    return true;
}
