/*
 * Works out which writable cells of a plant's image differ from what the panel is known to hold.
 * loadChangeCells asks the model database once for every cell a whole send writes, and gives each
 * its page, row count and link rule. findChanges walks those cells row by row over the image and
 * the baseline, records each differing or unverified cell as a CellChange, and marks every byte a
 * send may write. changeStretches turns the finished changes into byte ranges for a send, while
 * the query methods and the count text only read the result.
 */
#include "core/plant/PlantChanges.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/CellCoding.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "core/image/CellSelection.h"
#include "core/plant/ImageSettings.h"

#include <QCoreApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

// Each of these queries scans the whole change list. controlChanged also matches the component
// name, so a row can report a change for one control and not for another.
bool PlantChanges::pageChanged(const QString &token) const
{
    return std::any_of(changes.cbegin(), changes.cend(), [&](const CellChange &c) { return c.pageToken == token; });
}

bool PlantChanges::rowChanged(const QString &token, int item) const
{
    return std::any_of(changes.cbegin(), changes.cend(),
                       [&](const CellChange &c) { return c.pageToken == token && c.item == item; });
}

bool PlantChanges::controlChanged(const QString &token, const QString &component, int item) const
{
    return std::any_of(changes.cbegin(), changes.cend(), [&](const CellChange &c) {
        return c.pageToken == token && c.item == item && c.cell.component_name == component;
    });
}

ChangeCells loadChangeCells(const PlantContext &plant)
{
    ChangeCells out;
    // An invalid plant gives an empty list without touching the database.
    if (!plant.isValid())
        return out;
    const TCentrals &m = plant.model;
    // The cells a whole send with the radio codes writes: read-only cells never are.
    CellSelectionOptions options;
    options.radioCodes = true;
    QSqlQuery q = db::exec(db::memmap(), selectionSql(m, kAllCells, TWRITE, options));
    while (q.next()) {
        ChangeCell c;
        c.cell = cellmapFromRecord(q.record());
        // A cell with no size writes no bytes, so it can never be a change.
        if (c.cell.datasize <= 0)
            continue;
        const QString tokens = q.value(QStringLiteral("write2panel")).toString();
        // The page token is the first two characters of write2panel; a cell with no token belongs
        // to the radio inputs page.
        c.pageToken = tokens.isEmpty() ? kRadioInputsPage : tokens.left(2);
        c.cell.baseaddress = remappedBase(c.cell.baseaddress, c.cell.address, m.id);
        // A cell with a row stride repeats over the model's corrected row count, and a cell
        // without one has a single row; the max keeps the count at least 1.
        c.rows = std::max(c.cell.offset > 0 ? correctedRows(c.cell.baseaddress, c.cell.nrrows, m.id) : 1, 1);
        // A cell at the model's gsm_addr is not written over the call-in link, unless gsm_addr is
        // 0, in which case every cell is.
        c.remoteWritable = c.cell.preciseaddress != m.gsm_addr || m.gsm_addr == 0;
        out.append(c);
    }
    return out;
}

