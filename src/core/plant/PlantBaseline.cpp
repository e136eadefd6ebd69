/*
 * Keeps, on disk and in memory, the bytes last seen on a panel with a state per byte: 0 unknown, 1
 * known, 2 sent but unconfirmed. The file is the tag, then the data, then as many state bytes.
 * load splits the body in half and rejects an odd body or halves longer than kMaxMemory. place and
 * set record known bytes, markUnverified downgrades known bytes a send changed, and takeRecorded
 * merges another baseline's recorded bytes. movedBlocks yields the blocks of a finished job to
 * feed these.
 */
#include "core/plant/PlantBaseline.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/WholeFileReader.h"
#include "core/app/WholeFileWriter.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/JobRunner.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>

namespace {
// The file starts with this tag; the bytes follow, then one known-flag per byte.
const QByteArray kTag = QByteArrayLiteral("TRVBASE1");
// The highest address count kept; it also bounds the size of a valid file.
constexpr int kMaxMemory = 65536;

// Pads with zero bytes and never shrinks.
void grow(TByteArray &a, qint64 size)
{
    if (a.size() < size)
        a.append(TByteArray(size - a.size(), '\0'));
}
}

QString PlantBaseline::pathFor(const QString &imagePath)
{
    const QFileInfo info(imagePath);
    // "/x/0001.map" gives "/x/0001.base"; completeBaseName drops only the last suffix.
    return info.path() + QLatin1Char('/') + info.completeBaseName() + QStringLiteral(".base");
}

PlantBaseline PlantBaseline::load(const QString &imagePath)
{
    PlantBaseline b;
    const QString path = pathFor(imagePath);
    // A pipe or a device in the baseline's place is never opened: it would wait for ever.
    QByteArray all;
    QString why;
    // The bound is the largest valid file, the tag plus kMaxMemory data and state bytes, plus one.
    switch (WholeFileReader::read(path, all, &why, kTag.size() + 2 * kMaxMemory + 1)) {
    case WholeFileReader::Outcome::Read:
        break;
    case WholeFileReader::Outcome::Missing:
        return b;
    case WholeFileReader::Outcome::NotRegular:
    case WholeFileReader::Outcome::Failed:
        writeLog(QStringLiteral("Baseline ") + path + QStringLiteral(" could not be read: ") + why);
        return b;
    }
    const qint64 body = all.size() - kTag.size();
    // A body of 2n bytes with n at most kMaxMemory is accepted; anything else is logged and yields
    // an empty baseline.
    if (!all.startsWith(kTag) || body < 0 || body % 2 != 0 || body / 2 > kMaxMemory) {
        writeLog(QStringLiteral("Baseline ") + path + QStringLiteral(" is not a baseline file: ignored"));
        return b;
    }
    // The first half holds the values, the second half one state byte per value.
    b.m_data = all.mid(kTag.size(), body / 2);
    b.m_known = all.mid(kTag.size() + body / 2);
    return b;
}

bool PlantBaseline::save(const QString &imagePath) const
{
    // The panel's bytes hold its codes: the file is its owner's alone, like the image.
    const QString path = pathFor(imagePath);
    // Tag, data and states are written as a single buffer in one write.
    if (QString why; !WholeFileWriter::write(path, kTag + m_data + m_known, &why)) {
        notifier().showMessage(QStringLiteral("File ") + QFileInfo(path).fileName()
                               + QStringLiteral(" could not be created because: ") + why);
        return false;
    }
    return true;
}

bool PlantBaseline::remove(const QString &imagePath)
{
    // A link that leads nowhere is the baseline's entry all the same.
    const QString path = pathFor(imagePath);
    const QFileInfo entry(path);
    // True when nothing is there. A dangling link reports exists() false but isSymLink() true, so
    // it is still removed.
    return (!entry.exists() && !entry.isSymLink()) || QFile::remove(path);
}

// True also for an empty state array, as for a baseline that was never loaded.
bool PlantBaseline::isEmpty() const { return !m_known.contains('\1') && !m_known.contains('\2'); }

bool PlantBaseline::known(int address, int count) const
{
    // A range reaching past the recorded states is never known.
    if (address < 0 || count <= 0 || qint64(address) + count > m_known.size())
        return false;
    return std::all_of(m_known.cbegin() + address, m_known.cbegin() + address + count, [](char c) { return c == 1; });
}

