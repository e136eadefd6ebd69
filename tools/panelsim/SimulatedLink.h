#pragma once
// An in-process link to a simulated panel: what the engine writes reaches the panel, and the
// panel's replies come back as received bytes, at once or after a simulated link delay.

#include "SimulatedPanel.h"
#include "core/transfer/Link.h"

class SimulatedLink : public Link {
    Q_OBJECT
public:
    enum class Delivery {
        Immediate, // replies are emitted inside write()
        Queued     // replies come from the event loop, after the link delays and the panel's delay
    };
    explicit SimulatedLink(SimulatedPanel &sim, QObject *parent = nullptr);

    bool open() override;
    void close() override;
    bool write(const QByteArray &frame) override;
    State state() const override { return m_state; }

    void setDelivery(Delivery d) { m_delivery = d; }
    // Simulated one-way delay of the link, each direction.
    void setLinkDelayMs(int ms) { m_linkDelay = ms; }
    // Make open() or write() fail (a device that is gone).
    void setOpenFails(bool on) { m_openFails = on; }
    void setWriteFails(bool on) { m_writeFails = on; }
    // Late replies (the panel's delay) are held until releaseLate() instead of a timer.
    void setHoldLate(bool on) { m_holdLate = on; }
    // Delivers the held replies in order; how many there were.
    int releaseLate();
    int writes() const { return m_writes; }
    int opens() const { return m_opens; }

private:
    void deliver(const TPanelReply &reply);
    void setState(State s);

    SimulatedPanel &m_sim;
    TPanelStream m_stream;
    State m_state = State::Closed;
    Delivery m_delivery = Delivery::Immediate;
    int m_linkDelay = 0;
    bool m_openFails = false;
    bool m_writeFails = false;
    int m_writes = 0;
    int m_opens = 0;
    bool m_holdLate = false;
    QList<TPanelReply> m_held;
    int m_session = 0; // replies of an older connection are not delivered
};
