/*
 * Finds the bridge's port by listing the openable system ports as text entries and searching them
 * for product ids, then drives that port as a link. Callers take the name from CheckCV2Com, set it
 * with setPortName and then open. Incoming bytes go through the frame collector and each whole
 * packet is passed on as received; a short write, or a write or resource error on the open port,
 * closes the link and tells the user.
 */
#include "links/USerialLink.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UTexts.h"
#include "app/UTrace.h"
#include "links/ULinkTrace.h"
#include "transfer/UChecksum.h"
#include "transfer/UTransferTrace.h"

#include <QCoreApplication>
#include <QSerialPortInfo>

QString usbHardwareId(int vid, int pid)
{
    // Both ids are masked to 16 bits and printed as four upper-case hex digits: pid 0x301 gives
    // "PID_0301".
    return QString::asprintf("USB\\VID_%04X&PID_%04X", unsigned(vid) & 0xFFFF, unsigned(pid) & 0xFFFF);
}

QString portListEntry(const QString &name, const QString &friendlyName, const QString &hardwareId)
{
    return name + QStringLiteral(": = ") + friendlyName + QStringLiteral(" | ") + hardwareId;
}

bool isBridgeEntry(const QString &entry, int modelPid)
{
    // The ids are searched anywhere in the entry, so a match in the port name or description
    // counts too.
    for (const char *id : {"PID_5740", "PID_5745", "PID_4557"})
        if (entry.contains(QLatin1String(id)))
            return true;
    return entry.contains(QString::asprintf("PID_%04X", unsigned(modelPid) & 0xFFFF));
}

QString bridgePortName(const QStringList &entries, int modelPid)
{
    QString name;
    // Every matching entry overwrites the name, so the last wins: COM3 matching PID_5740 then COM5
    // matching PID_5745 gives "COM5".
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

QStringList TSystemSerialPortList::listComPorts()
{
    QStringList entries;
    for (const QSerialPortInfo &info : QSerialPortInfo::availablePorts()) {
        // A port without USB ids gets an empty hardware id and can match only through its name or
        // description.
        const QString hwid = info.hasVendorIdentifier() && info.hasProductIdentifier()
                                 ? usbHardwareId(info.vendorIdentifier(), info.productIdentifier())
                                 : QString();
        QSerialPort probe(info);
        if (!probe.open(QIODevice::ReadWrite))
            continue;
        probe.close();
        entries << portListEntry(info.portName(), info.description(), hwid);
    }
    return entries;
}

TSerialLink::TSerialLink(std::unique_ptr<ISerialPortList> ports, QObject *parent)
    : ILink(parent), m_ports(ports ? std::move(ports) : std::make_unique<TSystemSerialPortList>())
{
    connect(&m_port, &QSerialPort::readyRead, this, &TSerialLink::onReadyRead);
    m_port.setReadBufferSize(kLinkReadBuffer);
    connect(&m_port, &QSerialPort::errorOccurred, this, &TSerialLink::onError);
}

TSerialLink::~TSerialLink()
{
    // Signals are blocked first so closing the port during destruction reaches no listener.
    blockSignals(true);
    m_port.close();
}

QString TSerialLink::CheckCV2Com(int productId)
{
    return bridgePortName(m_ports->listComPorts(), productId);
}

void TSerialLink::setState(State s)
{
    m_state = s;
    Q_EMIT stateChanged(s);
}

bool TSerialLink::open()
{
    // Reopening closes first, and the collector drops any partial frame from the earlier session.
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
    // Bytes pending in either direction from before the open are discarded, so none reach the
    // collector.
    m_port.clear();
    m_port.clearError();
    setState(State::Open);
    Q_EMIT monitoring(true);
    return true;
}

void TSerialLink::close()
{
    if (m_port.isOpen())
        m_port.close();
    m_collector.reset();
    // Closed is announced only on a change, so a second close emits nothing; a Failed link does
    // report Closed.
    if (m_state != State::Closed)
        setState(State::Closed);
}

bool TSerialLink::write(const QByteArray &frame)
{
    if (!m_port.isOpen())
        return false;
    // QSerialPort::write only queues the bytes, so a short count is the only failure seen here;
    // later failures arrive through onError.
    if (m_port.write(frame) != frame.size()) {
        forceClose(QStringLiteral("QSerialPort"), m_port.errorString());
        return false;
    }
    return true;
}

bool TSerialLink::SendDataNative_Com(const TByteArray &payload, TWriteMode mode, int profile)
{
    const TByteArray frame = prepareSendPacket(payload, mode, profile);
    if (!m_port.isOpen())
        return false;
    if (!write(frame))
        return false;
    toTerminal(frame, direction::Out, mode, traceSecrets().frameMask(frame, mode, profile));
    toTerminal_Debug(9, QStringLiteral("SendDataNative_Com..."));
    return true;
}

void TSerialLink::forceClose(const QString &className, const QString &message)
{
    linktrace::failure(QStringLiteral("SendDataNative_Com"), className, message);
    // Port, collector and state are reset in this order before usbState(0) and the error are
    // emitted, so listeners already see a closed link.
    m_port.close();
    m_collector.reset();
    setState(State::Closed);
    Q_EMIT usbState(0);
    Q_EMIT errorOccurred(message);
    toTerminal_x(QStringLiteral("USB Connection forcibly closed"), tracecolour::Red);
    notifier().showMessage(QCoreApplication::translate("Trevolan", "Connection automatically closed"));
}

void TSerialLink::onError(QSerialPort::SerialPortError error)
{
    // A write that fails after it was queued, or the bridge pulled out, ends the link.
    if ((error == QSerialPort::WriteError || error == QSerialPort::ResourceError) && m_port.isOpen())
        forceClose(QStringLiteral("QSerialPort"), m_port.errorString());
}

void TSerialLink::onReadyRead()
{
    for (const TByteArray &packet : m_collector.feed(m_port.readAll()))
        onPacket(packet);
}

void TSerialLink::onPacket(const TByteArray &packet)
{
    // The engine checks, counts and stores the answers it is given; a packet too short to be
    // an answer is dropped.
    const int a = int(packet.lastIndexOf(char(0xF7)));
    // The last 0xF7 must sit at index 2 or later: a two-byte packet ending in 0xF7 (a = 1) or one
    // without 0xF7 (a = -1) is dropped.
    if (a <= 1)
        return;
    if (packet[1] == 'A') {
        Q_EMIT usbState(1);
    } else if (packet[1] == 'X') {
        Q_EMIT monitoring(false);
    }
    Q_EMIT received(packet);
}
