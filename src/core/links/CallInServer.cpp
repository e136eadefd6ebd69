#include "core/links/CallInServer.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameDump.h"
#include "core/data/Sql.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/TransferTrace.h"

#include <tuple>

namespace {
// The server has one binding; its number starts the connection trace lines.
const QString kBinding = QStringLiteral("0");

void red(const QString &text) { toTerminal_x(text, tracecolour::Red); }
}

CallInServer::CallInServer(QObject *parent) : Link(parent)
{
    m_authTimer.setInterval(kAuthIntervalMs);
    connect(&m_authTimer, &QTimer::timeout, this, &CallInServer::authenticate);
    connect(&m_server, &QTcpServer::newConnection, this, &CallInServer::onNewConnection);
}

CallInServer::~CallInServer()
{
    // The connections are the server's children: cut them off before this object goes.
    m_closing = true;
    m_server.disconnect(this);
    for (const QPointer<QTcpSocket> &c : std::as_const(m_connections)) {
        if (!c)
            continue;
        c->disconnect(this);
        c->abort();
        delete c.data();
    }
}

void CallInServer::setIpAndPortSvr()
{
    m_address = QHostAddress::AnyIPv4;
    bool ok = false;
    int port = 0;
    try {
        port = getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("tcpport_gprs"), QStringLiteral("id=1")).toInt(&ok);
    } catch (const TDbError &e) {
        red(QStringLiteral("setIpAndPortSvr: ") + e.text);
    }
    m_port = ok && port > 0 && port <= 65535 ? quint16(port) : kDefaultPort;
}

bool CallInServer::open()
{
    if (!m_server.isListening() && !m_server.listen(m_address, m_port)) {
        red(QStringLiteral("ServerTCP: ") + m_server.errorString());
        Q_EMIT errorOccurred(m_server.errorString());
        return false;
    }
    resetRemoteState();
    m_waiting = true;
    m_callBackId.clear();
    Q_EMIT remoteState(1);
    return true;
}

void CallInServer::close()
{
    // What was written last (the disconnect frame) still goes out before each connection closes.
    m_closing = true;
    const QList<QPointer<QTcpSocket>> all = m_connections;
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        if (QTcpSocket *c = *it) {
            c->flush();
            c->disconnectFromHost();
        }
    }
    m_closing = false;
    stopServer();
}

void CallInServer::stopServer()
{
    if (m_server.isListening()) {
        m_closing = true;
        m_server.close();
    }
    resetRemoteState();
    m_waiting = false;
    m_callBackId.clear();
    Q_EMIT remoteState(0);
    Q_EMIT stateChanged(State::Closed);
    red(QStringLiteral("ServerTCPDisconnect - disconnesso!"));
    m_closing = false;
}

void CallInServer::stopTcpServer()
{
    if (isReady())
        write(prepareSendPacket({}, TDISCONNECT, m_profile));
    close();
}

void CallInServer::resetRemoteState()
{
    m_authTimer.stop();
    m_identified = false;
    m_authenticated = false;
    m_clientId.clear();
    m_clientAddress.clear();
    m_activeKey.clear();
    m_active = nullptr;
    m_collector.reset();
}

int CallInServer::waitingCallers() const
{
    int n = 0;
    for (const QPointer<QTcpSocket> &c : m_connections)
        n += c && c != m_active ? 1 : 0;
    return n;
}

Link::State CallInServer::state() const
{
    if (isReady())
        return State::Open;
    return m_server.isListening() ? State::Opening : State::Closed;
}

bool CallInServer::isReady() const
{
    return m_authenticated && m_active && m_active->state() == QAbstractSocket::ConnectedState;
}

QString CallInServer::peerKey(const QTcpSocket *socket) const
{
    return socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
}

void CallInServer::tracePeer(const QTcpSocket *socket)
{
    red(peerKey(socket));
    red(QStringLiteral("GLOB_CENTRAL_CLIENT_ID_ZOR: ") + m_clientId);
}

