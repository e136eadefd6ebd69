/*
 * Cuts the program's bytes into frames and asks the responder about each one. The atOnce frames
 * are written at once; the other frames go out when due. m_lastDueMs keeps replies in request
 * order even when their delays differ.
 */
#include "SimulatedChannel.h"

#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <utility>

SimulatedChannel::SimulatedChannel(TSimResponder responder, Writer writer, QObject *parent)
    : QObject(parent), m_responder(std::move(responder)), m_writer(std::move(writer))
{
}

void SimulatedChannel::feed(const QByteArray &bytes)
{
    // All due times count from the first bytes received.
    if (!m_clock.isValid())
        m_clock.start();
    for (const QByteArray &frame : m_collector.feed(bytes)) {
        ++m_received;
        Q_EMIT frameReceived(frame);
        TSimReply r = m_responder ? m_responder(frame) : TSimReply{};
        for (const QByteArray &f : std::exchange(r.atOnce, {}))
            if (m_writer(f))
                Q_EMIT frameAnswered(f);
        const qint64 now = m_clock.elapsed();
        // Example: if an earlier answer is due at 300 ms and a request with no delay arrives at
        // 100 ms, due = max(100, 300) = 300, so it waits 200 ms.
        const qint64 due = std::max(now + r.delayMs, m_lastDueMs);
        // A reply without frames does not move the mark, so it never holds back later answers.
        if (!r.frames.isEmpty())
            m_lastDueMs = due;
        if (due > now) {
            QPointer<SimulatedChannel> self(this);
            QTimer::singleShot(int(due - now), Qt::PreciseTimer, this, [self, r] {
                if (self)
                    self->reply(r);
            });
        } else {
            reply(r);
        }
    }
}

void SimulatedChannel::reply(const TSimReply &r)
{
    for (const QByteArray &f : r.frames) {
        if (!m_writer(f))
            return;
        Q_EMIT frameAnswered(f);
    }
    if (r.disconnect)
        Q_EMIT disconnectRequested();
}
