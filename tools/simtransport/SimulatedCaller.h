#pragma once
// The simulated panel calling in: connects to the program's call-in server, greets with its
// identifier and then answers the request frames it is sent.

#include "SimResponder.h"

#include <QTcpSocket>

class SimulatedChannel;

class SimulatedCaller : public QObject {
    Q_OBJECT
public:
    explicit SimulatedCaller(TSimResponder responder, QObject *parent = nullptr);
    // Connects and greets with "<id> Connected" once connected.
    void call(const QString &host, quint16 port, const QString &id);
    void hangUp();
    QTcpSocket &socket() { return m_socket; }
    int framesReceived() const;

Q_SIGNALS:
    void connected();
    void disconnected();
    void frameReceived(const QByteArray &frame);
    void frameAnswered(const QByteArray &frame);
    void failed(const QString &error);

private:
    QTcpSocket m_socket;
    QString m_id;
    SimulatedChannel *m_channel;
};
