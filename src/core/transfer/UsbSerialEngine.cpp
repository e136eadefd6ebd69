#include "core/transfer/UsbSerialEngine.h"
#include "core/app/Notifier.h"
#include "core/protocol/FrameDump.h"
#include "core/transfer/Link.h"
#include "core/protocol/AnswerCheck.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/Ticker.h"
#include "core/protocol/RequestHeader.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <QTimer>

namespace {
void stepTrace(const char *text) { toTerminal_Debug(9, QString::fromLatin1(text)); }
void redTrace(const QString &text) { toTerminal_x(text, tracecolour::Red); }
}

UsbSerialEngine::UsbSerialEngine(Kind kind, Link *link, std::unique_ptr<Ticker> ticker, QObject *parent)
    : QObject(parent), m_kind(kind), m_ticker(std::move(ticker)), m_answerDriven(transferState().answerDriven)
{
    m_ticker->onTick = [this] { tick(); };
    setLink(link);
}

UsbSerialEngine::~UsbSerialEngine()
{
    m_ticker->onTick = nullptr;
    m_ticker->stop();
}

uint8_t UsbSerialEngine::linkNumber() const { return m_kind == Kind::Usb ? links::Usb : links::Serial; }

void UsbSerialEngine::setLink(Link *link)
{
    QObject::disconnect(m_linkConn);
    m_link = link;
    QObject::disconnect(m_stateConn);
    m_collector.reset();
    if (link) {
        m_linkConn = connect(link, &Link::received, this, &UsbSerialEngine::bytesReceived);
        m_stateConn = connect(link, &Link::stateChanged, this, &UsbSerialEngine::linkStateChanged);
    }
}

void UsbSerialEngine::bytesReceived(const QByteArray &bytes)
{
    // Every frame of one delivery is recorded before the engine steps: a second frame in the
    // same delivery is a second answer, never the answer to the next request.
    ++m_delivering;
    for (const TByteArray &f : m_collector.feed(bytes))
        frameReceived(f);
    --m_delivering;
    stepOnAnswer();
}

void UsbSerialEngine::linkStateChanged(Link::State state)
{
    // The engine closes and reopens the link itself while it reconnects.
    if (state == Link::State::Open || !m_ticker->isActive() || m_status == RECONNECT_STEP1
        || m_status == CANCEL_TRANSF)
        return;
    // A closed or reset link ends the job at once: no answer can come any more.
    if (m_stepping) {
        m_linkLost = true;
        return;
    }
    endOnLostLink();
}

void UsbSerialEngine::endOnLostLink()
{
    m_linkLost = false;
    fail(RESET, QStringLiteral("ERROR_RECEIVE: collegamento chiuso"));
    finishJob();
}

bool UsbSerialEngine::sendOverLink(const TByteArray &payload, TWriteMode mode)
{
    const TByteArray frame = prepareSendPacket(payload, mode, frameProfile());
    m_newTrame = false;
    // The link itself refuses a write it cannot carry, and tells the user why (the USB link's
    // "no panel" message), so the engine does not look at its state first.
    if (m_link && isJobMode(mode))
        m_link->noteRequest(frame, mode, frameProfile());
    const bool ok = m_link && m_link->write(frame);
    toTerminal(frame, direction::Out, mode, secrets().frameMask(frame, mode, frameProfile()));
    return ok;
}

