#pragma once
// The serial link: a panel behind a USB-serial bridge, reached through a serial port at
// 115200 baud. The port is found among the system's ports by the bridge's USB identifiers.

#include "core/transfer/Link.h"
#include "core/protocol/FrameCollector.h"
#include "core/app/ModelTypes.h"

#include <QSerialPort>
#include <QStringList>
#include <memory>

// "USB\VID_2047&PID_5740": the hardware id text the bridge identifiers are matched in.
QString usbHardwareId(int vid, int pid);
// A port list entry: name + ": = " + friendly name + " | " + hardware id.
QString portListEntry(const QString &name, const QString &friendlyName, const QString &hardwareId);
// Whether an entry is the bridge's: "PID_5740", "PID_5745", "PID_4557" or "PID_" + the model's pid.
bool isBridgeEntry(const QString &entry, int modelPid);
// The port name of the last entry that is the bridge's; empty when none has a name.
QString bridgePortName(const QStringList &entries, int modelPid);

// The serial ports present; tests give their own (the system lists no pseudo-terminals).
class SerialPortList {
public:
    virtual ~SerialPortList() = default;
    virtual QStringList listComPorts() = 0;
};

// The system's ports through QSerialPortInfo, those that can be opened now.
class SystemSerialPortList : public SerialPortList {
public:
    QStringList listComPorts() override;
};

class SerialLink : public Link {
    Q_OBJECT
public:
    static constexpr int kBaudRate = 115200;

    explicit SerialLink(std::unique_ptr<SerialPortList> ports = nullptr, QObject *parent = nullptr);
    ~SerialLink() override;

    void setPortList(std::unique_ptr<SerialPortList> ports) { m_ports = std::move(ports); }
    // The bridge's port name for the active model, empty when none (traced per entry).
    QString CheckCV2Com(int productId);
    void setPortName(const QString &name) { m_port.setPortName(name); }
    QString portName() const { return m_port.portName(); }

    // Opens the port at 115200, empties its buffers and switches the status lights on.
    bool open() override;
    void close() override;
    // Writes a frame unchanged; a failed write closes the link (traced, user told) and is false.
    bool write(const QByteArray &frame) override;
    State state() const override { return m_state; }
    // Frames the payload and writes it; false when the port is closed or the write failed.
    bool SendDataNative_Com(const TByteArray &payload, TWriteMode mode, int profile);

Q_SIGNALS:
    // MSG_USB_STATE: 1 the panel accepted the connect, 0 the link closed.
    void usbState(int state);
    // The transmit/receive lights follow the port while monitoring is on.
    void monitoring(bool on);
    // An answer counted in the progress (goProgressBar).
    void progress();

private:
    void setState(State s);
    void onReadyRead();
    void onError(QSerialPort::SerialPortError error);
    void onPacket(const TByteArray &packet);
    void forceClose(const QString &className, const QString &message);

    std::unique_ptr<SerialPortList> m_ports;
    QSerialPort m_port;
    FrameCollector m_collector;
    State m_state = State::Closed;
};
