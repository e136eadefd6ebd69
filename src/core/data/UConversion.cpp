#include "data/UConversion.h"
#include "app/ULog.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "data/USql.h"
#include "image/UImage.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlError>

int convertPlant(int plantId)
{
    QSqlDatabase d = db::trevow();
    const TCurrentState &s = appState();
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
                 {QStringLiteral(" - 120 NEW")});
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
    if (QFile::exists(target) || !QFile::copy(s.mapsDir + mapFileNameFor(plantId), target)) {
        undo();
        return -1;
    }
    keepImagePrivate(target);
    if (ownTransaction && !d.commit()) {
        writeLog(QStringLiteral("Conversion: ") + d.lastError().text());
        d.rollback();
        QFile::remove(target);
        return -1;
    }

    const int base = getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("base_address_uscite"), QStringLiteral("id = ?"),
                                       {conversion::kTargetModel})
                         .toInt();
    const TByteArray outputs = readImage(base, conversion::kOutputsSize,
                                         s.defaultsDir + QString::number(conversion::kTargetModel) + QStringLiteral(".map"));
    // The new plant exists either way: a failed outputs write has been shown by writeImage and
    // the plant keeps the source's outputs.
    // The copy as it came from the source plant stays among the new plant's backups.
    if (TByteArray copied; !outputs.isEmpty() && loadImage(target, copied))
        keepImageBackup(target, copied, TBackupReason::Conversion);
    if (!outputs.isEmpty() && !writeImage(outputs, base, target))
        writeLog(QStringLiteral("Conversion: outputs of ") + target + QStringLiteral(" not replaced"));
    return newId;
}

bool runConversion(int plantId)
{
    if (notifier().ask(QCoreApplication::translate("Trevolan", "Procedo con la conversione?")) != INotifier::Answer::Yes) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Conversione NON effettuata."));
        return false;
    }
    try {
        const int newId = convertPlant(plantId);
        if (newId <= 0) {
            // A plant without an image that cannot be given its model's default says so.
            const bool noImage = !QFile::exists(appState().mapsDir + mapFileNameFor(plantId));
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
