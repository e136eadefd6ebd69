/*
 * Keeps one versioned image or baseline row per plant, in a table chosen by Kind, plus a backup
 * table shared by both kinds and tagged with the kind name. store runs a conditional insert or a
 * version-checked update inside a write transaction. On success it commits and reports the new
 * version. Otherwise it rolls back, then in a second transaction saves the caller's bytes as a
 * backup tagged with the conflict or plant-gone reason and reads who stored the current version.
 * Backups made when an image is replaced are trimmed; those of lost stores are excluded from
 * trimming, and database errors from either transaction become a Failed outcome.
 */
#include "core/plant/SharedImages.h"
#include "core/data/SqlDialect.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"

#include <QCoreApplication>
#include <QSqlQuery>

namespace {
// Reasons that mark the backup of a lost store; trimBackups leaves rows carrying either reason
// untouched.
const QString kConflict = QStringLiteral("conflitto");
const QString kPlantGone = QStringLiteral("impianto eliminato");
}

SharedImages::SharedImages(QSqlDatabase database, Kind kind) : m_db(std::move(database)), m_kind(kind) {}

QString SharedImages::table() const
{
    // The table name is spliced into the SQL with arg, so it comes only from these two literals,
    // never from a caller.
    return m_kind == Kind::Image ? QStringLiteral("plant_images") : QStringLiteral("plant_baselines");
}

// Written to the kind column of image_backups so that images and baselines share one backup table
// without mixing their rows.
QString SharedImages::kindName() const { return m_kind == Kind::Image ? QStringLiteral("image") : QStringLiteral("baseline"); }

// Only the first row is read. With no row, exists stays false and version stays 0, which is the
// baseVersion a first store must pass.
StoredBytes SharedImages::load(int plantId) const
{
    StoredBytes b;
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT version, stored_at, stored_by, data FROM %1 WHERE plant_id = ?").arg(table()),
                           {plantId});
    if (q.next()) {
        b.exists = true;
        b.version = q.value(0).toInt();
        b.storedAt = q.value(1).toString();
        b.storedBy = q.value(2).toString();
        b.data = q.value(3).toByteArray();
    }
    return b;
}

qint64 SharedImages::keepBackup(int plantId, int version, const QString &author, const QString &reason, const QByteArray &data)
{
    // {now} is expanded for the engine into its current-time expression, and RETURNING yields the
    // new row's id.
    QSqlQuery q = db::exec(m_db, sqldialect::expand(sqldialect::engineOf(m_db),
                                                    QStringLiteral("INSERT INTO image_backups (plant_id, kind, version, stored_at, stored_by, "
                                                                   "reason, data) VALUES (?, ?, ?, {now}, ?, ?, ?) RETURNING id")),
                           {plantId, kindName(), version, author, reason, data});
    // 0 when no row comes back, the same as the default backupId of StoreOutcome.
    return q.next() ? q.value(0).toLongLong() : 0;
}

void SharedImages::trimBackups(int plantId)
{
    // Deletes this plant's and kind's backups beyond the newest kImageBackups by id, counting only
    // rows whose reason is neither kConflict nor kPlantGone. For example, with a limit of 5 and 7
    // such rows, the two lowest ids go and every conflict row stays. Parameters repeat because
    // placeholders are positional.
    db::exec(m_db, QStringLiteral("DELETE FROM image_backups WHERE plant_id = ? AND kind = ? AND reason NOT IN (?, ?) AND id NOT IN "
                                  "(SELECT id FROM image_backups WHERE plant_id = ? AND kind = ? AND reason NOT IN (?, ?) "
                                  "ORDER BY id DESC LIMIT ?)"),
             {plantId, kindName(), kConflict, kPlantGone, plantId, kindName(), kConflict, kPlantGone, kImageBackups});
}

