// The frame collector fed a byte stream in pieces: every frame it returns is whole (0xF0 first,
// 0xF7 last, no 0xF0 inside), no longer than its limit, and the frames do not depend on where
// the stream was cut. The first input byte picks the limit, the second the size of the pieces.
#include "core/protocol/FrameCollector.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 2)
        return 0;
    const int limit = 2 + data[0] % 80;
    const qsizetype piece = 1 + data[1] % 17;
    const TByteArray stream(reinterpret_cast<const char *>(data + 2), static_cast<qsizetype>(size - 2));

    FrameCollector whole(limit);
    const QList<TByteArray> once = whole.feed(stream);
    FrameCollector cut(limit);
    QList<TByteArray> pieces;
    for (qsizetype at = 0; at < stream.size(); at += piece)
        pieces += cut.feed(stream.mid(at, piece));
    if (once != pieces || whole.droppedFrames() != cut.droppedFrames())
        __builtin_trap();
    for (const TByteArray &f : once) {
        if (f.size() < 2 || f.size() > limit || uint8_t(f.front()) != 0xF0 || uint8_t(f.back()) != 0xF7
            || f.indexOf(char(0xF0), 1) >= 0)
            __builtin_trap();
    }
    return 0;
}