bool PlantBaseline::unverified(int address, int count) const
{
    if (address < 0 || count <= 0)
        return false;
    // The range is clipped to the states, so address 10 with count 5 over 12 states checks
    // addresses 10 and 11 only.
    const qint64 end = std::min<qint64>(qint64(address) + count, m_known.size());
    // Taking the smaller of address and end keeps the start from passing the end when address lies
    // beyond the states.
    return std::any_of(m_known.cbegin() + std::min<qint64>(address, end), m_known.cbegin() + end, [](char c) { return c == 2; });
}

bool PlantBaseline::recorded(int address, int count) const
{
    if (address < 0 || count <= 0 || qint64(address) + count > m_known.size())
        return false;
    return std::all_of(m_known.cbegin() + address, m_known.cbegin() + address + count, [](char c) { return c == 1 || c == 2; });
}

void PlantBaseline::markUnverified(const QList<TReceivedBlock> &blocks)
{
    // The copies carry 1 in every byte, so placing them marks exactly where each sent byte lands.
    QList<TReceivedBlock> flags = blocks;
    for (TReceivedBlock &b : flags)
        b.data = TByteArray(b.data.size(), '\1');
    TByteArray marks, sent;
    placeReceived(marks, flags);
    placeReceived(sent, blocks);
    // A byte written with the value the panel was known to hold stays known: either way the
    // panel holds that value.
    for (qint64 a = 0; a < marks.size() && a < m_known.size() && a < m_data.size(); ++a)
        if (marks.at(a) == 1 && m_known.at(a) == 1 && m_data.at(a) != sent.at(a))
            m_known[a] = 2;
}

void PlantBaseline::takeRecorded(const PlantBaseline &newer)
{
    const qint64 size = std::min<qint64>(newer.m_known.size(), newer.m_data.size());
    for (qint64 a = 0; a < size && a < kMaxMemory; ++a) {
        const char state = newer.m_known.at(a);
        // Bytes newer does not know leave this baseline's state and value as they are.
        if (state != 1 && state != 2)
            continue;
        grow(m_data, a + 1);
        grow(m_known, a + 1);
        m_data[a] = newer.m_data.at(a);
        m_known[a] = state;
    }
}

TByteArray PlantBaseline::bytes(int address, int count) const { return imageSlice(m_data, address, count); }

void PlantBaseline::set(int address, const TByteArray &bytes)
{
    // An empty or out-of-range write is ignored without any notice.
    if (address < 0 || bytes.isEmpty() || qint64(address) + bytes.size() > kMaxMemory)
        return;
    grow(m_data, address + bytes.size());
    grow(m_known, address + bytes.size());
    std::copy(bytes.cbegin(), bytes.cend(), m_data.begin() + address);
    std::fill(m_known.begin() + address, m_known.begin() + address + bytes.size(), '\1');
}

void PlantBaseline::place(const QList<TReceivedBlock> &blocks)
{
    // The same placement as the image's store, so the two always agree on where a byte went.
    TByteArray data = m_data;
    // Placing onto a copy of the current data puts each byte where the image's store would put it.
    placeReceived(data, blocks);
    TByteArray marks(data.size(), '\0');
    QList<TReceivedBlock> flags = blocks;
    for (TReceivedBlock &b : flags)
        b.data = TByteArray(b.data.size(), '\1');
    placeReceived(marks, flags);
    grow(m_known, data.size());
    // Only bytes the blocks covered change, and none at or past kMaxMemory.
    for (int a = 0; a < data.size() && a < kMaxMemory; ++a)
        if (marks.at(a) == 1) {
            grow(m_data, a + 1);
            m_data[a] = data.at(a);
            m_known[a] = 1;
        }
}

QList<TReceivedBlock> movedBlocks(const TransferJob &job)
{
    // A failed job contributes nothing, so no byte is recorded from it.
    if (!job.succeeded())
        return {};
    // Any job other than a write yields the answers it received.
    if (job.mode() != TWRITE)
        return receivedBlocks(job.box(), job.profileId());
    QList<TReceivedBlock> out;
    // A write yields each package's address, block layout and written data: what was sent, not any
    // answer.
    for (const TransportPackage &p : job.box().packageQueue)
        out.append({p.address, p.blocknumbers, p.blocksize, p.jumpoffset, p.writedata});
    return out;
}

