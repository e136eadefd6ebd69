#pragma once
// The USB HID link: a panel seen as a HID device of the accepted vendor and products. Each
// request frame travels in one 64-byte output report; each input report carries one answer.

#include "core/links/HidBackend.h"
#include "core/transfer/Link.h"
#include "core/app/ModelTypes.h"

#include <QPointer>
#include <array>
#include <cstdint>

namespace usbhid {
constexpr uint16_t kVendorId = 0x2047;
// Kept sorted: membership is a binary search.
constexpr std::array<uint16_t, 5> kProductIds{0x000A, 0x0301, 0x0302, 0x0311, 0x5740};
constexpr int kReportSize = 64;
constexpr uint8_t kReportId = 0x3F;

bool isAcceptedDevice(uint16_t vid, uint16_t pid);
// The USB product id tells the panel's model family: the name of the model whose product id a
// connected device has, when that is not the plant's model's; empty when the ids agree.
QString otherModelOnUsb(const TCentrals &plantModel, int devicePid);
// The output report of a request: 3F, L + 2, F0, letter, payload, one-byte checksum, F7,
// zeros to the report size. Empty when the frame does not fit one report.
TByteArray outputReport(const TByteArray &payload, TWriteMode mode, int reportSize = kReportSize);
// The same report for a frame already built.
TByteArray reportForFrame(const TByteArray &frame, int reportSize = kReportSize);
// The answer frame of an input report (data after the report id): bytes 1 … first 0xF7.
// Empty when there is none.
TByteArray frameFromInputReport(const TByteArray &data);
}

class UsbLink : public Link {
    Q_OBJECT
public:
    // The controller stays the caller's; its events are connected here.
    explicit UsbLink(HidController *controller, QObject *parent = nullptr);

    // Open while a device is held: the HID device needs no opening of its own.
    bool open() override;
    void close() override {}
    // Wraps the frame in one report; false (and the user told) when no device is held.
    bool write(const QByteArray &frame) override;
    State state() const override;
    // The link's send operation, building the report as tabled.
    bool usbSend(const TByteArray &payload, TWriteMode mode);

    void usbHidCtlArrival(const HidDeviceInfo &device);
    void usbHidCtlDeviceUnplug(const HidDeviceInfo &device);
    void usbHidCtlRemoval(const HidDeviceInfo &device);
    void usbHidCtlDeviceData(int reportId, const QByteArray &data);
    void usbHidCtlDeviceDataError(const QString &message);

Q_SIGNALS:
    // MSG_USB_DEVICE: a panel was plugged in (true) or out, with its product id.
    void usbDevice(bool plugged, int pid);
    // MSG_USB_STATE: 1 the panel accepted the connect.
    void usbState(int state);
    // An input report without an answer frame, counted in the progress (goProgressBar).
    void progress();

private:
    bool sendReport(const TByteArray &report, const TByteArray &frame);
    QPointer<HidController> m_ctl;
};
