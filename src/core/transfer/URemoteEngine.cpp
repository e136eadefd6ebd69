/*
 * Drives a job over the remote link from a ticker. startJob resets the engine's counters and
 * starts ticking. Each tick counts the wait of an outstanding request, notes a cancel and, unless
 * a frame is being handled, runs one step of the status machine. step sends the current package's
 * frame and moves to RECEIVE_DATA. receivePackage checks each incoming frame against that request
 * and then advances after a pause, discards the frame, or moves to ERROR_RECEIVE, where step
 * resends after a quiet period until the package's attempts run out.
 */
#include "transfer/URemoteEngine.h"
#include "app/UNotifier.h"
#include "app/UUty.h"
#include "links/ULink.h"
#include "transfer/UAnswerCheck.h"
#include "transfer/UChecksum.h"
#include "transfer/UTicker.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransferTrace.h"

#include <QCoreApplication>

namespace {
void redTrace(const QString &text) { toTerminal_x(text, tracecolour::Red); }
}

TRemoteEngine::TRemoteEngine(ILink *link, std::unique_ptr<ITicker> ticker, QObject *parent)
    : QObject(parent), m_link(link), m_ticker(std::move(ticker))
{
    // Ticks reach the engine only through this callback, which the destructor clears before
    // stopping the ticker.
    m_ticker->onTick = [this] { tick(); };
}

TRemoteEngine::~TRemoteEngine()
{
    m_ticker->onTick = nullptr;
    m_ticker->stop();
}

TTransportPackage *TRemoteEngine::current()
{
    TPackageBox *b = box();
    const int i = m_index;
    // Null when there is no box or when m_index has passed the last package; step reads that as
    // the end of the send.
    return b && i >= 0 && i < b->packageQueue.size() ? &b->packageQueue[i] : nullptr;
}

bool TRemoteEngine::sendNative(const TByteArray &frame)
{
    // The outcome of the write only decides whether the trace line appears.
    if (m_link && m_link->isOpen() && m_link->write(frame))
        toTerminal_Debug(9, QStringLiteral("SentDataNativeTcpSrv..."));
    return true;
}

bool TRemoteEngine::startJob(TransferJob *job)
{
    // A second job is refused while the ticker runs with a job attached.
    if (jobRunning()) {
        redTrace(QStringLiteral("Trasferimento già in corso: nuovo lavoro rifiutato"));
        return false;
    }
    if (!job || job->state() != TransferJob::State::Planned)
        return false;
    m_job = job;
    // Every counter and flag is reset, so no pause, quiet period, late flag or last answer carries
    // over from an earlier job.
    m_index = 0;
    m_busy = false;
    job->setActiveChunk(0);
    m_wait = 0;
    m_pauseTicks = 0;
    m_quietLeft = 0;
    m_quietLen = 0;
    m_late = false;
    m_lastAccepted.clear();
    m_status = SEND_DATA;
    job->markRunning();
    toTerminal_Debug(9, QStringLiteral("STARTING"));
    m_ticker->start();
    return true;
}

void TRemoteEngine::tick()
{
    if (!m_job) {
        m_ticker->stop();
        return;
    }
    const int64_t ticks = m_job->countTick();
    toTerminal_Debug(9, QStringLiteral("tick ") + QString::number(ticks));
    // Only a request waiting for its answer runs out of time.
    if (m_status == RECEIVE_DATA && ++m_wait > WaitLimit) {
        toTerminal_Debug(1, QStringLiteral("******* TIMEOUTCOUNTGPRS ****** "));
        // Remembered so that the resend waits a whole WaitLimit of quiet instead of
        // FailQuietTicks.
        m_late = true;
        m_status = ERROR_RECEIVE;
    }
    Q_EMIT transferEvents().tickChanged(QString::number(ticks) + QLatin1Char(' ') + QString::number(m_wait));
    // A cancel overrides any status the tick reached, including a time-out just set.
    if (m_job->cancelRequested())
        m_status = CANCEL_TRANSF;
    // While receivePackage handles a frame, the step waits for the next tick.
    if (!m_busy)
        step();
}

void TRemoteEngine::stopJob() { m_ticker->stop(); }

void TRemoteEngine::endJob(bool success)
{
    stopJob();
    // The engine drops the job before finish runs; the QPointer skips a job already destroyed.
    const QPointer<TransferJob> job = m_job;
    m_job.clear();
    if (job)
        job->finish(success);
}

bool TRemoteEngine::jobRunning() const { return m_ticker->isActive() && m_job; }

void TRemoteEngine::stop()
{
    // Without a running ticker there is no job to end, so stop does nothing.
    if (!m_ticker->isActive())
        return;
    redTrace(QStringLiteral("STOP: collegamento remoto chiuso"));
    m_status = INIT;
    endJob(false);
}

