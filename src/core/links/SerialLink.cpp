/*
 * Lists serial ports, picks the bridge port by the product ids in their hardware ids, and runs the
 * serial link over it. Received bytes become frames in m_collector and are then filtered in
 * onPacket before being emitted as received. A failed or short write, and a write or resource
 * error from the port, end in forceClose, which closes the port and reports usbState 0 and
 * errorOccurred.
 */
#include "core/links/SerialLink.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/app/Trace.h"
#include "core/links/LinkTrace.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

QString usbHardwareId(int vid, int pid)
{
    // Both ids are masked to 16 bits and written as four uppercase hex digits. For example, vid
    // 0x1234 and pid 0xAB give USB\VID_1234&PID_00AB.
    return QString::asprintf("USB\\VID_%04X&PID_%04X", unsigned(vid) & 0xFFFF, unsigned(pid) & 0xFFFF);
}

QString portListEntry(const QString &name, const QString &friendlyName, const QString &hardwareId)
{
    return name + QStringLiteral(": = ") + friendlyName + QStringLiteral(" | ") + hardwareId;
}

// An entry matches one of the fixed product ids or the model's own id, formatted the same way.
bool isBridgeEntry(const QString &entry, int modelPid)
{
    for (const char *id : {"PID_5740", "PID_5745", "PID_4557"})
        if (entry.contains(QLatin1String(id)))
            return true;
    return entry.contains(QString::asprintf("PID_%04X", unsigned(modelPid) & 0xFFFF));
}

// If several entries match, the last one with a name wins. If none matches, the result is empty.
QString bridgePortName(const QStringList &entries, int modelPid)
{
    QString name;
    for (int i = 0; i < entries.size(); ++i) {
        const QString &e = entries[i];
        toTerminal_Debug(3, QStringLiteral("CheckCV2Com:  myString[") + QString::number(i) + QStringLiteral("] = ") + e);
        if (!isBridgeEntry(e, modelPid)) {
            toTerminal_Debug(2, QStringLiteral("CheckCV2Com: no COM!"));
            continue;
        }
        // The name is what precedes the separator; an entry without one names no port.
        const int sep = e.indexOf(QStringLiteral(": = "));
        const QString found = sep > 0 ? e.left(sep) : QString();
        toTerminal_Debug(2, QStringLiteral("CheckCV2Com:  myComNumber = ") + found);
        if (!found.isEmpty())
            name = found;
    }
    return name;
}

QStringList SystemSerialPortList::listComPorts()
{
    QStringList entries;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        const QString hwid = info.hasVendorIdentifier() && info.hasProductIdentifier()
                                 ? usbHardwareId(info.vendorIdentifier(), info.productIdentifier())
                                 : QString();
        // Only ports that can be opened right now are listed, so a port held elsewhere is left
        // out.
        QSerialPort probe(info);
        if (!probe.open(QIODevice::ReadWrite))
            continue;
        probe.close();
        entries << portListEntry(info.portName(), info.description(), hwid);
    }
    return entries;
}

SerialLink::SerialLink(std::unique_ptr<SerialPortList> ports, QObject *parent)
    : Link(parent), m_ports(ports ? std::move(ports) : std::make_unique<SystemSerialPortList>())
{
    connect(&m_port, &QSerialPort::readyRead, this, &SerialLink::onReadyRead);
    m_port.setReadBufferSize(kLinkReadBuffer);
    connect(&m_port, &QSerialPort::errorOccurred, this, &SerialLink::onError);
}

SerialLink::~SerialLink()
{
    blockSignals(true);
    m_port.close();
}

QString SerialLink::CheckCV2Com(int productId)
{
    return bridgePortName(m_ports->listComPorts(), productId);
}

void SerialLink::setState(State s)
{
    m_state = s;
    Q_EMIT stateChanged(s);
}

bool SerialLink::open()
{
    // Reopening first closes the port and drops any half-collected frame.
    if (m_port.isOpen())
        m_port.close();
    m_collector.reset();
    if (!m_port.open(QIODevice::ReadWrite)) {
        toTerminal_x(QStringLiteral("apdcmprt_CV2: ") + m_port.errorString(), tracecolour::Red);
        setState(State::Failed);
        Q_EMIT errorOccurred(m_port.errorString());
        return false;
    }
    // Pseudo-terminals refuse the modem-line calls made by some settings; the baud rate and
    // the raw mode set at open are what the link needs.
    m_port.setBaudRate(kBaudRate);
    m_port.clear();
    m_port.clearError();
    setState(State::Open);
    Q_EMIT monitoring(true);
    return true;
}

void SerialLink::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_collector.reset();
    if (m_state != State::Closed)
        setState(State::Closed);
}

bool SerialLink::write(const QByteArray &frame)
{
    if (!m_port.isOpen())
        return false;
    // A short write closes the link at once.
    if (m_port.write(frame) != frame.size()) {
        forceClose(QStringLiteral("QSerialPort"), m_port.errorString());
        return false;
    }
    return true;
}

bool SerialLink::SendDataNative_Com(const TByteArray &payload, TWriteMode mode, int profile)
{
    const TByteArray frame = prepareSendPacket(payload, mode, profile);
    if (!m_port.isOpen())
        return false;
    if (!write(frame))
        return false;
    // The frame is traced only after the write has succeeded.
    toTerminal(frame, direction::Out, mode, traceSecrets().frameMask(frame, mode, profile));
    toTerminal_Debug(9, QStringLiteral("SendDataNative_Com..."));
    return true;
}

void SerialLink::forceClose(const QString &className, const QString &message)
{
    linktrace::failure(QStringLiteral("SendDataNative_Com"), className, message);
    m_port.close();
    m_collector.reset();
    setState(State::Closed);
    Q_EMIT usbState(0);
    Q_EMIT errorOccurred(message);
    toTerminal_x(QStringLiteral("USB Connection forcibly closed"), tracecolour::Red);
    notifier().showMessage(QCoreApplication::translate("Trevolan", "Connection automatically closed"));
}

void SerialLink::onError(QSerialPort::SerialPortError error)
{
    // A write that fails after it was queued, or the bridge pulled out, ends the link.
    if ((error == QSerialPort::WriteError || error == QSerialPort::ResourceError) && m_port.isOpen())
        forceClose(QStringLiteral("QSerialPort"), m_port.errorString());
}

void SerialLink::onReadyRead()
{
    for (const TByteArray &packet : m_collector.feed(m_port.readAll()))
        onPacket(packet);
}

void SerialLink::onPacket(const TByteArray &packet)
{
    // The engine checks, counts and stores the answers it is given; a packet too short to be
    // an answer is dropped.
    const int a = int(packet.lastIndexOf(char(0xF7)));
    // lastIndexOf gives -1 when the byte is absent. Requiring an index of 2 or more drops such
    // packets and also makes packet[1] safe to read.
    if (a <= 1)
        return;
    // An 'A' packet reports usbState 1 and an 'X' packet ends monitoring. Every packet that is
    // kept is still emitted as received.
    if (packet[1] == 'A') {
        Q_EMIT usbState(1);
    } else if (packet[1] == 'X') {
        Q_EMIT monitoring(false);
    }
    Q_EMIT received(packet);
}
