/*
 * Lists, describes and restores the backup files kept for an image, and offers these through the
 * PlantBackups interface. listBackups reads each file's time and reason from its name.
 * restoreBackup checks and loads the backup, backs up the current image with reason Restore, and
 * only then writes the backup over the image. LocalBackups binds one image path and expected size,
 * so list, read and restore need only an entry.
 */
#include "core/plant/ImageBackups.h"
#include "core/app/WholeFileWriter.h"
#include "core/image/ImageFileCheck.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRegularExpression>

QList<ImageBackup> listBackups(const QString &imagePath)
{
    // A name is a digit stamp, an underscore, a number and an optional lowercase tag before
    // ".map". Capture 1 is the stamp and capture 2 the tag.
    static const QRegularExpression name(QStringLiteral("^(\\d{8}-\\d{6}-\\d{3})_\\d+(?:_([a-z]+))?\\.map$"));
    const QString dir = imageBackupDir(imagePath);
    QList<ImageBackup> out;
    // The stamp leads the name, most significant field first, so reversed name order lists the
    // newest first.
    const QStringList files = QDir(dir).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name | QDir::Reversed);
    for (const QString &f : files) {
        ImageBackup b;
        b.file = dir + f;
        const QRegularExpressionMatch m = name.match(f);
        // A file whose name does not match is still listed, with an invalid time and reason
        // Receive.
        if (m.hasMatch()) {
            b.made = QDateTime::fromString(m.captured(1), QStringLiteral("yyyyMMdd-HHmmss-zzz"));
            // A missing or unknown tag leaves the default Receive, which is why Receive is not
            // among the tags tried.
            for (TBackupReason r : {TBackupReason::Restore, TBackupReason::Conversion, TBackupReason::UnsentChanges})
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
    case TBackupReason::UnsentChanges: return QCoreApplication::translate("Trevolan", "Modifiche non inviate");
    case TBackupReason::Receive: break;
    }
    // Receive, and any value the switch does not return for, falls through to "Ricezione".
    return QCoreApplication::translate("Trevolan", "Ricezione", "what made a backup");
}

bool restoreBackup(const QString &imagePath, const ImageBackup &backup, qint64 expectedSize, QString *why)
{
    const auto refuse = [&](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    // The backup is checked and loaded before anything is touched, so a refusal leaves the image
    // unchanged.
    const ImageFileCheck check = checkImageFile(backup.file, expectedSize);
    if (!check.ok())
        return refuse(imageFileProblemText(backup.file, check));
    TByteArray restored;
    QString readWhy;
    if (!loadImage(backup.file, restored, &readWhy, expectedSize))
        return refuse(readWhy);
    TByteArray current;
    // The current image is loaded without a size check, so an image of another size is still
    // backed up before being replaced.
    if (QFile::exists(imagePath)) {
        if (!loadImage(imagePath, current, &readWhy))
            return refuse(readWhy);
        // Nothing is written when the current image cannot be backed up, so a restore can always
        // be undone.
        if (!keepImageBackup(imagePath, current, TBackupReason::Restore))
            return refuse(QCoreApplication::translate("Trevolan", "Non è stato possibile salvare una copia dell'immagine attuale: ripristino non effettuato."));
    }
    if (QString writeWhy; !WholeFileWriter::write(imagePath, restored, &writeWhy))
        return refuse(writeWhy);
    keepImagePrivate(imagePath);
    return true;
}

namespace {
class LocalBackups final : public PlantBackups {
public:
    LocalBackups(QString imagePath, qint64 size) : m_imagePath(std::move(imagePath)), m_size(size) {}

    QList<Entry> list() const override
    {
        QList<Entry> out;
        for (const ImageBackup &b : listBackups(m_imagePath))
            out.append({b.made, backupReasonText(b.reason), b.file, 0});
        return out;
    }
    bool read(const Entry &entry, TByteArray &bytes, QString *why) const override
    {
        const ImageFileCheck check = checkImageFile(entry.file, m_size);
        if (!check.ok()) {
            if (why)
                *why = imageFileProblemText(entry.file, check);
            return false;
        }
        return loadImage(entry.file, bytes, why, m_size);
    }
    bool restore(const Entry &entry, QString *why) override
    {
        // The reason is not carried over; restoreBackup uses only the file.
        ImageBackup b;
        b.file = entry.file;
        b.made = entry.made;
        return restoreBackup(m_imagePath, b, m_size, why);
    }

private:
    QString m_imagePath;
    qint64 m_size;
};
}

std::unique_ptr<PlantBackups> localBackups(const QString &imagePath, qint64 imageSize)
{
    return std::make_unique<LocalBackups>(imagePath, imageSize);
}
