/*
 * Keeps a plant's image and baseline files in step with the shared server store. A state file
 * beside the image records, for each kind, the version and the SHA-256 hex digest of the bytes
 * last stored or loaded. open() first stores any working file whose digest no longer matches that
 * record, then loads the server's bytes into the files through loadKind, place and writeState.
 * storeFile calls the server only when the file's digest differs from the record, and passes the
 * recorded version so the server can apply its version rule. ServerBackups presents the server's
 * backup rows through the PlantBackups interface.
 */
#include "core/plant/ServerWorkingCopy.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"
#include "core/app/PrivateFolder.h"
#include "core/app/WholeFileReader.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/plant/PlantBaseline.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSettings>

namespace {
// Nothing read: the file is missing or cannot be read (why says which when asked).
bool readWhole(const QString &path, QByteArray &bytes, QString *why = nullptr)
{
    // Only the Read outcome counts as success; every other reader outcome reports failure.
    return WholeFileReader::read(path, bytes, why) == WholeFileReader::Outcome::Read;
}

// An unreadable or missing file gives an empty digest rather than a hash.
QByteArray digestOfFile(const QString &path)
{
    QByteArray bytes;
    if (!readWhole(path, bytes))
        return {};
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex();
}

// Uses the same hex SHA-256 form as digestOfFile, so digests of files and of bytes can be compared
// directly.
QByteArray digestOf(const QByteArray &bytes) { return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex(); }

// Names the kind in log lines with the same words used as section names in the state file.
QString keyOf(SharedImages::Kind kind) { return kind == SharedImages::Kind::Image ? QStringLiteral("image") : QStringLiteral("baseline"); }
}

std::unique_ptr<ServerWorkingCopy> ServerWorkingCopy::onCurrentServer(int plantId, int modelId, const QString &imagePath)
{
    if (!db::usersOnServer())
        return {};
    return std::make_unique<ServerWorkingCopy>(db::users(), plantId, modelId, imagePath, serverdb::currentAuthor());
}

ServerWorkingCopy::ServerWorkingCopy(QSqlDatabase database, int plantId, int modelId, QString imagePath, QString author)
    : m_db(std::move(database)), m_plantId(plantId), m_modelId(modelId), m_imagePath(std::move(imagePath)),
      m_baselinePath(PlantBaseline::pathFor(m_imagePath)), m_author(std::move(author))
{
}

// completeBaseName drops only the last suffix, so "a.b.map" in a folder gives "a.b.server" in that
// same folder.
QString ServerWorkingCopy::statePath() const
{
    const QFileInfo info(m_imagePath);
    return info.absolutePath() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".server");
}

// Missing keys read as version 0 and an empty digest, the same as a default Synced.
void ServerWorkingCopy::readState()
{
    QSettings state(statePath(), QSettings::IniFormat);
    m_image = {state.value(QStringLiteral("image/version")).toInt(), state.value(QStringLiteral("image/digest")).toByteArray()};
    m_baseline = {state.value(QStringLiteral("baseline/version")).toInt(), state.value(QStringLiteral("baseline/digest")).toByteArray()};
}

bool ServerWorkingCopy::writeState(QString *why) const
{
    QSettings state(statePath(), QSettings::IniFormat);
    state.setValue(QStringLiteral("image/version"), m_image.version);
    state.setValue(QStringLiteral("image/digest"), m_image.digest);
    state.setValue(QStringLiteral("baseline/version"), m_baseline.version);
    state.setValue(QStringLiteral("baseline/digest"), m_baseline.digest);
    // sync() is needed before status() so that a failed write is actually reported.
    state.sync();
    if (state.status() != QSettings::NoError) {
        if (why)
            *why = QCoreApplication::translate("Trevolan", "Impossibile scrivere %1.").arg(QDir::toNativeSeparators(statePath()));
        return false;
    }
    return true;
}

// The file is written or removed first, and the state is saved last. If the file write fails, the
// old record stays, and the next digest comparison still sees the difference.
bool ServerWorkingCopy::place(const QString &path, const StoredBytes &stored, Synced &synced, QString *why)
{
    if (stored.exists) {
        if (!WholeFileWriter::write(path, stored.data, why))
            return false;
        keepImagePrivate(path);
        synced = {stored.version, digestOf(stored.data)};
    } else {
        if (QFile::exists(path) && !QFile::remove(path)) {
            if (why)
                *why = QCoreApplication::translate("Trevolan", "Impossibile scrivere %1.").arg(QDir::toNativeSeparators(path));
            return false;
        }
        synced = {};
    }
    return writeState(why);
}

