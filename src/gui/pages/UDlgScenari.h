/*
 * Declares the scenario name dialog: its number and description boxes and the load and focus
 * hooks.
 */
#pragma once
#include "pages/UDlgBase.h"

class QLineEdit;

// Edit dialog of one scenario's name.
class TFrmDlgScenari : public TfrmDlgBase {
    Q_OBJECT
public:
    TFrmDlgScenari(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtTestoScenario = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
};
