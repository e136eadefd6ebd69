#pragma once
// What a caller of the call-in server sends before it is known: text lines, one of which is
// the greeting "<identifier> Connected". A line may arrive in several reads; one that grows
// past a greeting's length is not a greeting.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>

class GreetingReader {
public:
    static constexpr int kMaxLength = 256;

    struct Line {
        QString text;          // the printable characters of the line
        bool greeting = false; // its second word is "Connected"
        bool frame = false;    // a frame came where a line was due (text is empty)
    };

    // Takes the bytes of one read and returns the lines they complete, in order. A greeting
    // without its line end counts as soon as it is whole.
    QList<Line> feed(const TByteArray &bytes);
    // Part of a line is waiting for the rest.
    bool pending() const { return !m_buffer.isEmpty() || m_skipping; }

private:
    TByteArray m_buffer;
    bool m_skipping = false;
};

// The identifier of a greeting: its first word.
QString greetingId(const QString &text);
