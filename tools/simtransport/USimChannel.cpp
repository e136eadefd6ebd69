/*
 * Frames incoming bytes and answers each frame like SimulatedChannel, except that each reply is
 * delayed on its own. A reply with delayMs > 0 fires that many ms after its request; any other
 * reply is written at once. A short delay can therefore overtake a longer earlier one.
 */
#include "USimChannel.h"

#include <QPointer>
#include <QTimer>

TSimChannel::TSimChannel(TSimResponder responder, Writer writer, QObject *parent)
    : QObject(parent), m_responder(std::move(responder)), m_writer(std::move(writer))
{
}

void TSimChannel::feed(const QByteArray &bytes)
{
    for (const QByteArray &frame : m_collector.feed(bytes)) {
        ++m_received;
        Q_EMIT frameReceived(frame);
        const TSimReply r = m_responder ? m_responder(frame) : TSimReply{};
        // Example: if request A asks for 300 ms and request B for 0 ms, B's answer goes out before
        // A's.
        if (r.delayMs > 0) {
            QPointer<TSimChannel> self(this);
            QTimer::singleShot(r.delayMs, this, [self, r] {
                if (self)
                    self->reply(r);
            });
        } else {
            reply(r);
        }
    }
}

void TSimChannel::reply(const TSimReply &r)
{
    for (const QByteArray &f : r.frames) {
        if (!m_writer(f))
            return;
        Q_EMIT frameAnswered(f);
    }
    if (r.disconnect)
        Q_EMIT disconnectRequested();
}
