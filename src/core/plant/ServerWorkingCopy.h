#pragma once
// A plant's image and baseline while its window works on a shared server. The window's pages,
// jobs and checks use files as they do locally: a working copy in a folder of the server's own,
// never the local maps folder (a local file of the same number belongs to another plant). Every
// change of those files is stored on the server with the version rule. What was stored or loaded
// last is remembered beside the files, so work that could not be stored (the server went away,
// the program stopped) is stored the next time the plant opens, or kept there as a backup row
// when someone stored a newer version meanwhile: nothing is lost either way.

#include "core/plant/SharedImages.h"
#include "core/plant/ImageBackups.h"

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class ServerWorkingCopy {
public:
    ServerWorkingCopy(QSqlDatabase database, int plantId, int modelId, QString imagePath, QString author);
    // A working copy on the shared server the customers live on now, stored by this user;
    // none while they are in the local database.
    static std::unique_ptr<ServerWorkingCopy> onCurrentServer(int plantId, int modelId, const QString &imagePath);

    struct Opened {
        bool ok = false;
        QString message; // why the plant cannot be opened
        // Work left unstored by an earlier window, stored now: conflicts and a deleted plant say
        // where it was kept.
        QList<StoreOutcome> recovered;
    };
    // Stores what an earlier window left unstored, then puts the server's image and baseline in
    // the working files. A plant with no image on the server gets its model's default image.
    Opened open();

    // Stores the working image when it differs from what was last stored or loaded; the replaced
    // image is kept as a backup with replacedReason (empty: none, as for a page edit). Nothing to
    // store gives Stored with the current version. Conflict, PlantGone and Failed change no file.
    StoreOutcome storeImage(const QString &replacedReason = {});
    // The same for the baseline; on a conflict the newer baseline replaces the working one (it
    // tells what the panel holds after someone else's job).
    StoreOutcome storeBaseline();
    // The newest image and baseline on the server replace the working files (after a conflict).
    bool reload(QString *why);

    // The working image differs from what the server was last known to hold.
    bool imageUnstored() const;
    int imageVersion() const { return m_image.version; }
    const QString &imagePath() const { return m_imagePath; }
    int plantId() const { return m_plantId; }

    // The server's newest image. Throws TDbError.
    StoredBytes serverImage() const;
    // The image backups on the server, newest first, and one backup's bytes. Throw TDbError.
    QList<BackupRow> backups() const;
    QByteArray backupData(qint64 id) const;

private:
    struct Synced {
        int version = 0;
        QByteArray digest; // of the bytes last stored or loaded; empty: no file
    };
    QString statePath() const;
    void readState();
    bool writeState(QString *why) const;
    // Writes bytes (none: removes the file) and records them as version.
    bool place(const QString &path, const StoredBytes &stored, Synced &synced, QString *why);
    StoreOutcome storeFile(SharedImages::Kind kind, const QString &path, Synced &synced, const QString &replacedReason);
    bool loadKind(SharedImages::Kind kind, QString *why);

    QSqlDatabase m_db;
    int m_plantId = 0;
    int m_modelId = 0;
    QString m_imagePath;
    QString m_baselinePath;
    QString m_author;
    Synced m_image;
    Synced m_baseline;
};

// What made a server backup row, for the user.
QString serverBackupReasonText(const QString &reason);

// The plant's image backups on the server; a restore stores the backup as a new version on the
// one the window holds (the replaced image kept with "ripristino", so it can be undone).
std::unique_ptr<PlantBackups> serverBackups(ServerWorkingCopy &copy, qint64 imageSize);
