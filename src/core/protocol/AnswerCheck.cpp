#include "core/protocol/AnswerCheck.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/RequestHeader.h"

#include <cstdint>

namespace {
uint8_t at(const TByteArray &b, int i) { return static_cast<uint8_t>(b[i]); }
constexpr int LongHeader = 10;
constexpr int ShortHeader = 8;
constexpr uint8_t UncheckedRead = 0xF1;

bool isUncheckedRead(const TByteArray &answer, TWriteMode mode, TAnswerLink link)
{
    return link == TAnswerLink::CallIn && mode == TREAD && answer.size() > 1 && at(answer, 1) == UncheckedRead;
}

// Without a checksum to rely on, the packed data must at least be what a packing produces:
// 7-bit bytes, and no top bit set for a byte the group does not have.
bool canonicalPacking(const TByteArray &packed, int count)
{
    for (const char c : packed)
        if (static_cast<uint8_t>(c) >= 0x80)
            return false;
    return formatTrameData(unpackData(packed.constData(), int(packed.size()), count)) == packed;
}
}

bool isJobMode(TWriteMode mode) { return mode == TREAD || mode == TWRITE || isHistoryMode(mode); }

TByteArray requestPayloadOf(const TByteArray &requestFrame, TWriteMode mode, int profile)
{
    const int tail = hasLongChecksum(mode, profile) ? 4 : 2;
    if (requestFrame.size() < 2 + tail)
        return {};
    return requestFrame.mid(2, requestFrame.size() - 2 - tail);
}

TAnswerVerdict checkAnswer(const TByteArray &requestPayload, const TByteArray &answer, TWriteMode mode, int profile,
                           TAnswerLink link)
{
    const int L = answer.size();
    if (L < 4 || at(answer, 0) != frame::Start || at(answer, L - 1) != frame::End)
        return TAnswerVerdict::NotAFrame;
    const bool unchecked = isUncheckedRead(answer, mode, link);
    // A data answer's second byte is a count or an address digit, never a command letter.
    if (!unchecked && at(answer, 1) >= 0x3F)
        return TAnswerVerdict::WrongKind;
    if (!unchecked && !checkTrame(answer, mode, profile))
        return TAnswerVerdict::BadChecksum;

    const bool wide = isLongLayout(mode, profile);
    RequestHeader request;
    if (!readRequestHeader(requestPayload, wide, request))
        return TAnswerVerdict::WrongEcho;
    const TConnData sizes = answerProfile(mode, profile);
    const int header = sizes.header_read_size;
    const int footer = sizes.footer_read_size;
    if (L < header + footer || (wide && L < 1 + LongHeader))
        return TAnswerVerdict::WrongLength;
    const int packedSize = L - header - footer;
    int count = 0;
    if (unchecked) {
        // Byte 1 holds no count: the length must fit the requested count exactly.
        count = request.dataSize;
        if (packedSize != packedLength(count))
            return TAnswerVerdict::WrongLength;
        if (wide && answerDataCount(answer, mode, profile) != count)
            return TAnswerVerdict::WrongCount;
        if (!canonicalPacking(answer.mid(header, packedSize), count))
            return TAnswerVerdict::WrongLength;
    } else {
        count = answerDataCount(answer, mode, profile);
        if (mode == TWRITE) {
            // A write is acknowledged with count 0, or with the written count and either no
            // data or the written data echoed, which must then be what was written.
            if (count != 0 && count != request.dataSize)
                return TAnswerVerdict::WrongCount;
            if (packedSize != 0 && (count == 0 || packedSize != packedLength(count)))
                return TAnswerVerdict::WrongLength;
            if (packedSize != 0) {
                const int requestHeader = wide ? LongHeader : ShortHeader;
                const TByteArray written = unpackData(requestPayload.constData() + requestHeader,
                                                      int(requestPayload.size()) - requestHeader, count);
                const TByteArray echoed = unpackData(answer.constData() + header, packedSize, count);
                if (written.size() != count || echoed != written)
                    return TAnswerVerdict::WrongData;
            }
        } else {
            if (count != request.dataSize)
                return TAnswerVerdict::WrongCount;
            if (packedSize != (count > 0 ? packedLength(count) : 0))
                return TAnswerVerdict::WrongLength;
        }
    }
    if (wide) {
        // Bytes 1 … 10 repeat the request header; the count bytes were checked above, and an
        // 0xF1 answer carries its kind in place of the first address digit.
        for (int i = unchecked ? 1 : 0; i < LongHeader; ++i) {
            if (i == 4 || i == 5)
                continue;
            if (at(answer, 1 + i) != at(requestPayload, i))
                return TAnswerVerdict::WrongEcho;
        }
    }
    return unchecked ? TAnswerVerdict::AcceptedUnchecked : TAnswerVerdict::Accepted;
}

TByteArray keptAnswer(const TByteArray &requestPayload, const TByteArray &answer, TWriteMode mode, int profile)
{
    if (!isUncheckedRead(answer, mode, TAnswerLink::CallIn) || requestPayload.isEmpty())
        return answer;
    const bool wide = isLongLayout(mode, profile);
    RequestHeader request;
    if (!readRequestHeader(requestPayload, wide, request))
        return answer;
    TByteArray kept = answer;
    kept[1] = wide ? requestPayload[0] : static_cast<char>(request.dataSize);
    return kept;
}

bool answerInDoubt(const TByteArray &answer, const TByteArray &previousAccepted, TWriteMode mode, int profile)
{
    // A write's acknowledgement is the same every time: a repeat of one tells nothing.
    return mode != TWRITE && !isLongLayout(mode, profile) && !previousAccepted.isEmpty() && answer == previousAccepted;
}

QString answerVerdictText(TAnswerVerdict v)
{
    switch (v) {
    case TAnswerVerdict::Accepted: return QStringLiteral("risposta accettata");
    case TAnswerVerdict::AcceptedUnchecked: return QStringLiteral("risposta 0xF1 accettata senza controllo del checksum");
    case TAnswerVerdict::NotAFrame: return QStringLiteral("risposta incompleta");
    case TAnswerVerdict::WrongKind: return QStringLiteral("risposta di altro tipo");
    case TAnswerVerdict::BadChecksum: return QStringLiteral("***** Checksum ERROR *****");
    case TAnswerVerdict::WrongCount: return QStringLiteral("conteggio dati errato");
    case TAnswerVerdict::WrongLength: return QStringLiteral("lunghezza errata");
    case TAnswerVerdict::WrongEcho: return QStringLiteral("risposta a un'altra richiesta");
    case TAnswerVerdict::WrongData: return QStringLiteral("dati scritti diversi da quelli inviati");
    }
    return {};
}
