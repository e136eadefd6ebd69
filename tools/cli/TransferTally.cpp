/*
 * Follows a PlantSession through signal connections made in the constructor, so the tally must
 * exist before the session starts a job. For each job it reports progress and, when the job
 * finishes, adds the job's packages, answers and bytes. The session's end sets ended, succeeded
 * and stored.
 */
#include "TransferTally.h"
#include "StatusOutput.h"
#include "core/plant/PlantSession.h"
#include "core/transfer/TransferJob.h"

#include <memory>

TransferTally::TransferTally(PlantSession &session, const StatusOutput &status) : m_status(status)
{
    m_clock.start();
    connect(&session, &PlantSession::jobStarted, this, [this](TransferJob *job) {
        // Overwritten by each job that starts, so the last job's address is the one kept.
        historyReadAddress = job->terms().historyReadAddress;
        // Each job gets its own shared counter. Starting at -1 gives -1/10 == 0, so 0 to 9% print
        // nothing, 10% prints, 19% does not, and 20% does.
        auto lastShown = std::make_shared<int>(-1);
        connect(job, &TransferJob::progressChanged, job, [this, job, lastShown] {
            // A progressMax of zero gives 0% instead of dividing by zero.
            const int pct = job->progressMax() > 0 ? job->progress() * 100 / job->progressMax() : 0;
            if (pct / 10 != *lastShown / 10) {
                *lastShown = pct;
                m_status.say(QStringLiteral("progress %1/%2 (%3%)").arg(job->progress()).arg(job->progressMax()).arg(pct));
            }
        });
        connect(job, &TransferJob::finished, job, [this, job] {
            // A package with a non-empty reply counts as answered; any other is kept for
            // sayFailedPackages. The bytes of every package are summed.
            for (const TransportPackage &p : job->box().packageQueue) {
                if (!p.tramein.isEmpty())
                    ++answered;
                else
                    unanswered << p;
                bytes += p.dataSizeOut;
            }
            packages += job->packageCount();
        });
    });
    connect(&session, &PlantSession::finished, this, [this](TWriteMode jobMode, bool success, bool jobStored) {
        ended = true;
        succeeded = success;
        // stored changes only for a successful job that is not TWRITE; otherwise it keeps its last
        // value, true at the start.
        if (success && jobMode != TWRITE)
            stored = jobStored;
    });
}

void TransferTally::sayTotals() const
{
    m_status.say(QStringLiteral("packages=%1 answered=%2 bytes=%3 seconds=%4")
                     .arg(packages)
                     .arg(answered)
                     .arg(bytes)
                     .arg(m_clock.elapsed() / 1000.0, 0, 'f', 2));
}

void TransferTally::sayFailedPackages() const
{
    // listed counts every package: 40 unanswered give 32 lines and then "... 8 more".
    constexpr int shown = 32;
    int listed = 0;
    for (const TransportPackage &p : unanswered) {
        if (listed++ < shown)
            m_status.say(QStringLiteral("failed package: address=0x%1 size=%2").arg(p.address, 4, 16, QLatin1Char('0')).arg(p.dataSizeOut));
    }
    if (listed > shown)
        m_status.say(QStringLiteral("failed package: ... %1 more").arg(listed - shown));
}
