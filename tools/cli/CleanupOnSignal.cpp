/*
 * Turns SIGTERM and SIGINT into an event on the Qt event loop. The signal handler only writes the
 * signal number into one end of a shared socket pair, and a QSocketNotifier on the other end calls
 * onSignal. onSignal runs the cleanup, restores the default action and raises the signal again, so
 * the process ends as the signal would have ended it.
 */
#include "CleanupOnSignal.h"

#include <QSocketNotifier>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
// The handler only writes the signal's number to a socket pair; the event loop does the rest.
int g_pipe[2] = {-1, -1};

void onSignalRaised(int sig)
{
    const char b = char(sig);
    [[maybe_unused]] const auto n = ::write(g_pipe[0], &b, 1);
}

void install(int sig, void (*handler)(int))
{
    struct sigaction sa {};
    sa.sa_handler = handler;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = SA_RESTART;
    ::sigaction(sig, &sa, nullptr);
}
}

CleanupOnSignal::CleanupOnSignal(std::function<void()> cleanup, QObject *parent) : QObject(parent), m_cleanup(std::move(cleanup))
{
    // The socket pair is created once and shared by every instance; if it cannot be made, no
    // handler is installed and both signals keep their previous action.
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM, 0, g_pipe) != 0)
        return;
    ::fcntl(g_pipe[0], F_SETFL, O_NONBLOCK);
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &CleanupOnSignal::onSignal);
    install(SIGTERM, onSignalRaised);
    install(SIGINT, onSignalRaised);
}

CleanupOnSignal::~CleanupOnSignal()
{
    install(SIGTERM, SIG_DFL);
    install(SIGINT, SIG_DFL);
}

void CleanupOnSignal::onSignal()
{
    char sig = 0;
    if (::read(g_pipe[1], &sig, 1) != 1)
        return;
    if (m_cleanup)
        m_cleanup();
    install(sig, SIG_DFL);
    ::raise(sig);
}
