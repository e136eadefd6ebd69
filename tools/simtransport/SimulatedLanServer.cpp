/*
 * Accepts TCP connections and gives each socket its own SimulatedChannel, all sharing the one
 * responder. This way each connection frames and orders its replies independently. The frame and
 * connection counters add up across all connections.
 */
#include "SimulatedLanServer.h"
#include "SimulatedChannel.h"

#include <QTcpSocket>

SimulatedLanServer::SimulatedLanServer(TSimResponder responder, QObject *parent)
    : QObject(parent), m_responder(std::move(responder))
{
    connect(&m_server, &QTcpServer::newConnection, this, &SimulatedLanServer::onNewConnection);
}

bool SimulatedLanServer::listen(const QHostAddress &address, quint16 port) { return m_server.listen(address, port); }

void SimulatedLanServer::close() { m_server.close(); }

void SimulatedLanServer::onNewConnection()
{
    // Drains every pending connection, since one newConnection signal can stand for several.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_accepted;
        // The channel is parented to the socket, so when the socket is deleted on disconnect its
        // channel and that channel's timers go with it.
        socket->setParent(this);
        auto *channel = new SimulatedChannel(
            m_responder, [socket](const QByteArray &b) { return socket->write(b) == b.size(); }, socket);
        connect(channel, &SimulatedChannel::frameReceived, this, [this](const QByteArray &f) {
            ++m_frames;
            Q_EMIT frameReceived(f);
        });
        connect(channel, &SimulatedChannel::frameAnswered, this, &SimulatedLanServer::frameAnswered);
        connect(channel, &SimulatedChannel::disconnectRequested, socket, &QTcpSocket::disconnectFromHost);
        connect(socket, &QTcpSocket::readyRead, channel, [socket, channel] { channel->feed(socket->readAll()); });
        // deleteLater is used because the socket is the one emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            Q_EMIT peerDisconnected();
        });
        Q_EMIT peerConnected();
    }
}
