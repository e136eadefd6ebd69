#pragma once
#include "gui/plant/RowEditDialog.h"

class QGroupBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

// Edit dialog of one LCD keypad: the programs it works on, three outputs and two inputs.
class KeypadDialog : public RowEditDialog {
    Q_OBJECT
public:
    KeypadDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label);
    QLineEdit *txtNr = nullptr;
    QGroupBox *grpProgrammi = nullptr;
    QPushButton *btnAutoSel = nullptr;
    QSpinBox *spnU1 = nullptr;
    QSpinBox *spnU2 = nullptr;
    QSpinBox *spnU3 = nullptr;
    QSpinBox *spnI1 = nullptr;
    QSpinBox *spnI2 = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
private:
    void skipFirstInputs(QSpinBox *spin, int value);
    QString m_label;
};