PlantChanges findChanges(const PlantContext &plant, const ChangeCells &cells, const PlantBaseline &baseline,
                         const TByteArray &image)
{
    PlantChanges out;
    out.hasBaseline = !baseline.isEmpty();
    const TCentrals &m = plant.model;
    // One zeroed byte per image byte; a negative image size is clamped to 0.
    out.writable = TByteArray(std::max<qint64>(image.size(), 0), '\0');
    for (const ChangeCell &cc : cells) {
        const TGrid_cellmap &c = cc.cell;
        for (int r = 0; r < cc.rows; ++r) {
            // Example: base 100, address 4, offset 16 puts row 0 at 104 and row 2 at 136.
            const int at = c.baseaddress + c.address + r * c.offset;
            // A row that starts before the image or runs past its end is skipped whole.
            if (at < 0 || qint64(at) + c.datasize > image.size())
                continue;
            // A byte once marked 1 stays 1, so a byte shared with a cell the call-in link writes
            // counts as writable on every link, whatever the cell order.
            for (int a = at; a < at + c.datasize; ++a)
                if (out.writable[a] != 1)
                    out.writable[a] = cc.remoteWritable ? 1 : 2;
            // A cell sent without a confirming read-back is a change whatever it holds: the
            // panel may still have the old value.
            const bool unverified = baseline.recorded(at, c.datasize) && baseline.unverified(at, c.datasize);
            // A cell whose panel value is neither known nor unverified has nothing to compare
            // with.
            if (!unverified && !baseline.known(at, c.datasize))
                continue;
            const TByteArray was = baseline.bytes(at, c.datasize);
            const TByteArray now = imageSlice(image, at, c.datasize);
            // Verified cells count only when settingDiffers finds a difference; unverified cells
            // skip this test.
            if (!unverified && !settingDiffers(c, was, now))
                continue;
            CellChange change;
            change.pageToken = cc.pageToken;
            change.item = r + 1;
            // Radio input rows with a 16-byte stride are numbered from the model's start_IngRadio
            // instead of from 1.
            if (c.grid_id == kRadioInputsGrid && c.offset == 16)
                change.item = r + m.start_IngRadio;
            change.cell = c;
            change.address = at;
            change.secret = isSecretCell(c);
            change.panelValue = unverified ? unverifiedValueText() : settingText(c, was);
            change.newValue = settingText(c, now);
            change.note = settingNote(c, change.newValue);
            change.remoteWritable = cc.remoteWritable;
            change.unverified = unverified;
            out.changes.append(change);
        }
    }
    // Sorting by page, then row, then address groups the list as the pages show it; the stable
    // sort keeps the cell order among equal keys.
    std::stable_sort(out.changes.begin(), out.changes.end(), [](const CellChange &a, const CellChange &b) {
        return std::tie(a.pageToken, a.item, a.address) < std::tie(b.pageToken, b.item, b.address);
    });
    return out;
}

PlantChanges findChanges(const PlantContext &plant, const PlantBaseline &baseline, const TByteArray &image)
{
    return findChanges(plant, loadChangeCells(plant), baseline, image);
}

PlantChanges findChanges(const PlantContext &plant)
{
    TByteArray image;
    loadImage(plant.imagePath, image, nullptr, modelImageSize(plant.modelId));
    return findChanges(plant, PlantBaseline::load(plant.imagePath), image);
}

QList<std::pair<int, int>> changeStretches(const PlantChanges &changes, const PlantBaseline &baseline,
                                           const TByteArray &image, bool remoteLink, int maxGap)
{
    // Gathers [start, end) ranges; on a remote link only cells the call-in link writes take part.
    QList<std::pair<int, int>> cells;
    for (const CellChange &c : changes.changes)
        if (!remoteLink || c.remoteWritable)
            cells.append({c.address, c.address + c.cell.datasize});
    // Sorting by start lets a single pass merge neighbours.
    std::sort(cells.begin(), cells.end());
    // A gap byte is written again only where every link may write it and the panel is known to
    // hold the image's value already.
    const auto rewritable = [&](int a) {
        return a >= 0 && a < changes.writable.size() && changes.writable.at(a) == 1 && baseline.known(a)
               && baseline.bytes(a, 1) == imageSlice(image, a, 1);
    };
    QList<std::pair<int, int>> joined;
    for (const auto &[start, end] : cells) {
        if (!joined.isEmpty()) {
            auto &last = joined.last();
            // Overlapping or touching ranges merge directly.
            if (start <= last.second) {
                last.second = std::max(last.second, end);
                continue;
            }
            // With maxGap 8, the ranges [10,14) and [20,24) leave a 6-byte gap; they join into
            // [10,24) only if bytes 14 to 19 are all rewritable.
            if (start - last.second <= maxGap) {
                bool ok = true;
                for (int a = last.second; a < start && ok; ++a)
                    ok = rewritable(a);
                if (ok) {
                    last.second = end;
                    continue;
                }
            }
        }
        joined.append({start, end});
    }
    QList<std::pair<int, int>> out;
    for (const auto &[start, end] : joined)
        out.append({start, end - start});
    return out;
}

QString unverifiedValueText() { return QCoreApplication::translate("Trevolan", "non verificato"); }

QString unsentChangesText(const PlantChanges &changes)
{
    // Without a baseline no change can be found, so the text says so rather than reporting zero.
    if (!changes.hasBaseline)
        return QCoreApplication::translate("Trevolan", "Mai ricevuto dalla centrale: modifiche non tracciate");
    if (changes.count() == 1)
        return QCoreApplication::translate("Trevolan", "1 modifica non inviata");
    return QCoreApplication::translate("Trevolan", "%1 modifiche non inviate").arg(changes.count());
}
