/*
 * Builds the 7-bit request headers sent to the panel, packs memory data into groups of 7 and
 * unpacks data answers, and readRequestHeader decodes a header back. sizeHeader first zero-fills a
 * header to the profile's length. The put functions then write the address, sizes and jump at
 * offsets chosen by isLongLayout, with setAt masking each value to 7 bits and dropping writes past
 * the end. An answer goes through unformatTrameData, which checks the profile's header and footer
 * sizes and the announced count before unpackData restores each byte's top bit.
 */
#include "core/protocol/RequestHeader.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/protocol/FrameFormat.h"

#include <cstdint>

namespace {
uint8_t byteAt(const TByteArray &b, int i) { return static_cast<uint8_t>(b[i]); }
void setAt(TByteArray &b, int i, int value)
{
    if (i >= 0 && i < b.size())
        b[i] = static_cast<char>(value & 0x7F);
}
}

// Bytes a packing of n data bytes takes: one top byte per started group of 7, plus one trailing
// byte when n is a multiple of 7 above 7. For example, n = 10 gives 12 and n = 14 gives 17.
int packedLength(int n)
{
    if (n <= 7)
        return std::max(n, 0) + 1;
    return n + n / 7 + 1;
}

TByteArray formatTrameData(const TByteArray &raw)
{
    const int n = raw.size();
    TByteArray out;
    out.reserve(packedLength(n));
    // Bit i % 7 of tops holds bit 7 of the group's byte i, so {0x81, 0x02} packs to {0x01, 0x02,
    // 0x01}.
    uint8_t tops = 0;
    for (int i = 0; i < n; ++i) {
        const uint8_t b = byteAt(raw, i);
        out.append(static_cast<char>(b & 0x7F));
        if (b & 0x80)
            tops |= static_cast<uint8_t>(1u << (i % 7));
        if (i % 7 == 6 || i == n - 1) {
            out.append(static_cast<char>(tops));
            tops = 0;
        }
    }
    // An empty input, and a multiple of 7 above 7, end with the top byte of an empty group.
    while (out.size() < packedLength(n))
        out.append('\0');
    return out;
}

int answerDataCount(const TByteArray &frame, TWriteMode mode, int profile)
{
    const int id = answerProfileId(mode, profile);
    // Profiles 3 and 4 carry the count as two 7-bit bytes at 5 and 6, so bytes 1 and 2 mean 130;
    // the others carry it in byte 1.
    if (id == 3 || id == 4)
        return frame.size() > 6 ? byteAt(frame, 5) * 128 + byteAt(frame, 6) : -1;
    return frame.size() > 1 ? byteAt(frame, 1) : -1;
}

TByteArray unpackData(const char *packed, int packedCount, int count)
{
    TByteArray out(std::max(count, 0), '\0');
    // Every byte beyond the count is a top byte; with no data, or no top byte, nothing can be
    // restored.
    const int topCount = packedCount - count;
    if (count <= 0 || topCount <= 0)
        return count > 0 ? TByteArray() : out;
    QList<uint8_t> tops;
    int filled = 0;
    int sinceTop = 0;
    for (int k = 0; k < packedCount; ++k) {
        const uint8_t b = static_cast<uint8_t>(packed[k]);
        // The eighth byte of each run, and the last byte, is a top byte, as formatTrameData lays
        // them out; top bytes beyond topCount are ignored.
        if (sinceTop == 7 || k == packedCount - 1) {
            if (tops.size() < topCount)
                tops.append(b);
            sinceTop = 0;
        } else {
            if (filled < count)
                out[filled++] = static_cast<char>(b);
            ++sinceTop;
        }
    }
    for (int i = 0; i < count; ++i) {
        const int t = i / 7;
        const uint8_t top = t < tops.size() ? tops[t] : 0;
        // Shifting by 7 - i % 7 moves bit i % 7 of the group's top byte to bit 7, so {0x01, 0x02,
        // 0x01} with count 2 gives back {0x81, 0x02}.
        out[i] = static_cast<char>(static_cast<uint8_t>(out[i]) | ((top << (7 - i % 7)) & 0x80));
    }
    return out;
}

