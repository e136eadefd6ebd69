/*
 * Connects the engine to a SimulatedPanel inside the process. write feeds frames through the panel
 * stream, and deliver turns each reply into received bytes, either inline or through a timer. A
 * session counter, raised on every open and close, lets replies queued for an older connection be
 * dropped. Held late replies wait for releaseLate.
 */
#include "SimulatedLink.h"

#include <QTimer>
#include <utility>

SimulatedLink::SimulatedLink(SimulatedPanel &sim, QObject *parent) : Link(parent), m_sim(sim), m_stream(sim) {}

void SimulatedLink::setState(State s)
{
    if (m_state == s)
        return;
    m_state = s;
    Q_EMIT stateChanged(s);
}

bool SimulatedLink::open()
{
    // Every attempt is counted, failed ones too. A successful open starts a new session and clears
    // the panel's connected and dropped flags.
    ++m_opens;
    if (m_openFails)
        return false;
    ++m_session;
    m_stream.reset();
    m_sim.connectionReset();
    setState(State::Open);
    return true;
}

void SimulatedLink::close()
{
    ++m_session;
    setState(State::Closed);
}

bool SimulatedLink::write(const QByteArray &frame)
{
    if (m_state != State::Open || m_writeFails)
        return false;
    ++m_writes;
    const QList<TPanelReply> replies = m_stream.feed(frame);
    for (const TPanelReply &r : replies)
        deliver(r);
    return true;
}

void SimulatedLink::deliver(const TPanelReply &reply)
{
    // The early part of a reply (a repeated answer) goes out first, as its own reply with no
    // delay.
    if (!reply.early.isEmpty()) {
        TPanelReply now;
        now.bytes = reply.early;
        deliver(now);
        TPanelReply rest = reply;
        rest.early.clear();
        deliver(rest);
        return;
    }
    // The lambda copies the reply and the current session, so a reply that lands after a close or
    // reopen is dropped.
    auto arrive = [this, reply, session = m_session] {
        if (session != m_session || m_state != State::Open)
            return;
        if (!reply.bytes.isEmpty())
            Q_EMIT received(reply.bytes);
        if (reply.disconnect) {
            Q_EMIT errorOccurred(QStringLiteral("panel closed the connection"));
            setState(State::Closed);
        }
    };
    if (m_holdLate && reply.delayMs > 0) {
        TPanelReply held = reply;
        held.delayMs = 0;
        m_held.append(held);
        return;
    }
    if (m_delivery == Delivery::Immediate && reply.delayMs == 0) {
        arrive();
        return;
    }
    // A round trip: the link delay out and back plus the panel's own delay, e.g. 2 × 20 + 100 =
    // 140 ms.
    QTimer::singleShot(2 * m_linkDelay + reply.delayMs, Qt::PreciseTimer, this, arrive);
}

int SimulatedLink::releaseLate()
{
    const QList<TPanelReply> held = std::exchange(m_held, {});
    // Held replies carry delay 0, so forcing Immediate emits them in order inside this call; the
    // previous mode is restored afterwards.
    const Delivery d = std::exchange(m_delivery, Delivery::Immediate);
    for (const TPanelReply &r : held)
        deliver(r);
    m_delivery = d;
    return int(held.size());
}
