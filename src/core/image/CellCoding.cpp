/*
 * Converts between a cell's raw memory bytes and the value a page shows, in both directions, with
 * the coding chosen by the low byte of the cell's datatype. decodeCell runs the private decode
 * switch, which returns either a value or a reason. A reason becomes red trace lines and
 * kDecodeError. encodeValue runs the matching switch the other way, taking the text, integer, size
 * or buffer from the converter parameters and reporting refusals through its error text. Both
 * switches share the helpers for text filtering, list entries and bit layouts, so changing one
 * coding usually needs the matching change on the other side.
 */
#include "core/image/CellCoding.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameDump.h"
#include "core/image/PageCells.h"

#include <QCoreApplication>
#include <QStringList>
#include <optional>

namespace {

uint8_t byteAt(const TByteArray &b, int i) { return static_cast<uint8_t>(b.at(i)); }

// Bytes 0 and 255 never stand for a character: the panel uses them as fill.
QString textRule(const TByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (char c : bytes) {
        const auto b = static_cast<uint8_t>(c);
        // Each byte that remains becomes the character with the same code, so bytes 128..254 map
        // as Latin-1.
        if (b != 0 && b != 255)
            out += QChar(b);
    }
    return out;
}

QString trimRight(const QString &s)
{
    int n = s.size();
    // Any character with a code of 32 or less counts as blank, so trailing spaces, tabs and
    // control characters are all removed.
    while (n > 0 && s.at(n - 1).unicode() <= 32)
        --n;
    return s.left(n);
}

QString trimBoth(const QString &s)
{
    int first = 0;
    // Leading characters are skipped by the same rule before the trailing ones are removed.
    while (first < s.size() && s.at(first).unicode() <= 32)
        ++first;
    return trimRight(s.mid(first));
}

// A decoding either yields a value or says why it could not.
struct TDecoded {
    QVariant value;
    QString error;
};

TDecoded fail(const QString &why) { return {QVariant(), why}; }

TDecoded needBytes(const TByteArray &b, int n)
{
    return fail(QStringLiteral("%1 bytes needed, %2 given").arg(n).arg(b.size()));
}

// Entry number of a one-hot choice byte; anything that is not one bit (or zero) means entry 0.
int oneHotEntry(uint8_t b)
{
    switch (b) {
    case 1: return 1;
    case 2: return 2;
    case 4: return 3;
    case 8: return 4;
    case 16: return 5;
    default: return 0;
    }
}

TDecoded choice(const QString &alfavalues, int entry)
{
    // An empty alfavalues still splits into one empty entry, so entry 0 always lies inside the
    // list.
    const QStringList list = alfavalues.split(QLatin1Char('|'));
    if (entry >= list.size())
        return fail(QStringLiteral("Choice %1 outside a list of %2 entries").arg(entry).arg(list.size()));
    return {list.at(entry), {}};
}

TDecoded bitList(const TGrid_cellmap &cell, const TByteArray &b, bool lastByteFirst)
{
    // A cell that shows more bits than its bytes hold is refused rather than read past the end,
    // for example int_value 9 with one byte.
    if (cell.int_value > 8 * b.size())
        return fail(QStringLiteral("%1 bits shown from %2 bytes").arg(cell.int_value).arg(b.size()));
    QString out;
    for (int n = 0; n < cell.int_value; ++n) {
        // Bit n+1 is bit n%8 of its byte. With lastByteFirst the bytes are counted from the end,
        // so bit 1 sits in the last byte. Example: one byte 0x05 with int_value 8 gives "1 3 ",
        // with a trailing blank.
        const int byteIndex = lastByteFirst ? b.size() - 1 - n / 8 : n / 8;
        if ((byteAt(b, byteIndex) >> (n % 8)) & 1)
            out += QString::number(n + 1) + QLatin1Char(' ');
    }
    return {out, {}};
}

TDecoded decode(const TGrid_cellmap &cell, const TByteArray &b)
{
    // Only the low byte of datatype selects the coding. Unknown codes fall to default and give a
    // null value with no error.
    switch (cell.datatype & 0xFF) {
    case 1:
    case 16:
        return {bytesToText(b), {}};
    case 2:
        if (b.isEmpty())
            return needBytes(b, 1);
        return choice(cell.alfavalues, byteAt(b, 0));
    case 3:
        if (b.isEmpty())
            return needBytes(b, 1);
        return {QString::number(byteAt(b, 0)), {}};
    case 4:
        return bitList(cell, b, false);
    case 5:
        return bitList(cell, b, true);
    case 6: {
        uint32_t v = 0;
        // Bytes are read big-endian: 01 02 gives 258. In a cell longer than four bytes, the
        // earlier bytes are shifted out of the 32-bit value.
        for (int i = 0; i < b.size(); ++i)
            v = (v << 8) | byteAt(b, i);
        return {qlonglong(v), {}};
    }
    case 8:
    case 12:
        return {QString::fromLatin1(b.toHex().toUpper()), {}};
    case 9: {
        // unsigned so that an overlong cell wraps instead of overflowing
        uint64_t v = 0;
        // Each byte is one decimal digit, most significant first: bytes 01 02 give 12.
        for (int i = 0; i < b.size(); ++i)
            v = v * 10 + byteAt(b, i);
        return {qlonglong(v), {}};
    }
    case 10:
        return {b, {}};
    case 11: {
        QString out;
        for (char c : b)
            if (static_cast<uint8_t>(c) <= 9)
                out += QChar(u'0' + static_cast<char16_t>(c));
        return {out.trimmed(), {}};
    }
    case 13:
        if (b.size() < 5)
            return needBytes(b, 5);
        // The first five bytes are shown as two-digit hex groups: the first two joined by a colon,
        // the last three by dashes. Any further bytes are ignored.
        return {QString::asprintf("%02X:%02X %02X-%02X-%02X", byteAt(b, 0), byteAt(b, 1), byteAt(b, 2), byteAt(b, 3),
                                  byteAt(b, 4)),
                {}};
    case 14:
        return {trimBoth(textRule(b)), {}};
    case 15:
        if (b.isEmpty())
            return needBytes(b, 1);
        return choice(cell.alfavalues, oneHotEntry(byteAt(b, 0)));
    case 17: {
        QString s = trimBoth(textRule(b));
        // The second removal counts positions in the already shortened text, so it drops what was
        // index 14 of the trimmed text.
        s.remove(6, 2);
        s.remove(12, 1);
        return {s, {}};
    }
    default:
        return {QVariant(), {}};
    }
}

// The number of the entry equal to the value, or the last entry when none is.
int choiceIndex(const TDeConverterParams &p)
{
    const QStringList list = p.myAlfavalues.split(QLatin1Char('|'));
    const int i = list.indexOf(p.myStringValue);
    // A value missing from the list maps to the last entry. With an empty list text, that is entry
    // 0.
    return i >= 0 ? i : list.size() - 1;
}

TByteArray asciiText(const QString &text, int size, char pad)
{
    // A negative size gives an empty array. Text longer than size is cut, shorter text is padded
    // with pad, and characters outside ASCII become '?'.
    TByteArray out(qMax(size, 0), pad);
    for (int i = 0; i < out.size() && i < text.size(); ++i) {
        const char16_t u = text.at(i).unicode();
        out[i] = u < 128 ? static_cast<char>(u) : '?';
    }
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    return -1;
}

TByteArray fromHex(const QString &text)
{
    // Two characters make one byte. An odd last character is ignored, and a pair containing a
    // non-hex digit gives byte 0.
    TByteArray out(text.size() / 2, '\0');
    for (int i = 0; i < out.size(); ++i) {
        const int hi = hexDigit(text.at(2 * i));
        const int lo = hexDigit(text.at(2 * i + 1));
        out[i] = hi < 0 || lo < 0 ? '\0' : static_cast<char>(hi * 16 + lo);
    }
    return out;
}

// Byte i holds bits 8 × shift(i) … 8 × shift(i) + 7 of the value.
template <typename Shift>
TByteArray bitBytes(const TDeConverterParams &p, Shift shift)
{
    TByteArray out(qMax(p.mySize, 0), '\0');
    const auto v = static_cast<uint64_t>(p.myIntegerValue);
    // shift(i) is reduced modulo 8 because a 64-bit value has only eight bytes, so bytes past the
    // eighth repeat earlier ones.
    for (int i = 0; i < out.size(); ++i)
        out[i] = static_cast<char>((v >> (8 * (shift(i) % 8))) & 0xFF);
    return out;
}

QString notDigits(const QString &value)
{
    return QCoreApplication::translate("Trevolan", "Il valore \"%1\" può contenere solo cifre.").arg(value);
}

QString negative(qint64 value)
{
    return QCoreApplication::translate("Trevolan", "Il valore %1 non può essere negativo.").arg(value);
}

} // namespace

