/*
 * Implements HID access on hidapi and a controller that works over any HidBackend.
 * HidController::poll compares each device list with the previous one to report arrivals and
 * removals. readPending drains input reports of the one device taken with checkOut. The two timers
 * drive both from the owning thread's event loop, and writes go only to the held device.
 */
#include "core/links/HidBackend.h"

#include <hidapi.h>

// hidapi is set up for each backend instance and torn down in the destructor, after any open
// device has been closed.
HidApiBackend::HidApiBackend() { hid_init(); }

HidApiBackend::~HidApiBackend()
{
    close();
    hid_exit();
}

QList<HidDeviceInfo> HidApiBackend::enumerate()
{
    QList<HidDeviceInfo> list;
    // Zero vendor and product ids list every HID device; the entries are copied before the list is
    // freed.
    hid_device_info *all = hid_enumerate(0, 0);
    for (hid_device_info *d = all; d; d = d->next)
        list << HidDeviceInfo{QString::fromLocal8Bit(d->path), d->vendor_id, d->product_id};
    hid_free_enumeration(all);
    return list;
}

bool HidApiBackend::open(const QString &path)
{
    close();
    m_dev = hid_open_path(path.toLocal8Bit().constData());
    // Non-blocking mode, together with the zero time-out in readReport, keeps reads from stalling
    // the event loop.
    if (m_dev)
        hid_set_nonblocking(m_dev, 1);
    return m_dev != nullptr;
}

void HidApiBackend::close()
{
    if (m_dev)
        hid_close(m_dev);
    m_dev = nullptr;
}

bool HidApiBackend::writeReport(const QByteArray &report)
{
    if (!m_dev)
        return false;
    return hid_write(m_dev, reinterpret_cast<const unsigned char *>(report.constData()), size_t(report.size()))
           == report.size();
}

int HidApiBackend::readReport(QByteArray &report, QString &error)
{
    if (!m_dev)
        return 0;
    unsigned char buf[65];
    // A time-out of 0 returns at once: 0 when no report is pending, otherwise the report's length,
    // at most 65 bytes.
    const int n = hid_read_timeout(m_dev, buf, sizeof buf, 0);
    if (n < 0) {
        const wchar_t *e = hid_error(m_dev);
        error = e ? QString::fromWCharArray(e) : QStringLiteral("read error");
        return -1;
    }
    if (n == 0)
        return 0;
    report = QByteArray(reinterpret_cast<const char *>(buf), n);
    return 1;
}

HidController::HidController(std::unique_ptr<HidBackend> backend, QObject *parent)
    : QObject(parent), m_backend(std::move(backend))
{
    connect(&m_pollTimer, &QTimer::timeout, this, &HidController::poll);
    connect(&m_readTimer, &QTimer::timeout, this, &HidController::readPending);
}

// Destroying the controller closes the held device through checkIn.
HidController::~HidController() { checkIn(); }

void HidController::start(int pollMs, int readMs)
{
    // The first poll runs at once, so devices already plugged in are reported as arrivals before
    // the first interval passes.
    poll();
    m_pollTimer.start(pollMs);
    m_readTimer.start(readMs);
}

void HidController::stop()
{
    m_pollTimer.stop();
    m_readTimer.stop();
}

void HidController::poll()
{
    // Equality compares path, vid and pid together, so a device that reappears at another path is
    // reported as a removal and then an arrival. Every removal emits unplug and then removal, and
    // all removals come before the arrivals.
    const QList<HidDeviceInfo> now = m_backend->enumerate();
    const QList<HidDeviceInfo> before = m_known;
    m_known = now;
    for (const HidDeviceInfo &d : before) {
        if (!now.contains(d)) {
            Q_EMIT unplug(d);
            Q_EMIT removal(d);
        }
    }
    for (const HidDeviceInfo &d : now)
        if (!before.contains(d))
            Q_EMIT arrival(d);
}

void HidController::readPending()
{
    // Without a held device nothing is read, even while the read timer keeps firing.
    if (!m_held)
        return;
    // A bounded number of reports per call keeps the event loop responsive.
    for (int i = 0; i < 64; ++i) {
        QByteArray report;
        QString error;
        const int r = m_backend->readReport(report, error);
        if (r < 0) {
            Q_EMIT deviceDataError(error);
            return;
        }
        // The first empty read ends the call; in each report, byte 0 is the report id and the rest
        // is the data.
        if (r == 0 || report.isEmpty())
            return;
        Q_EMIT deviceData(static_cast<uint8_t>(report[0]), report.mid(1));
    }
}

bool HidController::checkOut(const HidDeviceInfo &device)
{
    // A failed open leaves m_held as it was.
    if (!m_backend->open(device.path))
        return false;
    m_held = device;
    return true;
}

void HidController::checkIn()
{
    if (m_held)
        m_backend->close();
    m_held.reset();
}

bool HidController::writeReport(const QByteArray &report)
{
    return m_held && m_backend->writeReport(report);
}
