/*
 * Runs one TCP exchange on the event loop. start opens the socket, onConnected writes the message
 * that build returns and onReadyRead collects the answer, while decide, fail or a timer ends the
 * exchange through finish, which emits finished once per start. m_timer bounds the connection
 * first and is restarted for the answer once the message is written; m_deadline bounds the whole
 * exchange at connectMs + answerMs. Every handler checks m_running, so socket signals that arrive
 * after an outcome change nothing.
 */
#include "core/services/ServiceExchange.h"
#include "core/app/Trace.h"

#include <QMetaEnum>
#include <QTcpSocket>
#include <exception>

namespace services {
ExchangeLimits defaultLimits()
{
    // Only the answer wait comes from the settings; the connect bound and the answer size keep
    // their defaults.
    ExchangeLimits limits;
    limits.answerMs = AppSettings().serviceAnswerTimeoutMs();
    return limits;
}
}

ServiceExchange::ServiceExchange(const QString &client, const QByteArray &accept, QObject *parent)
    : QObject(parent), m_client(client), m_accept(accept)
{
    m_timer.setSingleShot(true);
    m_deadline.setSingleShot(true);
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (!m_running)
            return;
        if (m_answer.isEmpty())
            fail(Outcome::ReadFailed, "ReadLn", QStringLiteral("SocketTimeoutError"),
                 tr("Scambio non concluso entro %1 ms").arg(m_limits.connectMs + m_limits.answerMs));
        else
            decide();
    });
    connect(&m_timer, &QTimer::timeout, this, [this] {
        if (!m_running)
            return;
        // Which phase timed out follows from the socket: not yet connected means the connect bound
        // passed, otherwise the answer bound did.
        if (!m_socket || m_socket->state() != QAbstractSocket::ConnectedState)
            fail(Outcome::ConnectFailed, "Connect", QStringLiteral("SocketTimeoutError"),
                 tr("Nessuna connessione entro %1 ms").arg(m_limits.connectMs));
        else if (m_answer.isEmpty())
            fail(Outcome::ReadFailed, "ReadLn", QStringLiteral("SocketTimeoutError"),
                 tr("Nessuna risposta entro %1 ms").arg(m_limits.answerMs));
        else
            decide();
    });
}

ServiceExchange::~ServiceExchange()
{
    if (m_socket) {
        // Signals are cut first, so abort cannot call back into the object being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

bool ServiceExchange::isConnected() const { return m_socket && m_socket->state() == QAbstractSocket::ConnectedState; }

QString ServiceExchange::answerText() const { return QString::fromUtf8(m_answer); }

void ServiceExchange::close()
{
    m_timer.stop();
    m_deadline.stop();
    m_running = false;
    if (!m_socket)
        return;
    // The pointer is cleared and its signals cut before abort, so the signals abort raises do not
    // re-enter the handlers. deleteLater lets close run from inside one of the socket's own
    // signals.
    QTcpSocket *s = m_socket;
    m_socket = nullptr;
    s->disconnect(this);
    s->readAll();
    if (s->state() != QAbstractSocket::UnconnectedState)
        traceRed(m_client + QStringLiteral(": disconnesso"));
    s->abort();
    s->deleteLater();
}

void ServiceExchange::start(const QString &host, quint16 port, std::function<QByteArray()> build,
                             const services::ExchangeLimits &limits)
{
    // A start while running is ignored, which keeps finished to one per start.
    if (m_running)
        return;
    // A connection left open by the last exchange is closed, so a second press connects anew.
    close();
    m_limits = limits;
    m_build = std::move(build);
    m_answer.clear();
    m_written = false;
    m_toWrite = 0;
    m_running = true;
    m_socket = new QTcpSocket(this);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::connected, this, &ServiceExchange::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &ServiceExchange::onReadyRead);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ServiceExchange::onSocketError);
    connect(m_socket, &QTcpSocket::disconnected, this, &ServiceExchange::onDisconnected);
    connect(m_socket, &QTcpSocket::bytesWritten, this, [this](qint64 n) {
        // m_toWrite counts down as bytes leave, and m_written tells onSocketError that the whole
        // message has gone.
        m_toWrite -= n;
        if (m_toWrite <= 0 && m_running && !m_written)
            m_written = true;
    });
    m_timer.start(m_limits.connectMs);
    m_deadline.start(m_limits.connectMs + m_limits.answerMs);
    m_socket->connectToHost(host, port, QIODevice::ReadWrite, QAbstractSocket::IPv4Protocol);
}

