/*
 * Writes customer and plant rows of the shared database with optimistic locking. Each update is
 * conditional on the row version the edit started from, bumps that version and stamps changed_at
 * and changed_by. An update that changed nothing is explained by reading the row back. Table names
 * are limited to customers and plants, and column names are checked as identifiers before they are
 * joined into SQL. Stamp columns passed by the caller are skipped, so only this code sets them.
 * removePlant and copyPlant run several statements in one write transaction and roll back and
 * rethrow on any TDbError.
 */
#include "core/data/SharedRows.h"
#include "core/data/SqlDialect.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {
// Only these two tables are written here with the row stamp columns, so any other name is refused
// before it reaches the SQL text.
void requireSharedTable(const QString &table)
{
    if (table != QLatin1String("customers") && table != QLatin1String("plants"))
        throw TDbError(QStringLiteral("Tabella non modificabile: ") + table);
}

// The key and the three stamp columns, which callers may never write directly.
bool isStampColumn(const QString &c)
{
    return c == QLatin1String("id") || c == QLatin1String("row_version") || c == QLatin1String("changed_at")
        || c == QLatin1String("changed_by");
}
}

// Updated has no text; Conflict names who changed the row and when, and Failed breaks out to the
// generic text with the database error appended.
QString RowEditOutcome::describe() const
{
    switch (kind) {
    case Kind::Updated:
        return {};
    case Kind::Conflict:
        return QCoreApplication::translate("Trevolan", "%1 ha modificato questi dati (%2) mentre li stavi modificando: la tua modifica non "
                                                       "è stata salvata e resta sullo schermo.")
            .arg(otherBy, otherAt);
    case Kind::Gone:
        return QCoreApplication::translate("Trevolan", "Un altro utente ha eliminato questi dati: la tua modifica non è stata salvata.");
    case Kind::Failed:
        break;
    }
    return QCoreApplication::translate("Trevolan", "Salvataggio non riuscito, nulla è cambiato: la modifica resta aperta e si può salvare "
                                                   "di nuovo.\n%1")
        .arg(error);
}

SharedRows::SharedRows(QSqlDatabase database) : m_db(std::move(database)) {}

// Builds the INSERT from values in the map's key order, with changed_at set to the engine's
// current time and changed_by bound to author; row_version is left to its column default of 1.
// Returns 0 when RETURNING gives no row.
int SharedRows::insert(const QString &table, const QVariantMap &values, const QString &author)
{
    requireSharedTable(table);
    QStringList columns{QStringLiteral("changed_at"), QStringLiteral("changed_by")};
    // {now} is replaced by sqldialect::expand with the engine's current-time expression, and each
    // ? mark matches one entry of params in the same order as columns.
    QStringList marks{QStringLiteral("{now}"), QStringLiteral("?")};
    QVariantList params{author};
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        db::requireIdentifier(it.key());
        if (isStampColumn(it.key()))
            continue;
        columns << it.key();
        marks << QStringLiteral("?");
        params << it.value();
    }
    QSqlQuery q = db::exec(m_db, sqldialect::expand(sqldialect::engineOf(m_db), QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING id")
                                                                                  .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(',')))),
                           params);
    return q.next() ? q.value(0).toInt() : 0;
}

// Every TDbError, including a refused table name, is caught and reported as Failed, so this method
// never throws.
RowEditOutcome SharedRows::update(const QString &table, int id, const QVariantMap &values, int baseVersion, const QString &author)
{
    RowEditOutcome r;
    try {
        requireSharedTable(table);
        QStringList sets{QStringLiteral("row_version = row_version + 1"), QStringLiteral("changed_at = {now}"), QStringLiteral("changed_by = ?")};
        QVariantList params{author};
        for (auto it = values.cbegin(); it != values.cend(); ++it) {
            db::requireIdentifier(it.key());
            if (isStampColumn(it.key()))
                continue;
            sets << it.key() + QStringLiteral(" = ?");
            params << it.value();
        }
        // id and baseVersion bind last because the WHERE placeholders follow all the SET
        // placeholders.
        params << id << baseVersion;
        const int changed = db::exec(m_db, sqldialect::expand(sqldialect::engineOf(m_db), QStringLiteral("UPDATE %1 SET %2 WHERE id = ? AND row_version = ?")
                                                                                          .arg(table, sets.join(QStringLiteral(", ")))),
                                     params)
                                .numRowsAffected();
        // Exactly one changed row means the version still matched; for example, base 4 leaves the
        // row at version 5, which the caller keeps as its new base.
        if (changed == 1) {
            r.kind = RowEditOutcome::Kind::Updated;
            r.version = baseVersion + 1;
            return r;
        }
        // No row changed, so either the row is gone or its version moved on. A read without the
        // version condition tells which, and a conflict returns the stored version and who made
        // the last change.
        QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT row_version, changed_by, changed_at FROM %1 WHERE id = ?").arg(table), {id});
        if (!q.next()) {
            r.kind = RowEditOutcome::Kind::Gone;
            return r;
        }
        r.kind = RowEditOutcome::Kind::Conflict;
        r.version = q.value(0).toInt();
        r.otherBy = q.value(1).toString();
        r.otherAt = q.value(2).toString();
    } catch (const TDbError &e) {
        r.kind = RowEditOutcome::Kind::Failed;
        r.error = e.text;
    }
    return r;
}