// Used by decode for codes 1 and 16. Unlike code 14, leading blanks are kept.
QString bytesToText(const TByteArray &bytes) { return trimRight(textRule(bytes)); }

std::optional<int> choiceOutsideList(const TGrid_cellmap &cell, const TByteArray &bytes)
{
    // Only list cells (coding 2) with at least one byte can lie outside their list. The entry is
    // the raw byte: byte 5 against "a|b|c" gives 5.
    if ((cell.datatype & 0xFF) != 2 || bytes.isEmpty())
        return std::nullopt;
    const int entry = byteAt(bytes, 0);
    if (entry < cell.alfavalues.split(QLatin1Char('|')).size())
        return std::nullopt;
    return entry;
}

QVariant decodeCell(const TGrid_cellmap &cell, const TByteArray &bytes)
{
    // The value is returned whenever decode gave no reason, including the null value of an unknown
    // coding.
    const TDecoded d = decode(cell, bytes);
    if (d.error.isEmpty())
        return d.value;
    traceRed(d.error);
    traceRed(QStringLiteral("DataType:") + QString::number(cell.datatype & 0xFF));
    // The dump receives a mask that flags every byte alike, as isSecretCell decides for the whole
    // cell.
    traceRed(QStringLiteral("BuffValue:") + hexDump(bytes, false, 0, std::vector<bool>(bytes.size(), isSecretCell(cell))));
    traceRed(QStringLiteral("arg:") + cell.alfavalues);
    return kDecodeError;
}

