/*
 * Decides whether an answer frame answers one outstanding request. It checks framing, kind,
 * checksum, data count and total length in that order, and in the long layout the request header
 * the panel repeats. requestPayloadOf cuts a framed request down to the payload that checkAnswer
 * compares with, and answerVerdictText gives each verdict its trace text.
 */
#include "transfer/UAnswerCheck.h"
#include "transfer/UChecksum.h"
#include "transfer/UTrameData.h"

#include <cstdint>

namespace {
uint8_t at(const TByteArray &b, int i) { return static_cast<uint8_t>(b[i]); }
constexpr int LongHeader = 10;
}

bool isJobMode(TWriteMode mode) { return mode == TREAD || mode == TWRITE || isHistoryMode(mode); }

TByteArray requestPayloadOf(const TByteArray &requestFrame, TWriteMode mode, int profile)
{
    // The checksum at the end takes 4 bytes where hasLongChecksum holds, else 2, and the first 2
    // bytes are skipped too. For example, a 14-byte frame with a 2-byte tail gives the 10 bytes
    // from index 2.
    const int tail = hasLongChecksum(mode, profile) ? 4 : 2;
    if (requestFrame.size() < 2 + tail)
        return {};
    return requestFrame.mid(2, requestFrame.size() - 2 - tail);
}

TAnswerVerdict checkAnswer(const TByteArray &requestPayload, const TByteArray &answer, TWriteMode mode, int profile)
{
    const int L = answer.size();
    if (L < 4 || at(answer, 0) != frame::Start || at(answer, L - 1) != frame::End)
        return TAnswerVerdict::NotAFrame;
    // A data answer's second byte is a count or an address digit, never a command letter.
    if (at(answer, 1) >= 0x3F)
        return TAnswerVerdict::WrongKind;
    if (!checkTrame(answer, mode, profile))
        return TAnswerVerdict::BadChecksum;

    const bool wide = isLongLayout(mode, profile);
    TRequestHeader request;
    if (!readRequestHeader(requestPayload, wide, request))
        return TAnswerVerdict::WrongEcho;
    // A write's answer only acknowledges, so it must announce zero data, while a read's answer
    // must announce exactly the size asked for.
    const int expected = mode == TWRITE ? 0 : request.dataSize;
    const TConnData sizes = answerProfile(mode, profile);
    const int header = sizes.header_read_size;
    const int footer = sizes.footer_read_size;
    // Guards the count read below: an answer shorter than its header plus footer cannot hold one.
    if (L < header + footer)
        return TAnswerVerdict::WrongLength;
    if (answerDataCount(answer, mode, profile) != expected)
        return TAnswerVerdict::WrongCount;
    // The total must equal header plus packed data plus footer; with header 11 and footer 3, a
    // read of 8 bytes needs 14 + packedLength(8).
    if (L != header + (expected > 0 ? packedLength(expected) : 0) + footer)
        return TAnswerVerdict::WrongLength;
    if (wide) {
        // Bytes 1 … 10 repeat the request header; a write's answer carries count 0.
        if (L < 1 + LongHeader)
            return TAnswerVerdict::WrongLength;
        for (int i = 0; i < LongHeader; ++i) {
            // Header positions 4 and 5 are the data count, so a write's answer is expected to
            // carry 0 there instead of the request's value.
            const bool countByte = i == 4 || i == 5;
            const uint8_t want = mode == TWRITE && countByte ? 0 : at(requestPayload, i);
            if (at(answer, 1 + i) != want)
                return TAnswerVerdict::WrongEcho;
        }
    }
    return TAnswerVerdict::Accepted;
}

QString answerVerdictText(TAnswerVerdict v)
{
    switch (v) {
    case TAnswerVerdict::Accepted: return QStringLiteral("risposta accettata");
    case TAnswerVerdict::NotAFrame: return QStringLiteral("risposta incompleta");
    case TAnswerVerdict::WrongKind: return QStringLiteral("risposta di altro tipo");
    case TAnswerVerdict::BadChecksum: return QStringLiteral("***** Checksum ERROR *****");
    case TAnswerVerdict::WrongCount: return QStringLiteral("conteggio dati errato");
    case TAnswerVerdict::WrongLength: return QStringLiteral("lunghezza errata");
    case TAnswerVerdict::WrongEcho: return QStringLiteral("risposta a un'altra richiesta");
    }
    // Reached only for a value outside the enum, giving an empty text.
    return {};
}
