#include "core/transfer/CallInEngine.h"
#include "core/app/AppSettings.h"
#include "core/app/Notifier.h"
#include "core/protocol/FrameDump.h"
#include "core/transfer/Link.h"
#include "core/protocol/AnswerCheck.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
void redTrace(const QString &text) { toTerminal_x(text, tracecolour::Red); }
}

int remoteStartPauseMs() { return AppSettings().remotePauseMs(); }

CallInEngine::CallInEngine(Link *link, std::unique_ptr<Ticker> ticker, QObject *parent)
    : QObject(parent), m_link(link), m_ticker(std::move(ticker))
{
    m_ticker->onTick = [this] { tick(); };
}

CallInEngine::~CallInEngine()
{
    m_ticker->onTick = nullptr;
    m_ticker->stop();
}

TransportPackage *CallInEngine::current()
{
    PackageBox *b = box();
    const int i = m_index;
    return b && i >= 0 && i < b->packageQueue.size() ? &b->packageQueue[i] : nullptr;
}

bool CallInEngine::sendNative(const TByteArray &frame)
{
    if (m_link && m_link->isOpen() && m_link->write(frame))
        toTerminal_Debug(9, QStringLiteral("SentDataNativeTcpSrv..."));
    return true;
}

bool CallInEngine::startJob(TransferJob *job)
{
    if (jobRunning()) {
        redTrace(QStringLiteral("Trasferimento già in corso: nuovo lavoro rifiutato"));
        return false;
    }
    if (!job || job->state() != TransferJob::State::Planned)
        return false;
    m_job = job;
    if (m_link)
        m_link->setTraceSecrets(job->secrets());
    m_index = 0;
    m_busy = false;
    job->setActiveChunk(0);
    m_wait = 0;
    m_pauseTicks = 0;
    m_pauseMs = m_startPauseMs;
    m_quietLeft = 0;
    m_quietLen = 0;
    m_late = false;
    m_confirming = false;
    m_settling = false;
    m_slowestAnswer = 0;
    m_firstDoubt = -1;
    m_strayAfterDoubt = false;
    m_strict = false;
    m_probing = false;
    m_lastAccepted.clear();
    m_status = SEND_DATA;
    job->markRunning();
    toTerminal_Debug(9, QStringLiteral("STARTING"));
    m_ticker->start();
    const quint64 token = ++m_sendToken;
    QTimer::singleShot(0, this, [this, token] {
        if (token == m_sendToken)
            sendWhenDue();
    });
    return true;
}

void CallInEngine::sendWhenDue()
{
    if (!jobRunning() || m_busy || m_status != SEND_DATA || m_pauseTicks > 0 || m_quietLeft > 0
        || m_job->cancelRequested())
        return;
    step();
    // The last answer ends the job at once too.
    while (m_job && (m_status == END_SEND || m_status == RESET))
        step();
}

void CallInEngine::troubleMet()
{
    if (m_pauseMs >= TroublePauseMs)
        return;
    m_pauseMs = TroublePauseMs;
    toTerminal_Debug(1, QStringLiteral("Remoto: pausa %1 ms").arg(m_pauseMs));
}

void CallInEngine::askAgainWhenQuiet(int ticks)
{
    m_quietLen = ticks;
    m_quietLeft = ticks;
    m_status = SEND_DATA;
}

void CallInEngine::tick()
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
        m_late = true;
        m_status = ERROR_RECEIVE;
    }
    Q_EMIT transferEvents().tickChanged(QString::number(ticks) + QLatin1Char(' ') + QString::number(m_wait));
    if (m_job->cancelRequested())
        m_status = CANCEL_TRANSF;
    if (m_busy)
        return;
    // The pause after an accepted answer, then the quiet line a resend waits for.
    if (m_status == SEND_DATA) {
        if (m_pauseTicks > 0)
            --m_pauseTicks;
        else if (m_quietLeft > 0)
            --m_quietLeft;
    }
    step();
}

void CallInEngine::stopJob() { m_ticker->stop(); }

