#pragma once
// A stand-in for the cloud service or the vigilance service: listens on a TCP port, reads one
// STX…ETX framed message per connection, checks its framing and members, and answers as the
// service would: the acceptance word when the message is well formed and the account is
// right, a refusal otherwise. It can also stay silent or hang up, for the clients' fault paths.

#include "core/services/ServiceMessage.h"

#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QTcpServer;
class QTcpSocket;

class ServiceSimulator : public QObject {
    Q_OBJECT
public:
    enum class Kind { Cloud, Vigilance };
    enum class Behaviour { Answer, Silent, HangUp, SplitAnswer };

    explicit ServiceSimulator(Kind kind, QObject *parent = nullptr);
    ~ServiceSimulator() override;

    bool listen(const QHostAddress &address = QHostAddress::LocalHost, quint16 port = 0);
    quint16 port() const;

    // The account the service knows. Cloud: user and password (the message carries its MD5);
    // vigilance: user, the stored SHA-256 digest and the tool's token. Empty: any account.
    void setAccount(const QString &user, const QString &secret, const QString &token = {});
    void setBehaviour(Behaviour b) { m_behaviour = b; }

    // Why a framed message is not one this service accepts (empty when it is): framing, JSON,
    // member names and order, member types and fixed values.
    static QString checkMessage(Kind kind, const QByteArray &framed, services::Json *parsed = nullptr);

    struct TReceived {
        services::Json message;
        QString problem;   // empty when well formed
        bool accepted = false;
    };
    QList<TReceived> received;

Q_SIGNALS:
    void messageReceived(const ServiceSimulator::TReceived &received);

private:
    void onConnection();
    void onData(QTcpSocket *socket);
    QString accountProblem(const services::Json &message) const;

    Kind m_kind;
    Behaviour m_behaviour = Behaviour::Answer;
    QTcpServer *m_server = nullptr;
    QString m_user;
    QString m_secret;
    QString m_token;
};
