/*
 * Builds and checks panel frames. The link profile id and the transfer mode pick the profile row
 * that sizes each part, and decide whether the checksum is one byte or three. prepareSendPacket
 * writes the start byte, command letter and payload, then appends the checksum over all of them
 * and the end byte; checkTrame recomputes that checksum from a received frame and compares it with
 * the one the frame carries.
 */
#include "core/protocol/FrameFormat.h"
#include "core/app/AppState.h"

#include <algorithm>

TConnData connProfileRow(int id) { return appState().connProfile(id); }

bool isHistoryMode(TWriteMode mode) { return mode == TSTORICO_IDX || mode == TSTORICO_DATA; }

bool isLongLayout(TWriteMode mode, int id)
{
    return (id == 3 || id == 4) && (mode == TREAD || mode == TWRITE);
}

TConnData headerProfile(TWriteMode mode, int profile)
{
    // History modes always size their header from row 1, whatever the link profile.
    return connProfileRow(isHistoryMode(mode) ? 1 : profile);
}

TConnData framingProfile(TWriteMode mode, int id)
{
    // Rows 1 and 2 frame as themselves; rows 3 and 4 do so only in the long layout and otherwise
    // use row 1, so profile 3 with TCONNECT is framed by row 1.
    return connProfileRow(id == 1 || id == 2 || isLongLayout(mode, id) ? id : 1);
}

int answerProfileId(TWriteMode mode, int profile) { return isHistoryMode(mode) ? 1 : profile; }

TConnData answerProfile(TWriteMode mode, int profile) { return connProfileRow(answerProfileId(mode, profile)); }

char commandLetter(TWriteMode mode)
{
    switch (mode) {
    case TWRITE: return 'W';
    case TCONNECT: return 'A';
    case TDISCONNECT: return 'X';
    case TSINOTTICO: return 'I';
    default: return 'R';
    }
}

int frameChecksum(const TByteArray &bytes, int count, bool wide)
{
    const int n = std::clamp(count, 0, static_cast<int>(bytes.size()));
    int s = count;
    for (int i = 0; i < n; ++i)
        s += static_cast<uint8_t>(bytes[i]);
    // The count is added too, and the one-byte form keeps the low six bits with the top bit set,
    // giving 0x80 to 0xBF. For example, bytes F0 52 with count 2 give 2+240+82=324, and 324 & 0x3F
    // = 4, so the checksum is 0x84.
    return wide ? s : (s & 0x3F) + 0x80;
}

bool writeChecksum(TByteArray &frame, int n, int value, bool wide)
{
    if (n < 0 || frame.size() < 2 + n + (wide ? 4 : 2))
        return false;
    if (wide) {
        // The value is split into three 7-bit digits, highest first: 324 becomes 0, 2, 68.
        frame[2 + n] = static_cast<char>((value / 16384) & 0x7F);
        frame[3 + n] = static_cast<char>((value % 16384) / 128);
        frame[4 + n] = static_cast<char>(value % 128);
        frame[5 + n] = static_cast<char>(frame::End);
    } else {
        frame[2 + n] = static_cast<char>(value);
        frame[3 + n] = static_cast<char>(frame::End);
    }
    return true;
}

namespace {
int carriedChecksum(const TByteArray &frame, bool wide)
{
    const int L = frame.size();
    auto at = [&](int i) { return static_cast<int>(static_cast<uint8_t>(frame[i])); };
    if (wide)
        return L >= 4 ? at(L - 4) * 16384 + at(L - 3) * 128 + at(L - 2) : -1;
    return L >= 2 ? at(L - 2) : -1;
}
}

bool frameChecksumOk(const TByteArray &frame, bool wide)
{
    // The checksum covers everything before the checksum bytes, start byte and letter included.
    const int count = frame.size() - (wide ? 4 : 2);
    return count >= 0 && carriedChecksum(frame, wide) == frameChecksum(frame, count, wide);
}

int calcChecksum(const TByteArray &bytes, int count, TWriteMode mode, int profile)
{
    return frameChecksum(bytes, count, hasLongChecksum(mode, profile));
}

bool putChecksum(TByteArray &frame, int n, int value, TWriteMode mode, int profile)
{
    return writeChecksum(frame, n, value, hasLongChecksum(mode, profile));
}

int readChecksum(const TByteArray &frame, TWriteMode mode, int profile)
{
    return carriedChecksum(frame, hasLongChecksum(mode, profile));
}

bool checkTrame(const TByteArray &frame, TWriteMode mode, int profile)
{
    return frameChecksumOk(frame, hasLongChecksum(mode, profile));
}

TByteArray prepareSendPacket(const TByteArray &payload, TWriteMode mode, int profile)
{
    const TConnData p = framingProfile(mode, profile);
    const int n = payload.size();
    // A profile table that is not loaded must not shrink the frame below its fixed parts.
    const int pre = std::max(p.preambolo_size, 2);
    // The tail holds at least the checksum bytes and the end byte.
    const int tail = std::max(p.coda_size, hasLongChecksum(mode, profile) ? 4 : 2);
    TByteArray out(pre + n + tail, '\0');
    out[0] = static_cast<char>(frame::Start);
    out[1] = commandLetter(mode);
    for (int i = 0; i < n; ++i)
        out[2 + i] = payload[i];
    // The checksum spans the 2 + n bytes before it and is placed right after the payload.
    putChecksum(out, n, calcChecksum(out, 2 + n, mode, profile), mode, profile);
    return out;
}
