#pragma once
#include "gui/plant/RowEditDialog.h"

class QGroupBox;
class QLabel;
class QLineEdit;

// Edit dialog of one activator: the programs it arms. On the first model its first location is
// a keypad's.
class ActivatorDialog : public RowEditDialog {
    Q_OBJECT
public:
    ActivatorDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);

    QLineEdit *txtNr = nullptr;
    QLabel *lblAttivatore = nullptr;
    QLabel *lblNotaTastiera = nullptr;
    QGroupBox *grpProgrammi = nullptr;

protected:
    QWidget *firstEdit() override;
    void afterLoad() override;
};