void TRemoteEngine::step()
{
    switch (m_status) {
    case SEND_DATA: {
        // The pause after an accepted answer, counted in ticks so nothing blocks.
        if (m_pauseTicks > 0) {
            --m_pauseTicks;
            break;
        }
        // After a time-out or a failed answer the line must be quiet before the resend.
        if (m_quietLeft > 0) {
            --m_quietLeft;
            break;
        }
        toTerminal_Debug(9, QStringLiteral("SEND_DATA"));
        if (TTransportPackage *p = current()) {
            const TWriteMode mode = m_job->mode();
            const TByteArray frame = prepareSendPacket(p->trameout, mode, frameProfile());
            toTerminal(frame, direction::Out, mode);
            // The wait count restarts with each frame sent, so a resend gets the full WaitLimit.
            m_wait = 0;
            // The answer may arrive while the frame is being written.
            toTerminal_Debug(9, QStringLiteral("RECEIVE_DATA (from SEND_DATA)"));
            m_status = RECEIVE_DATA;
            sendNative(frame);
        } else {
            // No current package means every package has been answered; END_SEND passes to RESET,
            // whose step checks completeness.
            toTerminal_Debug(9, QStringLiteral("END_SEND"));
            redTrace(QStringLiteral("END_SEND"));
            m_status = END_SEND;
        }
        break;
    }
    case RECEIVE_DATA:
        break;
    case ERROR_RECEIVE: {
        TTransportPackage *p = current();
        // sendIntent starts at kSendAttempts and drops by one per resend, so a package goes out at
        // most 4 times before the job fails.
        const int n = p ? p->sendIntent : 0;
        toTerminal_Debug(1, QStringLiteral("******ERROR_RECEIVE****** | cnt = ") + QString::number(n));
        if (n <= 0) {
            toTerminal_Debug(1, QStringLiteral("******FULL_ATTEMPTS****** | cnt = ") + QString::number(n));
            m_status = INIT;
            endJob(false);
        } else {
            toTerminal_Debug(1, QStringLiteral("******RESEND_DATA****** | remaining attempts = ") + QString::number(n));
            --p->sendIntent;
            m_wait = 0;
            // What still arrives for the old request is late: discarded until the line has
            // been quiet for a whole wait limit (after a time-out) or a few ticks.
            m_quietLen = m_late ? WaitLimit : FailQuietTicks;
            m_quietLeft = m_quietLen;
            m_late = false;
            m_status = SEND_DATA;
        }
        break;
    }
    case END_SEND:
        m_status = RESET;
        break;
    case RESET:
    case ERROR_TRANSMISSION: {
        // Success means every package has its accepted answer.
        bool complete = m_status == RESET;
        if (const TPackageBox *b = box())
            for (const TTransportPackage &p : b->packageQueue)
                complete = complete && !p.tramein.isEmpty();
        m_status = INIT;
        endJob(complete);
        break;
    }
    case CANCEL_TRANSF: {
        // Stops and detaches the job the way endJob does, but finishes it as cancelled instead of
        // failed.
        stopJob();
        m_status = INIT;
        const QPointer<TransferJob> job = m_job;
        m_job.clear();
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Operazione annullata!"));
        if (job)
            job->finishCancelled();
        break;
    }
    default:
        // No step enters the other states; the wait counter still ends a job found in one.
        break;
    }
}

void TRemoteEngine::receivePackage(const TByteArray &bytes)
{
    // Keeps tick from stepping while this frame is handled; it is cleared at the end on every
    // path.
    m_busy = true;
    TPackageBox *box = this->box();
    // A frame whose first byte is not 0xF0 is never checked as an answer.
    if (bytes.isEmpty() || static_cast<uint8_t>(bytes[0]) != 0xF0) {
        redTrace(QStringLiteral("receivePackageTCPSvr - dati non riconosciuti."));
        discardStray(bytes);
    } else if (box && m_ticker->isActive() && isJobMode(box->writeMode)) {
        TTransportPackage *p = current();
        if (m_status != RECEIVE_DATA || !p) {
            // No request waits: a late or second answer.
            discardStray(bytes);
        } else {
            const int profile = frameProfile();
            const TAnswerVerdict verdict = checkAnswer(p->trameout, bytes, box->writeMode, profile);
            if (verdict == TAnswerVerdict::Accepted) {
                m_wait = 0;
                redTrace(QStringLiteral("chunk: ") + QString::number(m_index));
                p->tramein = bytes;
                p->status = END_SEND;
                m_lastAccepted = bytes;
                // Moving to the next package makes any later copy of this answer a stray, which
                // discardStray recognises by m_lastAccepted.
                ++m_index;
                m_job->setActiveChunk(m_index);
                m_job->countAnswer();
                // The pause is also the time in which a second answer shows itself; the short
                // layout, which cannot tell it by content, always waits at least one tick.
                const int interval = std::max(m_ticker->interval(), 1);
                // Ceiling division of the pause into ticks: m_pauseMs 100 with a 30 ms tick gives
                // 4 ticks, and 0 ms gives 0 unless the short layout raises it to 1.
                m_pauseTicks = (m_pauseMs + interval - 1) / interval;
                if (!isLongLayout(box->writeMode, profile))
                    m_pauseTicks = std::max(m_pauseTicks, 1);
                m_status = SEND_DATA;
            } else if (verdict == TAnswerVerdict::WrongEcho) {
                redTrace(QStringLiteral("Risposta scartata: ") + answerVerdictText(verdict));
            } else {
                // The dump's first and last characters are left out of the trace.
                QString dump = hexDump(bytes, false, profile);
                redTrace((verdict == TAnswerVerdict::BadChecksum ? QStringLiteral("Checksum KO!: ")
                                                                 : QStringLiteral("Risposta errata: ") + answerVerdictText(verdict) + QStringLiteral(": "))
                         + dump.mid(1, dump.size() - 2));
                // Any other rejection counts as a failed answer: the next step resends after
                // FailQuietTicks.
                m_status = ERROR_RECEIVE;
            }
        }
    }
    m_busy = false;
}

void TRemoteEngine::discardStray(const TByteArray &bytes)
{
    if (!m_ticker->isActive())
        return;
    // A frame equal to the last accepted answer is traced as a double; any other frame as out of
    // sequence.
    redTrace(!m_lastAccepted.isEmpty() && bytes == m_lastAccepted ? QStringLiteral("Risposta doppia scartata")
                                                                  : QStringLiteral("Risposta fuori sequenza scartata"));
    // A stray frame during a quiet period restarts it at full length, so the resend waits until a
    // whole period passes without strays.
    if (m_quietLeft > 0)
        m_quietLeft = m_quietLen;
}