void UsbSerialEngine::frameReceived(const TByteArray &frame)
{
    m_busy = true;
    const TByteMask hidden = m_link ? m_link->hiddenInReceived(frame) : secrets().frameMask(frame, TREAD, frameProfile());
    toTerminal(frame, direction::In, TCENTRALDATA, hidden);
    if (transferState().unformatTrame && box() && frame.size() > 1 && static_cast<uint8_t>(frame[1]) < 0x3F) {
        // The decoded data hide what the frame hides: a byte whose packed form is hidden.
        const TByteArray data = unformatTrameData(frame, box()->writeMode, frameProfile());
        const int start = answerProfile(box()->writeMode, frameProfile()).header_read_size;
        TByteMask decoded(data.size(), false);
        for (int i = 0; i < data.size(); ++i)
            decoded[i] = maskedAt(hidden, start + (i / 7) * 8 + i % 7);
        toTerminal(data, direction::In, TDATAELAB, decoded);
    }
    // Only the first frame while a request (or the engine's own reconnect) waits is its answer;
    // the step decides whether it is the right one.
    if ((m_status == RECEIVE_DATA || m_status == RECONNECT_STEP1) && !m_newTrame) {
        m_lastTrame = frame;
        m_newTrame = true;
    } else {
        // A different second frame in one request's life: either may be a stray, so the
        // answer is in doubt.
        if (m_status == RECEIVE_DATA && m_newTrame && frame != m_lastTrame)
            m_secondFrame = true;
        discardStray(frame);
    }
    m_busy = false;
    if (m_delivering == 0)
        stepOnAnswer();
}

void UsbSerialEngine::stepOnAnswer()
{
    if (!m_newTrame || !m_answerDriven || !m_ticker->isActive() || m_stepping
        || (m_status != RECEIVE_DATA && m_status != RECONNECT_STEP1))
        return;
    m_onAnswer = true;
    step();
    m_onAnswer = false;
    // Send the next request at once instead of waiting for the next tick, unless the line
    // must first be quiet.
    while (m_ticker->isActive() && m_status == SEND_DATA && m_quietLeft == 0 && m_job && !m_job->cancelRequested())
        step();
}

void UsbSerialEngine::settled()
{
    if (!m_settling || m_status != SEND_DATA || m_quietLen != 1 || !m_ticker->isActive() || m_stepping)
        return;
    m_quietLeft = 0;
    while (m_ticker->isActive() && m_status == SEND_DATA && m_quietLeft == 0 && m_job && !m_job->cancelRequested())
        step();
}

void UsbSerialEngine::discardStray(const TByteArray &frame)
{
    if (!m_ticker->isActive())
        return;
    const bool duplicate = !m_lastAccepted.isEmpty() && frame == m_lastAccepted;
    redTrace(duplicate ? QStringLiteral("Risposta doppia scartata") : QStringLiteral("Risposta fuori sequenza scartata"));
    if (!duplicate && m_firstDoubt >= 0)
        m_strayAfterDoubt = true;
    if (m_quietLeft > 0)
        m_quietLeft = m_quietLen;
    // A different frame right after an accepted answer, before the next request went out,
    // puts that answer in doubt: its package is asked again once the line is quiet.
    if (m_settling && !duplicate && m_status == SEND_DATA && m_index > 0) {
        m_settling = false;
        m_strict = true;
        --m_index;
        TransportPackage *p = current();
        p->tramein.clear();
        p->status = INIT;
        m_job->countAnswer(-1);
        m_lastAccepted.clear();
        if (--p->sendIntent <= 0) {
            fail(ERROR_RECEIVE, QStringLiteral("ERROR_RECEIVE"));
            return;
        }
        m_confirming = true;
        waitQuiet(waitLimit());
    }
}

int UsbSerialEngine::confirmQuietTicks() const
{
    // Long enough for an answer still on its way to show itself, judged by the job's slowest.
    return std::max(FailQuietTicks, 2 * m_slowestAnswer + 1);
}

void UsbSerialEngine::askAgainFrom(int from)
{
    redTrace(QStringLiteral("Risposta dubbia: i pacchetti vengono richiesti di nuovo a linea libera"));
    forgetAnswersFrom(*m_job, from);
    m_index = from;
    m_lastAccepted = from > 0 ? box()->packageQueue[from - 1].tramein : TByteArray();
    m_firstDoubt = -1;
    m_strayAfterDoubt = false;
    m_probing = false;
    m_strict = true;
    m_confirming = true;
}

