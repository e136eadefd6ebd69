/*
 * Builds a model's list of cell settings from the memory-map database and compares two images
 * through it. modelSettings expands each cell into one address per row inside the image, drops the
 * event history and the channels the model lacks, marks secrets, and sorts the result.
 * compareImages slices both images at each address and keeps the settings whose values differ.
 * Those values are rendered by settingText, which masks secrets, reads bit cells by their bit and
 * falls back to hexadecimal.
 */
#include "core/plant/ImageSettings.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/history/HistoryEvents.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "core/image/CellSelection.h"
#include "core/data/PlantContext.h"
#include "core/image/TraceSecrets.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {

// An empty run reads as 0, so a bit cell with no bytes shows its bit as clear.
uint8_t firstByte(const TByteArray &b) { return b.isEmpty() ? 0 : static_cast<uint8_t>(b.at(0)); }

// Types 2 and 3 are read from one bit of the first byte: yes/no and transponder/key.
bool isBitCell(const TGrid_cellmap &c) { return c.dettgrid_type == 2 || c.dettgrid_type == 3; }

// Bytes 0x0a 0xff give "0A FF".
QString hexText(const TByteArray &bytes) { return QString::fromLatin1(bytes.toHex(' ').toUpper()); }

} // namespace

QString settingText(const TGrid_cellmap &c, const TByteArray &bytes)
{
    if (isSecretCell(c))
        return kMaskedValue;
    // bit_considered picks the bit of the first byte; for bit 3, a byte of 0x08 gives 1.
    const bool bit = (firstByte(bytes) >> c.bit_considered) & 1;
    if (c.dettgrid_type == 2)
        return bit ? yesText() : QStringLiteral("NO");
    if (c.dettgrid_type == 3)
        return bit ? QStringLiteral("Transponder") : QStringLiteral("Chiave");
    const QVariant v = decodeCell(c, bytes);
    // A cell without a coding (or whose bytes its coding cannot read) shows the bytes themselves.
    if (v.isNull() || v.typeId() == QMetaType::QByteArray || v.toString() == kDecodeError)
        return hexText(bytes);
    return v.toString().trimmed();
}

QString settingValue(const CellSetting &setting, const TByteArray &bytes)
{
    return setting.secret ? kMaskedValue : settingText(setting.cell, bytes);
}

QString settingNote(const TGrid_cellmap &cell, const QString &value)
{
    // Only a type 5 cell holding exactly the cloud user id placeholder gets a note.
    if (cell.dettgrid_type != 5 || value != kCloudUserIdMissing)
        return {};
    return QCoreApplication::translate("Trevolan", "Segnaposto: l'id utente cloud di fabbrica va sostituito con quello dell'impianto");
}

bool settingDiffers(const TGrid_cellmap &c, const TByteArray &a, const TByteArray &b)
{
    if (isBitCell(c))
        return ((firstByte(a) ^ firstByte(b)) >> c.bit_considered) & 1;
    return a != b;
}

QList<CellSetting> modelSettings(const TCentrals &m, qint64 imageSize)
{
    QList<CellSetting> out;
    // A cell is secret when it is a code or password, or when any of its bytes holds one.
    const std::shared_ptr<const TraceSecrets> secrets = TraceSecrets::forModel(m.id);
    const auto holdsSecret = [&](int at, int size) {
        for (int a = at; a < at + size; ++a)
            if (secrets->isSecret(a))
                return true;
        return false;
    };
    CellSelectionOptions options;
    options.radioCodes = true;
    QSqlQuery q = db::exec(db::memmap(), selectionSql(m, kAllCells, TREAD, options));
    while (q.next()) {
        TGrid_cellmap c = cellmapFromRecord(q.record());
        if (c.datasize <= 0)
            continue;
        const QString tokens = q.value(QStringLiteral("read2panel")).toString();
        // An empty read2panel belongs to the radio inputs page; otherwise the token is its first
        // two characters.
        const QString token = tokens.isEmpty() ? kRadioInputsPage : tokens.left(2);
        // The event history is a log, not a setting.
        if (token.toInt() == kHistoryPanelId)
            continue;
        c.baseaddress = remappedBase(c.baseaddress, c.address, m.id);
        // Only a cell with a positive offset repeats over rows, and the count is never below 1.
        const int rows = std::max(c.offset > 0 ? correctedRows(c.baseaddress, c.nrrows, m.id) : 1, 1);
        for (int r = 0; r < rows; ++r) {
            // With base 100, address 4 and offset 16, row index 2 lies at 136.
            const int at = c.baseaddress + c.address + r * c.offset;
            // Rows that would reach past imageSize are dropped. This is why compareImages passes
            // the smaller image's size.
            if (at < 0 || qint64(at) + c.datasize > imageSize)
                continue;
            CellSetting s;
            s.pageToken = token;
            s.item = r + 1;
            // Radio input rows of 16-byte stride are numbered from the model's start_IngRadio
            // instead of from 1.
            if (c.grid_id == kRadioInputsGrid && c.offset == 16)
                s.item = r + m.start_IngRadio;
            if (!isChannelAllowed(m, s.item, token.toInt()))
                continue;
            s.cell = c;
            s.address = at;
            s.secret = isSecretCell(c) || holdsSecret(at, c.datasize);
            out.append(s);
        }
    }
    // The stable sort keeps the query's order among settings with equal page, row, address and
    // bit.
    std::stable_sort(out.begin(), out.end(), [](const CellSetting &a, const CellSetting &b) {
        return std::tie(a.pageToken, a.item, a.address, a.cell.bit_considered)
               < std::tie(b.pageToken, b.item, b.address, b.cell.bit_considered);
    });
    return out;
}

QList<SettingDifference> compareImages(const TCentrals &model, const TByteArray &left, const TByteArray &right)
{
    QList<SettingDifference> out;
    // Using the smaller size keeps every slice inside both images.
    for (const CellSetting &s : modelSettings(model, std::min(left.size(), right.size()))) {
        const TByteArray a = imageSlice(left, s.address, s.cell.datasize);
        const TByteArray b = imageSlice(right, s.address, s.cell.datasize);
        if (settingDiffers(s.cell, a, b))
            out.append({s, settingValue(s, a), settingValue(s, b)});
    }
    return out;
}
