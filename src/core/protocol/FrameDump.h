#pragma once
// Frames as text: the bracketed hexadecimal dump, the acknowledge check, the debug menu's decoded line.

#include "core/app/ModelTypes.h"

#include <QString>
#include <vector>

// "[F0 41 B3 F7]"; mark brackets the request header fields of the link profile (long layout
// above profile 2).
// hidden: one flag per byte; a flagged byte is shown as "**" (a secret).
QString hexDump(const TByteArray &bytes, bool mark, int profile = 0, const std::vector<bool> &hidden = {});
bool isAcknowledge(const TByteArray &bytes);
// The decoded trace line of the debug menu's "idata" entry.
QString decodeTraceLine(const QString &text);