void UsbSerialEngine::waitQuiet(int ticks)
{
    m_quietLen = ticks;
    m_quietLeft = ticks;
}

TransportPackage *UsbSerialEngine::current()
{
    PackageBox *b = box();
    if (!b || m_index < 0 || m_index >= b->packageQueue.size())
        return nullptr;
    return &b->packageQueue[m_index];
}

bool UsbSerialEngine::startJob(TransferJob *job)
{
    if (jobRunning() || m_ticker->isActive()) {
        redTrace(QStringLiteral("Trasferimento già in corso: nuovo lavoro rifiutato"));
        return false;
    }
    if (!job || job->state() != TransferJob::State::Planned)
        return false;
    m_job = job;
    if (m_link)
        m_link->setTraceSecrets(job->secrets());
    m_index = 0;
    m_reconnects = 0;
    m_resends = 0;
    m_waitTicks = 0;
    m_reconnectRequested = false;
    m_connectSent = false;
    m_newTrame = false;
    m_failed = false;
    m_linkLost = false;
    m_quietLeft = 0;
    m_quietLen = 0;
    m_settling = false;
    m_lastAccepted.clear();
    m_secondFrame = false;
    m_confirming = false;
    m_slowestAnswer = 0;
    m_firstDoubt = -1;
    m_strayAfterDoubt = false;
    m_strict = false;
    m_probing = false;
    m_status = SEND_DATA;
    m_busy = false;
    job->markRunning();
    stepTrace("STARTING");
    m_ticker->start();
    return true;
}

void UsbSerialEngine::tick()
{
    if (!m_job) {
        // The job was deleted under the engine: nothing is left to run.
        m_ticker->stop();
        return;
    }
    const int64_t ticks = m_job->countTick();
    toTerminal_Debug(9, QStringLiteral("tick ") + QString::number(ticks));
    Q_EMIT transferEvents().tickChanged(QString::number(ticks));
    if (m_job->cancelRequested())
        m_status = CANCEL_TRANSF;
    if (m_busy)
        return;
    // The next request waits for a quiet line: what still arrives is late and discarded.
    if (m_status == SEND_DATA && m_quietLeft > 0 && --m_quietLeft > 0)
        return;
    step();
}

void UsbSerialEngine::fail(TTransportStatus next, const QString &why)
{
    m_failed = true;
    redTrace(why);
    m_status = next;
}

void UsbSerialEngine::step()
{
    m_stepping = true;
    switch (m_status) {
    case SEND_DATA: {
        stepTrace("SEND_DATA");
        if (m_quietLeft > 0)
            break;
        m_settling = false;
        const PackageBox *box = this->box();
        if (box && m_index < box->packageQueue.size()) {
            // The answer may arrive while the request is being written.
            m_waitTicks = 0;
            m_secondFrame = false;
            m_status = RECEIVE_DATA;
            stepTrace("RECEIVE_DATA (from SEND_DATA)");
            if (!sendOverLink(box->packageQueue[m_index].trameout, box->writeMode)) {
                m_newTrame = false;
                fail(ERROR_SEND, QStringLiteral("ERROR_SEND"));
            }
        } else if (m_firstDoubt >= 0 && !m_probing) {
            // An answer equal to the previous one was kept: a frame too many, now or in a
            // quiet wait, tells it was a repeat and the answers after it are shifted.
            m_probing = true;
            waitQuiet(confirmQuietTicks());
        } else if (m_firstDoubt >= 0 && m_strayAfterDoubt) {
            askAgainFrom(m_firstDoubt);
        } else {
            stepTrace("END_SEND");
            m_status = END_SEND;
        }
        break;
    }
    case RECEIVE_DATA:
        stepReceive();
        break;
    case ERROR_RECEIVE:
    case END_SEND:
    // A request that could not be sent ends the job like a package out of attempts.
    case ERROR_SEND:
        m_status = RESET;
        break;
    case RECONNECT_STEP1:
        stepReconnect();
        break;
    case RESET:
        finishJob();
        break;
    case CANCEL_TRANSF:
        cancelJob();
        break;
    case WAIT_RESPONSE:
        stepTrace("WAIT_RESPONSE");
        [[fallthrough]];
    default:
        // No step enters these states; a job found in one cannot complete.
        fail(RESET, QStringLiteral("Stato non previsto: ") + QString::fromLatin1(transportStatusName(m_status)));
        break;
    }
    m_stepping = false;
    if (m_linkLost && m_ticker->isActive())
        endOnLostLink();
    m_linkLost = false;
}

