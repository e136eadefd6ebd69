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

struct HidDeviceInfo {
    QString path;
    uint16_t vid = 0;
    uint16_t pid = 0;
    bool operator==(const HidDeviceInfo &) const = default;
};

class HidBackend {
public:
    virtual ~HidBackend() = default;
    virtual QList<HidDeviceInfo> enumerate() = 0;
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
class HidApiBackend : public HidBackend {
public:
    HidApiBackend();
    ~HidApiBackend() override;
    QList<HidDeviceInfo> enumerate() override;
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
class HidController : public QObject {
    Q_OBJECT
public:
    explicit HidController(std::unique_ptr<HidBackend> backend, QObject *parent = nullptr);
    ~HidController() override;

    void start(int pollMs = 500, int readMs = 5);
    void stop();
    // Polls once: compares the device list with the last one and reports the changes.
    void poll();
    // Reads every pending input report of the held device.
    void readPending();

    bool checkOut(const HidDeviceInfo &device);
    void checkIn();
    bool hasDevice() const { return m_held.has_value(); }
    HidDeviceInfo heldDevice() const { return m_held.value_or(HidDeviceInfo{}); }
    int outputReportLength() const { return m_backend->outputReportLength(); }
    bool writeReport(const QByteArray &report);
    HidBackend *backend() const { return m_backend.get(); }

Q_SIGNALS:
    void arrival(const HidDeviceInfo &device);
    void unplug(const HidDeviceInfo &device);
    void removal(const HidDeviceInfo &device);
    void deviceData(int reportId, const QByteArray &data);
    void deviceDataError(const QString &message);

private:
    std::unique_ptr<HidBackend> m_backend;
    QList<HidDeviceInfo> m_known;
    std::optional<HidDeviceInfo> m_held;
    QTimer m_pollTimer;
    QTimer m_readTimer;
};
