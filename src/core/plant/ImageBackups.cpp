#include "plant/ImageBackups.h"
#include "app/WholeFileWriter.h"
#include "image/ImageFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

QList<ImageBackup> listBackups(const QString &imagePath)
{
    static const QRegularExpression name(QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})_\\d+(?:_([a-z]+))?\\.map$"));
    const QString dir = imageBackupDir(imagePath);
    QList<ImageBackup> out;
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &f : files) {
        ImageBackup b;
        b.file = dir + f;
        const QRegularExpressionMatch m = name.match(f);
        if (m.hasMatch()) {
            b.made = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss-zzz"));
            for (TBackupReason r : {TBackupReason::Restore, TBackupReason::Conversion})
                if (m.captured(2) == backupReasonTag(r))
                    b.reason = r;
        }
        out.append(b);
    }
    return out;
}

QString backupReasonText(TBackupReason reason)
{
    switch (reason) {
    case TBackupReason::Restore: return QCoreApplication::translate("Trevolan", "Ripristino");
    case TBackupReason::Conversion: return QCoreApplication::translate("Trevolan", "Conversione");
    case TBackupReason::Receive: break;
    }
    return QCoreApplication::translate("Trevolan", "Ricezione", "what made a backup");
}

bool restoreBackup(const QString &imagePath, const ImageBackup &backup, qint64 expectedSize, QString *why)
{
    const auto refuse = [&](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    const TImageFileCheck check = checkImageFile(backup.file, expectedSize);
    if (!check.ok())
        return refuse(imageFileProblemText(backup.file, check));
    TByteArray restored;
    QString readWhy;
    if (!loadImage(backup.file, restored, &readWhy, expectedSize))
        return refuse(readWhy);
    TByteArray current;
    if (QFile::exists(imagePath)) {
        if (!loadImage(imagePath, current, &readWhy))
            return refuse(readWhy);
        if (!keepImageBackup(imagePath, current, TBackupReason::Restore))
            return refuse(QCoreApplication::translate("Trevolan", "Non è stato possibile salvare una copia dell'immagine attuale: ripristino non effettuato."));
    }
    if (QString writeWhy; !WholeFileWriter::write(imagePath, restored, &writeWhy))
        return refuse(writeWhy);
    keepImagePrivate(imagePath);
    return true;
}
