#include "transfer/URemoteEngine.h"
#include "app/UNotifier.h"
#include "app/UState.h"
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
    m_ticker->onTick = [this] { tick(); };
}

TRemoteEngine::~TRemoteEngine()
{
    m_ticker->onTick = nullptr;
    m_ticker->stop();
}

TTransportPackage *TRemoteEngine::current()
{
    TPackageBox *box = currentPackageBox();
    const int i = appState().activeChunkTcpSvr;
    return box && i >= 0 && i < box->packageQueue.size() ? &box->packageQueue[i] : nullptr;
}

bool TRemoteEngine::sendNative(const TByteArray &frame)
{
    if (m_link && m_link->isOpen() && m_link->write(frame))
        toTerminal_Debug(9, QStringLiteral("SentDataNativeTcpSrv..."));
    return true;
}

void TRemoteEngine::startJob(int index)
{
    appState().activeChunkTcpSvr = index;
    m_wait = 0;
    m_pauseTicks = 0;
    m_quietLeft = 0;
    m_quietLen = 0;
    m_late = false;
    m_lastAccepted.clear();
    m_status = SEND_DATA;
    toTerminal_Debug(9, QStringLiteral("STARTING"));
    m_ticker->start();
}

void TRemoteEngine::tick()
{
    TTransferState &ts = transferState();
    toTerminal_Debug(9, QStringLiteral("tick ") + QString::number(ts.tickCounter));
    ++ts.tickCounter;
    // Only a request waiting for its answer runs out of time.
    if (m_status == RECEIVE_DATA && ++m_wait > WaitLimit) {
        toTerminal_Debug(1, QStringLiteral("******* TIMEOUTCOUNTGPRS ****** "));
        m_late = true;
        m_status = ERROR_RECEIVE;
    }
    Q_EMIT transferEvents().tickChanged(QString::number(ts.tickCounter) + QLatin1Char(' ') + QString::number(m_wait));
    if (ts.cancelled)
        m_status = CANCEL_TRANSF;
    if (!ts.busy)
        step();
}

void TRemoteEngine::stopJob()
{
    m_ticker->stop();
    TTransferState &ts = transferState();
    ts.elapsedSeconds = ts.sharedStopwatch.isValid() ? ts.sharedStopwatch.elapsed() / 1000.0 : 0.0;
    ts.sharedStopwatch.invalidate();
    ts.running = false;
}

bool TRemoteEngine::jobRunning() const { return m_ticker->isActive(); }

void TRemoteEngine::stop()
{
    if (!m_ticker->isActive())
        return;
    redTrace(QStringLiteral("STOP: collegamento remoto chiuso"));
    stopJob();
    m_status = INIT;
    Q_EMIT transferEvents().endNotice(endnotice::Failure);
    Q_EMIT transferEvents().transferEnd(1);
}

void TRemoteEngine::step()
{
    TCurrentState &s = appState();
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
        const TPackageBox *box = currentPackageBox();
        if (TTransportPackage *p = current()) {
            const TByteArray frame = prepareSendPacket(p->trameout, box->writeMode);
            toTerminal(frame, direction::Out, box->writeMode);
            m_wait = 0;
            // The answer may arrive while the frame is being written.
            toTerminal_Debug(9, QStringLiteral("RECEIVE_DATA (from SEND_DATA)"));
            m_status = RECEIVE_DATA;
            sendNative(frame);
        } else {
            toTerminal_Debug(9, QStringLiteral("END_SEND"));
            redTrace(QStringLiteral("END_SEND"));
            s.activeChunkTcpSvr = 0;
            m_status = END_SEND;
        }
        break;
    }
    case RECEIVE_DATA:
        break;
    case ERROR_RECEIVE: {
        TTransportPackage *p = current();
        const int n = p ? p->sendIntent : 0;
        toTerminal_Debug(1, QStringLiteral("******ERROR_RECEIVE****** | cnt = ") + QString::number(n));
        if (n <= 0) {
            toTerminal_Debug(1, QStringLiteral("******FULL_ATTEMPTS****** | cnt = ") + QString::number(n));
            stopJob();
            m_status = CANCEL_TRANSF;
            Q_EMIT transferEvents().endNotice(endnotice::Failure);
            Q_EMIT transferEvents().transferEnd(1);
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
        stopJob();
        // Success means every package has its accepted answer.
        bool complete = m_status == RESET;
        if (const TPackageBox *box = currentPackageBox())
            for (const TTransportPackage &p : box->packageQueue)
                complete = complete && !p.tramein.isEmpty();
        Q_EMIT transferEvents().endNotice(complete ? endnotice::Success : endnotice::Failure);
        Q_EMIT transferEvents().transferEnd(1);
        break;
    }
    case CANCEL_TRANSF:
        stopJob();
        transferState().cancelled = false;
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Operazione annullata!"));
        Q_EMIT transferEvents().cancelled();
        break;
    default:
        // No step enters the other states; the wait counter still ends a job found in one.
        break;
    }
}

void TRemoteEngine::receivePackage(const TByteArray &bytes)
{
    TTransferState &ts = transferState();
    ts.busy = true;
    TPackageBox *box = currentPackageBox();
    if (bytes.isEmpty() || static_cast<uint8_t>(bytes[0]) != 0xF0) {
        redTrace(QStringLiteral("receivePackageTCPSvr - dati non riconosciuti."));
        discardStray(bytes);
    } else if (box && m_ticker->isActive() && isJobMode(box->writeMode)) {
        TTransportPackage *p = current();
        if (m_status != RECEIVE_DATA || !p) {
            // No request waits: a late or second answer.
            discardStray(bytes);
        } else {
            TCurrentState &s = appState();
            const TAnswerVerdict verdict = checkAnswer(p->trameout, bytes, box->writeMode);
            if (verdict == TAnswerVerdict::Accepted) {
                m_wait = 0;
                redTrace(QStringLiteral("chunk: ") + QString::number(s.activeChunkTcpSvr));
                p->tramein = bytes;
                p->status = END_SEND;
                m_lastAccepted = bytes;
                ++s.globProgress;
                Q_EMIT transferEvents().progressChanged();
                ++s.activeChunkTcpSvr;
                // The pause is also the time in which a second answer shows itself; the short
                // layout, which cannot tell it by content, always waits at least one tick.
                const int interval = std::max(m_ticker->interval(), 1);
                m_pauseTicks = (m_pauseMs + interval - 1) / interval;
                if (!isLongLayout(box->writeMode))
                    m_pauseTicks = std::max(m_pauseTicks, 1);
                m_status = SEND_DATA;
            } else if (verdict == TAnswerVerdict::WrongEcho) {
                redTrace(QStringLiteral("Risposta scartata: ") + answerVerdictText(verdict));
            } else {
                QString dump = hexDump(bytes, false);
                redTrace((verdict == TAnswerVerdict::BadChecksum ? QStringLiteral("Checksum KO!: ")
                                                                 : QStringLiteral("Risposta errata: ") + answerVerdictText(verdict) + QStringLiteral(": "))
                         + dump.mid(1, dump.size() - 2));
                m_status = ERROR_RECEIVE;
            }
        }
    }
    ts.busy = false;
}

void TRemoteEngine::discardStray(const TByteArray &bytes)
{
    if (!m_ticker->isActive())
        return;
    redTrace(!m_lastAccepted.isEmpty() && bytes == m_lastAccepted ? QStringLiteral("Risposta doppia scartata")
                                                                  : QStringLiteral("Risposta fuori sequenza scartata"));
    if (m_quietLeft > 0)
        m_quietLeft = m_quietLen;
}
