/*
 * Packs request frames into fixed-size HID output reports, unpacks answer frames from input
 * reports and follows the panel through the controller's device events. The link is open exactly
 * while the controller holds a device, so open and close do no work; an accepted arrival that
 * checks out is announced as Open, and removal of the held device checks it in and announces
 * Closed.
 */
#include "core/links/UsbLink.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameDump.h"
#include "core/data/Sql.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <algorithm>

namespace usbhid {
bool isAcceptedDevice(uint16_t vid, uint16_t pid)
{
    return vid == kVendorId && std::binary_search(kProductIds.begin(), kProductIds.end(), pid);
}

QString otherModelOnUsb(const TCentrals &plantModel, int devicePid)
{
    if (devicePid == plantModel.pid)
        return {};
    const QString name = getFieldFromTable(QStringLiteral("centrals"), QStringLiteral("nome"), QStringLiteral("pid = ?"), {devicePid}).toString();
    // Without a table name the pid is shown as four lower-case hex digits: 0x301 becomes "pid
    // 0301".
    return name.isEmpty() ? QStringLiteral("pid %1").arg(devicePid, 4, 16, QLatin1Char('0')) : name;
}

TByteArray outputReport(const TByteArray &payload, TWriteMode mode, int reportSize)
{
    TByteArray body;
    body.append(char(0xF0));
    body.append(commandLetter(mode));
    body.append(payload);
    const int l = int(body.size());
    // Report id, length byte, body, checksum and 0xF7 need l + 4 bytes; with 64 the payload may be
    // at most 58 bytes (l = 60).
    if (l + 4 > reportSize)
        return {};
    TByteArray report(reportSize, 0);
    report[0] = char(kReportId);
    // Byte 1 is the frame length: a 3-byte payload gives l = 5, and body, checksum and 0xF7 fill 7
    // bytes at 2…8.
    report[1] = char(l + 2);
    std::copy(body.begin(), body.end(), report.begin() + 2);
    // A report carries one checksum byte.
    report[l + 2] = char(frameChecksum(body, l, false) & 0xFF);
    report[l + 3] = char(0xF7);
    return report;
}

TByteArray reportForFrame(const TByteArray &frame, int reportSize)
{
    if (frame.size() + 2 > reportSize)
        return {};
    TByteArray report(reportSize, 0);
    report[0] = char(kReportId);
    // Byte 1 holds the frame size as in outputReport; the frame is copied as given, with no
    // checksum added.
    report[1] = char(frame.size());
    std::copy(frame.begin(), frame.end(), report.begin() + 2);
    return report;
}

TByteArray frameFromInputReport(const TByteArray &data)
{
    if (data.size() < 2)
        return {};
    const qsizetype end = data.indexOf(char(0xF7), 1);
    // mid(1, end) takes end bytes from index 1, so the 0xF7 is kept: with 0xF7 at index 5 the
    // frame is bytes 1…5.
    return end < 0 ? TByteArray() : data.mid(1, end);
}
}

namespace {
QString deviceText(const HidDeviceInfo &d)
{
    return QStringLiteral("vid: ") + QString::number(d.vid) + QStringLiteral(" | pid: ") + QString::number(d.pid);
}
}

UsbLink::UsbLink(HidController *controller, QObject *parent) : Link(parent), m_ctl(controller)
{
    connect(controller, &HidController::arrival, this, &UsbLink::usbHidCtlArrival);
    connect(controller, &HidController::unplug, this, &UsbLink::usbHidCtlDeviceUnplug);
    connect(controller, &HidController::removal, this, &UsbLink::usbHidCtlRemoval);
    connect(controller, &HidController::deviceData, this, &UsbLink::usbHidCtlDeviceData);
    connect(controller, &HidController::deviceDataError, this, &UsbLink::usbHidCtlDeviceDataError);
}

// QPointer makes a deleted controller read as Closed.
Link::State UsbLink::state() const { return m_ctl && m_ctl->hasDevice() ? State::Open : State::Closed; }

bool UsbLink::open() { return state() == State::Open; }

