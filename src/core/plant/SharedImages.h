#pragma once
// Memory images and baselines kept in a shared user database. Every store is conditional on the
// version the caller started from: a store made on an older version, or after the plant was
// deleted, overwrites nothing; its image is kept as a backup row and the caller learns who
// stored the newer one and when. A store that replaces an image keeps the replaced one as a
// backup too.

#include <QByteArray>
#include <QList>
#include <QSqlDatabase>
#include <QString>

struct StoredBytes {
    bool exists = false;
    int version = 0; // 0: nothing stored yet
    QString storedAt;
    QString storedBy;
    QByteArray data;
};

struct StoreOutcome {
    enum class Kind {
        Stored,    // version is the new version
        Conflict,  // a newer version exists: version, otherBy, otherAt say which; backupId keeps ours
        PlantGone, // the plant was deleted meanwhile; backupId keeps ours
        Failed     // the database could not be reached or refused: nothing changed, store again later
    };
    Kind kind = Kind::Failed;
    int version = 0;
    QString otherBy;
    QString otherAt;
    qint64 backupId = 0;
    QString error;
};

struct BackupRow {
    qint64 id = 0;
    int plantId = 0;
    QString kind;
    int version = 0;
    QString storedAt;
    QString storedBy;
    QString reason; // "ricezione", "ripristino", "conversione", "sostituita", "conflitto", "impianto eliminato"
};

class SharedImages {
public:
    enum class Kind { Image, Baseline };

    SharedImages(QSqlDatabase database, Kind kind = Kind::Image);

    // Throws TDbError when the database cannot be read.
    StoredBytes load(int plantId) const;
    // Stores data for plantId if the stored version is still baseVersion (0: nothing stored yet).
    // The image it replaces is kept as a backup row with replacedReason ("ricezione", "ripristino",
    // "conversione", "sostituita"); an empty reason keeps none (a page edit, as with local images).
    StoreOutcome store(int plantId, const QByteArray &data, int baseVersion, const QString &author,
                       const QString &replacedReason = QStringLiteral("sostituita"));

    // Newest first. Throws TDbError.
    QList<BackupRow> backups(int plantId) const;
    QByteArray backupData(qint64 backupId) const;

    // The user text for an outcome that was not a plain store.
    static QString describe(const StoreOutcome &outcome);

private:
    QString table() const;
    QString kindName() const;
    qint64 keepBackup(int plantId, int version, const QString &author, const QString &reason, const QByteArray &data);
    // Only the newest backups a store keeps stay; those of a lost store are never removed.
    void trimBackups(int plantId);

    QSqlDatabase m_db;
    Kind m_kind;
};
