/*
 * Builds the package queue of a transfer job. preparePackageBox reads the page's ranges and walks
 * each requested row through rowStretch, which filters rows by the plant's hardware and shifts
 * their stretch. Each new stretch goes to addPackage, which cuts it into requests no larger than
 * the link profile's data size. For a send, a TJobImageScope loads the image once, so every
 * package takes its write data from memory. Outside history modes, optimisePackages then merges
 * neighbouring packages of one range into multi-block requests before the job is started.
 */
#include "transfer/UPlanner.h"
#include "app/UTexts.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UUty.h"
#include "data/USql.h"
#include "image/UImage.h"
#include "image/USelection.h"
#include "transfer/UChecksum.h"
#include "transfer/UJobRunner.h"
#include "transfer/UTrameData.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransferTrace.h"

#include <QSet>
#include <cstdlib>
#include <utility>

namespace {
// Four upper-case hex digits, zero-padded, for trace addresses; for example, 4660 gives "1234".
QString hex4(int v) { return QString::number(v, 16).toUpper().rightJustified(4, QLatin1Char('0')); }

// The largest data size one request may carry under the current link profile; both the cutting and
// the merging keep to it.
int dataSizeLimit() { return connProfileRow(appState().linkProfileId).data_size; }

// The image a send job takes its data from, loaded once while the job is planned (a large file
// read again for every package made planning crawl). Null outside the planning of a send.
struct TJobImage {
    bool loaded = false;
    TByteArray content;
};
// Set only while a TJobImageScope of a send lives; when it is null, jobImageBytes reads the image
// file instead.
const TJobImage *g_jobImage = nullptr;

class TJobImageScope {
public:
    explicit TJobImageScope(bool send)
    {
        if (!send)
            return;
        // A failed load is kept as loaded false, so every later slice comes back empty.
        m_image.loaded = loadImage({}, m_image.content);
        g_jobImage = &m_image;
    }
    // Clears the pointer when preparePackageBox leaves, so no later call reads the copy that is
    // being destroyed with the scope.
    ~TJobImageScope() { g_jobImage = nullptr; }
    TJobImageScope(const TJobImageScope &) = delete;
    TJobImageScope &operator=(const TJobImageScope &) = delete;

private:
    TJobImage m_image;
};

TByteArray jobImageBytes(int start, int count)
{
    if (!g_jobImage)
        return readImage(start, count);
    // An empty result has a size other than the piece asked for, which addPackage treats as a
    // failed read.
    return g_jobImage->loaded ? imageSlice(g_jobImage->content, start, count) : TByteArray();
}

// The first rule of the page that applies to row r: whether the row travels, and its stretch.
bool rowStretch(const QString &panelId, TWriteMode mode, const TRange &rg, int r, int &start, int &end)
{
    const TCurrentState &s = appState();
    bool ok = false;
    const int code = panelId.toInt(&ok);
    const int j = rg.jump;
    // Row r sits r jumps past the range; for example, range 0x100..0x104 with jump 16 puts row 2
    // at 0x120..0x124.
    start = rg.range_start + j * r;
    end = rg.range_end + j * r;
    // For numeric page codes 6, 9, 18 and 20, only rows whose channel (row + 1) is allowed travel.
    if (ok && (code == 6 || code == 9 || code == 18 || code == 20))
        return isChannelAllowed(r + 1, code);
    // On page 02, with a model of gen 1, only rows of wired inputs travel.
    if (panelId == QLatin1String("02") && s.activeModel.gen == 1)
        return isWiredInput(r + 1);
    // Page 03 takes the opposite rows: wired inputs are skipped. With jump 16, the stretch moves
    // back 16 bytes for each row before start_IngRadio, so row start_IngRadio − 1 lands at the
    // range start; for example, start_IngRadio 9 and row 10 give range_start + 32.
    if (panelId == QLatin1String("03")) {
        if (isWiredInput(r + 1))
            return false;
        if (j == 16) {
            const int k = s.activeModel.start_IngRadio - 1;
            start -= 16 * k;
            end -= 16 * k;
        }
        return true;
    }
    // In the history records pass of page 17, a stretch before historyStart is moved up by
    // historyEnd − historyStart bytes.
    if (panelId == QLatin1String("17") && mode == TSTORICO_DATA && start < s.historyStart) {
        start += s.historyEnd - s.historyStart;
        end += s.historyEnd - s.historyStart;
    }
    return true;
}

// Writes the fields in order: size header, address, data size, block size, and then, only for
// merged requests, the jump with the block count.
TByteArray requestHeader(const TTransportPackage &p, TWriteMode mode, bool withJump)
{
    TByteArray h;
    sizeHeader(h, mode);
    putAddress(h, p.address);
    putDataSize(h, p.dataSizeOut, mode);
    putBlockSize(h, p.blocksize, p.address, mode);
    if (withJump)
        putJump(h, p.jumpoffset, p.blocknumbers, mode);
    return h;
}
}

