// The simulated panel's request parser, fed a byte stream in pieces: every answer is a whole
// frame (0xF0 … 0xF7) and the panel's memory stays 64 KiB. The first input byte picks whether
// a connect is required, the short answers' header and the size of the pieces.
#include "FuzzProfiles.h"
#include "SimulatedPanel.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool loaded = (fuzzsupport::loadProfiles(), true);
    (void)loaded;
    if (size < 1)
        return 0;
    static const QByteArray memory = [] {
        QByteArray m(SimulatedPanel::MemorySize, 0);
        for (int i = 0; i < m.size(); ++i)
            m[i] = char(i * 7);
        return m;
    }();
    SimulatedPanel sim;
    sim.setMemory(memory);
    sim.setTechCodeAddress(0x100);
    sim.setRequireConnect(data[0] & 1);
    sim.setShortAnswerHeader(2 + (data[0] >> 1) % 10);
    const qsizetype piece = 1 + (data[0] >> 4);
    TPanelStream stream(sim);
    const QByteArray bytes(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    for (qsizetype at = 0; at < bytes.size(); at += piece) {
        for (const TPanelReply &r : stream.feed(bytes.mid(at, piece))) {
            if (!r.bytes.isEmpty() && (uint8_t(r.bytes.front()) != 0xF0 || uint8_t(r.bytes.back()) != 0xF7))
                __builtin_trap();
        }
    }
    if (sim.memory().size() != SimulatedPanel::MemorySize)
        __builtin_trap();
    return 0;
}
