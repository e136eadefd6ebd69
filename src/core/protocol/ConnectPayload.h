#pragma once
// The connect payload as the panel checks it: the technician code of its memory.

#include "core/app/ModelTypes.h"

// 7 bytes from the 8 code bytes: the bytes 0..9 in order as digit characters, 0x0F where the
// code is shorter.
TByteArray connectPayloadFrom(const TByteArray &codeBytes);
