/*
 * TimerTicker forwards each precise QTimer timeout to onTick. ManualTicker calls onTick only on
 * fire() while started. An unset onTick makes a tick do nothing.
 */
#include "core/transfer/Ticker.h"

TimerTicker::TimerTicker(int intervalMs)
{
    m_timer.setInterval(intervalMs);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (onTick)
            onTick();
    });
}

bool ManualTicker::fire()
{
    if (!m_active)
        return false;
    if (onTick)
        onTick();
    return true;
}

int ManualTicker::fireUntilStopped(int n)
{
    int fired = 0;
    while (fired < n && fire())
        ++fired;
    return fired;
}
