// Answers stored into an image: a receive job whose packages got the input's bytes as their
// answers writes only inside its packages' blocks, and the rest of the image keeps its bytes.
// The first input byte picks the link profile and the kind of receive; then each package is
// address (2 bytes), blocks, block size, jump, answer length and the answer.
#include "FuzzProfiles.h"
#include "core/image/MemoryImage.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/TransportPackage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool loaded = (fuzzsupport::loadProfiles(), true);
    (void)loaded;
    if (size < 1)
        return 0;
    const int profile = 1 + data[0] % 4;
    const TWriteMode modes[] = {TREAD, TSTORICO_IDX, TSTORICO_DATA};
    PackageBox box;
    box.writeMode = modes[(data[0] / 4) % 3];
    constexpr qsizetype kImage = 65536;
    std::vector<bool> allowed(kImage + 300 * 8 + 64, false);
    size_t at = 1;
    while (at + 6 <= size) {
        TransportPackage p;
        p.address = (data[at] << 8) | data[at + 1];
        p.blocknumbers = 1 + data[at + 2] % 8;
        p.blocksize = 1 + data[at + 3] % 64;
        p.jumpoffset = data[at + 4];
        const size_t length = std::min<size_t>(data[at + 5], size - at - 6);
        p.tramein = TByteArray(reinterpret_cast<const char *>(data + at + 6), qsizetype(length));
        at += 6 + length;
        for (int k = 0; k < p.blocknumbers; ++k)
            for (int i = 0; i < p.blocksize; ++i)
                allowed[size_t(p.address + k * p.jumpoffset + i)] = true;
        box.packageQueue.append(p);
    }
    TByteArray image(kImage, 0);
    for (qsizetype i = 0; i < kImage; ++i)
        image[i] = char((i * 31) ^ 0xA5);
    const TByteArray before = image;
    placeReceived(image, receivedBlocks(box, profile));
    if (size_t(image.size()) > allowed.size())
        __builtin_trap();
    for (qsizetype i = 0; i < image.size(); ++i) {
        const char old = i < kImage ? before[i] : char(0);
        if (!allowed[size_t(i)] && image[i] != old)
            __builtin_trap();
    }
    return 0;
}
