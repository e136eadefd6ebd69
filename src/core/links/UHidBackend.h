#pragma once
// Access to HID devices behind an interface, so the USB link runs against hidapi on a real
// machine and against a fake in tests.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <memory>
#include <optional>

struct THidDeviceInfo {
    QString path;
    uint16_t vid = 0;
    uint16_t pid = 0;
    bool operator==(const THidDeviceInfo &) const = default;
};

class THidBackend {
public:
    virtual ~THidBackend() = default;
    virtual QList<THidDeviceInfo> enumerate() = 0;
    virtual bool open(const QString &path) = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;
    virtual int outputReportLength() const = 0;
    // Writes one output report (report id first); false when the device refused it.
    virtual bool writeReport(const QByteArray &report) = 0;
    // Reads one input report without waiting: 1 with a report (report id first), 0 when none
    // is pending, -1 on a read error (message in error).
    virtual int readReport(QByteArray &report, QString &error) = 0;
};

// hidapi (hidraw) implementation.
class THidApiBackend : public THidBackend {
public:
    THidApiBackend();
    ~THidApiBackend() override;
    QList<THidDeviceInfo> enumerate() override;
    bool open(const QString &path) override;
    void close() override;
    bool isOpen() const override { return m_dev != nullptr; }
    int outputReportLength() const override { return 64; }
    bool writeReport(const QByteArray &report) override;
    int readReport(QByteArray &report, QString &error) override;

private:
    struct hid_device_ *m_dev = nullptr;
};

// The device controller: finds arrivals and removals by polling the device list, holds one
// device and delivers its input reports, all on the thread that owns it.
class THidController : public QObject {
    Q_OBJECT
public:
    explicit THidController(std::unique_ptr<THidBackend> backend, QObject *parent = nullptr);
    ~THidController() override;

    void start(int pollMs = 500, int readMs = 5);
    void stop();
    // Polls once: compares the device list with the last one and reports the changes.
    void poll();
    // Reads every pending input report of the held device.
    void readPending();

    bool checkOut(const THidDeviceInfo &device);
    void checkIn();
    bool hasDevice() const { return m_held.has_value(); }
    THidDeviceInfo heldDevice() const { return m_held.value_or(THidDeviceInfo{}); }
    int outputReportLength() const { return m_backend->outputReportLength(); }
    bool writeReport(const QByteArray &report);
    THidBackend *backend() const { return m_backend.get(); }

Q_SIGNALS:
    void arrival(const THidDeviceInfo &device);
    void unplug(const THidDeviceInfo &device);
    void removal(const THidDeviceInfo &device);
    void deviceData(int reportId, const QByteArray &data);
    void deviceDataError(const QString &message);

private:
    std::unique_ptr<THidBackend> m_backend;
    QList<THidDeviceInfo> m_known;
    std::optional<THidDeviceInfo> m_held;
    QTimer m_pollTimer;
    QTimer m_readTimer;
};
