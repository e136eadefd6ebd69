/*
 * Splits a caller's bytes into text lines and marks which of them are greetings. Bytes are kept
 * across reads until a CR or LF closes a line. A line longer than kMaxLength is reported once, cut
 * to that length and never as a greeting, and the rest of it up to its line end is thrown away.
 */
#include "core/links/GreetingReader.h"
#include "core/app/TextValues.h"

namespace {
// The first CR or LF, -1 when none.
qsizetype firstLineEnd(const TByteArray &b)
{
    const qsizetype lf = b.indexOf('\n');
    const qsizetype cr = b.indexOf('\r');
    // Whichever of CR or LF comes first ends the line: "A\r\n" gives 1, and the LF left behind
    // then yields an empty line that feed skips.
    return cr >= 0 && (lf < 0 || cr < lf) ? cr : lf;
}

GreetingReader::Line lineOf(const TByteArray &bytes)
{
    GreetingReader::Line l;
    l.text = printableOnly(QString::fromLatin1(bytes));
    l.greeting = !statusWord(l.text).isEmpty();
    return l;
}
}

QList<GreetingReader::Line> GreetingReader::feed(const TByteArray &bytes)
{
    QList<Line> out;
    if (bytes.isEmpty())
        return out;
    // A read that starts with 0xF0 while no line is pending is reported as a single frame, and its
    // bytes are dropped.
    if (m_buffer.isEmpty() && static_cast<uint8_t>(bytes[0]) == 0xF0) {
        Line f;
        f.frame = true;
        out << f;
        return out;
    }
    m_buffer += bytes;
    if (m_skipping) {
        // The rest of a line that was too long to be a greeting.
        const qsizetype end = firstLineEnd(m_buffer);
        if (end < 0) {
            m_buffer.clear();
            return out;
        }
        m_buffer.remove(0, end + 1);
        m_skipping = false;
    }
    for (;;) {
        const qsizetype end = firstLineEnd(m_buffer);
        if (end < 0)
            break;
        const TByteArray line = m_buffer.left(end);
        m_buffer.remove(0, end + 1);
        if (line.isEmpty())
            continue;
        out << lineOf(line.left(kMaxLength));
        if (out.last().greeting && line.size() > kMaxLength)
            out.last().greeting = false;
    }
    // With no line end within 256 bytes, the first 256 are reported as a non-greeting and
    // m_skipping discards the rest of that line.
    if (m_buffer.size() > kMaxLength) {
        out << lineOf(m_buffer.left(kMaxLength));
        out.last().greeting = false;
        m_buffer.clear();
        m_skipping = true;
    } else if (!m_buffer.isEmpty()) {
        // An unterminated remainder is reported only if it already reads as a greeting; otherwise
        // it waits for more bytes.
        const Line whole = lineOf(m_buffer);
        if (whole.greeting) {
            out << whole;
            m_buffer.clear();
        }
    }
    return out;
}

QString greetingId(const QString &text) { return text.split(QLatin1Char(' ')).value(0); }
