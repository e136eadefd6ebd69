#pragma once
// Removes the companion's private work folder when it is ended by SIGTERM or SIGINT, then ends
// the process as the signal would have: the work copy of an image holds the panel's codes and
// must not stay behind.

#include <QObject>
#include <QString>
#include <functional>

class QSocketNotifier;

class CleanupOnSignal : public QObject {
public:
    // cleanup runs on the event loop once a signal came; it must not take long.
    explicit CleanupOnSignal(std::function<void()> cleanup, QObject *parent = nullptr);
    ~CleanupOnSignal() override;

private:
    void onSignal();
    std::function<void()> m_cleanup;
    QSocketNotifier *m_notifier = nullptr;
};
