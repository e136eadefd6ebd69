/*
 * Accepts TCP connections and gives each socket its own TSimChannel, all sharing one responder.
 * Frames and connections are counted across every peer. A channel's disconnect request closes only
 * its own socket.
 */
#include "USimLanServer.h"
#include "USimChannel.h"

#include <QTcpSocket>

TSimLanServer::TSimLanServer(TSimResponder responder, QObject *parent)
    : QObject(parent), m_responder(std::move(responder))
{
    connect(&m_server, &QTcpServer::newConnection, this, &TSimLanServer::onNewConnection);
}

bool TSimLanServer::listen(const QHostAddress &address, quint16 port) { return m_server.listen(address, port); }

void TSimLanServer::close() { m_server.close(); }

void TSimLanServer::onNewConnection()
{
    // Drains every pending connection, since one newConnection signal may cover several.
    while (QTcpSocket *socket = m_server.nextPendingConnection()) {
        ++m_accepted;
        socket->setParent(this);
        // Parented to the socket, so deleting the socket on disconnect also deletes this channel
        // and its timers.
        auto *channel = new TSimChannel(
            m_responder, [socket](const QByteArray &b) { return socket->write(b) == b.size(); }, socket);
        connect(channel, &TSimChannel::frameReceived, this, [this](const QByteArray &f) {
            ++m_frames;
            Q_EMIT frameReceived(f);
        });
        connect(channel, &TSimChannel::frameAnswered, this, &TSimLanServer::frameAnswered);
        connect(channel, &TSimChannel::disconnectRequested, socket, &QTcpSocket::disconnectFromHost);
        connect(socket, &QTcpSocket::readyRead, channel, [socket, channel] { channel->feed(socket->readAll()); });
        // deleteLater is used because the socket is still emitting this signal.
        connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
            socket->deleteLater();
            Q_EMIT peerDisconnected();
        });
        Q_EMIT peerConnected();
    }
}
