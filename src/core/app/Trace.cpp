/*
 * Keeps a process-wide list of trace sinks and hands each trace line to all of them in
 * registration order. Adding ignores null and duplicates.
 */
#include "core/app/Trace.h"

#include <algorithm>

namespace {
// A function-local static, so the list exists on first use whatever the order of static
// initialisation.
std::vector<ITraceSink *> &sinks()
{
    static std::vector<ITraceSink *> s;
    return s;
}
}

bool TRecordingTraceSink::contains(const QString &text) const
{
    return std::any_of(lines.begin(), lines.end(), [&](const TTraceLine &l) { return l.text.contains(text); });
}

void addTraceSink(ITraceSink *sink)
{
    if (sink && std::find(sinks().begin(), sinks().end(), sink) == sinks().end())
        sinks().push_back(sink);
}

void removeTraceSink(ITraceSink *sink)
{
    auto &s = sinks();
    s.erase(std::remove(s.begin(), s.end(), sink), s.end());
}

void trace(const QString &text, int level, uint32_t colour)
{
    const TTraceLine line{text, level, colour};
    // Iterates over a copy, so a sink that adds or removes sinks while handling a line does not
    // disturb the loop.
    for (ITraceSink *s : std::vector<ITraceSink *>(sinks()))
        s->traceLine(line);
}

QString maskSecret(const QString &secret)
{
    return secret.isEmpty() ? QString() : QStringLiteral("********");
}
