#pragma once
// Collects frames (0xF0 … 0xF7) from a byte stream that may arrive split or with noise between
// frames. Bounded: a frame longer than the limit is dropped.

#include "core/app/ModelTypes.h"

#include <QList>

// Bytes a link lets wait unread: a peer that sends faster than the link reads is held back by
// the line itself (TCP flow control, the serial driver) instead of filling memory.
constexpr qint64 kLinkReadBuffer = 64 * 1024;

class FrameCollector {
public:
    explicit FrameCollector(int maxFrame = 4096) : m_max(maxFrame) {}
    // Feeds bytes; returns the frames they complete, in order.
    QList<TByteArray> feed(const TByteArray &bytes);
    void reset() { m_buf.clear(); m_inFrame = false; }
    int droppedFrames() const { return m_dropped; }

private:
    TByteArray m_buf;
    bool m_inFrame = false;
    int m_max;
    int m_dropped = 0;
};
