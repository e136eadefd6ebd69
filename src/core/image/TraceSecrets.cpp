/*
 * Collects the address ranges of a model's secret cells from the memory-map database and turns
 * them into per-byte masks for trace dumps. forModel expands each secret cell over all of its
 * rows; a database failure switches the object to hiding everything. addressOf maps a data index
 * of a request to a memory address, maskPacked carries that into the 7-bit packed layout,
 * payloadMask applies it to a stored write payload and frameMask walks raw frame bytes and places
 * each frame. The only state is the range list and the hide-all flag.
 */
#include "core/image/TraceSecrets.h"
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/PageCells.h"
#include "core/image/CellSelection.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/RequestHeader.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace {
uint8_t at(const TByteArray &b, int i) { return static_cast<uint8_t>(b[i]); }

// Position of raw byte i in its packing, and of the top-bit byte of the group holding it.
int packedPosition(int i) { return (i / 7) * 8 + i % 7; }
// Each group of 7 raw bytes packs into 8 bytes, and a last short group puts its top-bit byte right
// after its data: for i = 9 and count = 10, the data sits at 10 and the top-bit byte at 11.
int topBytePosition(int i, int count) { return (i / 7) * 8 + std::min(7, count - (i / 7) * 7); }
}

std::shared_ptr<const TraceSecrets> TraceSecrets::forModel(int modelId)
{
    auto secrets = std::make_shared<TraceSecrets>();
    try {
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT * FROM ") + cellViewName(modelId)
                                                 + QStringLiteral(" WHERE datatype > 0"));
        while (q.next()) {
            const TGrid_cellmap cell = cellmapFromRecord(q.record());
            // Cells that are not secret or have no size add no range.
            if (!isSecretCell(cell) || cell.datasize <= 0)
                continue;
            const int base = remappedBase(cell.baseaddress, cell.address, modelId);
            // At least one row is taken even when the corrected row count is 0.
            const int rows = std::max(correctedRows(base, cell.nrrows, modelId), 1);
            for (int r = 1; r <= rows; ++r)
                secrets->add(cellRowAddress(modelId, cell, r), cell.datasize);
        }
    } catch (const TDbError &) {
        // An unreadable model hides every byte rather than none.
        secrets->setHideAll(true);
    }
    return secrets;
}

void TraceSecrets::add(int address, int count)
{
    if (count <= 0)
        return;
    // The end is exclusive: address 100 with count 8 covers 100..107.
    m_ranges.push_back({address, address + count});
    std::sort(m_ranges.begin(), m_ranges.end(), [](const Range &a, const Range &b) { return a.start < b.start; });
}

bool TraceSecrets::isSecret(int address) const
{
    // hideAll outranks the ranges.
    if (m_hideAll)
        return true;
    return std::any_of(m_ranges.begin(), m_ranges.end(), [&](const Range &r) { return address >= r.start && address < r.end; });
}

int TraceSecrets::addressOf(const RequestHeader &r, bool longLayout, int i)
{
    // With blockSize 4 and jump 16, byte 5 lies at address + 16 + 1; a zero jump, a non-positive
    // block size or the short layout inside the single-block window give one contiguous run.
    const bool single = (!longLayout && inSingleBlockWindow(r.address)) || r.jump == 0 || r.blockSize <= 0;
    return single ? r.address + i : r.address + (i / r.blockSize) * r.jump + i % r.blockSize;
}

TByteMask TraceSecrets::dataMask(const RequestHeader &request, bool longLayout, int count) const
{
    // A negative count gives an empty mask.
    TByteMask mask(std::max(count, 0), false);
    if (empty())
        return mask;
    for (int i = 0; i < count; ++i)
        mask[i] = isSecret(addressOf(request, longLayout, i));
    return mask;
}

void TraceSecrets::maskPacked(TByteMask &mask, int packedStart, const RequestHeader &request, bool longLayout, int count) const
{
    if (empty())
        return;
    const int size = int(mask.size());
    for (int i = 0; i < count; ++i) {
        if (!isSecret(addressOf(request, longLayout, i)))
            continue;
        // The top-bit byte carries one bit of the secret byte: it goes too.
        for (const int p : {packedStart + packedPosition(i), packedStart + topBytePosition(i, count)})
            if (p >= 0 && p < size)
                mask[p] = true;
    }
}

