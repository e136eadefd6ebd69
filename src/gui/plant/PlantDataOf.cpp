/*
 * Finds the PlantData for a widget: the nearest enclosing plant window with the same image path,
 * or else a copy owned by the topmost widget.
 */
#include "gui/plant/PlantDataOf.h"
#include "core/plant/PlantData.h"
#include "gui/plant/PlantWindow.h"

#include <QWidget>

PlantData &plantDataOf(QWidget *widget, const PlantContext &plant)
{
    for (QWidget *w = widget; w; w = w->parentWidget())
        if (auto *window = qobject_cast<PlantWindow *>(w); window && window->plant().imagePath == plant.imagePath)
            return *window->data();
    // Outside a window: the topmost widget keeps one for as long as it lives.
    QWidget *top = widget;
    while (top->parentWidget())
        top = top->parentWidget();
    auto *own = top->findChild<PlantData *>(QStringLiteral("ownPlantData"), Qt::FindDirectChildrenOnly);
    // A child left over from another plant is deleted and replaced. The new one reads the plant's
    // files once, here, and is destroyed with the top widget.
    if (!own || own->plant().imagePath != plant.imagePath) {
        delete own;
        own = new PlantData(plant, top);
        own->setObjectName(QStringLiteral("ownPlantData"));
        own->load();
    }
    return *own;
}