StoreOutcome SharedImages::store(int plantId, const QByteArray &data, int baseVersion, const QString &author,
                                 const QString &replacedReason)
{
    StoreOutcome r;
    const SqlEngine engine = sqldialect::engineOf(m_db);
    try {
        sqldialect::beginWrite(m_db);
        int changed = 0;
        try {
            // baseVersion 0 means the caller saw nothing stored. Version 1 is inserted only if the
            // plant row exists, and ON CONFLICT turns a race with another first store into zero
            // rows changed, which leads to the lost-store path.
            if (baseVersion == 0) {
                changed = db::exec(m_db, sqldialect::expand(engine, QStringLiteral("INSERT INTO %1 (plant_id, version, stored_at, stored_by, data) "
                                                                                   "SELECT ?, 1, {now}, ?, ? WHERE EXISTS (SELECT 1 FROM plants WHERE id = ?) "
                                                                                   "ON CONFLICT (plant_id) DO NOTHING")
                                                                        .arg(table())),
                                   {plantId, author, data, plantId})
                              .numRowsAffected();
            } else {
                // The replaced image is kept first; if the update then finds a newer version the
                // whole transaction is undone.
                if (!replacedReason.isEmpty()) {
                    // Copies the stored row only while its version is still baseVersion, so a
                    // stale caller backs up nothing here.
                    db::exec(m_db, QStringLiteral("INSERT INTO image_backups (plant_id, kind, version, stored_at, stored_by, reason, data) "
                                                  "SELECT plant_id, ?, version, stored_at, stored_by, ?, data FROM %1 WHERE plant_id = ? AND version = ?")
                                       .arg(table()),
                             {kindName(), replacedReason, plantId, baseVersion});
                    // Trimming runs in the same transaction, so a rollback also restores any rows
                    // it deleted.
                    trimBackups(plantId);
                }
                // The version check in WHERE changes one row only if nobody stored since
                // baseVersion. For example, base 3 becomes 4, but if 4 is already stored, zero
                // rows change and the store is lost.
                changed = db::exec(m_db, sqldialect::expand(engine, QStringLiteral("UPDATE %1 SET version = version + 1, stored_at = {now}, "
                                                                                   "stored_by = ?, data = ? WHERE plant_id = ? AND version = ?")
                                                                        .arg(table())),
                                   {author, data, plantId, baseVersion})
                              .numRowsAffected();
            }
            // Both branches yield baseVersion + 1: 0 gives 1 for the insert, and 3 gives 4 for the
            // update.
            if (changed == 1) {
                sqldialect::commit(m_db);
                r.kind = StoreOutcome::Kind::Stored;
                r.version = baseVersion + 1;
                return r;
            }
            // Zero rows changed: the replaced-image backup and trimming are undone before the loss
            // is recorded.
            sqldialect::rollback(m_db);
        } catch (const TDbError &) {
            // Rolling back before rethrowing leaves no open transaction for the outer handler.
            sqldialect::rollback(m_db);
            throw;
        }
        // Lost: keep our image, then say who won.
        sqldialect::beginWrite(m_db);
        try {
            // Read in the new transaction to report the version that won; if the image row is
            // gone, current keeps version 0 and empty author fields.
            const StoredBytes current = load(plantId);
            QSqlQuery plant = db::exec(m_db, QStringLiteral("SELECT 1 FROM plants WHERE id = ?"), {plantId});
            const bool plantExists = plant.next();
            // Releases the query before more statements run on the same connection.
            plant.finish();
            // The backup records baseVersion, the version the caller started from, together with
            // the caller's bytes; its reason keeps trimBackups from ever deleting it.
            r.backupId = keepBackup(plantId, baseVersion, author, plantExists ? kConflict : kPlantGone, data);
            sqldialect::commit(m_db);
            if (!plantExists) {
                r.kind = StoreOutcome::Kind::PlantGone;
            } else {
                r.kind = StoreOutcome::Kind::Conflict;
                r.version = current.version;
                r.otherBy = current.storedBy;
                r.otherAt = current.storedAt;
            }
        } catch (const TDbError &) {
            sqldialect::rollback(m_db);
            throw;
        }
    } catch (const TDbError &e) {
        // Clears any fields already set on the conflict path, so a Failed outcome carries only the
        // error text.
        r = StoreOutcome();
        r.kind = StoreOutcome::Kind::Failed;
        r.error = e.text;
    }
    return r;
}

QList<BackupRow> SharedImages::backups(int plantId) const
{
    QList<BackupRow> rows;
    // Newest first by id; the reason column tells replaced-image backups from lost stores.
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT id, plant_id, kind, version, stored_at, stored_by, reason FROM image_backups "
                                                "WHERE plant_id = ? AND kind = ? ORDER BY id DESC"),
                           {plantId, kindName()});
    while (q.next())
        rows << BackupRow{q.value(0).toLongLong(), q.value(1).toInt(), q.value(2).toString(), q.value(3).toInt(),
                          q.value(4).toString(), q.value(5).toString(), q.value(6).toString()};
    return rows;
}

QByteArray SharedImages::backupData(qint64 backupId) const
{
    QSqlQuery q = db::exec(m_db, QStringLiteral("SELECT data FROM image_backups WHERE id = ?"), {backupId});
    // Selects by id alone, without plant or kind; an unknown id gives an empty array.
    return q.next() ? q.value(0).toByteArray() : QByteArray();
}

QString SharedImages::describe(const StoreOutcome &o)
{
    // Stored gives an empty text; Failed falls through to the generic text, which appends the
    // error.
    switch (o.kind) {
    case StoreOutcome::Kind::Stored:
        return {};
    case StoreOutcome::Kind::Conflict:
        return QCoreApplication::translate("Trevolan", "%1 ha salvato una versione più nuova (%2). La tua versione non ha sovrascritto "
                                                       "la sua ed è conservata come copia di sicurezza.")
            .arg(o.otherBy, o.otherAt);
    case StoreOutcome::Kind::PlantGone:
        return QCoreApplication::translate("Trevolan", "L'impianto è stato eliminato da un altro utente. La tua versione è conservata "
                                                       "come copia di sicurezza.");
    case StoreOutcome::Kind::Failed:
        break;
    }
    return QCoreApplication::translate("Trevolan", "Salvataggio non riuscito, nulla è cambiato: la modifica resta aperta e si può salvare "
                                                   "di nuovo.\n%1")
        .arg(o.error);
}