void CallInEngine::endJob(bool success)
{
    stopJob();
    const QPointer<TransferJob> job = m_job;
    m_job.clear();
    if (job)
        job->finish(success);
}

bool CallInEngine::jobRunning() const { return m_ticker->isActive() && m_job; }

void CallInEngine::stop()
{
    if (!m_ticker->isActive())
        return;
    redTrace(QStringLiteral("STOP: collegamento remoto chiuso"));
    m_status = INIT;
    endJob(false);
}

void CallInEngine::step()
{
    switch (m_status) {
    case SEND_DATA: {
        // Nothing goes out during the pause, nor before the line is quiet after a time-out, a
        // failed answer or an answer in doubt.
        if (m_pauseTicks > 0 || m_quietLeft > 0)
            break;
        toTerminal_Debug(9, QStringLiteral("SEND_DATA"));
        m_settling = false;
        ++m_sendToken;
        if (TransportPackage *p = current()) {
            const TWriteMode mode = m_job->mode();
            const TByteArray frame = prepareSendPacket(p->trameout, mode, frameProfile());
            toTerminal(frame, direction::Out, mode, secrets().frameMask(frame, mode, frameProfile()));
            if (m_link)
                m_link->noteRequest(frame, mode, frameProfile());
            m_wait = 0;
            // The answer may arrive while the frame is being written.
            toTerminal_Debug(9, QStringLiteral("RECEIVE_DATA (from SEND_DATA)"));
            m_status = RECEIVE_DATA;
            sendNative(frame);
        } else if (m_firstDoubt >= 0 && !m_probing) {
            // An answer equal to the previous one was kept: a frame too many, now or in a
            // quiet wait, tells it was a repeat and the answers after it are shifted.
            m_probing = true;
            askAgainWhenQuiet(std::max(FailQuietTicks, 2 * m_slowestAnswer + 1));
        } else if (m_firstDoubt >= 0 && m_strayAfterDoubt) {
            askAgainFrom(m_firstDoubt);
        } else {
            toTerminal_Debug(9, QStringLiteral("END_SEND"));
            redTrace(QStringLiteral("END_SEND"));
            m_status = END_SEND;
        }
        break;
    }
    case RECEIVE_DATA:
        break;
    case ERROR_RECEIVE: {
        TransportPackage *p = current();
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
            troubleMet();
            // What still arrives for the old request is late: discarded until the line has
            // been quiet for a whole wait limit (after a time-out) or a few ticks.
            askAgainWhenQuiet(m_late ? WaitLimit : FailQuietTicks);
            m_confirming = true;
            m_late = false;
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
        if (const PackageBox *b = box())
            for (const TransportPackage &p : b->packageQueue)
                complete = complete && !p.tramein.isEmpty();
        m_status = INIT;
        endJob(complete);
        break;
    }
    case CANCEL_TRANSF: {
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

void CallInEngine::receivePackage(const TByteArray &bytes)
{
    m_busy = true;
    PackageBox *box = this->box();
    if (bytes.isEmpty() || static_cast<uint8_t>(bytes[0]) != 0xF0) {
        redTrace(QStringLiteral("receivePackageTCPSvr - dati non riconosciuti."));
        discardStray(bytes);
    } else if (box && m_ticker->isActive() && isJobMode(box->writeMode)) {
        TransportPackage *p = current();
        if (m_status != RECEIVE_DATA || !p) {
            // No request waits: a late or second answer.
            discardStray(bytes);
        } else {
            const int profile = frameProfile();
            const TAnswerVerdict verdict = checkAnswer(p->trameout, bytes, box->writeMode, profile, TAnswerLink::CallIn);
            if (isAccepted(verdict)) {
                if (verdict == TAnswerVerdict::AcceptedUnchecked)
                    redTrace(QStringLiteral("Risposta 0xF1 accettata: checksum non controllato"));
                const bool repeat = !m_confirming && answerInDoubt(bytes, m_lastAccepted, box->writeMode, profile);
                if (repeat && m_strict) {
                    // Equal to the previous answer: in the short layout that may be a repeat of
                    // it, so the package is asked again once the line is quiet.
                    redTrace(QStringLiteral("Risposta dubbia: il pacchetto viene richiesto di nuovo a linea libera"));
                    m_slowestAnswer = std::max(m_slowestAnswer, m_wait);
                    m_confirming = true;
                    askAgainWhenQuiet(std::max(FailQuietTicks, 2 * m_slowestAnswer + 1));
                } else {
                    if (repeat && m_firstDoubt < 0)
                        m_firstDoubt = m_index;
                    accept(*p, bytes);
                }
            } else if (verdict == TAnswerVerdict::WrongEcho) {
                redTrace(QStringLiteral("Risposta scartata: ") + answerVerdictText(verdict));
            } else {
                QString dump = hexDump(bytes, false, profile, secrets().frameMask(bytes, box->writeMode, profile, {p->trameout}));
                redTrace((verdict == TAnswerVerdict::BadChecksum ? QStringLiteral("Checksum KO!: ")
                                                                 : QStringLiteral("Risposta errata: ") + answerVerdictText(verdict) + QStringLiteral(": "))
                         + dump.mid(1, dump.size() - 2));
                m_status = ERROR_RECEIVE;
            }
        }
    }
    m_busy = false;
}

void CallInEngine::accept(TransportPackage &p, const TByteArray &answer)
{
    const TWriteMode mode = m_job->mode();
    const int profile = frameProfile();
    m_slowestAnswer = std::max(m_slowestAnswer, m_wait);
    m_wait = 0;
    redTrace(QStringLiteral("chunk: ") + QString::number(m_index));
    p.tramein = keptAnswer(p.trameout, answer, mode, profile);
    p.status = END_SEND;
    m_lastAccepted = answer;
    m_confirming = false;
    ++m_index;
    m_job->setActiveChunk(m_index);
    m_job->countAnswer();
    // The next request goes out once what has already arrived has been handled (a second
    // frame then puts this answer in doubt), after the pause when there is one.
    m_settling = true;
    m_status = SEND_DATA;
    const int interval = std::max(m_ticker->interval(), 1);
    m_pauseTicks = (m_pauseMs + interval - 1) / interval;
    const quint64 token = ++m_sendToken;
    QTimer::singleShot(m_pauseMs, Qt::PreciseTimer, this, [this, token] {
        if (token != m_sendToken)
            return;
        m_pauseTicks = 0;
        sendWhenDue();
    });
}

void CallInEngine::askAgainFrom(int from)
{
    redTrace(QStringLiteral("Risposta dubbia: i pacchetti vengono richiesti di nuovo a linea libera"));
    forgetAnswersFrom(*m_job, from);
    m_index = from;
    m_job->setActiveChunk(m_index);
    m_lastAccepted.clear();
    m_firstDoubt = -1;
    m_strayAfterDoubt = false;
    m_probing = false;
    m_strict = true;
    m_confirming = true;
}

void CallInEngine::discardStray(const TByteArray &bytes)
{
    if (!m_ticker->isActive())
        return;
    const bool duplicate = !m_lastAccepted.isEmpty() && bytes == m_lastAccepted;
    redTrace(duplicate ? QStringLiteral("Risposta doppia scartata") : QStringLiteral("Risposta fuori sequenza scartata"));
    if (m_quietLeft > 0)
        m_quietLeft = m_quietLen;
    if (!duplicate && m_firstDoubt >= 0)
        m_strayAfterDoubt = true;
    // A different frame after an accepted answer, before the next request went out, puts that
    // answer in doubt: its package is asked again once the line is quiet.
    if (m_settling && !duplicate && m_status == SEND_DATA && m_index > 0) {
        m_settling = false;
        m_strict = true;
        ++m_sendToken;
        m_pauseTicks = 0;
        --m_index;
        m_job->setActiveChunk(m_index);
        TransportPackage *p = current();
        p->tramein.clear();
        p->status = INIT;
        m_job->countAnswer(-1);
        m_lastAccepted.clear();
        m_status = ERROR_RECEIVE;
    }
}
