#pragma once
// Customer and plant rows in a shared user database: every edit is conditional on the row
// version it was made on, so one person's edit never silently undoes another's.

#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

struct RowEditOutcome {
    enum class Kind { Updated, Conflict, Gone, Failed };
    Kind kind = Kind::Failed;
    int version = 0;   // Updated: the new version; Conflict: the version on the server
    QString otherBy;   // Conflict: who changed the row last, and when
    QString otherAt;
    QString error;     // Failed

    // The user text for an edit that was not applied.
    QString describe() const;
};

class SharedRows {
public:
    explicit SharedRows(QSqlDatabase database);

    // Inserts a row into customers or plants; returns its id. Throws TDbError.
    int insert(const QString &table, const QVariantMap &values, const QString &author);
    // Writes values into row id of customers or plants if it still has baseVersion.
    RowEditOutcome update(const QString &table, int id, const QVariantMap &values, int baseVersion, const QString &author);
    // The row's version (0 when it does not exist). Throws TDbError.
    int versionOf(const QString &table, int id) const;
    // Deletes a plant with its image and baseline (their backups stay). Throws TDbError.
    bool removePlant(int id);

    // A new plant with the source plant's row and, taken in the same transaction, its image as
    // it was stored; the new plant gets targetModel and nameSuffix. Returns the new id (0 when
    // the source is gone), the source image version copied and the version the new plant's
    // image starts at (0 for both when the source had no image). Throws TDbError.
    struct Conversion {
        int newId = 0;
        int sourceVersion = 0;
        int imageVersion = 0;
    };
    Conversion copyPlant(int sourceId, int targetModel, const QString &nameSuffix, const QString &author);

private:
    QSqlDatabase m_db;
};
