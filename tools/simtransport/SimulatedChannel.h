#pragma once
// One byte channel of the simulated panel: cuts the incoming bytes into frames, asks the
// responder and writes the answers back, with the reply's delay and disconnect. Like a panel,
// it answers in the order the requests came: a delayed answer holds back those after it.

#include "SimResponder.h"
#include "core/protocol/FrameCollector.h"

#include <QElapsedTimer>
#include <QObject>
#include <functional>

class SimulatedChannel : public QObject {
    Q_OBJECT
public:
    using Writer = std::function<bool(const QByteArray &)>;
    SimulatedChannel(TSimResponder responder, Writer writer, QObject *parent = nullptr);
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
    FrameCollector m_collector;
    int m_received = 0;
    QElapsedTimer m_clock;
    qint64 m_lastDueMs = 0; // when the last answer given so far goes out, on m_clock
};