// Database errors thrown by SharedImages are caught here and returned as why. Only the Image kind
// falls back to the model's default file, for example defaultsDir + "7.map" for model 7. That file
// is stored with version 0 and then loaded again so that the server's version is recorded. Without
// a default file, place removes the working image.
bool ServerWorkingCopy::loadKind(SharedImages::Kind kind, QString *why)
{
    const bool image = kind == SharedImages::Kind::Image;
    try {
        SharedImages shared(m_db, kind);
        StoredBytes stored = shared.load(m_plantId);
        if (!stored.exists && image) {
            // A plant never opened starts from its model's default image, stored for everyone.
            QByteArray defaults;
            if (readWhole(appState().defaultsDir + QString::number(m_modelId) + QStringLiteral(".map"), defaults)) {
                const StoreOutcome first = shared.store(m_plantId, defaults, 0, m_author);
                if (first.kind == StoreOutcome::Kind::Failed) {
                    if (why)
                        *why = SharedImages::describe(first);
                    return false;
                }
                stored = shared.load(m_plantId);
            }
        }
        return place(image ? m_imagePath : m_baselinePath, stored, image ? m_image : m_baseline, why);
    } catch (const TDbError &e) {
        if (why)
            *why = e.text;
        return false;
    }
}

// Order matters: folder, recorded state, storing left-over work, then loading. A left-over image
// that fails to store stops the open. A left-over baseline is stored without checking the result.
// Loading stops at the first kind that fails, so the baseline is not loaded after an image
// failure.
ServerWorkingCopy::Opened ServerWorkingCopy::open()
{
    Opened r;
    if (!makePrivateFolder(QFileInfo(m_imagePath).absolutePath())) {
        r.message = QCoreApplication::translate("Trevolan", "Impossibile creare la cartella %1.")
                        .arg(QDir::toNativeSeparators(QFileInfo(m_imagePath).absolutePath()));
        return r;
    }
    readState();
    // Work an earlier window could not store goes to the server first (or is kept there).
    if (QFile::exists(statePath())) {
        if (QFile::exists(m_imagePath) && digestOfFile(m_imagePath) != m_image.digest) {
            const StoreOutcome o = storeFile(SharedImages::Kind::Image, m_imagePath, m_image, QStringLiteral("sostituita"));
            if (o.kind == StoreOutcome::Kind::Failed) {
                r.message = SharedImages::describe(o);
                return r;
            }
            // Conflict and PlantGone outcomes are handed back so the window can say where the work
            // was kept.
            if (o.kind != StoreOutcome::Kind::Stored)
                r.recovered << o;
        }
        if (QFile::exists(m_baselinePath) && digestOfFile(m_baselinePath) != m_baseline.digest)
            storeFile(SharedImages::Kind::Baseline, m_baselinePath, m_baseline, QStringLiteral("sostituita"));
    }
    QString why;
    if (!loadKind(SharedImages::Kind::Image, &why) || !loadKind(SharedImages::Kind::Baseline, &why)) {
        r.message = why;
        return r;
    }
    r.ok = true;
    return r;
}

// A missing file or an unchanged digest returns Stored with the recorded version and makes no
// server call. A failed store closes the connection, reopens it and retries once. Only a Stored
// outcome updates the record. A failure to write the state afterwards is only logged, because the
// server already holds the bytes.
StoreOutcome ServerWorkingCopy::storeFile(SharedImages::Kind kind, const QString &path, Synced &synced, const QString &replacedReason)
{
    StoreOutcome out;
    QByteArray bytes;
    if (!QFile::exists(path)) {
        // Nothing to store: a plant without an image or a baseline stays so on the server.
        out.kind = StoreOutcome::Kind::Stored;
        out.version = synced.version;
        return out;
    }
    if (QString why; !readWhole(path, bytes, &why)) {
        out.kind = StoreOutcome::Kind::Failed;
        out.error = QDir::toNativeSeparators(path) + QStringLiteral(": ") + why;
        return out;
    }
    const QByteArray digest = digestOf(bytes);
    if (digest == synced.digest) {
        out.kind = StoreOutcome::Kind::Stored;
        out.version = synced.version;
        return out;
    }
    out = SharedImages(m_db, kind).store(m_plantId, bytes, synced.version, m_author, replacedReason);
    if (out.kind == StoreOutcome::Kind::Failed) {
        // A connection the server or the network dropped is opened again once.
        m_db.close();
        if (m_db.open())
            out = SharedImages(m_db, kind).store(m_plantId, bytes, synced.version, m_author, replacedReason);
    }
    if (out.kind == StoreOutcome::Kind::Stored) {
        synced = {out.version, digest};
        if (QString why; !writeState(&why))
            writeLog(QStringLiteral("Server copy of plant ") + QString::number(m_plantId) + QStringLiteral(" (") + keyOf(kind)
                     + QStringLiteral("): ") + why);
    }
    return out;
}

StoreOutcome ServerWorkingCopy::storeImage(const QString &replacedReason)
{
    return storeFile(SharedImages::Kind::Image, m_imagePath, m_image, replacedReason);
}

