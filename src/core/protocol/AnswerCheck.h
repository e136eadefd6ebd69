#pragma once
// Whether an answer frame is the answer to one request of a job. Every engine accepts an
// answer only through this check: its kind, checksum, length and data count, and in the long
// layout the request header the panel repeats, must all fit the request outstanding now.

#include "core/app/ModelTypes.h"

#include <QString>

enum class TAnswerVerdict {
    Accepted,
    // Call-in link only: a read answer whose kind byte is 0xF1, which panels send without a
    // checksum to be tested; everything else the frame allows was checked.
    AcceptedUnchecked,
    NotAFrame,    // shorter than 4 bytes, or without start or end byte
    WrongKind,    // not a data answer ("A", "X", "I", …)
    BadChecksum,
    WrongCount,   // the data count differs from the request's size (0 or the written count for a write)
    WrongLength,  // the frame does not hold the data its count announces
    WrongEcho,    // long layout: the repeated header names another address, size, block or jump
    WrongData,    // a write answer that echoes data other than what was written
};

// Which link the answer came over: only the call-in link takes 0xF1 read answers.
enum class TAnswerLink { Direct, CallIn };

// Checks answer against the request payload (the package's trameout) of a job in mode.
TAnswerVerdict checkAnswer(const TByteArray &requestPayload, const TByteArray &answer, TWriteMode mode, int profile,
                           TAnswerLink link = TAnswerLink::Direct);
inline bool isAccepted(TAnswerVerdict v) { return v == TAnswerVerdict::Accepted || v == TAnswerVerdict::AcceptedUnchecked; }
// The answer as it is kept in its package: an 0xF1 answer gets the byte a checked answer
// carries in its place (the data count, or the first address digit in the long layout), so
// that it decodes like any other; every other answer is returned unchanged.
TByteArray keptAnswer(const TByteArray &requestPayload, const TByteArray &answer, TWriteMode mode, int profile);
// The payload of a framed request (what checkAnswer compares with).
TByteArray requestPayloadOf(const TByteArray &requestFrame, TWriteMode mode, int profile);
// Modes whose answers carry memory data or acknowledge a write (the job modes).
bool isJobMode(TWriteMode mode);
// Whether an accepted answer must be confirmed before it is kept: in the short layout nothing
// tells a repeated answer from the answer to the next request, so a data answer equal to the
// previous accepted one is asked again on a quiet line.
bool answerInDoubt(const TByteArray &answer, const TByteArray &previousAccepted, TWriteMode mode, int profile);
// A short text for the trace.
QString answerVerdictText(TAnswerVerdict v);
