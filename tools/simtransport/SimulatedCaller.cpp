/*
 * Plays the panel's side of an outgoing TCP call on one socket. Bytes from that socket are fed to
 * a SimulatedChannel, which writes its answers back through the same socket. call stores the
 * identifier and starts connecting. Once connected, the greeting line goes out first, and only
 * then does reading begin. The channel's signals are relayed as the caller's own, and its
 * disconnect request closes the socket.
 */
#include "SimulatedCaller.h"
#include "SimulatedChannel.h"

// The writer reports success only when the socket took the whole frame, so a short write stops the
// rest of that reply.
SimulatedCaller::SimulatedCaller(TSimResponder responder, QObject *parent)
    : QObject(parent),
      m_channel(new SimulatedChannel(
          std::move(responder), [this](const QByteArray &b) { return m_socket.write(b) == b.size(); }, this))
{
    connect(m_channel, &SimulatedChannel::frameReceived, this, &SimulatedCaller::frameReceived);
    connect(m_channel, &SimulatedChannel::frameAnswered, this, &SimulatedCaller::frameAnswered);
    connect(m_channel, &SimulatedChannel::disconnectRequested, &m_socket, &QTcpSocket::disconnectFromHost);
    connect(&m_socket, &QTcpSocket::connected, this, [this] {
        m_socket.write((m_id + QStringLiteral(" Connected\r\n")).toLatin1());
        Q_EMIT connected();
    });
    connect(&m_socket, &QTcpSocket::readyRead, this, [this] { m_channel->feed(m_socket.readAll()); });
    connect(&m_socket, &QTcpSocket::disconnected, this, &SimulatedCaller::disconnected);
    // An error while the socket is still connected is not reported either; only an error that
    // leaves it unconnected counts as a failed call.
    connect(&m_socket, &QTcpSocket::errorOccurred, this, [this](QAbstractSocket::SocketError e) {
        // The program hanging up is the normal end of a call, not a failure.
        if (e != QAbstractSocket::RemoteHostClosedError && m_socket.state() != QAbstractSocket::ConnectedState)
            Q_EMIT failed(m_socket.errorString());
    });
}

void SimulatedCaller::call(const QString &host, quint16 port, const QString &id)
{
    // m_id must be set before connecting because the connected handler reads it to build the
    // greeting.
    m_id = id;
    m_socket.connectToHost(host, port);
}

void SimulatedCaller::hangUp() { m_socket.disconnectFromHost(); }

int SimulatedCaller::framesReceived() const { return m_channel->framesReceived(); }