TByteMask TraceSecrets::payloadMask(const TByteArray &payload, TWriteMode mode, int profile) const
{
    TByteMask mask(payload.size(), false);
    // Only writes carry memory data in the payload; other payloads stay fully visible.
    if (empty() || mode != TWRITE)
        return mask;
    RequestHeader header;
    const int headerLength = headerProfile(mode, profile).request_lenght;
    // A header that cannot be read hides the whole payload, since its data cannot be placed.
    if (!readRequestHeader(payload, isLongLayout(mode, profile), header)) {
        std::fill(mask.begin(), mask.end(), true);
        return mask;
    }
    maskPacked(mask, headerLength, header, isLongLayout(mode, profile), header.dataSize);
    return mask;
}

TByteMask TraceSecrets::frameMask(const TByteArray &bytes, TWriteMode mode, int profile, const QList<TByteArray> &requests) const
{
    TByteMask mask(bytes.size(), false);
    if (empty())
        return mask;
    const int size = bytes.size();
    // Walk the frames the bytes hold; a piece cut at either end is hidden whole.
    int i = 0;
    // single holds when the bytes are exactly one whole frame; only then can a short-layout answer
    // be matched to the requests.
    const bool single = size >= 2 && at(bytes, 0) == frame::Start && at(bytes, size - 1) == frame::End
                        && bytes.indexOf(char(frame::End)) == size - 1;
    while (i < size) {
        const int start = bytes.indexOf(char(frame::Start), i);
        const int end = bytes.indexOf(char(frame::End), i);
        // The bytes before this end byte belong to a frame cut at the front: they are hidden,
        // while the end byte stays visible.
        if (end >= 0 && (start < 0 || end < start)) {
            // The tail of a frame whose start came earlier.
            for (int k = i; k < end; ++k)
                mask[k] = true;
            i = end + 1;
            continue;
        }
        if (start < 0)
            break; // text outside any frame (a greeting) carries no memory
        const int stop = bytes.indexOf(char(frame::End), start + 1);
        if (stop < 0) {
            // A frame with no end hides everything after its start byte.
            for (int k = start + 1; k < size; ++k)
                mask[k] = true;
            break;
        }
        const TByteArray f = bytes.mid(start, stop - start + 1);
        const int kind = f.size() > 1 ? at(f, 1) : 0;
        // Write frames drop the start and kind bytes and the checksum, and the payload mask is
        // copied back at offset start + 2.
        if (kind == 'W') {
            const int tail = hasLongChecksum(mode, profile) ? 4 : 2;
            const TByteArray payload = f.mid(2, std::max<int>(f.size() - 2 - tail, 0));
            const TByteMask m = payloadMask(payload, TWRITE, profile);
            for (int k = 0; k < int(m.size()); ++k)
                mask[start + 2 + k] = m[k];
        } else if (kind < 0x3F) {
            const TConnData sizes = answerProfile(mode, profile);
            const int h = sizes.header_read_size;
            const int dataEnd = f.size() - sizes.footer_read_size;
            const bool wide = isLongLayout(mode, profile);
            // The long layout repeats the request header in the answer; the short one must be
            // told which request the answer is for.
            QList<RequestHeader> placements;
            RequestHeader request;
            if (wide && readRequestHeader(f.mid(1), true, request))
                placements << request;
            for (const TByteArray &r : requests)
                if (!wide && single && readRequestHeader(r, false, request))
                    placements << request;
            TByteMask m(f.size(), false);
            if (placements.isEmpty() || hideAll()) {
                // Starting at no less than 1 keeps the start byte visible.
                for (int k = std::max(h, 1); k < dataEnd; ++k)
                    m[k] = true;
            } else {
                for (const RequestHeader &place : placements)
                    maskPacked(m, h, place, wide, answerDataCount(f, mode, profile));
                // The footer is cleared here; the checksum step re-hides it when any data byte is
                // hidden.
                for (int k = dataEnd; k < f.size(); ++k)
                    m[k] = false;
            }
            for (int k = 0; k < f.size(); ++k)
                mask[start + k] = m[k];
        }
        // The checksum sums the hidden bytes: it is hidden with them.
        if (std::any_of(mask.begin() + start, mask.begin() + stop, [](bool b) { return b; })) {
            const int tail = kind < 0x3F ? answerProfile(mode, profile).footer_read_size : (hasLongChecksum(mode, profile) ? 4 : 2);
            // The hidden checksum bytes sit just before the end byte and never reach the start and
            // kind bytes.
            for (int k = std::max(start + 2, stop - tail + 1); k < stop; ++k)
                mask[k] = true;
        }
        // The search goes on after this frame's end byte.
        i = stop + 1;
    }
    return mask;
}

const TraceSecrets &unknownModelSecrets()
{
    // Built once on first use and shared by every caller.
    static const TraceSecrets hidden = [] {
        TraceSecrets s;
        s.setHideAll(true);
        return s;
    }();
    return hidden;
}
