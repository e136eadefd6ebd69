/*
 * Declares the edit dialog of one time band: its number box and the two hooks the dialog base
 * calls.
 */
#pragma once
#include "pages/UDlgBase.h"

class QLineEdit;

// Edit dialog of one time band.
class TfrmDlgFasceOrarie : public TfrmDlgBase {
    Q_OBJECT
public:
    TfrmDlgFasceOrarie(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);
    QLineEdit *txtNr = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
};