TByteArray encodeValue(int code, const TDeConverterParams &p, QString *error)
{
    // error is cleared first, so after any call a caller can test it for emptiness.
    if (error)
        error->clear();
    auto refuse = [&](const QString &why) {
        if (error)
            *error = why;
        return TByteArray();
    };
    switch (code & 0xFF) {
    case 1:
        return asciiText(p.myStringValue, p.mySize, ' ');
    case 16:
        return asciiText(p.myStringValue, p.mySize, '\xFF');
    case 2:
        // The value's entry number in the list is written as the byte, the inverse of decode's
        // case 2.
        return TByteArray(1, static_cast<char>(choiceIndex(p)));
    case 3:
        return TByteArray(1, static_cast<char>(p.myIntegerValue & 0xFF));
    case 4:
        // Code 4 puts the value's low byte first and code 5 puts it last. This matches decode,
        // which counts bits from the last byte for code 5.
        return bitBytes(p, [](int i) { return i; });
    case 5:
        return bitBytes(p, [&](int i) { return p.mySize - 1 - i; });
    case 8:
    case 12:
        return fromHex(p.myStringValue);
    case 9: {
        if (p.myIntegerValue < 0)
            return refuse(negative(p.myIntegerValue));
        const QString digits = QString::asprintf("%.2lld", static_cast<long long>(p.myIntegerValue));
        TByteArray out(2, '\0');
        out[0] = static_cast<char>(digits.at(0).unicode() - '0');
        out[1] = static_cast<char>(digits.at(1).unicode() - '0');
        return out;
    }
    case 10:
        return p.myBuff;
    case 11: {
        // Positions beyond the digits keep 0xFF, which decode skips for code 11. Any non-digit
        // refuses the whole value before a byte is set.
        TByteArray out(qMax(p.mySize, 0), '\xFF');
        for (QChar c : p.myStringValue)
            if (c < QLatin1Char('0') || c > QLatin1Char('9'))
                return refuse(notDigits(p.myStringValue));
        for (int i = 0; i < out.size() && i < p.myStringValue.size(); ++i)
            out[i] = static_cast<char>(p.myStringValue.at(i).unicode() - '0');
        return out;
    }
    case 15: {
        const int n = choiceIndex(p);
        // Entries past the eighth have no bit of their own in the byte.
        return TByteArray(1, static_cast<char>(n >= 1 && n <= 8 ? 1u << (n - 1) : 0u));
    }
    default:
        return {};
    }
}
