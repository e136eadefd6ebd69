#pragma once
// Conversion of a plant of model 5 into a new plant of model 6 ("Corvia2 120"): a copy of the
// plant row and of its image, with model 6's outputs area.

#include <QString>

namespace conversion {
constexpr int kSourceModel = 5;
constexpr int kTargetModel = 6;
// 120 output records of 64 bytes from the target model's base_address_uscite.
constexpr int kOutputsSize = 7680;
}

// Returns the new plant's id, or -1 when the source plant does not exist or its image could not
// be copied (no new row then stays). A source without an image is given its model's default
// first. On a shared server the row and one stored version of the image are copied together and
// the new plant's image is stored with the target's outputs, the copy kept as its backup; no
// local image file is touched there. Database errors throw TDbError.
int convertPlant(int plantId);

// The "Conversione in Corvia2 120" menu entry for the selected plant: asks, converts and reports
// through the notifier. Returns true when the plants list must be refreshed.
bool runConversion(int plantId);
