#include "core/plant/PlantConversion.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/ServerConnection.h"
#include "core/plant/SharedImages.h"
#include "core/data/SharedRows.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>

namespace {
const QString kNameSuffix = QStringLiteral(" - 120 NEW");

// The target model's outputs area as its default image holds it, and where it lies; empty when
// that image cannot be read.
TByteArray targetOutputs(int &base)
{
    base = getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("base_address_uscite"), QStringLiteral("id = ?"),
                             {conversion::kTargetModel})
               .toInt();
    return readImage(base, conversion::kOutputsSize,
                     appState().defaultsDir + QString::number(conversion::kTargetModel) + QStringLiteral(".map"));
}

// Whether the plant exists without an image (local file, or image row on the server).
bool plantWithoutImage(int plantId)
{
    if (getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("id"), QStringLiteral("id = ?"), {plantId}).isNull())
        return false;
    if (!db::usersOnServer())
        return !QFile::exists(appState().mapsDir + mapFileNameFor(plantId));
    QSqlQuery q = db::exec(db::users(), QStringLiteral("SELECT 1 FROM plant_images WHERE plant_id = ?"), {plantId});
    return !q.next();
}

int convertLocalPlant(int plantId)
{
    QSqlDatabase d = db::trevow();
    const AppState &s = appState();
    // A plant never opened has no image yet: it starts from its model's default image, as the
    // opening would give it.
    const QVariant sourceModel = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("central_id"),
                                                          QStringLiteral("id = ?"), {plantId});
    if (!sourceModel.isNull())
        copyDefaultImage(plantId, sourceModel.toInt());
    // The new row and its image are made together: a conversion that cannot give the new plant
    // its image leaves no row behind (the transaction also gives the id back).
    const bool ownTransaction = d.transaction();
    int newId = -1;
    auto undo = [&] {
        if (ownTransaction)
            d.rollback();
        else if (newId > 0)
            db::exec(d, QStringLiteral("DELETE FROM plants WHERE id = ?"), {newId});
    };
    try {
        db::exec(d, QStringLiteral("DROP TABLE IF EXISTS tmp;"));
        db::exec(d, QStringLiteral("CREATE TEMPORARY TABLE tmp AS SELECT * FROM plants WHERE id = ") + QString::number(plantId)
                        + QLatin1Char(';'));
        db::exec(d, QStringLiteral("UPDATE tmp SET id = NULL, plan_name = plan_name || ?, central_id = ")
                        + QString::number(conversion::kTargetModel) + QLatin1Char(';'),
                 {kNameSuffix});
        const int inserted = db::exec(d, QStringLiteral("INSERT INTO plants SELECT * FROM tmp;")).numRowsAffected();
        // Without a source row the sequence would name some older plant: nothing was converted.
        newId = inserted > 0 ? getFieldFromTable_trevow(QStringLiteral("sqlite_sequence"), QStringLiteral("seq"),
                                                        QStringLiteral("name = ?"), {QStringLiteral("plants")})
                                   .toInt()
                             : -1;
        db::exec(d, QStringLiteral("DROP TABLE IF EXISTS tmp;"));
    } catch (const TDbError &) {
        undo();
        throw;
    }
    if (newId <= 0) {
        undo();
        return -1;
    }
    const QString target = s.mapsDir + mapFileNameFor(newId);
    // A stray file under the new id is never overwritten.
    if (QFile::exists(target) || !WholeFileWriter::copy(s.mapsDir + mapFileNameFor(plantId), target, nullptr)) {
        undo();
        return -1;
    }
    if (ownTransaction && !d.commit()) {
        writeLog(QStringLiteral("Conversion: ") + d.lastError().text());
        d.rollback();
        QFile::remove(target);
        return -1;
    }

    int base = 0;
    const TByteArray outputs = targetOutputs(base);
    // The new plant exists either way: a failed outputs write has been shown by writeImage and
    // the plant keeps the source's outputs.
    // The copy as it came from the source plant stays among the new plant's backups.
    if (TByteArray copied; !outputs.isEmpty() && loadImage(target, copied))
        keepImageBackup(target, copied, TBackupReason::Conversion);
    if (!outputs.isEmpty() && !writeImage(outputs, base, target))
        writeLog(QStringLiteral("Conversion: outputs of ") + target + QStringLiteral(" not replaced"));
    return newId;
}

