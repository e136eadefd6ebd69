#include "transfer/UJobRunner.h"
#include "app/UState.h"
#include "transfer/TransferJob.h"
#include "transfer/UChecksum.h"
#include "transfer/UTrameData.h"
#include "transfer/UTransferTrace.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QPointer>
#include <QSettings>
#include <QTimer>
#include <algorithm>

namespace {

void pauseWithEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

int &lanStartPause()
{
    static int ms = std::max(QSettings().value(QStringLiteral("links/lan_pause_ms"), 0).toInt(), 0);
    return ms;
}
}

int lanStartPauseMs() { return lanStartPause(); }
void setLanStartPauseMs(int ms) { lanStartPause() = std::max(ms, 0); }

void runLanJob(TransferJob &job, const TLanRequest &send)
{
    if (job.state() != TransferJob::State::Planned)
        return;
    QPointer<TransferJob> guard(&job);
    job.markRunning();
    toTerminal_Debug(9, QStringLiteral("STARTING"));
    const int profile = job.profileId();
    const TWriteMode mode = job.mode();
    // Adaptive pause: none (or the setting's) while the panel keeps up; the full pause for the
    // rest of the job after its first time-out or failed answer.
    int pause = lanStartPauseMs();
    bool failed = false;
    for (int i = 0; i < job.packageCount(); ++i) {
        if (job.cancelRequested())
            break;
        QCoreApplication::processEvents();
        if (!guard || job.cancelRequested())
            break;
        job.setActiveChunk(i);
        const TByteArray frame = prepareSendPacket(job.box().packageQueue[i].trameout, mode, profile);
        bool trouble = false;
        const TByteArray answer = send ? send(frame, mode, profile, i, trouble) : TByteArray();
        if (!guard)
            return;
        // A package that gets no accepted answer through the link's resends, or a connection
        // that closes, ends the job at once.
        if (answer.isEmpty()) {
            failed = true;
            break;
        }
        TTransportPackage &p = job.box().packageQueue[i];
        p.tramein = answer;
        p.status = END_SEND;
        job.countAnswer();
        if (trouble && pause < kLanPauseMs) {
            pause = kLanPauseMs;
            toTerminal_Debug(1, QStringLiteral("LAN: pausa %1 ms").arg(pause));
        }
        // Even without a pause what has already arrived is handled before the next request.
        pauseWithEvents(pause);
        if (!guard)
            return;
    }
    if (job.cancelRequested()) {
        job.finishCancelled();
        return;
    }
    job.finish(!failed);
}

QList<TReceivedBlock> receivedBlocks(const TPackageBox &box, int profile)
{
    QList<TReceivedBlock> out;
    for (const TTransportPackage &p : box.packageQueue) {
        if (p.tramein.isEmpty())
            continue;
        const TByteArray data = unformatTrameData(p.tramein, box.writeMode, profile);
        if (data.isEmpty())
            continue;
        out.append({p.address, p.blocknumbers, p.blocksize, p.jumpoffset, data});
    }
    return out;
}

bool storeReceivedJob(const TransferJob &job, const QString &path, bool keepBackup)
{
    if (!job.succeeded())
        return false;
    // The records pass of a history read follows its index pass, whose store kept the copy.
    return storeReceived(receivedBlocks(job.box(), job.profileId()), path, keepBackup && job.mode() != TSTORICO_DATA);
}

bool storeReceivedJob(const TransferJob &job, bool keepBackup) { return storeReceivedJob(job, job.plant().imagePath, keepBackup); }
