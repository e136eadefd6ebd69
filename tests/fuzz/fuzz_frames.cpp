// Answer frames from the wire: checking, counting and unpacking must stay inside the frame for
// any bytes. The first input byte picks the link profile and the transfer mode.
#include "FuzzProfiles.h"
#include "core/protocol/FrameFormat.h"
#include "core/protocol/FrameCollector.h"
#include "core/protocol/RequestHeader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool loaded = (fuzzsupport::loadProfiles(), true);
    (void)loaded;
    if (size < 1)
        return 0;
    const int profile = data[0] % 6;
    const auto mode = static_cast<TWriteMode>((data[0] / 6) % 11);
    const TByteArray frame(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    checkTrame(frame, mode, profile);
    answerDataCount(frame, mode, profile);
    const TByteArray out = unformatTrameData(frame, mode, profile);
    if (!out.isEmpty() && out.size() != answerDataCount(frame, mode, profile))
        __builtin_trap();
    FrameCollector collector(64);
    for (const TByteArray &f : collector.feed(frame))
        unformatTrameData(f, mode, profile);
    return 0;
}
