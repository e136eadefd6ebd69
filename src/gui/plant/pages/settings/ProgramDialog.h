#pragma once
#include "gui/plant/RowEditDialog.h"

class QLineEdit;
class QSpinBox;

// Edit dialog of one program: its name and the scenarios run when it is disarmed and armed.
class ProgramDialog : public RowEditDialog {
    Q_OBJECT
public:
    ProgramDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtTestoProgramma = nullptr;
    QSpinBox *spnScenario_Off = nullptr;
    QSpinBox *spnScenario_On = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
};
