#pragma once
// The time source of the timer-driven engines: a periodic tick. The program uses a QTimer;
// tests and tools fire ticks themselves so no test has to sleep.

#include <QObject>
#include <QTimer>
#include <functional>

class Ticker {
public:
    virtual ~Ticker() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
    virtual void setInterval(int ms) = 0;
    virtual int interval() const = 0;
    // Called on every tick.
    std::function<void()> onTick;
};

class TimerTicker : public Ticker {
public:
    explicit TimerTicker(int intervalMs);
    void start() override { m_timer.start(); }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }
    void setInterval(int ms) override { m_timer.setInterval(ms); }
    int interval() const override { return m_timer.interval(); }

private:
    QTimer m_timer;
};

// Ticks only when fire() is called, and only while started.
class ManualTicker : public Ticker {
public:
    explicit ManualTicker(int intervalMs) : m_interval(intervalMs) {}
    void start() override { m_active = true; }
    void stop() override { m_active = false; }
    bool isActive() const override { return m_active; }
    void setInterval(int ms) override { m_interval = ms; }
    int interval() const override { return m_interval; }
    // One tick; false when the ticker is stopped (nothing happens).
    bool fire();
    // Ticks until stopped or n ticks have passed; the number of ticks fired.
    int fireUntilStopped(int n);

private:
    bool m_active = false;
    int m_interval;
};
