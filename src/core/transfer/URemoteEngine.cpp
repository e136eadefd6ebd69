#include "transfer/URemoteEngine.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UUty.h"
#include "links/ULink.h"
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
    m_status = SEND_DATA;
    toTerminal_Debug(9, QStringLiteral("STARTING"));
    m_ticker->start();
}

void TRemoteEngine::tick()
{
    TTransferState &ts = transferState();
    toTerminal_Debug(9, QStringLiteral("tick ") + QString::number(ts.tickCounter));
    ++ts.tickCounter;
    if (++m_wait > WaitLimit) {
        toTerminal_Debug(1, QStringLiteral("******* TIMEOUTCOUNTGPRS ****** "));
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
            m_status = SEND_DATA;
        }
        break;
    }
    case END_SEND:
        m_status = RESET;
        break;
    case RESET:
    case ERROR_TRANSMISSION:
        stopJob();
        Q_EMIT transferEvents().endNotice(endnotice::Success);
        Q_EMIT transferEvents().transferEnd(1);
        break;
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
    } else if (box) {
        TCurrentState &s = appState();
        ++s.globProgress;
        Q_EMIT transferEvents().progressChanged();
        const TWriteMode mode = box->writeMode;
        if (mode == TWRITE || mode == TREAD || isHistoryMode(mode)) {
            const bool accepted = checkTrame(bytes, mode)
                                  || (mode == TREAD && bytes.size() > 1 && static_cast<uint8_t>(bytes[1]) == 0xF1);
            if (accepted) {
                m_wait = 0;
                redTrace(QStringLiteral("chunk: ") + QString::number(s.activeChunkTcpSvr));
                if (TTransportPackage *p = current())
                    p->tramein = bytes;
                ++s.activeChunkTcpSvr;
                m_pauseTicks = (m_pauseMs + m_ticker->interval() - 1) / std::max(m_ticker->interval(), 1);
                m_status = SEND_DATA;
            } else {
                QString dump = hexDump(bytes, false);
                redTrace(QStringLiteral("Checksum KO!: ") + dump.mid(1, dump.size() - 2));
                m_status = ERROR_RECEIVE;
            }
        }
    }
    ts.busy = false;
}
