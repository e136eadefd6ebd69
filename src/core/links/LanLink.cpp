/*
 * Runs one TCP connection to the panel as a client and carries one request at a time over it.
 * Incoming bytes become whole frames in m_collector; onReadyRead gives each frame to the running
 * request, or to discardStray when no request waits or the line is being drained. Single-shot
 * timers drive a request: the read time-out triggers a resend, the quiet timer holds a send until
 * the line is silent, and the deadline caps the whole request. Each ending goes through
 * finishRequest, which emits requestFinished. SendDataNativeTcp and waitQuiet wait on this in
 * local event loops.
 */
#include "core/links/LanLink.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/app/Trace.h"
#include "core/image/MemoryImage.h"
#include "core/links/LinkTrace.h"
#include "core/protocol/AnswerCheck.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <QEventLoop>

// When iConnType is 1 the remote keys are used, and for any other value the local ones. A port
// that is not a number reads as 0, which open() then refuses.
TTcpData readTcpData(const PlantContext &plant, int iConnType)
{
    const bool remote = iConnType == 1;
    const QString addr = remote ? QStringLiteral("RemoteIp") : QStringLiteral("IP_ADDRESS_ETH_TESTUALE");
    const QString port = remote ? QStringLiteral("RemotePort") : QStringLiteral("IP_PORT_ETH_TESTUALE");
    TTcpData d;
    d.ip_addr = readCellValue(plant, QStringLiteral("sysfield = ?"), {addr}).toString().trimmed();
    d.port = readCellValue(plant, QStringLiteral("sysfield = ?"), {port}).toString().trimmed().toInt();
    return d;
}

// The flag is a function-local static returned by reference, so one setting reaches every
// LanLink's processAnswer.
bool &answerLoggingFlag()
{
    static bool flag = false;
    return flag;
}

LanLink::LanLink(Role role, QObject *parent) : Link(parent), m_role(role)
{
    m_connectTimer.setSingleShot(true);
    m_readTimer.setSingleShot(true);
    connect(&m_socket, &QTcpSocket::connected, this, &LanLink::onConnected);
    connect(&m_socket, &QTcpSocket::disconnected, this, &LanLink::onDisconnected);
    connect(&m_socket, &QTcpSocket::errorOccurred, this, &LanLink::onSocketError);
    connect(&m_socket, &QTcpSocket::readyRead, this, &LanLink::onReadyRead);
    m_socket.setReadBufferSize(kLinkReadBuffer);
    connect(&m_connectTimer, &QTimer::timeout, this, [this] {
        m_socket.abort();
        setState(State::Failed);
        Q_EMIT errorOccurred(QStringLiteral("Connect timed out"));
    });
    connect(&m_readTimer, &QTimer::timeout, this, &LanLink::onReadTimeout);
    m_deadlineTimer.setSingleShot(true);
    connect(&m_deadlineTimer, &QTimer::timeout, this, &LanLink::onRequestDeadline);
    m_quietTimer.setSingleShot(true);
    connect(&m_quietTimer, &QTimer::timeout, this, [this] {
        // The line has been quiet long enough: nothing of the old request is on its way.
        m_draining = false;
        // If a request is waiting, this is its first send after quietFirstMs or a resend after
        // retryOrGiveUp. If none is waiting, it only ends the drain.
        if (m_request)
            sendCurrent();
    });
}

LanLink::~LanLink()
{
    // Closing here must not reach back into the owner through the signals.
    blockSignals(true);
    m_socket.abort();
}

void LanLink::setHost(const QString &host, int port) { m_host = {host, port}; }

void LanLink::setIpAndPort(const PlantContext &plant, int iConnType) { m_host = readTcpData(plant, iConnType); }

