#include "gui/plant/PlantImageGuard.h"
#include "core/app/Notifier.h"
#include "core/image/ImageFileCheck.h"
#include "core/plant/PlantBaseline.h"

#include <QCoreApplication>

bool plantImageUsable(const PlantContext &plant)
{
    const QString &path = plant.imagePath;
    // The baseline beside the image is read and replaced at the job's end: a pipe there would
    // hold the window after the transfer.
    const QString baseline = PlantBaseline::pathFor(path);
    const ImageFileCheck image = checkImageFile(path, modelImageSize(plant.modelId));
    const ImageFileCheck side = checkSideFile(baseline);
    if (image.ok() && side.ok())
        return true;
    notifier().showError((image.ok() ? sideFileProblemText(baseline, side) : imageFileProblemText(path, image)) + QLatin1Char('\n')
                         + QCoreApplication::translate("Trevolan", "Nessun dato è stato trasferito."));
    return false;
}
