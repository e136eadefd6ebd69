#pragma once
// Lines of the monitor's trace terminal: frames, packages, engine steps. Core formats them and
// hands them to the trace sinks; nothing is formatted while the debug level is 0.

#include "core/app/Trace.h"
#include "core/app/ModelTypes.h"
#include "core/image/TraceSecrets.h"
#include "core/transfer/TransportPackage.h"

#include <QString>
#include <QStringList>
#include <cstdint>

namespace tracecolour {
constexpr uint32_t Lime = 0x00FF00;       // outgoing frames
constexpr uint32_t Orange = 0xFFA500;     // incoming frames
constexpr uint32_t WhiteSmoke = 0xF5F5F5; // decoded answer data
constexpr uint32_t MoneyGreen = 0xC0DCC0; // package trace
}

namespace direction {
constexpr int Out = 0;
constexpr int In = 1;
}

// The letter of a frame line ("" for modes that have none).
QString frameLetter(TWriteMode mode);
// A frame line: letter, arrow, bytes up to lastIndex (and not past 0xF7) with the header
// brackets of read requests and data answers. The connect payload is masked, and so is every
// byte flagged in hidden (secrets), as "**".
QString frameLine(const TByteArray &bytes, int lastIndex, int dir, TWriteMode mode, bool decimal,
                  const TByteMask &hidden = {});
uint32_t frameColour(int dir, TWriteMode mode);

// A text line in a colour, shown when the debug level is above 0.
void toTerminal_x(const QString &text, uint32_t colour);
// A red line shown when level is at most the debug level.
void toTerminal_Debug(int level, const QString &text);
// A frame line (whole frame); hidden flags the secret bytes.
void toTerminal(const TByteArray &bytes, int dir, TWriteMode mode, const TByteMask &hidden = {});

// The package's lines, its write data and request payload with the secrets hidden. The mode
// is the job's (only a write carries memory bytes).
QStringList packageTraceLines(const QString &title, const TransportPackage &p, int profile,
                              const TraceSecrets *secrets = nullptr, TWriteMode mode = TWRITE);
void packageTrace(int level, const QString &title, const TransportPackage &p, int profile,
                  const TraceSecrets *secrets = nullptr, TWriteMode mode = TWRITE);
