#pragma once
#include "gui/plant/RowEditDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Edit dialog of one timer: when it runs and what it does, to programs or to an output.
class TimerDialog : public RowEditDialog {
    Q_OBJECT
public:
    TimerDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);
    QLineEdit *txtNr = nullptr;
    QComboBox *cbxAzione = nullptr;
    QSpinBox *spnUscita = nullptr;
    QGroupBox *grpProgrammi = nullptr;
    QPushButton *btnAutoSel = nullptr;
    // Programs for "Prog.On" and "Prog.Off", an output for the other actions.
    void applyActionRule();
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
};
