#pragma once
#include <QString>
#include <cstdint>
#include <vector>

// Trace lines for the monitor window. Core code formats them; a sink (the monitor, a test)
// renders or records them. Colours are 0xRRGGBB.
namespace tracecolour {
constexpr uint32_t Default = 0x000000;
constexpr uint32_t Red = 0xFF0000;
constexpr uint32_t Green = 0x008000;
constexpr uint32_t Blue = 0x0000FF;
constexpr uint32_t Grey = 0x808080;
constexpr uint32_t Maroon = 0x800000;
constexpr uint32_t Navy = 0x000080;
constexpr uint32_t Purple = 0x800080;
}

struct TTraceLine {
    QString text;
    int level = 0;
    uint32_t colour = tracecolour::Default;
};

class ITraceSink {
public:
    virtual ~ITraceSink() = default;
    virtual void traceLine(const TTraceLine &line) = 0;
};

class TRecordingTraceSink : public ITraceSink {
public:
    std::vector<TTraceLine> lines;
    void traceLine(const TTraceLine &line) override { lines.push_back(line); }
    bool contains(const QString &text) const;
};

void addTraceSink(ITraceSink *sink);
void removeTraceSink(ITraceSink *sink);
void trace(const QString &text, int level = 0, uint32_t colour = tracecolour::Default);
inline void traceRed(const QString &text, int level = 0) { trace(text, level, tracecolour::Red); }

// Replaces a secret with asterisks of a fixed length, so a trace never shows it in clear.
QString maskSecret(const QString &secret);