void UsbSerialEngine::stepReceive()
{
    stepTrace("RECEIVE_DATA");
    TransportPackage *p = current();
    if (!p) {
        fail(RESET, QStringLiteral("ERROR_RECEIVE"));
        return;
    }
    const TWriteMode mode = box()->writeMode;
    const int profile = frameProfile();
    if (m_newTrame) {
        stepTrace("isNewTrameReceive:  FALSE");
        m_newTrame = false;
        const TAnswerVerdict verdict = checkAnswer(p->trameout, m_lastTrame, mode, profile);
        const bool repeat = isAccepted(verdict) && !m_confirming && answerInDoubt(m_lastTrame, m_lastAccepted, mode, profile);
        if (isAccepted(verdict) && !m_confirming && (m_secondFrame || (repeat && m_strict))) {
            // Nothing in a short-layout answer tells whether it answers this request or repeats
            // an earlier one: ask again once the line is quiet. A doubt raised by a second
            // frame uses an attempt; an answer equal to the previous one is asked once more.
            redTrace(QStringLiteral("Risposta dubbia: il pacchetto viene richiesto di nuovo a linea libera"));
            if (m_secondFrame && --p->sendIntent <= 0) {
                fail(ERROR_RECEIVE, QStringLiteral("ERROR_RECEIVE"));
                return;
            }
            m_strict = true;
            if (m_secondFrame && m_firstDoubt >= 0) {
                // The stray may belong to any package since the first in doubt.
                askAgainFrom(m_firstDoubt);
                waitQuiet(confirmQuietTicks());
                m_status = SEND_DATA;
                return;
            }
            m_slowestAnswer = std::max(m_slowestAnswer, m_waitTicks);
            m_confirming = true;
            waitQuiet(confirmQuietTicks());
            m_status = SEND_DATA;
        } else if (isAccepted(verdict)) {
            if (repeat && m_firstDoubt < 0)
                m_firstDoubt = m_index;
            m_confirming = false;
            m_slowestAnswer = std::max(m_slowestAnswer, m_waitTicks);
            p->tramein = m_lastTrame;
            p->status = END_SEND;
            m_lastAccepted = m_lastTrame;
            m_job->countAnswer();
            toTerminal_Debug(9, QStringLiteral("iGlobProgress = ") + QString::number(m_job->progress()));
            ++m_index;
            m_resends = 0;
            // The short layout cannot tell a second answer from the next one by content: the
            // next request waits until what has already arrived has been handled (the next
            // tick, or with answer-driven stepping the next turn of the event loop), and a
            // frame that comes meanwhile is discarded.
            if (!isLongLayout(mode, profile)) {
                waitQuiet(1);
                m_settling = true;
                if (m_onAnswer)
                    QTimer::singleShot(0, this, &UsbSerialEngine::settled);
            }
            stepTrace("SEND_DATA (from RECEIVE_DATA-2)");
            m_status = SEND_DATA;
        } else if (verdict == TAnswerVerdict::WrongEcho) {
            // The answer to another request: not this one's, which may still come.
            redTrace(QStringLiteral("Risposta scartata: ") + answerVerdictText(verdict));
        } else {
            redTrace(verdict == TAnswerVerdict::BadChecksum ? answerVerdictText(verdict)
                                                            : QStringLiteral("Risposta errata: ") + answerVerdictText(verdict));
            if (--p->sendIntent <= 0) {
                fail(ERROR_RECEIVE, QStringLiteral("ERROR_RECEIVE"));
            } else {
                // The rest of a broken answer must not pass for the answer to the resend.
                waitQuiet(FailQuietTicks);
                stepTrace("SEND_DATA (from RECEIVE_DATA-1)");
                m_status = SEND_DATA;
            }
        }
        return;
    }
    if (++m_waitTicks <= waitLimit())
        return;
    // The request's life is over: an answer that still comes is late and is discarded until
    // the line has been quiet for a whole wait limit; only then is the package sent again.
    if (--p->sendIntent <= 0) {
        fail(ERROR_RECEIVE, QStringLiteral("ERROR_RECEIVE"));
    } else if (++m_resends < 1 + TimeoutResends) {
        waitQuiet(waitLimit());
        stepTrace("SEND_DATA (from RECEIVE_DATA-3)");
        m_status = SEND_DATA;
    } else if (m_reconnects < ReconnectsPerJob) {
        m_reconnectRequested = true;
        m_connectSent = false;
        ++m_reconnects;
        m_waitTicks = 0;
        redTrace(QStringLiteral("RECONNECT_STEP1"));
        m_status = RECONNECT_STEP1;
    } else {
        ++m_index;
        fail(ERROR_RECEIVE, QStringLiteral("ERROR_RECEIVE"));
    }
}

