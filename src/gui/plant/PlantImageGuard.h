#pragma once
// Before the plant window starts a receive or a send: the plant's image must be a regular file of
// the model's image size, or nothing is transferred (a short image would be sent as zeros).

#include "core/data/PlantContext.h"

// True when the plant's image can be used; otherwise the user is told what is wrong.
bool plantImageUsable(const PlantContext &plant);
