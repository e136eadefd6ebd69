#pragma once
// The simulated panel as a HID device, in-process: the output reports the program writes reach
// the responder, its answers come back as input reports. The device can be plugged and pulled.

#include "SimResponder.h"
#include "core/links/HidBackend.h"

#include <QDeadlineTimer>
#include <QList>

class SimulatedHidBackend : public HidBackend {
public:
    explicit SimulatedHidBackend(TSimResponder responder, HidDeviceInfo device = {QStringLiteral("sim-hid"), 0x2047, 0x0301});

    // Whether the panel is plugged in (listed by enumerate).
    void setPlugged(bool on);
    bool plugged() const { return m_plugged; }
    const HidDeviceInfo &device() const { return m_device; }
    // Makes the next reads fail with message.
    void setReadError(const QString &message) { m_readError = message; }
    const QList<QByteArray> &writtenReports() const { return m_written; }

    QList<HidDeviceInfo> enumerate() override;
    bool open(const QString &path) override;
    void close() override { m_open = false; }
    bool isOpen() const override { return m_open; }
    int outputReportLength() const override { return 64; }
    bool writeReport(const QByteArray &report) override;
    int readReport(QByteArray &report, QString &error) override;

private:
    struct Pending {
        QByteArray report;
        QDeadlineTimer due;
    };
    TSimResponder m_responder;
    HidDeviceInfo m_device;
    bool m_plugged = true;
    bool m_open = false;
    QString m_readError;
    QList<QByteArray> m_written;
    QList<Pending> m_pending;
};
