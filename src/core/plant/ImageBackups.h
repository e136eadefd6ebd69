#pragma once
// The backups kept of a plant's image: listed newest first with when and why they were made,
// and restored over the image, which is itself backed up first so that a restore can be undone.

#include "core/image/MemoryImage.h"

#include <QDateTime>
#include <memory>
#include <QList>
#include <QString>

struct ImageBackup {
    QString file;       // full path
    QDateTime made;     // local time; invalid when the name does not tell it
    TBackupReason reason = TBackupReason::Receive;
};

// The backups of the image at imagePath, newest first.
QList<ImageBackup> listBackups(const QString &imagePath);

// What made a backup, for the user: "Ricezione", "Ripristino", "Conversione", "Modifiche non
// inviate".
QString backupReasonText(TBackupReason reason);

// Replaces the image at imagePath with the backup, after keeping the current image as a backup
// (reason Restore). A backup that is not an image of expectedSize bytes is refused, and so is a
// restore whose backup of the current image cannot be made: nothing is then changed. False with
// the user's reason in why.
bool restoreBackup(const QString &imagePath, const ImageBackup &backup, qint64 expectedSize, QString *why);

// Where a plant's backups are kept, how one is read, and how it replaces the image: beside the
// local image file, or as rows of the shared server (see ServerWorkingCopy).
class PlantBackups {
public:
    struct Entry {
        QDateTime made;   // invalid when not known
        QString origin;   // what made it, for the user (with who, on a server)
        QString file;     // a local backup
        qint64 id = 0;    // a backup row
    };
    virtual ~PlantBackups() = default;
    // Newest first. Throws TDbError.
    virtual QList<Entry> list() const = 0;
    // The backup's image, refused (why) when it is not an image of the model's size.
    virtual bool read(const Entry &entry, TByteArray &bytes, QString *why) const = 0;
    // Replaces the image with the backup, keeping the current image as a backup first.
    virtual bool restore(const Entry &entry, QString *why) = 0;
};

// The backups kept beside a local image file.
std::unique_ptr<PlantBackups> localBackups(const QString &imagePath, qint64 imageSize);
