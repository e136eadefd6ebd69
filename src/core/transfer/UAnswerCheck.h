#pragma once
// Whether an answer frame is the answer to one request of a job. Every engine accepts an
// answer only through this check: its kind, checksum, length and data count, and in the long
// layout the request header the panel repeats, must all fit the request outstanding now.

#include "image/UTypes.h"

#include <QString>

enum class TAnswerVerdict {
    Accepted,
    NotAFrame,    // shorter than 4 bytes, or without start or end byte
    WrongKind,    // not a data answer ("A", "X", "I", …)
    BadChecksum,
    WrongCount,   // the data count differs from the request's size (0 for a write)
    WrongLength,  // the frame does not hold the data its count announces
    WrongEcho,    // long layout: the repeated header names another address, size, block or jump
};

// Checks answer against the request payload (the package's trameout) of a job in mode.
TAnswerVerdict checkAnswer(const TByteArray &requestPayload, const TByteArray &answer, TWriteMode mode, int profile);
// The payload of a framed request (what checkAnswer compares with).
TByteArray requestPayloadOf(const TByteArray &requestFrame, TWriteMode mode, int profile);
// Modes whose answers carry memory data or acknowledge a write (the job modes).
bool isJobMode(TWriteMode mode);
// A short text for the trace.
QString answerVerdictText(TAnswerVerdict v);
