#include "gui/plant/PlantImageGuard.h"
#include "core/app/Notifier.h"
#include "core/image/ImageFileCheck.h"

#include <QCoreApplication>

bool plantImageUsable(const PlantContext &plant)
{
    const QString &path = plant.imagePath;
    const ImageFileCheck check = checkImageFile(path, modelImageSize(plant.modelId));
    if (check.ok())
        return true;
    notifier().showError(imageFileProblemText(path, check) + QLatin1Char('\n')
                         + QCoreApplication::translate("Trevolan", "Nessun dato è stato trasferito."));
    return false;
}
