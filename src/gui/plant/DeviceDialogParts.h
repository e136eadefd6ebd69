#pragma once
// Pieces shared by the edit dialogs of the output, peripheral, key, remote-control and
// activator pages: program groups with their "Auto Sel" button and the choice lists the model
// database gives its cells.

#include <QString>
#include <QStringList>

class QGroupBox;
class QPushButton;
class QWidget;

// A group named name holding "chk_1" … "chk_count" and the "Auto Sel" button buttonName.
QGroupBox *createProgramGroup(QWidget *parent, const QString &name, const QString &title, int count,
                              const QString &buttonName);
// The "Auto Sel" button of a group made by createProgramGroup.
QPushButton *autoSelButton(QGroupBox *group);

// The choices of the active model's cell of a page bound to a control, in the current language;
// fallback when the model has no such cell.
QStringList modelChoices(int modelId, int gridId, const QString &componentName, const QStringList &fallback);
