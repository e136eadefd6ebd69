#pragma once
// Request headers, the 7-bit packing of memory data and the decoding of data answers.

#include "core/app/ModelTypes.h"

// 7-bit packing: groups of 7 bytes with their top bits collected in a byte after each group.
TByteArray formatTrameData(const TByteArray &raw);
int packedLength(int n);

// The data count of a data answer for the mode's answer profile; -1 when the frame is too short.
int answerDataCount(const TByteArray &frame, TWriteMode mode, int profile);
// The unpacked data of a data answer; empty when there is none or the frame does not hold
// the count it announces. Never reads outside the frame.
TByteArray unformatTrameData(const TByteArray &frame, TWriteMode mode, int profile);
// Unpacks packed bytes holding count data bytes (the panel uses it on write requests).
TByteArray unpackData(const char *packed, int packedCount, int count);

// Request header fields (the header profile's request_lenght bytes, all 7-bit values).
void sizeHeader(TByteArray &header, TWriteMode mode, int profile);
void putAddress(TByteArray &header, int address);
void putDataSize(TByteArray &header, int size, TWriteMode mode, int profile);
void putBlockSize(TByteArray &header, int size, int address, TWriteMode mode, int profile);
void putJump(TByteArray &header, int jump, int blocks, TWriteMode mode, int profile);

// A request header decoded back (the panel's side, and the trace).
struct RequestHeader {
    int address = 0;
    int dataSize = 0;
    int blockSize = 0;
    int jump = 0;
};
// Decodes the header at the start of payload for the long (10-byte) or short (8-byte) layout;
// false when the payload is shorter than the header.
bool readRequestHeader(const TByteArray &payload, bool longLayout, RequestHeader &out);
