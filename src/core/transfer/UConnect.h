#pragma once
// The connect payload: the technician code of the image as the panel expects it.

#include "image/UTypes.h"

// 7 bytes from the 8 code bytes: the bytes 0..9 in order as digit characters, 0x0F where the
// code is shorter.
TByteArray connectPayloadFrom(const TByteArray &codeBytes);
// The payload for the current plant's image at the model's technician-code address.
TByteArray connectPayload();