void ServiceExchange::onConnected()
{
    if (!m_running)
        return;
    m_timer.stop();
    Q_EMIT connected();
    // A handler of connected may have closed the exchange, so the state is checked again.
    if (!m_running || !m_socket)
        return;
    QByteArray message;
    try {
        // The message is built only now, at connection time; an exception from build ends the
        // exchange as WriteFailed.
        message = m_build ? m_build() : QByteArray();
    } catch (const std::exception &e) {
        fail(Outcome::WriteFailed, "WriteLn", QStringLiteral("std::exception"), QString::fromLocal8Bit(e.what()));
        return;
    }
    // Set before write, since bytesWritten reports later and subtracts from it.
    m_toWrite = message.size();
    const qint64 n = m_socket->write(message);
    if (n != message.size()) {
        fail(Outcome::WriteFailed, "WriteLn", QStringLiteral("WriteError"), m_socket->errorString());
        return;
    }
    // The answer wait starts once the message has left; a socket that cannot even hand it over
    // in that time has failed too.
    m_timer.start(m_limits.answerMs);
}

void ServiceExchange::onReadyRead()
{
    if (!m_socket)
        return;
    // Input is drained even after the outcome, so it does not pile up in the socket.
    const QByteArray chunk = m_socket->readAll();
    if (!m_running)
        return;
    m_answer += chunk;
    if (m_answer.size() > m_limits.maxAnswer) {
        fail(Outcome::ReadFailed, "ReadLn", QStringLiteral("ReadError"),
             tr("Risposta oltre %1 byte").arg(m_limits.maxAnswer));
        return;
    }
    // A reply may come in pieces with pauses between them: it is judged once the service
    // closes or the deadline passes, unless the acceptance word is already there.
    if (m_answer.contains(m_accept))
        decide();
}

void ServiceExchange::onSocketError()
{
    if (!m_running || !m_socket)
        return;
    const QAbstractSocket::SocketError e = m_socket->error();
    // A service that closes after answering ends the exchange normally and is judged by its
    // answer.
    if (e == QAbstractSocket::RemoteHostClosedError && !m_answer.isEmpty()) {
        decide();
        return;
    }
    const QString name = QString::fromLatin1(QMetaEnum::fromType<QAbstractSocket::SocketError>().valueToKey(e));
    // Never connected, with nothing sent or received, is a connect error such as a refused
    // connection. A write still pending is a write error, and anything else is a read error.
    if (m_socket->state() != QAbstractSocket::ConnectedState && !m_written && m_toWrite == 0 && m_answer.isEmpty()
        && e != QAbstractSocket::RemoteHostClosedError)
        fail(Outcome::ConnectFailed, "Connect", name, m_socket->errorString());
    else if (!m_written && m_toWrite > 0)
        fail(Outcome::WriteFailed, "WriteLn", name, m_socket->errorString());
    else
        fail(Outcome::ReadFailed, "ReadLn", name, m_socket->errorString());
}

void ServiceExchange::onDisconnected()
{
    // After an outcome, the service closing the connection is only traced.
    if (!m_running) {
        traceRed(m_client + QStringLiteral(": disconnesso"));
        return;
    }
    if (!m_answer.isEmpty())
        decide();
    else
        fail(Outcome::ReadFailed, "ReadLn", QStringLiteral("RemoteHostClosedError"), tr("Connessione chiusa dal servizio"));
}

void ServiceExchange::decide()
{
    trace(answerText());
    finish(m_answer.contains(m_accept) ? Outcome::Accepted : Outcome::Refused);
}

void ServiceExchange::fail(Outcome outcome, const char *step, const QString &errorClass, const QString &message)
{
    const QString prefix = m_client + QLatin1Char(' ') + QLatin1String(step);
    traceRed(prefix + QStringLiteral(": Exception class name = ") + errorClass);
    traceRed(prefix + QStringLiteral(": Exception message = ") + message);
    // close clears m_running, so it is restored here so that finish still emits the outcome;
    // listeners then see the socket already closed.
    const bool wasRunning = m_running;
    close();
    m_running = wasRunning;
    finish(outcome);
}

void ServiceExchange::finish(Outcome outcome)
{
    m_timer.stop();
    m_deadline.stop();
    // Keeps a late error or timer from emitting a second outcome.
    if (!m_running)
        return;
    m_running = false;
    Q_EMIT finished(outcome);
}
