/*
 * Stands in for a HID device inside the process. writeReport takes the framed request out of the
 * output report and hands it to the responder at once. It queues each answer as a 65-byte input
 * report with its own deadline. readReport hands out one queued report per call, and only once the
 * first is due. Pulling the device closes it and drops its queue.
 */
#include "SimulatedHidBackend.h"

SimulatedHidBackend::SimulatedHidBackend(TSimResponder responder, HidDeviceInfo device)
    : m_responder(std::move(responder)), m_device(std::move(device))
{
}

void SimulatedHidBackend::setPlugged(bool on)
{
    // Unplugging also closes the device and forgets queued answers, so a later open starts with an
    // empty queue.
    m_plugged = on;
    if (!on) {
        m_open = false;
        m_pending.clear();
    }
}

QList<HidDeviceInfo> SimulatedHidBackend::enumerate() { return m_plugged ? QList<HidDeviceInfo>{m_device} : QList<HidDeviceInfo>{}; }

bool SimulatedHidBackend::open(const QString &path)
{
    m_open = m_plugged && path == m_device.path;
    return m_open;
}

bool SimulatedHidBackend::writeReport(const QByteArray &report)
{
    if (!m_open || report.size() < 2)
        return false;
    m_written << report;
    // The frame is the report's length byte worth of bytes after it.
    const int length = static_cast<uint8_t>(report[1]);
    const QByteArray frame = report.mid(2, length);
    const TSimReply reply = m_responder ? m_responder(frame) : TSimReply{};
    const auto queue = [this](const QByteArray &answer, int delayMs) {
        // The report is 65 bytes, so answers longer than 63 bytes are cut to fit after the two
        // header bytes.
        QByteArray input(65, 0);
        input[0] = char(0x3F);
        input[1] = char(answer.size());
        for (int i = 0; i < answer.size() && i + 2 < input.size(); ++i)
            input[i + 2] = answer[i];
        m_pending.append({input, QDeadlineTimer(delayMs)});
    };
    for (const QByteArray &answer : reply.atOnce)
        queue(answer, 0);
    for (const QByteArray &answer : reply.frames)
        queue(answer, reply.delayMs);
    if (reply.disconnect)
        setPlugged(false);
    return true;
}

int SimulatedHidBackend::readReport(QByteArray &report, QString &error)
{
    // A set read error wins over everything else, even when the device is closed, until it is set
    // back to empty.
    if (!m_readError.isEmpty()) {
        error = m_readError;
        return -1;
    }
    // The queue is first in, first out: while its head is not yet due, nothing behind it is
    // returned either. 0 means "no report yet".
    if (!m_open || m_pending.isEmpty() || !m_pending.first().due.hasExpired())
        return 0;
    report = m_pending.takeFirst().report;
    return 1;
}
