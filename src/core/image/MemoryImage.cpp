/*
 * Reads and writes the plant's memory image, a file holding panel address A at file offset A.
 * Reads go through loadImage, which caps the size, and imageSlice, which pads with zeros. Writes
 * go through writeAt, which zero-fills any gap before the target offset. A receive is merged in
 * memory by placeReceived, the old file is backed up by keepImageBackup, and the whole new content
 * is written by storeReceived. remappedBase moves some blocks per model and feeds both
 * cellRowAddress and the lookup of a code row's lock flag.
 */
#include "core/image/MemoryImage.h"
#include "core/app/PrivateFolder.h"
#include "core/app/WholeFileReader.h"
#include "core/app/WholeFileWriter.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/PlantRows.h"
#include "core/data/ModelDatabase.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/CellCoding.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>
#include <cstdio>

namespace {

// name may be a file or a folder; the user sees the message through the notifier.
void reportNotCreated(const QString &name, const QString &why)
{
    notifier().showMessage(QStringLiteral("File ") + name + QStringLiteral(" could not be created because: ") + why);
}

} // namespace

// A negative count gives an empty result. Bytes before zero or past the end read as 0: with
// content of 10 bytes, offset 8 and count 4 give bytes 8 and 9, then two zeros. The qint64 sum
// keeps offset + i from overflowing.
TByteArray imageSlice(const TByteArray &content, int offset, int count)
{
    TByteArray out(qMax(count, 0), '\0');
    for (int i = 0; i < out.size(); ++i) {
        const qint64 at = qint64(offset) + i;
        if (at >= 0 && at < content.size())
            out[i] = content.at(at);
    }
    return out;
}

namespace {

// Puts bytes at offset of content, growing it with zeros as needed.
void place(TByteArray &content, qint64 offset, const char *bytes, qint64 count)
{
    // With a size of 4, offset 6 and count 2, four zeros are appended (size 8) and the bytes land
    // at 6 and 7. offset must not be negative.
    if (offset + count > content.size())
        content.append(TByteArray(offset + count - content.size(), '\0'));
    std::copy(bytes, bytes + count, content.begin() + offset);
}

bool writeAt(const TByteArray &bytes, int offset, const QString &file)
{
    if (offset < 0) {
        reportNotCreated(file, QStringLiteral("offset %1 is not a file position").arg(offset));
        return false;
    }
    // ReadWrite creates a missing file, so this also makes new files.
    QFile f(file);
    if (!f.open(QIODevice::ReadWrite)) {
        reportNotCreated(file, f.errorString());
        return false;
    }
    // A seek past the end leaves the gap undefined on some file systems: fill it explicitly.
    const qint64 size = f.size();
    bool ok = true;
    // With a size of 100 and an offset of 120, 20 zeros go at 100, then the bytes at 120.
    if (offset > size)
        ok = f.seek(size) && f.write(TByteArray(offset - size, '\0')) == offset - size;
    // A short write or a failed flush counts as a failure, so a partly written file is reported.
    ok = ok && f.seek(offset) && f.write(bytes) == bytes.size() && f.flush();
    if (!ok) {
        reportNotCreated(file, f.errorString());
        return false;
    }
    f.close();
    return true;
}

TGrid_cellmap namedCell(const PlantContext &plant, const QString &condition, const QVariantList &params, TByteArray &bytes)
{
    const TGrid_cellmap cell = getCellmap(plant.modelId, condition, params);
    // An unreadable image leaves bytes empty while the cell is still returned for decoding.
    bytes = readImage(cell.preciseaddress, cell.datasize, plant.imagePath);
    return cell;
}

} // namespace

QString backupReasonTag(TBackupReason reason)
{
    switch (reason) {
    case TBackupReason::Restore: return QStringLiteral("ripristino");
    case TBackupReason::Conversion: return QStringLiteral("conversione");
    case TBackupReason::UnsentChanges: return QStringLiteral("modifiche");
    case TBackupReason::Receive: break;
    }
    // Receive, and any value the switch does not list, gets this tag.
    return QStringLiteral("ricezione");
}

bool keepImageBackup(const QString &file, const TByteArray &content, TBackupReason reason)
{
    const QString dir = imageBackupDir(file);
    if (!makePrivateFolder(dir)) {
        reportNotCreated(dir, QStringLiteral("the folder cannot be made"));
        return false;
    }
    // Names start with a yyyyMMdd-HHmmss-zzz stamp, so sorting by name puts the newest copy last.
    QStringList kept = QDir(dir).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name);
    if (!kept.isEmpty()) {
        // A copy equal to the newest one adds nothing.
        QByteArray newest;
        // Sizes are compared first, so the file is read only when it could be equal.
        if (QFileInfo(dir + kept.last()).size() == content.size()
            && WholeFileReader::read(dir + kept.last(), newest, nullptr) == WholeFileReader::Outcome::Read && newest == content)
            return true;
    }
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss-zzz"));
    QString name;
    // name starts empty, so the loop runs at least once. Two backups in the same millisecond get
    // _00_ and _01_.
    for (int n = 0; name.isEmpty() || QFile::exists(dir + name); ++n)
        name = stamp + QString::asprintf("_%02d_", n) + backupReasonTag(reason) + QStringLiteral(".map");
    if (QString why; !WholeFileWriter::write(dir + name, content, &why)) {
        reportNotCreated(dir + name, why);
        return false;
    }
    // The list is taken again so the new copy counts. Copies are dropped from the front, oldest by
    // name, until 20 remain. A removal that fails is logged and still returns true.
    kept = QDir(dir).entryList({QStringLiteral("*.map")}, QDir::Files, QDir::Name);
    while (kept.size() > kImageBackups) {
        const QString old = dir + kept.takeFirst();
        if (!QFile::remove(old))
            writeLog(QStringLiteral("Backup ") + old + QStringLiteral(" could not be removed"));
    }
    return true;
}