TByteArray unformatTrameData(const TByteArray &frame, TWriteMode mode, int profile)
{
    const TConnData p = answerProfile(mode, profile);
    const int h = p.header_read_size;
    const int f = p.footer_read_size;
    const int L = frame.size();
    // The data lies between the answer profile's header and footer, and at least two bytes must
    // remain between them.
    if (h < 2 || f < 2 || L <= h + f + 1)
        return {};
    const int packed = L - h - f;
    const int n = answerDataCount(frame, mode, profile);
    // The count must leave at least one top byte among the packed bytes.
    if (n < 0 || n >= packed) {
        traceRed(QStringLiteral("unformatTrameData: TFrameSizeError errore con messaggio: ")
                 + QStringLiteral("count %1 does not fit %2 packed bytes").arg(n).arg(packed));
        return {};
    }
    return unpackData(frame.constData() + h, packed, n);
}

void sizeHeader(TByteArray &header, TWriteMode mode, int profile)
{
    // Zero-filled, so fields a layout or mode does not write, such as a skipped jump, read back as
    // 0.
    header = TByteArray(std::max(headerProfile(mode, profile).request_lenght, 0), '\0');
}

void putAddress(TByteArray &header, int address)
{
    // Four 4-bit parts, most significant first: 0x1234 gives 1, 2, 3, 4. The first part keeps only
    // its low 7 bits.
    setAt(header, 0, address / 4096);
    setAt(header, 1, (address % 4096) / 256);
    setAt(header, 2, (address % 256) / 16);
    setAt(header, 3, address % 16);
}

void putDataSize(TByteArray &header, int size, TWriteMode mode, int profile)
{
    // The long layout takes two 7-bit bytes (300 gives 2 and 44); the short one keeps only the low
    // 7 bits of size in byte 4.
    if (isLongLayout(mode, profile)) {
        setAt(header, 4, size / 128);
        setAt(header, 5, size % 128);
    } else {
        setAt(header, 4, size);
    }
}

void putBlockSize(TByteArray &header, int size, int address, TWriteMode mode, int profile)
{
    if (isLongLayout(mode, profile)) {
        setAt(header, 6, size / 128);
        setAt(header, 7, size % 128);
    } else {
        // In the short layout, an address inside the single-block window always announces one
        // block.
        setAt(header, 5, inSingleBlockWindow(address) ? 1 : size);
    }
}

void putJump(TByteArray &header, int jump, int blocks, TWriteMode mode, int profile)
{
    // The jump travels with every request of two blocks or more; only an index pass of the
    // history (always one block) leaves it out.
    if (mode == TSTORICO_IDX || blocks < 2)
        return;
    const int at = isLongLayout(mode, profile) ? 8 : 6;
    setAt(header, at, jump / 128);
    setAt(header, at + 1, jump % 128);
}

bool readRequestHeader(const TByteArray &payload, bool longLayout, RequestHeader &out)
{
    // Both layouts read a jump, so a short header needs 8 bytes and a long one 10; the decoding
    // mirrors putAddress and the other put functions.
    if (payload.size() < (longLayout ? 10 : 8))
        return false;
    auto b = [&](int i) { return static_cast<int>(byteAt(payload, i)); };
    out.address = b(0) * 4096 + b(1) * 256 + b(2) * 16 + b(3);
    if (longLayout) {
        out.dataSize = b(4) * 128 + b(5);
        out.blockSize = b(6) * 128 + b(7);
        out.jump = b(8) * 128 + b(9);
    } else {
        out.dataSize = b(4);
        out.blockSize = b(5);
        out.jump = b(6) * 128 + b(7);
    }
    return true;
}
