#pragma once
// A plant for tests: a model from the open model database and an image file, as a plant window
// or the companion holds them.

#include "core/data/PlantContext.h"

#include <QString>

inline PlantContext testPlant(int modelId, const QString &imagePath, int plantId = 0)
{
    PlantContext plant = PlantContext::forModel(modelId, imagePath);
    plant.plantId = plantId;
    return plant;
}