void CallInServer::onNewConnection()
{
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        red(kBinding + QStringLiteral(": TCPConnect - Client connesso: ") + socket->peerAddress().toString());
        tracePeer(socket);
        // Only while the installer waits, and before a panel has greeted, may anyone call in.
        if (!m_waiting || m_identified) {
            red(kBinding + QStringLiteral(": TCPConnect - connessione rifiutata"));
            socket->abort();
            socket->deleteLater();
            continue;
        }
        m_connections.append(socket);
        // Until it greets, a caller's bytes are taken a little at a time.
        socket->setReadBufferSize(kMaxGreetingLength);
        QTimer::singleShot(m_greetingTimeoutMs, socket, [this, socket] {
            if (socket != m_active)
                dropCaller(socket, QStringLiteral("nessun saluto nel tempo concesso"));
        });
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onData(socket); });
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] { onDisconnected(socket); });
        connect(socket, &QTcpSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError e) {
            if (e == QAbstractSocket::RemoteHostClosedError || m_closing)
                return;
            red(kBinding + QStringLiteral(": ServerTCPException - exception: ") + socket->errorString());
            tracePeer(socket);
        });
        Q_EMIT connecting(QCoreApplication::translate("Trevolan", "- Connessione in corso..."));
    }
    // Callers that only hold a connection open must not use up the program's files. The bound
    // is above the callers taken in one go, so the ones just taken keep their turn to greet.
    trimCallers();
}

void CallInServer::trimCallers()
{
    QHash<QString, int> perAddress;
    for (const QPointer<QTcpSocket> &c : std::as_const(m_connections))
        if (c && c != m_active)
            ++perAddress[c->peerAddress().toString()];
    // The oldest callers of an address beyond its share go first: a flood from one place
    // cannot push out a panel calling from another.
    for (int i = 0; i < m_connections.size(); ++i) {
        QTcpSocket *c = m_connections[i];
        if (!c || c == m_active)
            continue;
        int &n = perAddress[c->peerAddress().toString()];
        if (n > kMaxWaitingPerAddress) {
            --n;
            dropCaller(c, QStringLiteral("troppi client in attesa dallo stesso indirizzo"));
            --i;
        }
    }
    // Then, above the bound, one at a time: a caller that sent something other than a
    // greeting, else one that has not begun to greet, else a caller of the address with the
    // most waiting; the oldest first among equals. The panel that has greeted is the active
    // connection and never goes; one half-way through its greeting goes after the silent ones.
    while (waitingCallers() > kMaxWaitingCallers) {
        QTcpSocket *victim = nullptr;
        // Strangers first, then callers that have sent nothing yet, then the busiest address.
        auto rank = [&](QTcpSocket *c) {
            const bool silent = !m_greetings.contains(c) && c->bytesAvailable() == 0;
            return std::tuple(m_strangers.contains(c), silent, perAddress.value(c->peerAddress().toString()));
        };
        for (const QPointer<QTcpSocket> &c : std::as_const(m_connections)) {
            if (!c || c == m_active)
                continue;
            if (!victim || rank(c) > rank(victim))
                victim = c;
        }
        if (!victim)
            break;
        --perAddress[victim->peerAddress().toString()];
        dropCaller(victim, QStringLiteral("troppi client in attesa"));
    }
}

void CallInServer::onData(QTcpSocket *socket)
{
    const TByteArray bytes = socket->readAll();
    if (bytes.isEmpty())
        return;
    const bool fromPanel = m_identified && peerKey(socket) == m_activeKey && socket == m_active;
    if (m_identified && !fromPanel) {
        red(kBinding + QStringLiteral(": TCPExecute - dati ignorati da un altro client"));
        tracePeer(socket);
        return;
    }
    toTerminal(bytes, direction::In, TCENTRALDATA, hiddenInReceived(bytes));
    if (!m_identified) {
        takeGreeting(socket, bytes);
        return;
    }
    if (!m_authenticated) {
        if (isAcknowledge(bytes))
            acknowledge();
        return;
    }
    receiveAnswers(bytes);
}

void CallInServer::takeGreeting(QTcpSocket *socket, const TByteArray &bytes)
{
    const QList<GreetingReader::Line> lines = m_greetings[socket].feed(bytes);
    for (const GreetingReader::Line &line : lines) {
        if (!line.frame)
            red(kBinding + QStringLiteral(": TCPExecute - in arrivo: ") + line.text);
        if (!line.greeting) {
            red(kBinding + QStringLiteral(": TCPExecute - Client non riconosciuto"));
            m_strangers.insert(socket);
            continue;
        }
        const QString id = greetingId(line.text);
        if (!m_awaitedId.isEmpty() && id != m_awaitedId) {
            // The code goes to the awaited panel only; the wait for it goes on.
            dropCaller(socket, QStringLiteral("Centrale non attesa: ") + id);
            return;
        }
        identify(socket, line.text);
        return;
    }
}