bool loadImage(const QString &path, TByteArray &content, QString *why, qint64 limit)
{
    // A pipe or a device is never opened (it could block or never end); an image longer than
    // the model's is read only as far as the model's memory goes (no panel's is over 64 KiB).
    QString reason;
    // A limit of 0 or below means 65536 bytes.
    const WholeFileReader::Outcome read = WholeFileReader::read(path, content, &reason, limit > 0 ? limit : 65536);
    if (read == WholeFileReader::Outcome::Read)
        return true;
    if (read == WholeFileReader::Outcome::NotRegular)
        reason = QStringLiteral("not a regular file");
    if (why)
        *why = reason;
    // The line goes to stderr even when the caller asked for the reason.
    std::fprintf(stderr, "%s\n", qPrintable(QStringLiteral("File ") + path + QStringLiteral(" could not be read because: ") + reason));
    return false;
}

TByteArray readImage(int offset, int count, const QString &path)
{
    TByteArray content;
    // An unreadable file gives an empty result rather than count zeros.
    if (!loadImage(path, content))
        return {};
    return imageSlice(content, offset, count);
}

bool writeImage(const TByteArray &bytes, int offset, const QString &path)
{
    return writeAt(bytes, offset, path);
}

bool writeTextFile(const TByteArray &bytes, int offset, const QString &name)
{
    // The folder is made before the file is written into it.
    ensureUserFolder();
    return writeAt(bytes, offset, userDataDir() + QLatin1Char('/') + name + QStringLiteral(".txt"));
}

bool copyDefaultImage(int plantId, int modelId)
{
    const AppState &s = appState();
    const QString target = s.mapsDir + mapFileNameFor(plantId);
    const QString source = s.defaultsDir + QString::number(modelId) + QStringLiteral(".map");
    // False both when the plant already has an image and when the model has no default, so an
    // existing image is never overwritten.
    if (QFile::exists(target) || !QFile::exists(source))
        return false;
    // An installed default image may be read-only; the plant's copy must not be, and it will
    // hold the panel's codes: its owner alone may read it.
    if (QString why; !WholeFileWriter::copy(source, target, &why)) {
        writeLog(QStringLiteral("Default image ") + source + QStringLiteral(" could not be copied to ") + target + QStringLiteral(": ") + why);
        return false;
    }
    return true;
}

int remappedBase(int baseaddress, int address, int modelId)
{
    // Model 3, base 0x6800, address 10 gives 0x5000; address 29 keeps 0x6800.
    if (baseaddress == 0x6800 && address < 29 && (modelId == 1 || modelId == 3 || modelId == 4 || modelId == 7))
        return 0x5000;
    if (baseaddress == 0x4800 && address < 27 && modelId == 6)
        return 0x8000;
    return baseaddress;
}

int cellRowAddress(int modelId, const TGrid_cellmap &cell, int row)
{
    // Base 0x6800, address 24, model 1, offset 32, row 3 gives 0x5000 + 24 + 64 = 0x5058.
    return remappedBase(cell.baseaddress, cell.address, modelId) + cell.address
           + (row - 1) * cell.offset;
}

QString readCellText(const PlantContext &plant, const QString &condition, const QVariantList &params)
{
    TByteArray bytes;
    namedCell(plant, condition, params, bytes);
    return bytesToText(bytes);
}

QVariant readCellValue(const PlantContext &plant, const QString &condition, const QVariantList &params)
{
    TByteArray bytes;
    const TGrid_cellmap cell = namedCell(plant, condition, params, bytes);
    return decodeCell(cell, bytes);
}

QStringList readNames(const PlantContext &plant, TNameList list)
{
    const TCentrals &m = plant.model;
    int count = 0, first = 0, step = 0;
    switch (list) {
    case TNameList::Eight: count = 8; first = 30720; step = 128; break;
    // Inputs start at offset 0; the counts come from the model's fields.
    case TNameList::Inputs: count = m.num_assingressi; step = 128; break;
    case TNameList::Programs: count = m.num_programmi; first = 57344; step = 32; break;
    case TNameList::Outputs: count = m.num_uscite; first = m.base_address_uscite; step = 64; break;
    }
    TByteArray content;
    // A failed load is ignored: content stays empty and every slice reads as zeros.
    loadImage(plant.imagePath, content);
    QStringList names;
    for (int i = 0; i < count; ++i)
        names << bytesToText(imageSlice(content, first + step * i, 16));
    return names;
}

