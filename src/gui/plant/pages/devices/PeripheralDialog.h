#pragma once
#include "gui/plant/RowEditDialog.h"
#include "gui/plant/FormBuilder.h"

#include <memory>

class QLineEdit;
class QSpinBox;

// Edit dialogs of one bus peripheral: the outputs bound to its outputs U1..U5 and UBL, and its
// options (input/output peripherals) or its two associated inputs (output peripherals).
class PeripheralDialogBase : public RowEditDialog {
    Q_OBJECT
public:
    QLineEdit *txtNrPeriferico = nullptr;
    QSpinBox *spnU[6] = {}; // U1..U5, UBL
protected:
    PeripheralDialogBase(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, int dialogId, const QString &label);
    QWidget *firstEdit() override;
    void afterLoad() override;
    std::unique_ptr<FormBuilder> m_form;
private:
    QString m_label;
};

class PeripheralDialog : public PeripheralDialogBase {
    Q_OBJECT
public:
    PeripheralDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label);
};

class OutputPeripheralDialog : public PeripheralDialogBase {
    Q_OBJECT
public:
    OutputPeripheralDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label);
    QSpinBox *spnI1 = nullptr;
    QSpinBox *spnI2 = nullptr;
};
