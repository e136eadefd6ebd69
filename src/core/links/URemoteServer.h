#pragma once
// The remote (call-in) link: the program listens, a panel told by SMS calls in, greets with
// its identifier and is authenticated with the technician code; jobs then run over that
// connection. The server hands the code to whoever greets, so it accepts callers only while
// the installer waits for one, serves one panel connection at a time and ignores any other
// peer (every peer is traced).

#include "links/ULink.h"
#include "image/UTypes.h"
#include "transfer/UFrameCollector.h"

#include <QHostAddress>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>

class TRemoteServer : public ILink {
    Q_OBJECT
public:
    static constexpr quint16 kDefaultPort = 5555;
    static constexpr int kAuthIntervalMs = 4000;
    static constexpr int kMaxAuthAttempts = 4;

    explicit TRemoteServer(QObject *parent = nullptr);
    ~TRemoteServer() override;

    // The listening binding: every IPv4 address on uty.tcpport_gprs (5555 when unset).
    void setIpAndPortSvr();
    void setListenAddress(const QHostAddress &address) { m_address = address; }
    void setPort(quint16 port) { m_port = port; }
    // The port actually listened on (a free one when 0 was set).
    quint16 listeningPort() const { return m_server.serverPort(); }
    void setAuthInterval(int ms) { m_authTimer.setInterval(ms); }
    // The connect payload sent to authenticate; it is never traced in clear.
    void setConnectPayload(const TByteArray &payload) { m_connectPayload = payload; }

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
    QList<QPointer<QTcpSocket>> m_connections;
    QPointer<QTcpSocket> m_active;
    TFrameCollector m_collector;
    bool m_waiting = false;
    bool m_identified = false;
    bool m_authenticated = false;
    bool m_closing = false;
    QString m_clientId;
    QString m_clientAddress;
    QString m_activeKey;
    int m_attempts = 0;
};
