#include "transfer/UJobRunner.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "transfer/UChecksum.h"
#include "transfer/URemoteEngine.h"
#include "transfer/UTickEngine.h"
#include "transfer/UTrameData.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransferTrace.h"

#include <QCoreApplication>
#include <QEventLoop>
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

void endLanJob()
{
    TTransferState &ts = transferState();
    ts.elapsedSeconds = ts.sharedStopwatch.isValid() ? ts.sharedStopwatch.elapsed() / 1000.0 : 0.0;
    ts.sharedStopwatch.invalidate();
    ts.running = false;
    Q_EMIT transferEvents().progressChanged();
    Q_EMIT transferEvents().transferEnd(1);
}
}

int &lanStartPause()
{
    static int ms = std::max(QSettings().value(QStringLiteral("links/lan_pause_ms"), 0).toInt(), 0);
    return ms;
}

int lanStartPauseMs() { return lanStartPause(); }
void setLanStartPauseMs(int ms) { lanStartPause() = std::max(ms, 0); }

void startPackageBox()
{
    transferState().cancelled = false;
    const TPackageBox *box = currentPackageBox();
    if (!box || box->packageQueue.isEmpty())
        return;
    const TTransferHub &hub = transferHub();
    switch (appState().activeLink) {
    case links::Usb:
        if (hub.usb)
            hub.usb->startJob();
        break;
    case links::Serial:
        if (hub.serial)
            hub.serial->startJob();
        break;
    case links::Lan:
    case links::Remote:
        transferSendPackageBox();
        break;
    default:
        break;
    }
}

bool transferSendData(const TByteArray &payload, TWriteMode mode, int index)
{
    const TByteArray frame = prepareSendPacket(payload, mode);
    const TTransferHub &hub = transferHub();
    switch (appState().activeLink) {
    case links::Lan:
        return hub.lanSend && hub.lanSend(frame, mode, index);
    case links::Remote:
        appState().activeChunkTcpSvr = index;
        toTerminal(frame, direction::Out, mode);
        if (!hub.remote)
            break;
        if (mode == TREAD || mode == TWRITE)
            hub.remote->startJob(index);
        else
            hub.remote->sendNative(frame);
        break;
    default:
        break;
    }
    return true;
}

void transferSendPackageBox()
{
    static bool inLoop = false;
    TTransferState &ts = transferState();
    TCurrentState &s = appState();
    ts.sharedStopwatch.restart();
    s.activeChunkTcpSvr = 0;
    toTerminal_Debug(9, QStringLiteral("STARTING"));
    Q_EMIT transferEvents().progressChanged();
    const TTransferHub &hub = transferHub();

    if (s.activeLink == links::Lan) {
        // The loop lets events run; a second job must not start inside it.
        if (inLoop)
            return;
        inLoop = true;
        const TPackageBox *box = currentPackageBox();
        bool cancelled = false;
        bool failed = false;
        // Adaptive pause: none (or the setting's) while the panel keeps up; the full pause for
        // the rest of the job after its first time-out or failed answer.
        int pause = lanStartPauseMs();
        ts.lanTrouble = false;
        for (int i = 0; box && i < box->packageQueue.size(); ++i) {
            if (ts.cancelled) {
                cancelled = true;
                break;
            }
            QCoreApplication::processEvents();
            box = currentPackageBox();
            if (!box || i >= box->packageQueue.size())
                break;
            // A package that gets no accepted answer through the link's resends, or a
            // connection that closes, ends the job at once.
            if (!transferSendData(box->packageQueue[i].trameout, box->writeMode, i)) {
                failed = true;
                break;
            }
            if (ts.lanTrouble && pause < kLanPauseMs) {
                pause = kLanPauseMs;
                toTerminal_Debug(1, QStringLiteral("LAN: pausa %1 ms").arg(pause));
            }
            // Even without a pause what has already arrived is handled before the next request.
            pauseWithEvents(pause);
            ts.elapsedSeconds = ts.sharedStopwatch.elapsed() / 1000.0;
        }
        inLoop = false;
        box = currentPackageBox();
        const bool complete = !failed && box
                              && std::all_of(box->packageQueue.begin(), box->packageQueue.end(),
                                             [](const TTransportPackage &p) { return !p.tramein.isEmpty(); });
        const bool wasCancelled = cancelled || ts.cancelled;
        if (wasCancelled) {
            // the flag stays up until the end has been announced, so a cancelled receive is not stored
        } else if (complete) {
            if (s.historyPhase != TSTORICO_IDX) {
                notifier().showMessage(QCoreApplication::translate("Trevolan", "Trasmissione Ok!"));
                if (s.debugLevel == 0)
                    Q_EMIT transferEvents().closeMonitor();
            }
        } else {
            // Requests without an answer: the job could not complete.
            Q_EMIT transferEvents().endNotice(endnotice::Failure);
        }
        endLanJob();
        if (wasCancelled)
            ts.cancelled = false;
        return;
    }
    if (s.activeLink == links::Remote) {
        if (hub.remote && hub.remoteReady && hub.remoteReady())
            hub.remote->startJob(0);
        return;
    }
    notifier().showMessage(QCoreApplication::translate("Trevolan", "Nessuna connessione Attiva."));
}

QList<TReceivedBlock> receivedBlocks(const TPackageBox &box)
{
    QList<TReceivedBlock> out;
    for (const TTransportPackage &p : box.packageQueue) {
        if (p.tramein.isEmpty())
            continue;
        const TByteArray data = unformatTrameData(p.tramein, box.writeMode);
        if (data.isEmpty())
            continue;
        out.append({p.address, p.blocknumbers, p.blocksize, p.jumpoffset, data});
    }
    return out;
}

bool storeReceivedJob(const TPackageBox &box, const QString &path, bool keepBackup)
{
    // The data pass of a history read follows its index pass, whose store kept the copy.
    return storeReceived(receivedBlocks(box), path, keepBackup && box.writeMode != TSTORICO_DATA);
}
