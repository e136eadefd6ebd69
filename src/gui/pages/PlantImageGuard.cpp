/*
 * Checks the current plant image file against the size the active model expects. On a problem it
 * shows the reason, adds that nothing was transferred, and returns false.
 */
#include "pages/PlantImageGuard.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "image/ImageFileCheck.h"

#include <QCoreApplication>

bool plantImageUsable()
{
    const TCurrentState &s = appState();
    const QString path = s.currentImagePath();
    const TImageFileCheck check = checkImageFile(path, modelImageSize(s.activeModelId));
    if (check.ok())
        return true;
    notifier().showError(imageFileProblemText(path, check) + QLatin1Char('\n')
                         + QCoreApplication::translate("Trevolan", "Nessun dato è stato trasferito."));
    return false;
}
