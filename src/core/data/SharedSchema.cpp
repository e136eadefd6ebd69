/*
 * Defines the shared database schema as an ordered list of steps. Each step is a list of DDL
 * statements written with engine tokens such as {id} and {bytes}. The stored version lives in a
 * single schema_info row with id 1, seeded at 0 when absent. upgrade loops: it takes the schema
 * lock in a transaction and reads the version. It then either stops, when the database is current
 * or newer than this program, or runs the next step and writes the new version before committing.
 */
#include "core/data/SharedSchema.h"
#include "core/data/SqlDialect.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QStringList>
#include <vector>

namespace sharedschema {
namespace {

// The rows several people edit carry who changed them last and the version the edit was made on.
const char *const kRowStamp = "row_version INTEGER NOT NULL DEFAULT 1, changed_at VARCHAR, changed_by VARCHAR";

// Builds the plants DDL with 32 description columns, p1_descr through p32_descr, followed by the
// row stamp columns.
QString plantsTable()
{
    QString descriptions;
    for (int i = 1; i <= 32; ++i)
        descriptions += QStringLiteral("p%1_descr VARCHAR, ").arg(i);
    return QStringLiteral("CREATE TABLE plants (id {id}, customer_id INTEGER NOT NULL REFERENCES customers(id) ON DELETE CASCADE, "
                          "central_id INTEGER NOT NULL, plan_name VARCHAR, note TEXT, "
                          "espansioni VARCHAR DEFAULT '0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|0|', n_espansioni INTEGER, "
                          "espansioni_attive VARCHAR, n_programmi INTEGER, ")
        + descriptions + QStringLiteral("last_storico_idx INTEGER, ") + QLatin1String(kRowStamp) + QLatin1Char(')');
}

// A stored image: one row per plant, replaced only by a store made on its current version.
QString versionedBytes(const char *table)
{
    // plant_id as primary key keeps at most one row per plant, and the cascade removes that row
    // together with its plant.
    return QStringLiteral("CREATE TABLE %1 (plant_id INTEGER PRIMARY KEY REFERENCES plants(id) ON DELETE CASCADE, "
                          "version INTEGER NOT NULL, stored_at VARCHAR NOT NULL, stored_by VARCHAR NOT NULL, data {bytes} NOT NULL)")
        .arg(QLatin1String(table));
}

// Step n (from 1) takes the schema from version n - 1 to n.
std::vector<QStringList> steps()
{
    // The list holds one step, so currentVersion is 1 and a fresh database goes from 0 to 1 by
    // creating every table and index in a single transaction.
    return {
        {QStringLiteral("CREATE TABLE customers (id {id}, cus_name VARCHAR NOT NULL, note TEXT, vig_code INTEGER, addr VARCHAR, "
                        "tel VARCHAR, ")
             + QLatin1String(kRowStamp) + QLatin1Char(')'),
         plantsTable(), QStringLiteral("CREATE INDEX plants_customer ON plants (customer_id)"), versionedBytes("plant_images"),
         versionedBytes("plant_baselines"),
         // Backups have no foreign key: an image kept after its plant was deleted stays.
         QStringLiteral("CREATE TABLE image_backups (id {id}, plant_id INTEGER NOT NULL, kind VARCHAR NOT NULL, version INTEGER NOT NULL, "
                        "stored_at VARCHAR NOT NULL, stored_by VARCHAR NOT NULL, reason VARCHAR NOT NULL, data {bytes} NOT NULL)"),
         QStringLiteral("CREATE INDEX image_backups_plant ON image_backups (plant_id)")},
    };
}

bool hasVersionTable(const QSqlDatabase &d)
{
    // Looks the table up in the driver's table list instead of querying it, so a database without
    // it raises no error.
    return d.tables().contains(QStringLiteral("schema_info"));
}

void ensureVersionTable(const QSqlDatabase &d)
{
    if (!hasVersionTable(d))
        db::run(d, QStringLiteral("CREATE TABLE schema_info (id INTEGER PRIMARY KEY, version INTEGER NOT NULL)"));
    // ON CONFLICT DO NOTHING seeds version 0 only when row 1 is missing and never resets an
    // existing version, so repeated calls are harmless.
    db::exec(d, QStringLiteral("INSERT INTO schema_info (id, version) VALUES (1, 0) ON CONFLICT (id) DO NOTHING"));
}

int readVersion(const QSqlDatabase &d)
{
    // A missing row reads as version 0.
    QSqlQuery q = db::exec(d, QStringLiteral("SELECT version FROM schema_info WHERE id = 1"));
    return q.next() ? q.value(0).toInt() : 0;
}

}

// Equals the number of steps, since step n leads to version n.
int currentVersion() { return int(steps().size()); }

// Without schema_info the database counts as having no schema, instead of failing on the SELECT.
int versionOf(const QSqlDatabase &d) { return hasVersionTable(d) ? readVersion(d) : 0; }

UpgradeResult upgrade(const QSqlDatabase &d)
{
    UpgradeResult r;
    const SqlEngine engine = sqldialect::engineOf(d);
    const std::vector<QStringList> all = steps();
    bool ranStep = false;
    // Each pass takes the lock afresh and runs at most one step, then loops to read the version
    // again; the loop ends only through one of the returns.
    for (;;) {
        try {
            sqldialect::beginLocked(d, sqldialect::kSchemaLock);
        } catch (const TDbError &e) {
            r.error = e.text;
            return r;
        }
        try {
            // Read under the lock: another program may have just upgraded.
            ensureVersionTable(d);
            const int v = readVersion(d);
            r.version = v;
            // A version above the step count was written by a newer program; the transaction is
            // rolled back and nothing is changed.
            if (v > int(all.size())) {
                sqldialect::rollback(d);
                r.outcome = UpgradeResult::Outcome::NewerThanProgram;
                r.error = QCoreApplication::translate("Trevolan", "Il database sul server ha lo schema %1, più nuovo di questo programma "
                                                                  "(schema %2): aggiornare il programma.")
                              .arg(v)
                              .arg(all.size());
                return r;
            }
            if (v == int(all.size())) {
                sqldialect::commit(d);
                // ranStep tells a database this call upgraded from one that was already current.
                // For example, from version 0 the first pass runs step 1, and the second pass
                // finds v == 1 and reports Upgraded.
                r.outcome = ranStep ? UpgradeResult::Outcome::Upgraded : UpgradeResult::Outcome::Current;
                return r;
            }
            // Index v holds the step that leads to version v + 1, since steps count from 1.
            for (const QString &statement : all[size_t(v)])
                db::run(d, sqldialect::expand(engine, statement));
            db::exec(d, QStringLiteral("UPDATE schema_info SET version = ? WHERE id = 1"), {v + 1});
            sqldialect::commit(d);
            ranStep = true;
        } catch (const TDbError &e) {
            sqldialect::rollback(d);
            r.error = e.text;
            r.outcome = UpgradeResult::Outcome::Failed;
            return r;
        }
    }
}

}