// Reconnection: close and reopen the link, send the connect frame, wait for "A" within the wait
// limit, then send the same package again. Any failure ends the job as failed.
void UsbSerialEngine::stepReconnect()
{
    if (!m_link) {
        fail(RESET, QStringLiteral("RECONNECT_STEP1: nessun collegamento"));
        return;
    }
    if (m_reconnectRequested) {
        m_reconnectRequested = false;
        m_link->close();
        if (!m_link->open()) {
            fail(RESET, QStringLiteral("RECONNECT_STEP1: apertura fallita"));
            return;
        }
        m_waitTicks = 0;
        m_connectSent = false;
    }
    if (!m_connectSent) {
        if (m_link->isOpen()) {
            m_newTrame = false;
            m_collector.reset();
            if (!sendOverLink(m_connectPayload, TCONNECT)) {
                fail(RESET, QStringLiteral("RECONNECT_STEP1: invio fallito"));
                return;
            }
            m_connectSent = true;
            m_waitTicks = 0;
        } else if (++m_waitTicks > waitLimit()) {
            fail(RESET, QStringLiteral("RECONNECT_STEP1: apertura scaduta"));
        }
        return;
    }
    if (m_newTrame) {
        m_newTrame = false;
        if (isAcknowledge(m_lastTrame)) {
            m_waitTicks = 0;
            waitQuiet(FailQuietTicks);
            stepTrace("SEND_DATA (from RECONNECT_STEP1)");
            m_status = SEND_DATA;
        }
        return;
    }
    if (++m_waitTicks > waitLimit())
        fail(RESET, QStringLiteral("RECONNECT_STEP1: nessuna risposta"));
}

void UsbSerialEngine::finishJob()
{
    m_ticker->stop();
    // Success means every package has its accepted answer (the job checks it again).
    if (const PackageBox *b = box()) {
        for (const TransportPackage &p : b->packageQueue)
            if (p.status != END_SEND)
                m_failed = true;
    }
    const QPointer<TransferJob> job = m_job;
    m_job.clear();
    if (job)
        job->finish(!m_failed);
}

void UsbSerialEngine::cancelJob()
{
    m_ticker->stop();
    const QPointer<TransferJob> job = m_job;
    m_job.clear();
    notifier().showMessage(QCoreApplication::translate("Trevolan", "Operazione annullata!"));
    if (job)
        job->finishCancelled();
}