// On a conflict the server's newer baseline overwrites the working one. If that load fails, the
// error is only logged and the conflict outcome is still returned.
StoreOutcome ServerWorkingCopy::storeBaseline()
{
    const StoreOutcome out = storeFile(SharedImages::Kind::Baseline, m_baselinePath, m_baseline, QStringLiteral("sostituita"));
    if (out.kind == StoreOutcome::Kind::Conflict) {
        QString why;
        if (!loadKind(SharedImages::Kind::Baseline, &why))
            writeLog(QStringLiteral("Server copy of plant ") + QString::number(m_plantId) + QStringLiteral(": ") + why);
    }
    return out;
}

bool ServerWorkingCopy::reload(QString *why)
{
    return loadKind(SharedImages::Kind::Image, why) && loadKind(SharedImages::Kind::Baseline, why);
}

// Reads and hashes the whole file on every call. An unreadable file counts as unstored unless the
// record holds no digest.
bool ServerWorkingCopy::imageUnstored() const
{
    return QFile::exists(m_imagePath) && digestOfFile(m_imagePath) != m_image.digest;
}

StoredBytes ServerWorkingCopy::serverImage() const { return SharedImages(m_db).load(m_plantId); }

QList<BackupRow> ServerWorkingCopy::backups() const { return SharedImages(m_db).backups(m_plantId); }

QByteArray ServerWorkingCopy::backupData(qint64 id) const { return SharedImages(m_db).backupData(id); }

// Maps the reason strings stored on the server to text for the user. Any unknown reason,
// "sostituita" included, shows as "Sostituita".
QString serverBackupReasonText(const QString &reason)
{
    if (reason == QLatin1String("ricezione"))
        return backupReasonText(TBackupReason::Receive);
    if (reason == QLatin1String("ripristino"))
        return backupReasonText(TBackupReason::Restore);
    if (reason == QLatin1String("conversione"))
        return backupReasonText(TBackupReason::Conversion);
    if (reason == QLatin1String("conflitto"))
        return QCoreApplication::translate("Trevolan", "Conflitto (non salvata)");
    if (reason == QLatin1String("impianto eliminato"))
        return QCoreApplication::translate("Trevolan", "Impianto eliminato");
    return QCoreApplication::translate("Trevolan", "Sostituita");
}

namespace {
// Keeps a reference to the working copy, so that copy must outlive this object. m_size is the byte
// size an image of this model must have.
class ServerBackups final : public PlantBackups {
public:
    ServerBackups(ServerWorkingCopy &copy, qint64 size) : m_copy(copy), m_size(size) {}

    QList<Entry> list() const override
    {
        QList<Entry> out;
        for (const BackupRow &row : m_copy.backups()) {
            Entry e;
            // Keeps the first 19 characters ("date time" to the second) and turns the space into
            // 'T' for ISO parsing. Any fraction or zone after those characters is dropped.
            e.made = QDateTime::fromString(row.storedAt.left(19).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODate);
            e.origin = serverBackupReasonText(row.reason) + QStringLiteral(" (") + row.storedBy + QLatin1Char(')');
            e.id = row.id;
            out.append(e);
        }
        return out;
    }
    bool read(const Entry &entry, TByteArray &bytes, QString *why) const override
    {
        try {
            bytes = m_copy.backupData(entry.id);
        } catch (const TDbError &e) {
            if (why)
                *why = e.text;
            return false;
        }
        // Rejects a backup of another model, for example 1000 bytes when 2048 are expected, before
        // anything is written.
        if (bytes.size() != m_size) {
            if (why)
                *why = QCoreApplication::translate("Trevolan", "La copia non è un'immagine di questo modello (%1 byte invece di %2).")
                           .arg(bytes.size())
                           .arg(m_size);
            return false;
        }
        return true;
    }
    // First stores the pending edits with no reason, so that the restore replaces them as a normal
    // version. Only then are the backup bytes written to the file and stored with "ripristino",
    // which keeps the replaced image as a backup. If the first store fails, the working file is
    // left untouched.
    bool restore(const Entry &entry, QString *why) override
    {
        TByteArray bytes;
        if (!read(entry, bytes, why))
            return false;
        // Edits not yet on the server go there first, so the restore keeps them as its backup.
        StoreOutcome out = m_copy.storeImage();
        if (out.kind == StoreOutcome::Kind::Stored) {
            if (!WholeFileWriter::write(m_copy.imagePath(), bytes, why))
                return false;
            keepImagePrivate(m_copy.imagePath());
            out = m_copy.storeImage(QStringLiteral("ripristino"));
        }
        if (out.kind == StoreOutcome::Kind::Stored)
            return true;
        if (why)
            *why = SharedImages::describe(out);
        // Someone stored a newer image meanwhile: the window shows theirs, ours is kept.
        if (out.kind == StoreOutcome::Kind::Conflict) {
            QString reloadWhy;
            m_copy.reload(&reloadWhy);
        }
        return false;
    }

private:
    ServerWorkingCopy &m_copy;
    qint64 m_size;
};
}

// The caller owns the result, and it must not outlive copy.
std::unique_ptr<PlantBackups> serverBackups(ServerWorkingCopy &copy, qint64 imageSize)
{
    return std::make_unique<ServerBackups>(copy, imageSize);
}