bool UsbLink::sendReport(const TByteArray &report, const TByteArray &frame)
{
    if (!m_ctl || !m_ctl->hasDevice()) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Nessuna centrale disponibile via USB"));
        return false;
    }
    if (report.isEmpty()) {
        toTerminal_x(QStringLiteral("usbSend: frame too long for one report: ") + hexDump(frame, false, 0, traceSecrets().frameMask(frame, TWRITE, 2)),
                     tracecolour::Red);
        return false;
    }
    TByteArray sized = report;
    // Padded with zeros to the controller's report length when that is longer; never shortened.
    sized.resize(std::max(m_ctl->outputReportLength(), int(report.size())), 0);
    return m_ctl->writeReport(sized);
}

bool UsbLink::write(const QByteArray &frame)
{
    // At least 64 bytes even if the controller reports a shorter length.
    const int size = m_ctl ? std::max(m_ctl->outputReportLength(), usbhid::kReportSize) : usbhid::kReportSize;
    return sendReport(usbhid::reportForFrame(frame, size), frame);
}

bool UsbLink::usbSend(const TByteArray &payload, TWriteMode mode)
{
    if (!m_ctl || !m_ctl->hasDevice()) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Nessuna centrale disponibile via USB"));
        return false;
    }
    toTerminal_Debug(9, QStringLiteral("isNewTrameReceive:  FALSE"));
    // Built with the default 64-byte size, not the controller's length; sendReport pads it if
    // needed.
    const TByteArray report = usbhid::outputReport(payload, mode);
    const bool ok = sendReport(report, payload);
    if (ok) {
        // Shown are report bytes 2…63, the frame without report id and length; the mask covers the
        // part up to and including the first frame::End, empty when there is none.
        const TByteArray shown = report.mid(2, usbhid::kReportSize - 2);
        toTerminal(shown, direction::Out, mode, traceSecrets().frameMask(shown.left(shown.indexOf(char(frame::End)) + 1), mode, 2));
    }
    return ok;
}

void UsbLink::usbHidCtlDeviceData(int reportId, const QByteArray &data)
{
    toTerminal_Debug(3, QStringLiteral("ReportID = ") + QString::number(reportId));
    const TByteArray frame = usbhid::frameFromInputReport(data);
    toTerminal_Debug(3, hexDump(frame, false, 0, hiddenInReceived(frame)));
    // A report without a frame is no answer: nothing to count or store.
    if (frame.size() < 2)
        return;
    if (frame[1] == 'A')
        Q_EMIT usbState(1);
    Q_EMIT received(frame);
}

void UsbLink::usbHidCtlArrival(const HidDeviceInfo &device)
{
    toTerminal_Debug(3, QStringLiteral("OnArrival -> ") + deviceText(device));
    if (!usbhid::isAcceptedDevice(device.vid, device.pid))
        return;
    // Announced for every accepted device, even when checkOut fails and the link stays Closed.
    Q_EMIT usbDevice(true, device.pid);
    if (m_ctl && m_ctl->checkOut(device))
        Q_EMIT stateChanged(State::Open);
}

void UsbLink::usbHidCtlDeviceUnplug(const HidDeviceInfo &device)
{
    toTerminal_Debug(3, QStringLiteral("OnUnplug -> ") + deviceText(device));
    if (usbhid::isAcceptedDevice(device.vid, device.pid))
        Q_EMIT usbDevice(false, device.pid);
}

void UsbLink::usbHidCtlRemoval(const HidDeviceInfo &device)
{
    toTerminal_Debug(3, QStringLiteral("OnRemoval -> ") + deviceText(device));
    if (!usbhid::isAcceptedDevice(device.vid, device.pid) || !m_ctl)
        return;
    // Only the held device's removal closes the link; other accepted devices going away change
    // nothing.
    if (m_ctl->hasDevice() && m_ctl->heldDevice() == device) {
        m_ctl->checkIn();
        Q_EMIT stateChanged(State::Closed);
    }
}

void UsbLink::usbHidCtlDeviceDataError(const QString &message)
{
    // A read error is only traced; the held device and the link state stay as they are.
    toTerminal_x(QStringLiteral("READ ERROR: ") + message, tracecolour::Red);
}
