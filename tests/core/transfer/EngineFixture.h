#pragma once
// A simulated panel behind an in-process link, a job planned over memory stretches, and
// recorders for what the job and the engines tell the windows.

#include "TestEnv.h"
#include "SimulatedPanel.h"
#include "SimulatedLink.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/ConnectPayload.h"
#include "core/transfer/Planner.h"
#include "core/transfer/TransferState.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <memory>

namespace enginetest {

constexpr int TechAddress = 0x7F00;

inline QByteArray pattern(int n, int seed)
{
    QByteArray b(n, '\0');
    for (int i = 0; i < n; ++i)
        b[i] = char((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return b;
}

struct TStretch {
    int start;
    int end;
    int jump;
    int rows;
};

// Plans a job over stretches like the planner does for ranges (rows, pieces, merge); a send
// takes its data from image.
inline std::unique_ptr<TransferJob> planStretches(JobTerms terms, const QList<TStretch> &stretches,
                                                  const TByteArray &image = {})
{
    auto job = std::make_unique<TransferJob>(std::move(terms));
    for (const TStretch &s : stretches)
        for (int r = 0; r < s.rows; ++r)
            if (!addPackage(*job, s.start + r * s.jump, s.end + r * s.jump, s.jump, s.start, image))
                return job;
    job->box().packageQueue = optimisePackages(job->box().packageQueue, job->mode(), job->profileId());
    return job;
}

// Where two memories first differ ("" when equal), for failure messages.
inline QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    if (a == b)
        return {};
    const int n = std::min(a.size(), b.size());
    int i = 0;
    while (i < n && a[i] == b[i])
        ++i;
    return QStringLiteral("sizes %1/%2, first difference at 0x%3").arg(a.size()).arg(b.size()).arg(i, 0, 16);
}

// The whole memory, a block of rows with a jump, and rows inside the single-block window.
inline QList<TStretch> wholePanel()
{
    return {{0, 0x4000, 0, 1}, {0x4000, 0x4010, 16, 37}, {0x4250, 0x10000, 0, 1}, {0x2000, 0x2004, 16, 40}};
}

class Fixture {
public:
    explicit Fixture(int profileId = 2) : profile(profileId)
    {
        sim.setTechCodeAddress(TechAddress);
        QByteArray mem = pattern(SimulatedPanel::MemorySize, 1);
        mem.replace(TechAddress, 8, QByteArray::fromHex("0905030100FFFFFF"));
        sim.setMemory(mem);
        setNotifier(&messages);
        addTraceSink(&trace);
        transferState() = TransferState();
    }
    ~Fixture()
    {
        job.reset();
        removeTraceSink(&trace);
        setNotifier(nullptr);
    }
    QByteArray payload() const { return connectPayloadFrom(sim.memory(TechAddress, 8)); }
    QString imagePath() const { return dir.filePath(QStringLiteral("0001.map")); }
    QByteArray image() const
    {
        QFile f(imagePath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The plant the jobs belong to: its image is the fixture's file.
    PlantContext plant() const
    {
        PlantContext p;
        p.plantId = 1;
        p.imagePath = imagePath();
        return p;
    }
    // Plans the fixture's job (replacing the previous one) over stretches with the fixture's
    // profile and link; a send reads its data from the image file. Every end of the job is
    // recorded in ends, a cancel in cancels.
    TransferJob &plan(TWriteMode mode, const QList<TStretch> &stretches, uint8_t link = links::Usb)
    {
        JobTerms terms;
        terms.plant = plant();
        terms.link = link;
        terms.profileId = profile;
        terms.mode = mode;
        job = planStretches(std::move(terms), stretches, mode == TWRITE ? TByteArray(image()) : TByteArray());
        ends.clear();
        cancels = 0;
        QObject::connect(job.get(), &TransferJob::finished, [this](bool ok) { ends << ok; });
        QObject::connect(job.get(), &TransferJob::cancelled, [this] { ++cancels; });
        return *job;
    }
    QList<TransportPackage> &queue() { return job->box().packageQueue; }

    int profile;
    SimulatedPanel sim;
    RecordingNotifier messages;
    TRecordingTraceSink trace;
    QSignalSpy endNotice{&transferEvents(), &TransferEvents::endNotice};
    std::unique_ptr<TransferJob> job;
    QList<bool> ends;
    int cancels = 0;
    QTemporaryDir dir;
};

}
