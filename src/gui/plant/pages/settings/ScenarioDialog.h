/*
 * Declares the scenario edit dialog. Its two edits are public members, set by the constructor and
 * reachable from outside.
 */
#pragma once
#include "gui/plant/RowEditDialog.h"

class QLineEdit;

// Edit dialog of one scenario's name.
class ScenarioDialog : public RowEditDialog {
    Q_OBJECT
public:
    ScenarioDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtTestoScenario = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
};
