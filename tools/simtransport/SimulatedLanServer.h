#pragma once
// The simulated panel's network side: a TCP server answering request frames on every
// connection it accepts.

#include "SimResponder.h"

#include <QHostAddress>
#include <QTcpServer>

class SimulatedChannel;

class SimulatedLanServer : public QObject {
    Q_OBJECT
public:
    explicit SimulatedLanServer(TSimResponder responder, QObject *parent = nullptr);
    // Port 0 picks a free port.
    bool listen(const QHostAddress &address, quint16 port = 0);
    void close();
    quint16 port() const { return m_server.serverPort(); }
    QString errorString() const { return m_server.errorString(); }
    int framesReceived() const { return m_frames; }
    int connectionsAccepted() const { return m_accepted; }

Q_SIGNALS:
    void frameReceived(const QByteArray &frame);
    void frameAnswered(const QByteArray &frame);
    void peerConnected();
    void peerDisconnected();

private:
    void onNewConnection();
    TSimResponder m_responder;
    QTcpServer m_server;
    int m_frames = 0;
    int m_accepted = 0;
};
