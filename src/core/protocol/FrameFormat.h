#pragma once
// Frames exchanged with a panel: 0xF0, command letter, 7-bit payload, checksum, 0xF7.
// Which link profile row sizes a frame, and whether it uses the one-byte or the three-byte
// checksum, follows from the link profile id and the frame's transfer mode.

#include "core/app/ModelTypes.h"

#include <cstdint>

namespace frame {
constexpr uint8_t Start = 0xF0;
constexpr uint8_t End = 0xF7;
constexpr int SingleBlockFirst = 0x4000;
constexpr int SingleBlockLast = 0x4240;
}

// The link profile row by id (empty profile for an unknown id) and the current one.
TConnData connProfileRow(int id);
// Long request layout and three-byte checksum: profile 3 or 4 with TREAD or TWRITE.
bool isLongLayout(TWriteMode mode, int profile);
inline bool hasLongChecksum(TWriteMode mode, int profile) { return isLongLayout(mode, profile); }
bool isHistoryMode(TWriteMode mode);
// Row whose request_lenght sizes a request header.
TConnData headerProfile(TWriteMode mode, int profile);
// Row whose preambolo_size and coda_size size an outgoing frame.
TConnData framingProfile(TWriteMode mode, int profile);
// Row id (and row) whose header_read_size and footer_read_size frame an answer's data.
int answerProfileId(TWriteMode mode, int profile);
TConnData answerProfile(TWriteMode mode, int profile);

char commandLetter(TWriteMode mode);
inline bool inSingleBlockWindow(int address)
{
    return address >= frame::SingleBlockFirst && address <= frame::SingleBlockLast;
}

// Sum of the first count bytes plus count, reduced to the one-byte checksum unless wide.
int frameChecksum(const TByteArray &bytes, int count, bool wide);
// Writes the checksum (three bytes when wide) and the end byte after a payload of n bytes.
bool writeChecksum(TByteArray &frame, int n, int value, bool wide);
// Whether a received frame carries a right checksum of the given width.
bool frameChecksumOk(const TByteArray &frame, bool wide);

// The same for the checksum width of the mode.
int calcChecksum(const TByteArray &bytes, int count, TWriteMode mode, int profile);
// Writes the checksum bytes and the end byte after a payload of n bytes; false when the frame
// is too short to hold them.
bool putChecksum(TByteArray &frame, int n, int value, TWriteMode mode, int profile);
// The checksum a received frame carries, or -1 when the frame is too short to carry one.
int readChecksum(const TByteArray &frame, TWriteMode mode, int profile);
// True when the received frame's checksum is right for the mode.
bool checkTrame(const TByteArray &frame, TWriteMode mode, int profile);
// Frames an outgoing payload.
TByteArray prepareSendPacket(const TByteArray &payload, TWriteMode mode, int profile);
