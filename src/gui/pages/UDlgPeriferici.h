#pragma once
#include "pages/UDlgBase.h"
#include "pages/UFormBuilder.h"

#include <memory>

class QLineEdit;
class QSpinBox;

// Edit dialogs of one bus peripheral: the outputs bound to its outputs U1..U5 and UBL, and its
// options (input/output peripherals) or its two associated inputs (output peripherals).
class TfrmDlgPerifericiBase : public TfrmDlgBase {
    Q_OBJECT
public:
    QLineEdit *txtNrPeriferico = nullptr;
    QSpinBox *spnU[6] = {}; // U1..U5, UBL
protected:
    TfrmDlgPerifericiBase(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, int dialogId, const QString &label);
    QWidget *firstEdit() override;
    void afterLoad() override;
    std::unique_ptr<TFormBuilder> m_form;
private:
    QString m_label;
};

class TfrmDlgPeriferici : public TfrmDlgPerifericiBase {
    Q_OBJECT
public:
    TfrmDlgPeriferici(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label);
};

class TfrmDlgPerifericiUscite : public TfrmDlgPerifericiBase {
    Q_OBJECT
public:
    TfrmDlgPerifericiUscite(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label);
    QSpinBox *spnI1 = nullptr;
    QSpinBox *spnI2 = nullptr;
};