// Returns 0 for a missing row; stored versions start at the column default of 1, so 0 never names
// an existing version.
int SharedRows::versionOf(const QString &table, int id) const
{
    requireSharedTable(table);
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT row_version FROM %1 WHERE id = ?").arg(table), {id});
    return q.next() ? q.value(0).toInt() : 0;
}

bool SharedRows::removePlant(int id)
{
    // The image and baseline rows are deleted first, in the same transaction as the plant, so all
    // three deletes commit together or none does.
    sqldialect::beginWrite(m_db);
    try {
        db::exec(m_db, QStringLiteral("DELETE FROM plant_images WHERE plant_id = ?"), {id});
        db::exec(m_db, QStringLiteral("DELETE FROM plant_baselines WHERE plant_id = ?"), {id});
        const int n = db::exec(m_db, QStringLiteral("DELETE FROM plants WHERE id = ?"), {id}).numRowsAffected();
        sqldialect::commit(m_db);
        // false when no plant had this id.
        return n == 1;
    } catch (const TDbError &) {
        sqldialect::rollback(m_db);
        throw;
    }
}

// The column list is read from the table itself, so every column plants has is copied except the
// key, the stamps, central_id and plan_name, which the INSERT sets itself.
SharedRows::Conversion SharedRows::copyPlant(int sourceId, int targetModel, const QString &nameSuffix, const QString &author)
{
    Conversion c;
    QStringList copied;
    {
        const QSqlRecord rec = m_db.record(QStringLiteral("plants"));
        for (int i = 0; i < rec.count(); ++i) {
            const QString name = rec.fieldName(i);
            if (!isStampColumn(name) && name != QLatin1String("central_id") && name != QLatin1String("plan_name"))
                copied << name;
        }
    }
    // An empty list means the table's columns could not be read, and the INSERT below would be
    // malformed.
    if (copied.isEmpty())
        throw TDbError(QStringLiteral("plants: colonne non lette"));
    const SqlEngine engine = sqldialect::engineOf(m_db);
    sqldialect::beginWrite(m_db);
    try {
        const QString list = copied.join(QLatin1Char(','));
        // INSERT ... SELECT copies the source row in one statement, and plan_name gets nameSuffix
        // appended; for example, Nord with suffix " (2)" becomes "Nord (2)". A missing source
        // inserts nothing and returns no id.
        QSqlQuery q = db::exec(m_db, sqldialect::expand(engine, QStringLiteral("INSERT INTO plants (%1, central_id, plan_name, changed_at, changed_by) "
                                                                               "SELECT %1, ?, plan_name || ?, {now}, ? FROM plants WHERE id = ? RETURNING id")
                                                                    .arg(list)),
                               {targetModel, nameSuffix, author, sourceId});
        c.newId = q.next() ? q.value(0).toInt() : 0;
        // Releases the RETURNING result before further statements run on the same connection.
        q.finish();
        // A newId of 0 skips the image copy; the transaction still commits, and the caller sees
        // newId 0.
        if (c.newId > 0) {
            // The image copied is one whole stored version, read in one statement, whatever is
            // stored meanwhile.
            QSqlQuery img = db::exec(m_db, QStringLiteral("SELECT version, data FROM plant_images WHERE plant_id = ?"), {sourceId});
            // The copied bytes become version 1 of the new plant's image, and the source version
            // is reported so the caller knows which stored image was copied.
            if (img.next()) {
                c.sourceVersion = img.value(0).toInt();
                const QByteArray data = img.value(1).toByteArray();
                img.finish();
                db::exec(m_db, sqldialect::expand(engine, QStringLiteral("INSERT INTO plant_images (plant_id, version, stored_at, stored_by, data) "
                                                                         "VALUES (?, 1, {now}, ?, ?)")),
                         {c.newId, author, data});
                c.imageVersion = 1;
            }
        }
        sqldialect::commit(m_db);
    } catch (const TDbError &) {
        sqldialect::rollback(m_db);
        throw;
    }
    return c;
}
