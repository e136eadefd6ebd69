#pragma once
// The plant's memory image: a file holding panel address A at offset A, its default per model,
// the named cells and name lists read from it, and the store of a finished receive.
// File failures are reported through the notifier (reads: on stderr); nothing throws, except
// the model-database lookups of the named cells (TDbError).

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// count bytes from offset; bytes past the end of the file read as 0. Empty when the file
// cannot be read.
TByteArray readImage(int offset, int count, const QString &path);
// count bytes of content (a loaded image) from offset; bytes past its end read as 0.
TByteArray imageSlice(const TByteArray &content, int offset, int count);
// The whole file; false (a line on stderr, the reason in why) when it cannot be read.
// A longer file is read only up to limit bytes (0: the largest panel memory, 64 KiB).
bool loadImage(const QString &path, TByteArray &content, QString *why = nullptr, qint64 limit = 0);

// Writes bytes at offset, creating the file and zero-filling any gap before offset.
bool writeImage(const TByteArray &bytes, int offset, const QString &path);
// Images hold the panel's codes: each is readable and writable by its owner only.
bool keepImagePrivate(const QString &path);

// Writes into <user data folder>/<name>.txt the same way.
bool writeTextFile(const TByteArray &bytes, int offset, const QString &name);

// Copies the model's default image to the plant's image unless the plant already has one.
// True when a copy was made.
bool copyDefaultImage(int plantId, int modelId);

// Where a cell's block really starts on a model: some models keep blocks elsewhere.
int remappedBase(int baseaddress, int address, int modelId);
// Address of row r (from 1) of a cell on a model.
int cellRowAddress(int modelId, const TGrid_cellmap &cell, int row);

// The named cell of the plant's model matching condition, read from its image at its
// preciseaddress.
QString readCellText(const PlantContext &plant, const QString &condition, const QVariantList &params = {});
QVariant readCellValue(const PlantContext &plant, const QString &condition, const QVariantList &params = {});

enum class TNameList { Eight, Inputs, Programs, Outputs };
// One of the four lists of 16-byte names of the plant's image (as many entries as the model
// has, empty texts when the image cannot be read).
QStringList readNames(const PlantContext &plant, TNameList list);

// Whether a digit-string row may be written: always in the block at 0x4600, elsewhere only
// while bit 0 of the row's flag byte is clear.
bool rowWriteAllowed(const PlantContext &plant, int base, int rowOffset);
// The same rule read from content, an image of model modelId in memory.
bool rowWriteAllowed(int modelId, int base, int rowOffset, const TByteArray &content);

// One answered request of a receive: blocknumbers blocks of blocksize bytes, block k stored
// at address + k × jumpoffset.
struct TReceivedBlock {
    int address = 0;
    int blocknumbers = 0;
    int blocksize = 0;
    int jumpoffset = 0;
    TByteArray data;
};

// Number of image backups kept per plant.
constexpr int kImageBackups = 20;
// <user data folder>/data/backup/<image base name>/
QString imageBackupDir(const QString &path);
// What made a backup: its name ends in the tag ("…_00_ricezione.map"); older copies have none
// and were made by receives. UnsentChanges: the image kept before a receive the user let replace
// changes the panel never got.
enum class TBackupReason { Receive, Restore, Conversion, UnsentChanges };
QString backupReasonTag(TBackupReason reason);
// Keeps content, the image at path before it is replaced, in its backup folder (unless the
// newest copy there is the same); the oldest copies beyond kImageBackups go. False (after a
// message) when no copy could be made.
bool keepImageBackup(const QString &path, const TByteArray &content, TBackupReason reason);

// Puts the blocks' data into content (an image in memory), block by block, growing it with
// zeros where a block reaches past its end.
void placeReceived(TByteArray &content, const QList<TReceivedBlock> &blocks);
// Stores the answers of a receive in the image at path. The new
// content replaces the file in one step; with keepBackup the previous file is kept first in the
// backup folder (unless the newest copy there is the same); a copy that fails is reported and the
// data stored all the same. False (after a message) when nothing could be stored.
bool storeReceived(const QList<TReceivedBlock> &blocks, const QString &path, bool keepBackup = true);

// "1.2.40" from the three firmware cells of the plant's image.
QString getFirmwareVersion(const PlantContext &plant);
bool firmwareCheck(const PlantContext &plant);
// Program names: source 2 from the image, otherwise from the plant's row.
QStringList getProgramNames(const PlantContext &plant, int source);
