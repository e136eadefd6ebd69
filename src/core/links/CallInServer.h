#pragma once
// The remote (call-in) link: the program listens, a panel told by SMS calls in, greets with
// its identifier and is authenticated with the technician code; jobs then run over that
// connection. The port is open to the Internet, so the server accepts callers only while the
// installer waits for one, gives each caller a few seconds to greet (and only so many callers
// may wait at once, fewer from one address), hands the code only to the awaited panel's identifier when one is set,
// serves one panel connection at a time and ignores any other peer (every peer is traced).

#include "core/links/GreetingReader.h"
#include "core/transfer/Link.h"
#include "core/app/ModelTypes.h"
#include "core/protocol/FrameCollector.h"

#include <QHash>
#include <QSet>
#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class CallInServer : public Link {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 5555;
    static constexpr int kAuthIntervalMs = 4000;
    static constexpr int kMaxAuthAttempts = 4;
    // A caller that has not greeted within this time is closed.
    static constexpr int kGreetingTimeoutMs = 10000;
    // Callers that may wait to greet at once, in all and from one address; newer callers push
    // the oldest ones of the busiest address out.
    static constexpr int kMaxWaitingCallers = 64;
    static constexpr int kMaxWaitingPerAddress = 8;
    // The longest greeting line taken; longer text is not a greeting.
    static constexpr int kMaxGreetingLength = GreetingReader::kMaxLength;

    explicit CallInServer(QObject *parent = nullptr);
    ~CallInServer() override;

    // The listening binding: every IPv4 address on uty.tcpport_gprs (5555 when unset).
    void setIpAndPortSvr();
    void setListenAddress(const QHostAddress &address) { m_address = address; }
    void setPort(quint16 port) { m_port = port; }
    quint16 port() const { return m_port; }
    // The port actually listened on (a free one when 0 was set).
    quint16 listeningPort() const { return m_server.serverPort(); }
    void setAuthInterval(int ms) { m_authTimer.setInterval(ms); }
    void setGreetingTimeout(int ms) { m_greetingTimeoutMs = ms; }
    // The identifier of the panel that is awaited; empty takes any panel that greets. A caller
    // greeting with another identifier is closed without the code and the wait goes on.
    void setAwaitedId(const QString &id) { m_awaitedId = id; }
    QString awaitedId() const { return m_awaitedId; }
    // Connections that are open and have not greeted (yet).
    int waitingCallers() const;
    // The connect payload sent to authenticate; it is never traced in clear.
    void setConnectPayload(const TByteArray &payload) { m_connectPayload = payload; }
    // The link profile of the connect and disconnect frames: the plant window's.
    void setProfile(int profile) { m_profile = profile; }

    // Starts listening and waiting for a panel.
    bool open() override;
    // Closes every connection and stops the server (CloseServerTCP).
    void close() override;
    // Writes a frame to the authenticated panel's connection (SentDataNativeTcpSrv).
    bool write(const QByteArray &frame) override;
    State state() const override;
    bool SentDataNativeTcpSrv(const TByteArray &frame) { return write(frame); }
    // Ends the link: disconnect frame, active link 0, server closed (StopTcpServer).
    void stopTcpServer();
    // A job may run: the panel's connection is up and authenticated.
    bool isReady() const;

    bool isListening() const { return m_server.isListening(); }
    bool waiting() const { return m_waiting; }
    bool identified() const { return m_identified; }
    bool authenticated() const { return m_authenticated; }
    QString clientId() const { return m_clientId; }
    QString clientAddress() const { return m_clientAddress; }
    int attempts() const { return m_attempts; }

Q_SIGNALS:
    // MSG_REMOTE_STATE: 0 off, 1 listening, 2 authenticated.
    void remoteState(int state);
    // The wait window's lines.
    void connecting(const QString &text);
    void panelIdentified(const QString &text);
    void authenticationAttempt(const QString &text);
    void authenticationPending(bool pending);
    void panelAuthenticated(const QString &text);
    // The panel hung up ("Centrale disconnessa!").
    void panelDisconnected();
    // Four connect frames went unanswered: the link has been closed.
    void authenticationFailed();

private:
    void onNewConnection();
    void onData(QTcpSocket *socket);
    void onDisconnected(QTcpSocket *socket);
    void authenticate();
    void identify(QTcpSocket *socket, const QString &text);
    void takeGreeting(QTcpSocket *socket, const TByteArray &bytes);
    void dropCaller(QTcpSocket *socket, const QString &why);
    void trimCallers();
    void acknowledge();
    void receiveAnswers(const TByteArray &bytes);
    void resetRemoteState();
    void stopServer();
    void tracePeer(const QTcpSocket *socket);
    QString peerKey(const QTcpSocket *socket) const;

    QTcpServer m_server;
    QHostAddress m_address = QHostAddress::AnyIPv4;
    quint16 m_port = kDefaultPort;
    QTimer m_authTimer;
    TByteArray m_connectPayload;
    int m_profile = 2;
    QList<QPointer<QTcpSocket>> m_connections;
    // What each caller has sent of its greeting so far (a greeting may come in pieces).
    QHash<const QTcpSocket *, GreetingReader> m_greetings;
    // Callers that sent a line that is no greeting: surely not the panel, evicted first.
    QSet<const QTcpSocket *> m_strangers;
    QPointer<QTcpSocket> m_active;
    FrameCollector m_collector;
    bool m_waiting = false;
    bool m_identified = false;
    bool m_authenticated = false;
    bool m_closing = false;
    QString m_clientId;
    QString m_callBackId; // the panel that hung up and may call back
    QString m_clientAddress;
    QString m_activeKey;
    QString m_awaitedId;
    int m_attempts = 0;
    int m_greetingTimeoutMs = kGreetingTimeoutMs;
};
