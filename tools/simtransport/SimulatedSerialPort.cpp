/*
 * Serves the program through a pseudo-terminal. open creates the master, makes it raw and keeps
 * the slave open. It then watches the master with a socket notifier, feeds what arrives to a
 * SimulatedChannel, and writes that channel's answers back to the master. The channel and notifier
 * exist only after a successful open. closeMaster drops the notifier before closing the
 * descriptors, and it runs again in the destructor.
 */
#include "SimulatedSerialPort.h"
#include "SimulatedChannel.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdlib.h>
#include <termios.h>
#include <unistd.h>

SimulatedSerialPort::SimulatedSerialPort(TSimResponder responder, QObject *parent)
    : QObject(parent), m_responder(std::move(responder))
{
}

SimulatedSerialPort::~SimulatedSerialPort() { closeMaster(); }

bool SimulatedSerialPort::open()
{
    m_master = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    // The checks short-circuit, so grantpt and unlockpt run only on a valid master. Any failure
    // records errno's text and resets both descriptors to -1.
    if (m_master < 0 || grantpt(m_master) != 0 || unlockpt(m_master) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        closeMaster();
        return false;
    }
    char name[128] = {};
    // This is the reentrant form of ptsname. It fails, with errno set, if the name does not fit in
    // the buffer.
    if (ptsname_r(m_master, name, sizeof name) != 0) {
        m_error = QString::fromLocal8Bit(std::strerror(errno));
        closeMaster();
        return false;
    }
    m_slavePath = QString::fromLocal8Bit(name);
    // Raw bytes both ways: no echo, no line editing, no newline translation.
    termios t{};
    if (tcgetattr(m_master, &t) == 0) {
        cfmakeraw(&t);
        tcsetattr(m_master, TCSANOW, &t);
    }
    // Holding the slave open keeps the master from reporting a hang-up while the program
    // has not opened the port yet (or between its connections).
    m_slaveKeeper = ::open(name, O_RDWR | O_NOCTTY | O_NONBLOCK);
    // Created only here, so framesReceived reports 0 until open has succeeded.
    m_channel = new SimulatedChannel(m_responder, [this](const QByteArray &b) { return writeAll(b); }, this);
    connect(m_channel, &SimulatedChannel::frameReceived, this, &SimulatedSerialPort::frameReceived);
    connect(m_channel, &SimulatedChannel::frameAnswered, this, &SimulatedSerialPort::frameAnswered);
    m_notifier = std::make_unique<QSocketNotifier>(m_master, QSocketNotifier::Read);
    connect(m_notifier.get(), &QSocketNotifier::activated, this, &SimulatedSerialPort::onReadable);
    return true;
}

void SimulatedSerialPort::closeMaster()
{
    // The notifier goes first so it never watches a descriptor that is already closed.
    m_notifier.reset();
    if (m_slaveKeeper >= 0)
        ::close(m_slaveKeeper);
    if (m_master >= 0)
        ::close(m_master);
    // -1 marks both descriptors closed, so a second call closes nothing and writeAll stops
    // writing.
    m_slaveKeeper = m_master = -1;
}

int SimulatedSerialPort::framesReceived() const { return m_channel ? m_channel->framesReceived() : 0; }

void SimulatedSerialPort::onReadable()
{
    char buf[4096];
    // At most 4096 bytes per notification; if more is waiting, the notifier fires again. A read of
    // 0 or an error is ignored.
    const ssize_t n = ::read(m_master, buf, sizeof buf);
    if (n > 0)
        m_channel->feed(QByteArray(buf, int(n)));
}

bool SimulatedSerialPort::writeAll(const QByteArray &bytes)
{
    qsizetype done = 0;
    while (m_master >= 0 && done < bytes.size()) {
        const ssize_t n = ::write(m_master, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0) {
            // On the non-blocking master a full buffer gives EAGAIN, which is retried at once
            // until the program reads.
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return false;
        }
        // Example: for 10 bytes, a first write of 6 leaves 4 for the next pass.
        done += n;
    }
    // False when the master was closed before every byte went out.
    return done == bytes.size();
}