bool addPackage(int start, int end, int jump, int rangeStart)
{
    TPackageBox *box = currentPackageBox();
    // The stretch excludes end, so an empty or reversed stretch adds nothing and still counts as
    // success.
    int total = end - start;
    if (!box || total <= 0)
        return true;
    // A profile data size of 0 or less cannot cut anything, so the plan fails.
    int piece = std::min(dataSizeLimit(), total);
    if (piece <= 0)
        return false;
    // Ceiling division: 100 bytes with a limit of 32 give 4 packages of 32, 32, 32 and 4.
    const int count = total / piece + (total % piece > 0 ? 1 : 0);
    const int k = box->packageQueue.size();
    for (int i = 0; i < count; ++i) {
        TTransportPackage p;
        p.address = start;
        p.blocksize = piece;
        p.blocknumbers = 1;
        p.jumpoffset = jump;
        // Chunks are numbered from 1 across the whole job, continuing after the packages already
        // queued.
        p.chunk = k + i + 1;
        p.sendIntent = kSendAttempts;
        p.dataSizeOut = piece;
        // Each package starts as one block; its jump is kept so the merge pass can find
        // neighbours, but this header leaves the jump out.
        p.lenOut = packedLength(piece);
        p.range_start = rangeStart;
        p.status = INIT;
        p.trameout = requestHeader(p, box->writeMode, false);
        if (box->writeMode == TWRITE) {
            // A write takes its bytes from the image and appends them, formatted, to the request;
            // a short read stops the whole plan.
            p.writedata = jobImageBytes(start, piece);
            if (p.writedata.size() != piece) {
                toTerminal_x(QStringLiteral("addPackage: readImage $") + hex4(start) + QStringLiteral(" failed"),
                             tracecolour::Red);
                return false;
            }
            p.trameout += formatTrameData(p.writedata);
        }
        toTerminal_Debug(3, hexDump(p.trameout, true));
        box->packageQueue.append(p);
        start += piece;
        total -= piece;
        // Only the last package can be smaller: it takes the remainder.
        if (total < piece)
            piece = total;
    }
    return true;
}

// In a single pass, a package joins the previous merged request when it lies one jump above or
// below the last joined address, shares the same range start and no merge stop is set; otherwise
// it opens a new request.
QList<TTransportPackage> optimisePackages(const QList<TTransportPackage> &queue, TWriteMode mode)
{
    QList<TTransportPackage> merged;
    int lastAddress = -1;
    int lastRangeStart = 0;
    bool noMerge = false;
    const int limit = dataSizeLimit();
    for (const TTransportPackage &p : queue) {
        packageTrace(3, QStringLiteral("=========orig tp========="), p);
        // A package in the single-block window never joins the request before it.
        if (inSingleBlockWindow(p.address))
            noMerge = true;
        const bool next = p.address == lastAddress + p.jumpoffset || p.address == lastAddress - p.jumpoffset;
        if (!merged.isEmpty() && next && !noMerge && p.range_start == lastRangeStart) {
            lastAddress = p.address;
            TTransportPackage &q = merged.last();
            ++q.blocknumbers;
            q.dataSizeOut += p.dataSizeOut;
            q.lenOut = packedLength(q.dataSizeOut);
            if (mode == TWRITE)
                q.writedata += p.writedata;
            // deltablock is the absolute jump, plus 1024 while the history phase is the records
            // pass.
            q.deltablock = std::abs(p.jumpoffset) + (appState().historyPhase == TSTORICO_DATA ? 1024 : 0);
            // Stops merging when one more block of this size would pass the limit; with limit 64
            // and blocks of 16, the fourth block makes 64 and 64 + 16 ends the request.
            if (limit < q.dataSizeOut + p.dataSizeOut)
                noMerge = true;
            continue;
        }
        noMerge = false;
        lastAddress = p.address;
        lastRangeStart = p.range_start;
        TTransportPackage q;
        q.address = p.address;
        q.blocksize = p.blocksize;
        q.jumpoffset = p.jumpoffset;
        q.sendIntent = p.sendIntent;
        q.status = p.status;
        q.dataSizeOut = p.dataSizeOut;
        q.lenOut = packedLength(q.dataSizeOut);
        q.blocknumbers = 1;
        q.chunk = merged.size() + 1;
        if (mode == TWRITE)
            q.writedata = p.writedata;
        merged.append(q);
        // The same test for a fresh request: with limit 64, a first block of 40 leaves no room for
        // a second one.
        if (limit < 2 * p.dataSizeOut)
            noMerge = true;
    }
    // Headers are built only after merging, since block count and data size change while packages
    // join; here the jump is included.
    for (TTransportPackage &q : merged) {
        q.trameout = requestHeader(q, mode, true);
        if (mode == TWRITE)
            q.trameout += formatTrameData(q.writedata);
        packageTrace(2, QStringLiteral("*********** optimized tp ***********"), q);
    }
    // Progress counts the merged requests, replacing the unmerged count that preparePackageBox
    // set.
    appState().progressMax = merged.size();
    return merged;
}

