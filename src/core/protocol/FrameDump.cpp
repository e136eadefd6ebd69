/*
 * Renders frames as text for the trace and the debug menu. hexDump prints the bytes in
 * hexadecimal, optionally bracketing the request header fields and masking secret bytes.
 * isAcknowledge recognises an acknowledge frame, and decodeTraceLine turns a trace line's tokens
 * into three labelled lines.
 */
#include "core/protocol/FrameDump.h"

#include <QStringList>
#include <algorithm>
#include <array>

QString hexDump(const TByteArray &bytes, bool mark, int profile, const std::vector<bool> &hidden)
{
    const bool longLayout = profile > 2;
    // Header fields by byte index: the long layout brackets bytes 0–3, 4–5, 6–7 and 8–9; the short
    // layout brackets 0–3, 4, 5 and 6–7.
    static constexpr std::array<int, 4> longOpen{0, 4, 6, 8}, longClose{3, 5, 7, 9};
    static constexpr std::array<int, 4> shortOpen{0, 4, 5, 6}, shortClose{3, 4, 5, 7};
    auto in = [](int i, const std::array<int, 4> &set) { return std::find(set.begin(), set.end(), i) != set.end(); };
    const auto &open = longLayout ? longOpen : shortOpen;
    const auto &close = longLayout ? longClose : shortClose;
    QString out = QStringLiteral("[");
    const int n = bytes.size();
    for (int i = 0; i < n; ++i) {
        if (i > 0)
            out += QLatin1Char(' ');
        if (mark && in(i, open))
            out += QLatin1Char('(');
        out += i < int(hidden.size()) && hidden[i] ? QStringLiteral("**")
                                                   : QString::asprintf("%02X", static_cast<uint8_t>(bytes[i]));
        // No closing bracket follows the last byte, so a marked 4-byte short frame prints as "[(F0
        // 41 B3 F7]".
        if (mark && i != n - 1 && in(i, close))
            out += QLatin1Char(')');
    }
    return out + QLatin1Char(']');
}

bool isAcknowledge(const TByteArray &b)
{
    return b.size() >= 3 && static_cast<uint8_t>(b[0]) == 0xF0 && b[1] == 0x41
           && static_cast<uint8_t>(b[b.size() - 1]) == 0xF7;
}

QString decodeTraceLine(const QString &text)
{
    const QStringList t = text.split(QLatin1Char(' '));
    const QString kind = t.value(0);
    QString l1, l2, l3;
    if (kind == QLatin1String("W"))
        l1 = QStringLiteral("tipo: Scrittura");
    else if (kind == QLatin1String("R"))
        l1 = QStringLiteral("tipo: Lettura");
    else if (kind == QLatin1String("C"))
        l1 = QStringLiteral("tipo: Risposta");
    if (kind == QLatin1String("R") || kind == QLatin1String("W")) {
        // Tokens 4 to 7 form the address line, and token 7 alone is shown as the data length.
        l2 = QStringLiteral("Indirizzo: ") + QStringList{t.value(4), t.value(5), t.value(6), t.value(7)}.join(QLatin1Char(' '));
        l3 = QStringLiteral("Data length: ") + t.value(7);
    }
    return l1 + QLatin1Char('\n') + l2 + QLatin1Char('\n') + l3;
}
