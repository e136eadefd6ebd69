#pragma once
// One exchange with a remote service over a plain TCP connection: connect (IPv4, bounded),
// write one framed message, read the service's short answer (bounded in time and size) and
// tell whether it holds the acceptance word. Runs on the event loop; never blocks it.
// Failures are traced as "<client> Connect|WriteLn|ReadLn: Exception class name = …" and
// "… Exception message = …" lines.

#include "core/app/AppSettings.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <functional>

class QTcpSocket;

namespace services {
// Bounds of an exchange. The answer wait and size are ours: a silent service must not keep
// the window waiting for ever, and a talkative one must not fill the memory. The answer is
// read until the service closes, holds the acceptance word, or its deadline passes (counted
// from the message's sending, never restarted by a byte); the whole exchange never outlasts
// connectMs + answerMs.
struct ExchangeLimits {
    int connectMs = 5000;
    int answerMs = AppSettings::defaultNumber(AppSettings::kServiceAnswerTimeoutMs);
    int maxAnswer = 4096;
};
// The program's limits: the answer wait is the setting AppSettings::kServiceAnswerTimeoutMs.
ExchangeLimits defaultLimits();
}

class ServiceExchange : public QObject {
    Q_OBJECT
public:
    enum class Outcome { ConnectFailed, WriteFailed, Accepted, Refused, ReadFailed };
    Q_ENUM(Outcome)

    // client names the connection in the trace ("idtcpclntCloud"); accept is the word whose
    // presence in the answer means acceptance.
    ServiceExchange(const QString &client, const QByteArray &accept, QObject *parent = nullptr);
    ~ServiceExchange() override;

    // Connects to host:port (closing a connection an earlier exchange left open) and, once
    // connected, writes the framed message that build returns. finished follows exactly once.
    void start(const QString &host, quint16 port, std::function<QByteArray()> build,
               const services::ExchangeLimits &limits = services::defaultLimits());
    bool running() const { return m_running; }
    bool isConnected() const;
    // Drops unread input and closes the connection.
    void close();

    QByteArray answer() const { return m_answer; }
    QString answerText() const;

Q_SIGNALS:
    void connected();
    void finished(ServiceExchange::Outcome outcome);

private:
    void onConnected();
    void onReadyRead();
    void onSocketError();
    void onDisconnected();
    void finish(Outcome outcome);
    void fail(Outcome outcome, const char *step, const QString &errorClass, const QString &message);
    void decide();

    QString m_client;
    QByteArray m_accept;
    services::ExchangeLimits m_limits;
    std::function<QByteArray()> m_build;
    QPointer<QTcpSocket> m_socket;
    QTimer m_timer;
    QTimer m_deadline;
    QByteArray m_answer;
    qint64 m_toWrite = 0;
    bool m_running = false;
    bool m_written = false;
};