// On a server the images are rows with a version, and the maps folder's file with the plant's
// number belongs to some other plant: the only local files read are the models' default
// images, and none is written.
int convertSharedPlant(int plantId)
{
    QSqlDatabase d = db::users();
    const QString author = serverdb::currentAuthor();
    SharedImages images(d);
    const QVariant sourceModel = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("central_id"),
                                                          QStringLiteral("id = ?"), {plantId});
    if (sourceModel.isNull())
        return -1;
    if (plantWithoutImage(plantId)) {
        // Never opened: its image is its model's default, stored as its first version. Someone
        // storing one meanwhile wins, and theirs is what is converted.
        QFile defaults(appState().defaultsDir + QString::number(sourceModel.toInt()) + QStringLiteral(".map"));
        if (!defaults.open(QIODevice::ReadOnly))
            return -1;
        const StoreOutcome first = images.store(plantId, defaults.readAll(), 0, author);
        if (first.kind == StoreOutcome::Kind::Failed)
            throw TDbError(first.error);
        if (first.kind == StoreOutcome::Kind::PlantGone)
            return -1;
    }
    // The row and one whole stored version of the image, in one transaction.
    const SharedRows::Conversion c = SharedRows(d).copyPlant(plantId, conversion::kTargetModel, kNameSuffix, author);
    if (c.newId <= 0)
        return -1;
    if (c.imageVersion <= 0) {
        // The source lost its image in between: a plant without one is not left behind.
        SharedRows(d).removePlant(c.newId);
        return -1;
    }

    int base = 0;
    const TByteArray outputs = targetOutputs(base);
    if (outputs.isEmpty())
        return c.newId;
    // The copy as it came from the source plant stays among the new plant's backups.
    TByteArray image = images.load(c.newId).data;
    if (image.size() < base + outputs.size())
        image.append(TByteArray(base + outputs.size() - image.size(), '\0'));
    image.replace(base, outputs.size(), outputs);
    const StoreOutcome stored = images.store(c.newId, image, c.imageVersion, author, QStringLiteral("conversione"));
    // As with a local image, the new plant exists either way and keeps the source's outputs.
    if (stored.kind != StoreOutcome::Kind::Stored) {
        const QString why = stored.kind == StoreOutcome::Kind::Failed ? stored.error : SharedImages::describe(stored);
        writeLog(QStringLiteral("Conversion: outputs of plant %1 not replaced: %2").arg(c.newId).arg(why));
        notifier().showMessage(QStringLiteral("Image of plant %1 could not be stored because: %2").arg(c.newId).arg(why));
    }
    return c.newId;
}
}

int convertPlant(int plantId) { return db::usersOnServer() ? convertSharedPlant(plantId) : convertLocalPlant(plantId); }

bool runConversion(int plantId)
{
    if (notifier().ask(QCoreApplication::translate("Trevolan", "Procedo con la conversione?")) != Notifier::Answer::Yes) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Conversione NON effettuata."));
        return false;
    }
    try {
        const int newId = convertPlant(plantId);
        if (newId <= 0) {
            // A plant without an image that cannot be given its model's default says so.
            const bool noImage = plantWithoutImage(plantId);
            const char *why = noImage ? QT_TRANSLATE_NOOP("Trevolan", "L'impianto non è mai stato aperto e il suo modello non ha un'immagine predefinita: conversione non effettuata.")
                                      : QT_TRANSLATE_NOOP("Trevolan", "Problemi con la conversione.");
            notifier().showError(QCoreApplication::translate("Trevolan", why));
        } else {
            const QString name = getFieldFromTable_trevow(QStringLiteral("plants"), QStringLiteral("plan_name"),
                                                          QStringLiteral("id = ?"), {newId})
                                     .toString();
            notifier().showMessage(QCoreApplication::translate("Trevolan", "Impianto convertito con successo.") + QStringLiteral("\r\n")
                                   + QCoreApplication::translate("Trevolan", "Creato nuovo impianto: ") + QLatin1Char('"') + name + QLatin1Char('"'));
        }
    } catch (const TDbError &e) {
        notifier().showError(e.text);
    }
    return true;
}