// A true result means the attempt has started. The outcome comes later, as stateChanged to Open,
// or as Failed with errorOccurred. Calling it again while the link is opening or open changes
// nothing.
bool LanLink::open()
{
    if (m_state == State::Opening || m_state == State::Open)
        return true;
    // Only a non-empty address and a port from 1 to 65535 pass.
    if (m_host.ip_addr.isEmpty() || m_host.port <= 0 || m_host.port > 65535) {
        setState(State::Failed);
        Q_EMIT errorOccurred(QStringLiteral("Host not found"));
        return false;
    }
    m_collector.reset();
    setState(State::Opening);
    m_connectTimer.start(m_connectTimeoutMs);
    m_socket.connectToHost(m_host.ip_addr, quint16(m_host.port), QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
    return true;
}

// Every path ends a running request with an empty answer: directly when the socket is unconnected,
// otherwise through onDisconnected.
void LanLink::close()
{
    m_connectTimer.stop();
    if (m_socket.state() == QAbstractSocket::UnconnectedState) {
        if (m_state != State::Closed)
            setState(State::Closed);
        if (m_request)
            finishRequest({});
        return;
    }
    m_socket.abort(); // emits disconnected when it was connected
    // A socket that is still connecting emits no disconnected, so the closing steps run here. The
    // state check keeps them from running a second time after the signal has already run them.
    if (m_state != State::Closed)
        onDisconnected();
}

bool LanLink::write(const QByteArray &frame)
{
    if (m_socket.state() != QAbstractSocket::ConnectedState)
        return false;
    return m_socket.write(frame) == frame.size();
}

void LanLink::setState(State s)
{
    m_state = s;
    Q_EMIT stateChanged(s);
}

void LanLink::onConnected()
{
    m_connectTimer.stop();
    setState(State::Open);
    if (!isPanel())
        return;
    Q_EMIT lanState(1);
    toTerminal_x(QCoreApplication::translate("Trevolan", "Client connesso..."), tracecolour::Red);
    if (!m_connectPayload.isEmpty()) {
        // The connect frame uses the window's profile and index 0. An 'A' answer to it makes
        // processAnswer report lanState 2.
        startRequest(prepareSendPacket(m_connectPayload, TCONNECT, m_profile), TCONNECT, m_profile, 0);
    }
}

// lanState 0 is sent only when the link had reached Open, so a failed connect never reports a
// close.
void LanLink::onDisconnected()
{
    m_connectTimer.stop();
    m_readTimer.stop();
    m_quietTimer.stop();
    m_draining = false;
    const bool wasOpen = m_state == State::Open;
    setState(State::Closed);
    if (isPanel() && wasOpen)
        Q_EMIT lanState(0);
    if (m_request) {
        linktrace::failure(QStringLiteral("SendDataNativeTcp-ricezione2"), QStringLiteral("QTcpSocket"),
                           QStringLiteral("Connection closed"));
        finishRequest({});
    }
}

void LanLink::onSocketError(QAbstractSocket::SocketError)
{
    if (m_state == State::Opening) {
        // A refused or unreachable connect: the caller shows the socket's own error.
        m_connectTimer.stop();
        toTerminal_x(QStringLiteral("TCP connect: ") + m_socket.errorString(), tracecolour::Red);
        setState(State::Failed);
        Q_EMIT errorOccurred(m_socket.errorString());
        return;
    }
    // An error while Open counts as a disconnect only if the socket really left the connected
    // state.
    if (m_state == State::Open && m_socket.state() != QAbstractSocket::ConnectedState)
        onDisconnected();
}

// A second request is refused until requestFinished. Because the resend budget is refilled to
// kResends, one request is written at most kResends + 1 times.
bool LanLink::startRequest(const TByteArray &frame, TWriteMode mode, int profile, int index, int quietFirstMs)
{
    if (m_request) {
        toTerminal_x(QStringLiteral("SendDataNativeTcp: a request is already waiting for its answer"), tracecolour::Red);
        return false;
    }
    // Bytes left over from an earlier request must not pass for this answer; whole frames
    // among them are strays.
    m_draining = false;
    m_quietTimer.stop();
    if (m_socket.isOpen())
        for (const TByteArray &f : m_collector.feed(m_socket.readAll()))
            discardStray(f);
    m_collector.reset();
    m_drained = 0;
    m_resendCounter = kResends;
    m_request = Request{frame, mode, index, requestPayloadOf(frame, mode, profile), profile};
    // With no deadline set, this is 2 × (kResends + 1) × m_readTimeoutMs. For the default 3000 ms
    // that gives 2 × 4 × 3000 = 24000 ms.
    m_deadlineTimer.start(requestDeadline());
    if (isJobMode(mode))
        noteRequest(frame, mode, profile);
    // The first write is left to the quiet timer. Each stray restarts it, so the write happens
    // only after quietFirstMs with no frame.
    if (quietFirstMs > 0) {
        m_draining = true;
        m_quietMs = quietFirstMs;
        m_quietTimer.start(quietFirstMs);
        return true;
    }
    sendCurrent();
    return true;
}

void LanLink::sendCurrent()
{
    // Once the request is marked sent, frames drained later count in m_drained.
    m_request->sent = true;
    const Request r = *m_request;
    toTerminal(r.frame, direction::Out, r.mode, traceSecrets().frameMask(r.frame, r.mode, r.profile));
    if (!write(r.frame)) {
        linktrace::failure(QStringLiteral("SendDataNativeTcp-invio"), QStringLiteral("QTcpSocket"),
                           m_socket.state() == QAbstractSocket::ConnectedState ? m_socket.errorString()
                                                                               : QStringLiteral("Not connected."));
        // forceClose blocks the socket's signals, so onDisconnected does not run and the request
        // has to be ended here.
        forceClose();
        if (m_request) {
            linktrace::failure(QStringLiteral("SendDataNativeTcp-ricezione2"), QStringLiteral("QTcpSocket"),
                               QStringLiteral("Not connected."));
            finishRequest({});
        }
        return;
    }
    toTerminal_Debug(9, QStringLiteral("SentDataNativeTcp..."));
    m_readTimer.start(m_readTimeoutMs);
}

// Tears the link down without the disconnected handler: pending bytes are thrown away, and the
// state and lanState are set here instead.
void LanLink::forceClose()
{
    const bool wasOpen = m_state == State::Open;
    m_readTimer.stop();
    m_quietTimer.stop();
    m_draining = false;
    if (m_socket.isOpen())
        m_socket.readAll();
    m_collector.reset();
    {
        const QSignalBlocker quiet(&m_socket);
        m_socket.abort();
    }
    setState(State::Closed);
    if (isPanel() && wasOpen)
        Q_EMIT lanState(0);
    toTerminal_x(QStringLiteral("LAN Connection forcibly closed"), tracecolour::Red);
    notifier().showMessage(QCoreApplication::translate("Trevolan", "LAN Connection automatically closed"));
}

void LanLink::onReadyRead()
{
    const QList<TByteArray> frames = m_collector.feed(m_socket.readAll());
    if (frames.isEmpty())
        return;
    if (!m_request || m_draining) {
        for (const TByteArray &f : frames)
            discardStray(f);
        return;
    }
    // A request outside job modes takes the first frame unchecked as its answer. The rest of the
    // batch is treated as strays.
    if (!isJobMode(m_request->mode)) {
        m_readTimer.stop();
        const TByteArray answer = frames.first();
        processAnswer(answer);
        finishRequest(answer);
        for (int i = 1; i < frames.size(); ++i)
            discardStray(frames[i]);
        return;
    }
    // A job's answer counts only for the request outstanding now.
    for (int i = 0; i < frames.size(); ++i) {
        const TByteArray &f = frames[i];
        // After an accepted or failed frame earlier in this batch, the request is gone or
        // draining, so the remaining frames are discarded.
        if (!m_request || m_draining) {
            discardStray(f);
            continue;
        }
        const TAnswerVerdict verdict = checkAnswer(m_request->payload, f, m_request->mode, m_request->profile);
        if (verdict == TAnswerVerdict::Accepted) {
            m_readTimer.stop();
            m_lastAccepted = f;
            processAnswer(f);
            finishRequest(f);
        } else if (verdict == TAnswerVerdict::WrongEcho) {
            // A wrong echo is ignored and the read timer keeps running, so the request still waits
            // for its own answer.
            toTerminal(f, direction::In, TCENTRALDATA, hiddenIn(f));
            toTerminal_x(QStringLiteral("Risposta scartata: ") + answerVerdictText(verdict), tracecolour::Red);
        } else {
            // Any other verdict ends this send and schedules a resend after kFailQuietMs of quiet.
            m_readTimer.stop();
            toTerminal(f, direction::In, TCENTRALDATA, hiddenIn(f));
            toTerminal_x(verdict == TAnswerVerdict::BadChecksum ? answerVerdictText(verdict)
                                                                : QStringLiteral("Risposta errata: ") + answerVerdictText(verdict),
                         tracecolour::Red);
            retryOrGiveUp(kFailQuietMs);
        }
    }
}

// A frame can be counted three ways: in m_seen for waitQuiet, in m_strays when no drain is on, or
// in m_drained when draining after a send. A frame that arrives before the first delayed send is
// counted in neither m_strays nor m_drained.
void LanLink::discardStray(const TByteArray &frame)
{
    toTerminal(frame, direction::In, TCENTRALDATA, hiddenIn(frame));
    // A repeat of the accepted answer misleads nobody; any other frame may have been meant for
    // a request whose answer was taken from elsewhere.
    if (frame != m_lastAccepted) {
        ++m_seen;
        if (!m_draining)
            ++m_strays;
        else if (m_request && m_request->sent)
            ++m_drained;
        if (m_probe)
            m_probe->start();
    }
    if (m_request || m_draining || !m_lastAccepted.isEmpty())
        toTerminal_x(frame == m_lastAccepted ? QStringLiteral("Risposta doppia scartata")
                                             : QStringLiteral("Risposta fuori sequenza scartata"),
                     tracecolour::Red);
    // While draining, each stray pushes the resend back, so the line has to stay quiet for the
    // full m_quietMs.
    if (m_draining)
        m_quietTimer.start(m_quietMs);
}

TByteMask LanLink::hiddenIn(const TByteArray &frame) const { return hiddenInReceived(frame); }

// With m_resendCounter starting at 3, failures one to three each schedule a resend (leaving 2, 1,
// 0), and the fourth failure gives up. The request is finished before close(), so requestFinished
// fires once, empty, before fullAttempts.
void LanLink::retryOrGiveUp(int quietMs)
{
    if (m_resendCounter < 1) {
        toTerminal_x(QStringLiteral("******FULL_ATTEMPTS****** | cnt = ") + QString::number(m_resendCounter), tracecolour::Red);
        finishRequest({});
        close();
        Q_EMIT fullAttempts();
        return;
    }
    --m_resendCounter;
    toTerminal_x(QStringLiteral("******RESEND_DATA****** | remaining attempts = ") + QString::number(m_resendCounter), tracecolour::Red);
    // What still comes for the old request is discarded; the resend waits for a quiet line.
    m_draining = true;
    m_quietMs = quietMs;
    m_quietTimer.start(quietMs);
}

// TSINOTTICO and TCONFIG requests are not resent: a time-out ends them with an empty answer and
// leaves the link open.
void LanLink::onReadTimeout()
{
    if (!m_request)
        return;
    const TWriteMode mode = m_request->mode;
    if (mode == TSINOTTICO || mode == TCONFIG) {
        finishRequest({});
        return;
    }
    if (m_resendCounter >= 1)
        toTerminal_x(QStringLiteral("SendDataNativeTcp Timeout!"), tracecolour::Red);
    // A job's late answer must not pass for the resend's: the line is drained for a read
    // time-out first. Other requests are sent again at once, as they always were.
    if (isJobMode(mode)) {
        retryOrGiveUp(m_readTimeoutMs);
        return;
    }
    if (m_resendCounter < 1) {
        toTerminal_x(QStringLiteral("******FULL_ATTEMPTS****** | cnt = ") + QString::number(m_resendCounter), tracecolour::Red);
        finishRequest({});
        close();
        Q_EMIT fullAttempts();
        return;
    }
    --m_resendCounter;
    toTerminal_x(QStringLiteral("******RESEND_DATA****** | remaining attempts = ") + QString::number(m_resendCounter), tracecolour::Red);
    sendCurrent();
}

// The deadline fires whatever the resends and quiet waits are doing, so a panel that keeps sending
// strays cannot keep a request alive.
void LanLink::onRequestDeadline()
{
    if (!m_request)
        return;
    toTerminal_x(QStringLiteral("SendDataNativeTcp: nessuna risposta accettata entro %1 ms").arg(requestDeadline()),
                 tracecolour::Red);
    finishRequest({});
    close();
    Q_EMIT fullAttempts();
}

// The index is read before the request is dropped, and is 0 if none was running. Listeners find
// m_request already empty, so they may start the next request from the signal.
void LanLink::finishRequest(const TByteArray &answer)
{
    m_deadlineTimer.stop();
    m_readTimer.stop();
    m_quietTimer.stop();
    m_draining = false;
    const int index = m_request ? m_request->index : 0;
    m_request.reset();
    Q_EMIT requestFinished(index, answer);
}

// Runs a local loop until ms pass without a counted stray, or until the state changes. Example:
// with ms = 200 and strays at 100 ms and 250 ms, the wait ends at 450 ms and returns 2.
int LanLink::waitQuiet(int ms)
{
    if (m_request || m_probe)
        return -1;
    const int before = m_seen;
    QEventLoop loop;
    QTimer quiet;
    quiet.setSingleShot(true);
    quiet.setInterval(ms);
    connect(&quiet, &QTimer::timeout, &loop, &QEventLoop::quit);
    const auto closed = connect(this, &Link::stateChanged, &loop, &QEventLoop::quit);
    m_probe = &quiet;
    quiet.start();
    loop.exec();
    m_probe = nullptr;
    disconnect(closed);
    return m_seen - before;
}

TByteArray LanLink::SendDataNativeTcp(const TByteArray &frame, TWriteMode mode, int profile, int index, int quietFirstMs)
{
    TByteArray answer;
    QEventLoop loop;
    bool done = false;
    const auto c = connect(this, &LanLink::requestFinished, &loop, [&](int, const QByteArray &a) {
        answer = a;
        done = true;
        loop.quit();
    });
    // done covers a requestFinished emitted inside startRequest, for example after a failed write;
    // without it the loop would wait forever. A refused start returns an empty answer.
    if (startRequest(frame, mode, profile, index, quietFirstMs) && !done)
        loop.exec();
    disconnect(c);
    return answer;
}

// The answer is sorted by its second byte. 'A' reports the connect accepted (panel role only), 'I'
// stores a status answer and 'M' a configuration answer. Answers shorter than two bytes match none
// of these.
void LanLink::processAnswer(const TByteArray &answer)
{
    if (m_request && isJobMode(m_request->mode))
        Q_EMIT progress();
    const char kind = answer.size() > 1 ? answer[1] : 0;
    if (kind == 'A' && isPanel()) {
        Q_EMIT lanState(2);
    } else if (kind == 'I') {
        m_statusAnswer = answer;
        if (answerLoggingFlag())
            writeTextFile(answer, 0, QStringLiteral("sinottico"));
        Q_EMIT sinotticoData();
    } else if (kind == 'M') {
        m_configAnswer = answer;
        if (answerLoggingFlag())
            writeTextFile(answer, 0, QStringLiteral("config"));
        Q_EMIT configData();
    }
    toTerminal(answer, direction::In, TCENTRALDATA, hiddenIn(answer));
}