namespace {
// The flag byte of a key record: its bit 0 marks a code the panel has locked.
int rowFlagAddress(int modelId, int rowOffset) { return remappedBase(0x6800, 24, modelId) + 24 + rowOffset; }
}

bool rowWriteAllowed(const PlantContext &plant, int base, int rowOffset)
{
    // Rows in the 0x4600 block are never checked.
    if (base == 0x4600)
        return true;
    // The flag sits at the remapped base of 0x6800 plus 24 plus rowOffset.
    const TByteArray flag = readImage(rowFlagAddress(plant.modelId, rowOffset), 1, plant.imagePath);
    // An empty read, meaning the image could not be read, counts as locked.
    return !flag.isEmpty() && (static_cast<uint8_t>(flag.at(0)) & 1) == 0;
}

bool rowWriteAllowed(int modelId, int base, int rowOffset, const TByteArray &content)
{
    if (base == 0x4600)
        return true;
    // imageSlice always returns one byte here, so at(0) is valid. A flag past the end of content
    // reads as 0 and the write is allowed.
    return (static_cast<uint8_t>(imageSlice(content, rowFlagAddress(modelId, rowOffset), 1).at(0)) & 1) == 0;
}

QString imageBackupDir(const QString &path)
{
    // One folder per image, named by the file's complete base name.
    return userDataDir() + QStringLiteral("/data/backup/") + QFileInfo(path).completeBaseName()
           + QLatin1Char('/');
}

void placeReceived(TByteArray &content, const QList<TReceivedBlock> &blocks)
{
    for (const TReceivedBlock &b : blocks) {
        // Blocks with no data or a non-positive size are skipped.
        if (b.data.isEmpty() || b.blocksize <= 0)
            continue;
        // A short answer fills only the blocks, or the part of a block, it carries.
        for (int k = 0; k < b.blocknumbers && qint64(k) * b.blocksize < b.data.size(); ++k) {
            const qint64 from = qint64(k) * b.blocksize;
            const qint64 to = qint64(b.address) + qint64(k) * b.jumpoffset;
            // A negative target would index before the content, so it is skipped.
            if (to < 0)
                continue;
            place(content, to, b.data.constData() + from, qMin<qint64>(b.blocksize, b.data.size() - from));
        }
    }
}

bool storeReceived(const QList<TReceivedBlock> &blocks, const QString &path, bool keepBackup)
{
    const QString &file = path;
    const QString name = QFileInfo(file).fileName();
    // A new file starts from empty content that placeReceived grows, and no backup is made.
    const bool existed = QFile::exists(file);
    TByteArray content;
    QString why;
    if (existed && !loadImage(file, content, &why)) {
        reportNotCreated(name, why);
        return false;
    }
    // Kept apart because placeReceived changes content, and the backup needs the old bytes.
    const TByteArray previous = content;
    placeReceived(content, blocks);
    // The received data is right data: a copy that cannot be kept is reported, never a reason
    // to throw the receive away.
    if (existed && keepBackup && !keepImageBackup(file, previous, TBackupReason::Receive))
        writeLog(QStringLiteral("Backup of ") + name + QStringLiteral(" not kept; the received data is stored"));
    if (QString why; !WholeFileWriter::write(file, content, &why)) {
        reportNotCreated(name, why);
        return false;
    }
    return true;
}

// Returns the result of QFile::setPermissions.
bool keepImagePrivate(const QString &path) { return QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner); }

QString getFirmwareVersion(const PlantContext &plant)
{
    // Generation 1 models name their firmware cells differently.
    const QString prefix = plant.model.gen == 1 ? QStringLiteral("Versione firmware byte") : QStringLiteral("FWVER_");
    QStringList parts;
    // A cell that decodes to nothing leaves its part empty, for example "1..3".
    for (int i = 1; i <= 3; ++i)
        parts << readCellValue(plant, QStringLiteral("sysfield = ?"), {prefix + QString::number(i)}).toString();
    return parts.join(QLatin1Char('.'));
}

bool firmwareCheck(const PlantContext &plant)
{
    // Only model 4 can pass.
    if (plant.modelId != 4)
        return false;
    const QStringList parts = getFirmwareVersion(plant).split(QLatin1Char('.'));
    // Each part is checked on its own: "1.1.0" passes, "2.0.5" fails because the second part is 0,
    // and a missing part reads as 0.
    return parts.value(0).toInt() >= 1 && parts.value(1).toInt() >= 1;
}

QStringList getProgramNames(const PlantContext &plant, int source)
{
    // Any other source reads the names from the database row of plantId.
    if (source == 2)
        return readNames(plant, TNameList::Programs);
    return getProgramNamesFromDb(plant.plantId);
}
