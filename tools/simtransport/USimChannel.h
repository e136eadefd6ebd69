#pragma once
// One byte channel of the simulated panel: cuts the incoming bytes into frames, asks the
// responder and writes the answers back, with the reply's delay and disconnect.

#include "USimResponder.h"
#include "transfer/UFrameCollector.h"

#include <QObject>
#include <functional>

class TSimChannel : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<bool(const QByteArray &)>;
    TSimChannel(TSimResponder responder, Writer writer, QObject *parent = nullptr);
    // Bytes from the program.
    void feed(const QByteArray &bytes);
    int framesReceived() const { return m_received; }

Q_SIGNALS:
    void frameReceived(const QByteArray &frame);
    void frameAnswered(const QByteArray &frame);
    void disconnectRequested();

private:
    void reply(const TSimReply &r);
    TSimResponder m_responder;
    Writer m_writer;
    TFrameCollector m_collector;
    int m_received = 0;
};
