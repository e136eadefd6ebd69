/*
 * Turns a job's terms into its queue of requests. planJob either passes exact byte stretches to
 * planByteStretches, or builds the page's ranges, runs each row through rowStretch and hands each
 * distinct stretch to addPackage. addPackage cuts a stretch into pieces no larger than the
 * profile's data size and, on a send, attaches the bytes from the image. optimisePackages then
 * joins pieces that step by the jump within one range into multi-block requests and rebuilds their
 * headers with the jump. All of these share the job's PackageBox: planJob clears it and sets its
 * write mode before addPackage reads that mode, and every refusal empties it again.
 */
#include "core/transfer/Planner.h"
#include "core/app/Texts.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/data/PlantContext.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/FrameDump.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "core/image/CellSelection.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/JobRunner.h"
#include "core/protocol/RequestHeader.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <QMap>
#include <QSet>
#include <cstdlib>
#include <utility>

namespace {
// Upper-case hex padded to at least four digits, e.g. 26 gives "001A"; longer values are not cut.
QString hex4(int v) { return QString::number(v, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

// Bytes one request may carry for the profile; planJob refuses any profile where this is not
// positive.
int dataSizeLimit(int profile) { return connProfileRow(profile).data_size; }

// The expansions the input pages number their rows with: the wired page its own first row,
// the radio page (and every other) from the model's offset.
QList<TExpansion> wiredExpansionsFor(const PlantContext &plant, const QString &panelId)
{
    // Stays 0 for every panel but "02"; a missing row or column also reads as 0, because toInt of
    // an empty string is 0.
    int start = 0;
    if (panelId == QLatin1String("02")) {
        QMap<QString, QString> row;
        getRecordFromTable(QStringLiteral("ingressi"), QStringLiteral("central_ids LIKE '%") + modelToken(plant.modelId) + QStringLiteral("%'"),
                           row);
        start = row.value(QStringLiteral("exp_start_row")).toInt();
    }
    return expansionsOf(plant, 1, start);
}

// The first rule of the page that applies to row r: whether the row travels, and its stretch.
bool rowStretch(const JobTerms &terms, const QList<TExpansion> &wired, const TRange &rg, int r, int &start, int &end)
{
    const TCentrals &m = terms.plant.model;
    const QString &panelId = terms.panelId;
    bool ok = false;
    const int code = panelId.toInt(&ok);
    const int j = rg.jump;
    // Start and end are set before any rule returns, so they hold the row's stretch even when the
    // row is skipped. Example: range 0x100..0x110, jump 16, r = 3 gives 0x130..0x140.
    start = rg.range_start + j * r;
    end = rg.range_end + j * r;
    // The numeric codes are tested first, and "06" parses to 6, so such panels only ever use the
    // channel rule; the hardware tests count rows from 1.
    if (ok && (code == 6 || code == 9 || code == 18 || code == 20))
        return isChannelAllowed(m, r + 1, code);
    if (panelId == QLatin1String("02") && m.gen == 1)
        return isWiredInput(wired, r + 1);
    if (panelId == QLatin1String("03")) {
        if (isWiredInput(wired, r + 1))
            return false;
        if (j == 16) {
            // Example: start_IngRadio 5 gives k = 4, so 0x130..0x140 moves down 64 bytes to
            // 0x0F0..0x100.
            const int k = m.start_IngRadio - 1;
            start -= 16 * k;
            end -= 16 * k;
        }
        return true;
    }
    if (panelId == QLatin1String("17") && terms.mode == TSTORICO_DATA && start < m.stor_start) {
        // Shifts the stretch by the width of the stor window, e.g. stor_start 100, stor_end 300,
        // start 50 gives 250.
        start += m.stor_end - m.stor_start;
        end += m.stor_end - m.stor_start;
    }
    return true;
}

// Field order fixes the header layout. The jump field is written only by the merge pass, so
// history jobs, which skip that pass, send the header built in addPackage.
TByteArray requestHeader(const TransportPackage &p, TWriteMode mode, int profile, bool withJump)
{
    TByteArray h;
    sizeHeader(h, mode, profile);
    putAddress(h, p.address);
    putDataSize(h, p.dataSizeOut, mode, profile);
    putBlockSize(h, p.blocksize, p.address, mode, profile);
    if (withJump)
        putJump(h, p.jumpoffset, p.blocknumbers, mode, profile);
    return h;
}
}

bool addPackage(TransferJob &job, int start, int end, int jump, int rangeStart, const TByteArray &image)
{
    PackageBox *box = &job.box();
    const int profile = job.profileId();
    int total = end - start;
    // An empty or reversed stretch adds nothing and is not a failure.
    if (total <= 0)
        return true;
    int piece = std::min(dataSizeLimit(profile), total);
    if (piece <= 0)
        return false;
    // Ceiling division. Example: total 300 and limit 128 give 3 pieces of 128, 128 and 44, because
    // the last step shrinks piece to what is left.
    const int count = total / piece + (total % piece > 0 ? 1 : 0);
    const int k = box->packageQueue.size();
    for (int i = 0; i < count; ++i) {
        TransportPackage p;
        p.address = start;
        p.blocksize = piece;
        p.blocknumbers = 1;
        p.jumpoffset = jump;
        // Chunks are numbered from 1 and continue after the packages already queued.
        p.chunk = k + i + 1;
        p.sendIntent = kSendAttempts;
        p.dataSizeOut = piece;
        p.lenOut = packedLength(piece);
        p.range_start = rangeStart;
        p.status = INIT;
        p.trameout = requestHeader(p, box->writeMode, profile, false);
        if (box->writeMode == TWRITE) {
            // The image must cover the whole piece. A short image yields empty data, which fails
            // the size check below; pieces already appended stay queued until planJob's refusal
            // clears them.
            p.writedata = image.size() >= start + piece ? image.mid(start, piece) : TByteArray();
            if (p.writedata.size() != piece) {
                toTerminal_x(QStringLiteral("addPackage: readImage $") + hex4(start) + QStringLiteral(" failed"),
                             tracecolour::Red);
                return false;
            }
            p.trameout += formatTrameData(p.writedata);
        }
        toTerminal_Debug(3, hexDump(p.trameout, true, profile, job.secrets()->payloadMask(p.trameout, box->writeMode, profile)));
        box->packageQueue.append(p);
        start += piece;
        total -= piece;
        if (total < piece)
            piece = total;
    }
    return true;
}

QList<TransportPackage> optimisePackages(const QList<TransportPackage> &queue, TWriteMode mode, int profile,
                                         const TraceSecrets *secrets)
{
    // With no secrets given, the trace uses the unknown model's mask.
    const TraceSecrets &hidden = secrets ? *secrets : unknownModelSecrets();
    QList<TransportPackage> merged;
    int lastAddress = -1;
    int lastRangeStart = 0;
    bool noMerge = false;
    const int limit = dataSizeLimit(profile);
    for (const TransportPackage &p : queue) {
        packageTrace(3, QStringLiteral("=========orig tp========="), p, profile, &hidden, mode);
        // A package in the single-block window is never joined to the group before it.
        if (inSingleBlockWindow(p.address))
            noMerge = true;
        // lastAddress follows the last package taken, not the group's start, so with jump 16 the
        // addresses 0x100, 0x110 and 0x120 form one request of 3 blocks.
        const bool next = p.address == lastAddress + p.jumpoffset || p.address == lastAddress - p.jumpoffset;
        if (!merged.isEmpty() && next && !noMerge && p.range_start == lastRangeStart) {
            lastAddress = p.address;
            TransportPackage &q = merged.last();
            ++q.blocknumbers;
            q.dataSizeOut += p.dataSizeOut;
            q.lenOut = packedLength(q.dataSizeOut);
            if (mode == TWRITE)
                q.writedata += p.writedata;
            // Example: jump 16 gives 1040, or 16 in history-index mode.
            q.deltablock = std::abs(p.jumpoffset) + (mode == TSTORICO_IDX ? 0 : 1024);
            // Closes the group once one more package of this size would pass the limit. Example:
            // limit 128 and pieces of 32 give 64+32 and 96+32, both allowed, then 128+32 stops the
            // group at 4 blocks.
            if (limit < q.dataSizeOut + p.dataSizeOut)
                noMerge = true;
            continue;
        }
        noMerge = false;
        lastAddress = p.address;
        lastRangeStart = p.range_start;
        TransportPackage q;
        q.address = p.address;
        q.blocksize = p.blocksize;
        q.jumpoffset = p.jumpoffset;
        q.sendIntent = p.sendIntent;
        q.status = p.status;
        q.dataSizeOut = p.dataSizeOut;
        q.lenOut = packedLength(q.dataSizeOut);
        q.blocknumbers = 1;
        // Chunks are renumbered from 1 in merged order.
        q.chunk = merged.size() + 1;
        if (mode == TWRITE)
            q.writedata = p.writedata;
        merged.append(q);
        // A first package larger than half the limit starts a group that takes no other.
        if (limit < 2 * p.dataSizeOut)
            noMerge = true;
    }
    for (TransportPackage &q : merged) {
        // Headers are built only now, when blocknumbers and dataSizeOut are final.
        q.trameout = requestHeader(q, mode, profile, true);
        if (mode == TWRITE)
            q.trameout += formatTrameData(q.writedata);
        packageTrace(2, QStringLiteral("*********** optimized tp ***********"), q, profile, &hidden, mode);
    }
    return merged;
}

bool planByteStretches(TransferJob &job, const QList<std::pair<int, int>> &stretches, const TByteArray &image)
{
    const int limit = dataSizeLimit(job.profileId());
    if (limit <= 0)
        return false;
    // Pieces no larger than one request, in address order.
    QList<std::pair<int, int>> pieces;
    QList<std::pair<int, int>> sorted = stretches;
    // Sorts by address, then by size.
    std::sort(sorted.begin(), sorted.end());
    for (const auto &[address, size] : sorted)
        for (int at = address; at < address + size; at += limit)
            pieces.append({at, std::min(limit, address + size - at)});
    // Runs of pieces of one size at one stride travel as one request of several blocks; the
    // single-block window never takes part (the panel lays it out its own way).
    const auto joinable = [](const std::pair<int, int> &p) { return !inSingleBlockWindow(p.first); };
    for (int i = 0; i < pieces.size();) {
        int n = 1;
        if (joinable(pieces[i]) && i + 1 < pieces.size()) {
            const int size = pieces[i].second;
            const int stride = pieces[i + 1].first - pieces[i].first;
            // Pieces join only while sizes match, the stride stays constant, does not overlap
            // (stride at least size) and stays below 16384, and the total stays within the limit.
            // Example: three 8-byte pieces 64 apart with limit 128 join. The two 128-byte pieces
            // above do not, since 256 passes 128.
            while (i + n < pieces.size() && joinable(pieces[i + n]) && pieces[i + n].second == size
                   && pieces[i + n].first - pieces[i + n - 1].first == stride && stride >= size && stride < 128 * 128
                   && (n + 1) * size <= limit)
                ++n;
        }
        // A lone piece uses its own size as the jump.
        const int stride = n > 1 ? pieces[i + 1].first - pieces[i].first : pieces[i].second;
        // The group's first address keeps the merge pass from joining it with any other.
        for (int k = 0; k < n; ++k)
            if (!addPackage(job, pieces[i + k].first, pieces[i + k].first + pieces[i + k].second, stride, pieces[i].first, image))
                return false;
        i += n;
    }
    // No secrets are passed here, so the trace falls back to the unknown model's mask.
    job.box().packageQueue = optimisePackages(job.box().packageQueue, job.mode(), job.profileId());
    return true;
}

bool planJob(TransferJob &job, QString *why)
{
    const JobTerms &terms = job.terms();
    const TWriteMode mode = terms.mode;
    const int first = terms.first;
    const int last = terms.last;
    const QString &panelId = terms.panelId;
    toTerminal_Debug(2, QStringLiteral("preparePackageBox(%1, %2, %3, %4)").arg(first).arg(last).arg(panelId).arg(int(mode)));
    PackageBox &box = job.box();
    // Cleared and given the mode first, because addPackage appends to this queue and reads
    // box.writeMode.
    box.packageQueue.clear();
    box.writeMode = mode;
    // Every failure leaves the box empty, so a refused plan can never send a partial queue.
    const auto refuse = [&](const QString &text) {
        box.packageQueue.clear();
        if (why)
            *why = text;
        return false;
    };
    if (!terms.plant.isValid())
        return refuse(texts::imageNotReadable());
    if (connProfileRow(terms.profileId).data_size <= 0)
        return refuse(QCoreApplication::translate("Trevolan", "Il profilo di collegamento %1 non è nella base dati dei modelli: nessun dato trasferito.")
                          .arg(terms.profileId));
    if (!terms.stretches.isEmpty()) {
        TByteArray image;
        // Only a send loads the image; a read plans against an empty one.
        if (mode == TWRITE && !loadImage(terms.plant.imagePath, image))
            return refuse(texts::imageNotReadable());
        if (!planByteStretches(job, terms.stretches, image))
            return refuse(texts::imageNotReadable());
        return true;
    }
    QList<TRange> ranges;
    CellSelectionOptions options;
    options.radioCodes = terms.radioCodes;
    options.remoteLink = terms.link == links::Remote;
    options.historyReadAddress = terms.historyReadAddress;
    try {
        // buildRanges may throw TDbError for missing model data; it becomes a refusal carrying its
        // text.
        ranges = buildRanges(terms.plant.model, panelId, mode, options);
    } catch (const TDbError &e) {
        toTerminal_x(QStringLiteral("preparePackageBox: ") + e.text, tracecolour::Red);
        return refuse(e.text);
    }
    // A send takes its data from the image as it is now, read once.
    TByteArray image;
    if (mode == TWRITE && !loadImage(terms.plant.imagePath, image))
        return refuse(texts::imageNotReadable());
    const QList<TExpansion> wired = wiredExpansionsFor(terms.plant, panelId);
    bool complete = true;
    // Cells that share bytes (bit cells of one byte) give identical stretches: each is asked
    // for once per job.
    QSet<std::pair<int, int>> planned;
    for (const TRange &rg : ranges) {
        const int s_ = rg.range_start;
        const int j = rg.jump;
        const int n = rg.nrrows;
        toTerminal_Debug(2, QStringLiteral("-*-*-*-*- range ") + hex4(s_) + QLatin1Char('-') + hex4(rg.range_end)
                                + QLatin1Char('(') + hex4(s_ + j * n) + QStringLiteral(") j") + QString::number(j)
                                + QStringLiteral(" n") + QString::number(n) + QStringLiteral("-*-*-*-*-\n"));
        const int from = first == -1 ? 0 : first;
        // first == -1 plans every row 0..n-1; otherwise rows first..last in every range.
        const int to = first == -1 ? n - 1 : last;
        // After the first failed addPackage, no further row in any range is planned.
        for (int r = from; r <= to && complete; ++r) {
            int start = 0, end = 0;
            if (!rowStretch(terms, wired, rg, r, start, end))
                continue;
            // The set spans all ranges, so a stretch repeated in another range is also asked for
            // only once.
            if (planned.contains({start, end}))
                continue;
            planned.insert({start, end});
            complete = addPackage(job, start, end, j, s_, image);
            toTerminal_Debug(2, QStringLiteral("addPackage range(") + hex4(s_) + QLatin1Char('-') + hex4(s_ + j * n)
                                    + QStringLiteral(") -> iStart: $") + hex4(start) + QLatin1Char('(')
                                    + QString::number(start) + QStringLiteral(") | iEnd: $") + hex4(end)
                                    + QLatin1Char('(') + QString::number(end) + QStringLiteral(") | iJump:")
                                    + QString::number(j) + QLatin1Char('\n'));
        }
    }
    // A send whose data could not be read from the image must not send anything.
    if (!complete)
        return refuse(texts::imageNotReadable());
    // History modes keep addPackage's queue unmerged, one request per piece; every other mode is
    // merged, with the model's secrets masking the trace.
    if (!isHistoryMode(mode))
        box.packageQueue = optimisePackages(box.packageQueue, mode, terms.profileId, job.secrets().get());
    return true;
}
