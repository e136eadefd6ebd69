#pragma once
// The link profiles a model allows on a link.

#include <QString>
#include <cstdint>

// Limits profile to what the model allows on the link; a change is also kept as the preferred
// profile. Returns the profile id it replaced, 0 when the profile stayed as it was.
int clampLinkProfile(int modelId, uint8_t link, int &profile);
// The user text telling that profile `replaced` was not allowed on the link and which one is used.
QString clampedProfileText(int replaced, const QString &modelName, int profile);
