#pragma once
// The backups kept of a plant's image: listed newest first with when and why they were made,
// and restored over the image, which is itself backed up first so that a restore can be undone.

#include "image/UImage.h"

#include <QDateTime>
#include <QList>
#include <QString>

struct ImageBackup {
    QString file;       // full path
    QDateTime made;     // local time; invalid when the name does not tell it
    TBackupReason reason = TBackupReason::Receive;
};

// The backups of the image at imagePath, newest first.
QList<ImageBackup> listBackups(const QString &imagePath);

// What made a backup, for the user: "Ricezione", "Ripristino", "Conversione".
QString backupReasonText(TBackupReason reason);

// Replaces the image at imagePath with the backup, after keeping the current image as a backup
// (reason Restore). A backup that is not an image of expectedSize bytes is refused, and so is a
// restore whose backup of the current image cannot be made: nothing is then changed. False with
// the user's reason in why.
bool restoreBackup(const QString &imagePath, const ImageBackup &backup, qint64 expectedSize, QString *why);
