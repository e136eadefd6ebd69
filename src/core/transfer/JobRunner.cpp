#include "core/transfer/JobRunner.h"
#include "core/app/AppSettings.h"
#include "core/app/AppState.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/AnswerCheck.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/RequestHeader.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTimer>
#include <algorithm>

namespace {

void pauseWithEvents(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}
}

int lanStartPauseMs() { return AppSettings().lanPauseMs(); }

void forgetAnswersFrom(TransferJob &job, int from)
{
    auto &queue = job.box().packageQueue;
    for (int j = from; j < queue.size(); ++j) {
        TransportPackage &p = queue[j];
        if (!p.tramein.isEmpty())
            job.countAnswer(-1);
        p.tramein.clear();
        p.status = INIT;
    }
}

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
    QList<TransportPackage> &queue = job.box().packageQueue;
    // The short layout carries no address: a repeated answer taken for the next request's
    // shifts every answer after it by one, and the shift shows only as a frame too many. An
    // answer equal to the previous one is therefore remembered (the first of them); when a
    // stray frame comes during the job or in a quiet wait at its end, the packages from that
    // one on are asked again. Once the job has met a stray, such an answer is asked again at
    // once, and so is a package whose own request saw a stray. Packages asked again wait for a
    // quiet line first, and their answers are kept as they come.
    QList<bool> askedAgain(queue.size(), false);
    TByteArray previous;
    qint64 slowestMs = 0;
    QElapsedTimer clock;
    int firstDoubt = -1;
    bool strict = false;
    auto quietMs = [&] { return int(std::max<qint64>(kConfirmQuietMs, 2 * slowestMs)); };
    // Takes the answers from package from on back, to be asked again on a quiet line.
    auto askAgainFrom = [&](int from, int upTo) {
        for (int j = from; j <= upTo; ++j) {
            askedAgain[j] = true;
            if (j < upTo && !queue[j].tramein.isEmpty()) {
                queue[j].tramein.clear();
                queue[j].status = INIT;
                job.countAnswer(-1);
            }
        }
        previous = from > 0 ? queue[from - 1].tramein : TByteArray();
        toTerminal_x(QStringLiteral("Risposta dubbia: il pacchetto viene richiesto di nuovo a linea libera"), tracecolour::Red);
    };
    int i = 0;
    while (true) {
        if (job.cancelRequested())
            break;
        if (i >= job.packageCount()) {
            if (firstDoubt < 0 || !send)
                break;
            LanExchange probe;
            probe.quietFirstMs = quietMs();
            send(TByteArray(), mode, profile, -1, probe);
            if (!guard)
                return;
            if (probe.strays == 0)
                break;
            strict = true;
            askAgainFrom(firstDoubt, job.packageCount() - 1);
            // the last package's answer goes too
            TransportPackage &last = queue[job.packageCount() - 1];
            if (!last.tramein.isEmpty()) {
                last.tramein.clear();
                last.status = INIT;
                job.countAnswer(-1);
            }
            i = firstDoubt;
            firstDoubt = -1;
            continue;
        }
        QCoreApplication::processEvents();
        if (!guard || job.cancelRequested())
            break;
        job.setActiveChunk(i);
        const TByteArray frame = prepareSendPacket(queue[i].trameout, mode, profile);
        LanExchange exchange;
        if (askedAgain[i])
            exchange.quietFirstMs = quietMs();
        clock.start();
        const TByteArray answer = send ? send(frame, mode, profile, i, exchange) : TByteArray();
        if (!guard)
            return;
        // A package that gets no accepted answer through the link's resends, or a connection
        // that closes, ends the job at once.
        if (answer.isEmpty()) {
            failed = true;
            break;
        }
        if (!exchange.trouble && exchange.quietFirstMs == 0)
            slowestMs = std::max(slowestMs, clock.elapsed());
        // While an answer is in doubt, a frame drained after a time-out may be the real answer
        // of the package in doubt as well as this request's own late one: both are asked again.
        const bool stray = exchange.strays > 0 || (exchange.drained > 0 && firstDoubt >= 0);
        const bool repeat = !askedAgain[i] && answerInDoubt(answer, previous, mode, profile);
        if (stray) {
            strict = true;
            exchange.trouble = true;
            if (--queue[i].sendIntent <= 0) {
                toTerminal_x(QStringLiteral("ERROR_RECEIVE"), tracecolour::Red);
                failed = true;
                break;
            }
            // The stray may be the answer of any package since the first in doubt, or of the
            // one before this.
            const int from = firstDoubt >= 0 ? firstDoubt : i > 0 && !askedAgain[i - 1] ? i - 1 : i;
            firstDoubt = -1;
            askAgainFrom(from, i);
            i = from;
        } else if (repeat && strict) {
            askAgainFrom(i, i);
        } else {
            if (repeat && firstDoubt < 0)
                firstDoubt = i;
            TransportPackage &p = queue[i];
            p.tramein = answer;
            p.status = END_SEND;
            job.countAnswer();
            previous = answer;
            ++i;
        }
        if (exchange.trouble && pause < kLanPauseMs) {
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

QList<TReceivedBlock> receivedBlocks(const PackageBox &box, int profile)
{
    QList<TReceivedBlock> out;
    for (const TransportPackage &p : box.packageQueue) {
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
