/*
 * Copies the customers and plants of a local database into a target database inside one locked
 * transaction. For each plant id copied or already present, it then copies the plant's image file,
 * its baseline file and each of its backup files. copyRows inserts with ON CONFLICT (id) DO
 * NOTHING, so an id the target already has is counted as kept and never overwritten. Customers go
 * first because each plant is checked against the target's customers. A TDbError raised after the
 * lock is taken rolls everything back and returns a report holding only the error.
 * copyDatabaseToServer runs the copy on a probe connection that it opens and always closes.
 */
#include "core/plant/DatabaseCopy.h"
#include "core/app/WholeFileReader.h"
#include "core/app/AppState.h"
#include "core/data/SqlDialect.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/plant/PlantBaseline.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>

namespace {
// Reads a whole file. present is false only when the file is missing, and the empty bytes are then
// returned. Any outcome other than Read or Missing throws TDbError, which aborts and rolls back
// the whole copy.
QByteArray readWhole(const QString &path, bool *present)
{
    // A pipe or a device in a plant file's place is refused, never opened.
    QByteArray bytes;
    // No reason text is asked for; the thrown error names only the path.
    const WholeFileReader::Outcome read = WholeFileReader::read(path, bytes, nullptr);
    *present = read != WholeFileReader::Outcome::Missing;
    if (*present && read != WholeFileReader::Outcome::Read)
        throw TDbError(QStringLiteral("Lettura non riuscita: ") + path);
    return bytes;
}

// The columns both sides have, apart from the target's own row stamps.
QStringList sharedColumns(const QSqlDatabase &local, const QSqlDatabase &target, const QString &table)
{
    const QSqlRecord from = local.record(table);
    const QSqlRecord to = target.record(table);
    QStringList columns;
    for (int i = 0; i < from.count(); ++i) {
        const QString name = from.fieldName(i);
        // Names must pass db::isIdentifier because they are pasted unquoted into the INSERT and
        // SELECT text built from this list.
        if (to.indexOf(name) >= 0 && db::isIdentifier(name))
            columns << name;
    }
    // Everything rests on id: it is the conflict target, the ORDER BY key and the value handed
    // back in ids.
    if (!columns.contains(QStringLiteral("id")))
        throw TDbError(QStringLiteral("Tabella senza id: ") + table);
    return columns;
}

// Returns the number of rows newly inserted. kept counts rows whose id the target already had, and
// orphans counts rows skipped for a missing customer. ids, when given, receives the id of every
// row inserted or kept, in ascending id order.
int copyRows(const QSqlDatabase &local, const QSqlDatabase &target, const QString &table, const QString &author, QList<int> *ids,
             int *kept, int *orphans)
{
    const QStringList columns = sharedColumns(local, target, table);
    // -1 when the table has no customer_id column, as for customers itself; the ownership check is
    // then skipped.
    const int customerColumn = int(columns.indexOf(QStringLiteral("customer_id")));
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    // One placeholder per shared column plus a last one for author, while changed_at comes from
    // the dialect's {now}. For columns id,name this gives "(id,name, changed_at, changed_by)
    // VALUES (?,?, {now}, ?)".
    const QString insert = sqldialect::expand(sqldialect::engineOf(target),
                                              QStringLiteral("INSERT INTO %1 (%2, changed_at, changed_by) VALUES (%3, {now}, ?) "
                                                             "ON CONFLICT (id) DO NOTHING")
                                                  .arg(table, columns.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
    int added = 0;
    QSqlQuery q = db::exec(local, QStringLiteral("SELECT %1 FROM %2 ORDER BY id").arg(columns.join(QLatin1Char(',')), table));
    while (q.next()) {
        QVariantList params;
        for (int i = 0; i < columns.size(); ++i)
            params << q.value(i);
        params << author;
        // A plant whose customer is gone (the local file never enforced it) cannot be placed.
        if (customerColumn >= 0) {
            // The check runs against the target inside the same transaction, so customers copied
            // just before count as present.
            QSqlQuery owner = db::exec(target, QStringLiteral("SELECT 1 FROM customers WHERE id = ?"), {q.value(customerColumn)});
            if (!owner.next()) {
                ++*orphans;
                continue;
            }
        }
        // An insert skipped by ON CONFLICT affects no row, so it is counted as kept rather than
        // added.
        if (db::exec(target, insert, params).numRowsAffected() == 1)
            ++added;
        else
            ++*kept;
        if (ids)
            *ids << q.value(columns.indexOf(QStringLiteral("id"))).toInt();
    }
    // Called once after the loop, whether or not any row was added.
    sqldialect::followInsertedIds(target, table);
    return added;
}

// Stores one version-1 blob for a plant. It returns true only when a row was inserted, and false
// when the table already holds a row for that plant_id.
bool insertBytes(const QSqlDatabase &target, const QString &table, int plantId, const QString &author, const QByteArray &data)
{
    return db::exec(target, sqldialect::expand(sqldialect::engineOf(target),
                                               QStringLiteral("INSERT INTO %1 (plant_id, version, stored_at, stored_by, data) "
                                                              "VALUES (?, 1, {now}, ?, ?) ON CONFLICT (plant_id) DO NOTHING")
                                                   .arg(table)),
                    {plantId, author, data})
               .numRowsAffected()
        == 1;
}
}

// The lock is taken outside the rolling-back try, so a failure to lock returns its error with
// nothing to roll back.
DatabaseCopyReport copyDatabase(const QSqlDatabase &local, const QString &mapsDir, const QSqlDatabase &target, const QString &author)
{
    DatabaseCopyReport r;
    try {
        sqldialect::beginLocked(target, sqldialect::kSchemaLock);
    } catch (const TDbError &e) {
        r.error = e.text;
        return r;
    }
    try {
        QList<int> plantIds;
        // Customers must be copied before plants, or every plant whose customer exists only
        // locally would be counted as an orphan.
        r.customers = copyRows(local, target, QStringLiteral("customers"), author, nullptr, &r.kept, &r.orphans);
        r.plants = copyRows(local, target, QStringLiteral("plants"), author, &plantIds, &r.kept, &r.orphans);
        for (int id : plantIds) {
            // mapsDir is joined to the file name with no separator added here.
            const QString image = mapsDir + mapFileNameFor(id);
            bool present = false;
            const QByteArray bytes = readWhole(image, &present);
            if (present) {
                if (insertBytes(target, QStringLiteral("plant_images"), id, author, bytes))
                    ++r.images;
                else
                    ++r.kept;
            }
            // The baseline path is derived from the image path, so it is looked up even when the
            // image file itself is missing.
            const QByteArray baseline = readWhole(PlantBaseline::pathFor(image), &present);
            if (present) {
                if (insertBytes(target, QStringLiteral("plant_baselines"), id, author, baseline))
                    ++r.baselines;
                else
                    ++r.kept;
            }
            // A backup is known by its file name, which is when it was taken.
            const QDir backups(imageBackupDir(image));
            for (const QString &name : backups.entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name)) {
                const QString stamp = QFileInfo(name).completeBaseName();
                // image_backups has no conflict clause here. This lookup of plant, reason and
                // stamp is what makes a repeated copy count the backup as kept instead of adding
                // it twice.
                QSqlQuery seen = db::exec(target, QStringLiteral("SELECT 1 FROM image_backups WHERE plant_id = ? AND reason = ? AND stored_at = ?"),
                                          {id, QStringLiteral("copia locale"), stamp});
                if (seen.next()) {
                    ++r.kept;
                    continue;
                }
                // Releases the lookup's result before the insert runs on the same connection.
                seen.finish();
                const QByteArray data = readWhole(backups.filePath(name), &present);
                // Every copied backup is stored as kind 'image', version 0, with its file stamp as
                // stored_at.
                db::exec(target, QStringLiteral("INSERT INTO image_backups (plant_id, kind, version, stored_at, stored_by, reason, data) "
                                                "VALUES (?, 'image', 0, ?, ?, 'copia locale', ?)"),
                         {id, stamp, author, data});
                ++r.backups;
            }
        }
        sqldialect::commit(target);
        r.ok = true;
    } catch (const TDbError &e) {
        sqldialect::rollback(target);
        // The report is reset so that counts from the rolled-back work are not reported as copied.
        r = DatabaseCopyReport();
        r.error = e.text;
    }
    return r;
}

// opened is always set. When the open fails, the default report is returned (ok false, empty
// error), and the probe connection is closed in both cases.
DatabaseCopyReport copyDatabaseToServer(const DatabaseUrl &url, const QString &password, const QString &mapsDir,
                                        ServerOpenResult &opened)
{
    opened = serverdb::open(serverdb::kProbeConnection, url, password);
    DatabaseCopyReport r;
    if (opened.ok())
        r = copyDatabase(db::trevow(), mapsDir, QSqlDatabase::database(serverdb::kProbeConnection, false), serverdb::currentAuthor());
    db::close(serverdb::kProbeConnection);
    return r;
}