// A database error while reading the ranges becomes a message and zero progress, and the function
// returns before any package is planned or the box is started.
bool preparePackageBox(int first, int last, const QString &panelId, TWriteMode mode)
{
    toTerminal_Debug(2, QStringLiteral("preparePackageBox(%1, %2, %3, %4)").arg(first).arg(last).arg(panelId).arg(int(mode)));
    Q_EMIT transferEvents().showMonitor();
    TPackageBox &box = newPackageBox(mode);
    TCurrentState &s = appState();
    QList<TRange> ranges;
    try {
        ranges = buildRanges(panelId, mode);
    } catch (const TDbError &e) {
        toTerminal_x(QStringLiteral("preparePackageBox: ") + e.text, tracecolour::Red);
        notifier().showMessage(e.text);
        s.progressMax = 0;
        s.globProgress = 0;
        return false;
    }
    // Lives until the function ends, so every addPackage call of a send reads the same loaded
    // image.
    const TJobImageScope image(mode == TWRITE);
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
        // first −1 means rows 0..nrrows−1 of each range; otherwise rows first..last.
        const int from = first == -1 ? 0 : first;
        const int to = first == -1 ? n - 1 : last;
        // After one failed package, no further row of this or any later range is planned.
        for (int r = from; r <= to && complete; ++r) {
            int start = 0, end = 0;
            if (!rowStretch(panelId, mode, rg, r, start, end))
                continue;
            // Keyed on the shifted stretch, so rows of different ranges that map to the same bytes
            // are also asked for only once.
            if (planned.contains({start, end}))
                continue;
            planned.insert({start, end});
            complete = addPackage(start, end, j, s_);
            toTerminal_Debug(2, QStringLiteral("addPackage range(") + hex4(s_) + QLatin1Char('-') + hex4(s_ + j * n)
                                    + QStringLiteral(") -> iStart: $") + hex4(start) + QLatin1Char('(')
                                    + QString::number(start) + QStringLiteral(") | iEnd: $") + hex4(end)
                                    + QLatin1Char('(') + QString::number(end) + QStringLiteral(") | iJump:")
                                    + QString::number(j) + QLatin1Char('\n'));
        }
    }
    if (!complete) {
        // A send whose data could not be read from the image must not send anything; the user
        // is told why nothing happens.
        box.packageQueue.clear();
        notifier().showMessage(texts::imageNotReadable());
    }
    s.progressMax = box.packageQueue.size();
    s.globProgress = 0;
    Q_EMIT transferEvents().jobCaption(directionText() + QStringLiteral(" in corso..."), directionColour());
    // History jobs keep one request per row; the other jobs are merged.
    if (!isHistoryMode(mode))
        box.packageQueue = optimisePackages(box.packageQueue, mode);
    // Also reached after a failed plan, whose queue was cleared above, so the job starts without
    // packages.
    startPackageBox();
    return complete;
}
