/*
 * Turns the code bytes into the connect payload the panel checks.
 */
#include "core/protocol/ConnectPayload.h"

TByteArray connectPayloadFrom(const TByteArray &codeBytes)
{
    QByteArray digits;
    for (const char c : codeBytes) {
        const auto b = static_cast<uint8_t>(c);
        // Bytes above 9 are skipped, not counted, so code bytes 1, 0x20, 2 give "12" followed by
        // five 0x0F bytes.
        if (b <= 9)
            digits.append(static_cast<char>('0' + b));
    }
    digits = digits.trimmed();
    TByteArray out(7, '\x0F');
    for (int i = 0; i < 7 && i < digits.size(); ++i)
        out[i] = digits[i];
    return out;
}
