#include "core/protocol/FrameCollector.h"
#include "core/protocol/FrameFormat.h"

QList<TByteArray> FrameCollector::feed(const TByteArray &bytes)
{
    QList<TByteArray> out;
    for (const char c : bytes) {
        const uint8_t b = static_cast<uint8_t>(c);
        if (b == frame::Start) {
            // A start byte inside a frame means the previous frame was cut: begin again.
            m_buf = TByteArray(1, c);
            m_inFrame = true;
            continue;
        }
        if (!m_inFrame)
            continue;
        m_buf.append(c);
        if (b == frame::End) {
            out.append(m_buf);
            reset();
        } else if (m_buf.size() >= m_max) {
            ++m_dropped;
            reset();
        }
    }
    return out;
}
