/*
 * Builds the program groups used by the device edit dialogs and reads a cell's choice list from
 * the model database. A group keeps a pointer to its "Auto Sel" button in a dynamic property, so
 * autoSelButton needs only the group to find the button again.
 */
#include "gui/plant/DeviceDialogParts.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "gui/plant/ModelControls.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPushButton>

namespace {
constexpr char kButtonProperty[] = "trevolanAutoSel";
}

QGroupBox *createProgramGroup(QWidget *parent, const QString &name, const QString &title, int count,
                              const QString &buttonName)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    createNumberedCheckBoxes(group, count);
    // The boxes start 72 pixels in; the button sits in front of the first line.
    auto *button = new QPushButton(QCoreApplication::translate("RowEditDialog", "Auto Sel"), group);
    button->setObjectName(buttonName);
    button->setCursor(Qt::PointingHandCursor);
    // The box columns begin at x 72, so the 62-pixel button at x 4 fits to their left, level with
    // the first line of boxes.
    button->setGeometry(4, numberedBoxesTop(group), 62, 22);
    // Keeps room for the 22-pixel button even when count is 0 and createNumberedCheckBoxes laid
    // out no lines.
    group->setMinimumHeight(qMax(group->minimumHeight(), numberedBoxesTop(group) + 30));
    group->setProperty(kButtonProperty, QVariant::fromValue<QObject *>(button));
    // Each click applies the group's next preset, because applyAutosel advances a tag stored on
    // the group.
    QObject::connect(button, &QPushButton::clicked, group, [group] { applyAutosel(group); });
    return group;
}

QPushButton *autoSelButton(QGroupBox *group)
{
    return qobject_cast<QPushButton *>(group->property(kButtonProperty).value<QObject *>());
}

QStringList modelChoices(int modelId, int gridId, const QString &componentName, const QStringList &fallback)
{
    const TGrid_cellmap cell = getCellmap(modelId, QStringLiteral("grid_id = ? AND component_name = ? AND alfavalues IS NOT NULL"),
                                           {gridId, componentName});
    if (cell.alfavalues.isEmpty())
        return fallback;
    // The choices are stored '|'-separated, so "A|B|C" gives three entries; a cell map with no
    // values falls back.
    return cell.alfavalues.split(QLatin1Char('|'));
}