void CallInServer::dropCaller(QTcpSocket *socket, const QString &why)
{
    red(kBinding + QStringLiteral(": TCPConnect - ") + why + QStringLiteral(" - ") + peerKey(socket));
    m_connections.removeAll(socket);
    m_greetings.remove(socket);
    m_strangers.remove(socket);
    socket->disconnect(this);
    socket->abort();
    socket->deleteLater();
}

void CallInServer::identify(QTcpSocket *socket, const QString &text)
{
    const QString id = greetingId(text);
    // After a hang-up only the panel that was connected may call back.
    if (!m_callBackId.isEmpty() && id != m_callBackId) {
        dropCaller(socket, QStringLiteral("connessione rifiutata: ") + id);
        return;
    }
    m_greetings.remove(socket);
    socket->setReadBufferSize(kLinkReadBuffer);
    m_identified = true;
    m_clientId = id;
    m_clientAddress = socket->peerAddress().toString();
    m_activeKey = peerKey(socket);
    m_active = socket;
    red(kBinding + QStringLiteral(": TCPExecute - Centrale connessa: ") + m_clientId);
    tracePeer(socket);
    Q_EMIT panelIdentified(QCoreApplication::translate("Trevolan", "- Centrale in connessione: ") + m_clientId + QStringLiteral(" - ip: ")
                           + m_clientAddress);
    m_attempts = 0;
    authenticate();
    Q_EMIT authenticationPending(true);
    m_authTimer.start();
}

void CallInServer::authenticate()
{
    if (m_attempts >= kMaxAuthAttempts) {
        m_authTimer.stop();
        stopTcpServer();
        Q_EMIT authenticationFailed();
        return;
    }
    if (m_authenticated || !m_identified)
        return;
    ++m_attempts;
    Q_EMIT authenticationAttempt(QString::number(m_attempts) + QCoreApplication::translate("Trevolan", "° tentativo autenticazione"));
    const TByteArray frame = prepareSendPacket(m_connectPayload, TCONNECT, m_profile);
    toTerminal(frame, direction::Out, TCONNECT);
    if (m_active && m_active->write(frame) == frame.size())
        toTerminal_Debug(9, QStringLiteral("SentDataNativeTcpSrv..."));
}

void CallInServer::acknowledge()
{
    m_authTimer.stop();
    Q_EMIT authenticationPending(false);
    m_authenticated = true;
    m_waiting = false;
    Q_EMIT remoteState(2);
    red(kBinding + QStringLiteral(": receivePackageTCPSvr Connessione Stabilita!"));
    if (m_active)
        tracePeer(m_active);
    Q_EMIT panelAuthenticated(QCoreApplication::translate("Trevolan", "- Centrale connessa: ") + m_clientId + QStringLiteral(" - ip: ")
                              + m_clientAddress);
    Q_EMIT stateChanged(State::Open);
}

void CallInServer::receiveAnswers(const TByteArray &bytes)
{
    // Whole answers go to the engine; bytes that start no frame go as they are, to be refused.
    if (static_cast<uint8_t>(bytes[0]) != 0xF0 && !bytes.contains(char(0xF7))) {
        Q_EMIT received(bytes);
        return;
    }
    for (const TByteArray &f : m_collector.feed(bytes))
        Q_EMIT received(f);
}

bool CallInServer::write(const QByteArray &frame)
{
    if (!isReady())
        return false;
    return m_active->write(frame) == frame.size();
}

void CallInServer::onDisconnected(QTcpSocket *socket)
{
    m_connections.removeAll(socket);
    m_greetings.remove(socket);
    m_strangers.remove(socket);
    socket->deleteLater();
    if (m_closing || socket != m_active)
        return;
    // An authenticated panel that hangs up may call back: the server waits for it again, as
    // the listening state it now shows says.
    if (m_authenticated) {
        m_waiting = true;
        m_callBackId = m_clientId;
    }
    resetRemoteState();
    Q_EMIT remoteState(1);
    Q_EMIT stateChanged(State::Opening);
    red(QStringLiteral("Centrale disconnessa!"));
    Q_EMIT panelDisconnected();
    notifier().showMessage(QCoreApplication::translate("Trevolan", "Centrale disconnessa!"));
}
