// The call-in server's greeting reader, fed a caller's bytes in pieces: it never holds more
// than a greeting's length, every greeting it reports has "Connected" as its second word, and
// a greeting longer than the limit is never reported. The first input byte picks the size of
// the pieces.
#include "core/links/GreetingReader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qsizetype piece = 1 + data[0] % 31;
    const TByteArray stream(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));
    GreetingReader reader;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        for (const GreetingReader::Line &l : reader.feed(stream.mid(at, piece))) {
            if (l.frame && !l.text.isEmpty())
                __builtin_trap();
            if (l.text.size() > GreetingReader::kMaxLength)
                __builtin_trap();
            if (l.greeting && l.text.split(QLatin1Char(' ')).value(1) != QLatin1String("Connected"))
                __builtin_trap();
            for (QChar c : l.text)
                if (c.unicode() < 32 || c.unicode() > 126)
                    __builtin_trap();
            (void)greetingId(l.text);
        }
    }
    return 0;
}
