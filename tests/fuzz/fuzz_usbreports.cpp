// USB HID reports: the answer frame taken from an input report stays inside the report and
// ends at its first 0xF7; a frame wrapped into an output report comes back unchanged when the
// report is split the way a panel splits it (length byte, then the frame).
#include "core/links/UsbLink.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const TByteArray bytes(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
    const TByteArray frame = usbhid::frameFromInputReport(bytes);
    if (!frame.isEmpty()) {
        if (frame.size() > bytes.size() - 1 || uint8_t(frame.back()) != 0xF7 || frame.indexOf(char(0xF7)) != frame.size() - 1)
            __builtin_trap();
    }
    const int reportSize = size > 0 ? 8 + data[0] % 120 : usbhid::kReportSize;
    const TByteArray report = usbhid::reportForFrame(bytes, reportSize);
    if (!report.isEmpty()) {
        if (report.size() != reportSize || uint8_t(report[1]) != bytes.size() || report.mid(2, uint8_t(report[1])) != bytes)
            __builtin_trap();
    } else if (bytes.size() + 2 <= reportSize) {
        __builtin_trap();
    }
    return 0;
}
