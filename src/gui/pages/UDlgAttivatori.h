#pragma once
#include "pages/UDlgBase.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// Edit dialog of one activator: the programs it arms. On the first model its first location is
// a keypad's.
class TfrmDlgAttivatori : public TfrmDlgBase {
    Q_OBJECT
public:
    TfrmDlgAttivatori(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);

    QLineEdit *txtNr = nullptr;
    QLabel *lblAttivatore = nullptr;
    QLabel *lblNotaTastiera = nullptr;
    QGroupBox *grpProgrammi = nullptr;

protected:
    QWidget *firstEdit() override;
    void afterLoad() override;
};
