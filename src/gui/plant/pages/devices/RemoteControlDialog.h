#pragma once
#include "gui/plant/RowEditDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class QTabWidget;

// Edit dialog of one remote control: its code, name and options, and for each of its eight
// buttons the programs, input, output and mode.
class RemoteControlDialog : public RowEditDialog {
    Q_OBJECT
public:
    RemoteControlDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);

    QLineEdit *txtNr = nullptr;
    QLineEdit *txtCodiceRadio = nullptr;
    QLineEdit *txtTestoTelecomando = nullptr;
    QLabel *lblAttenzioneModTel = nullptr;
    QTabWidget *pgcPulsanti = nullptr;
    QGroupBox *grpProgrammi_P[8] = {};
    QSpinBox *spnInP[8] = {};
    QSpinBox *spnOutP[8] = {};
    QComboBox *cbxModoP[8] = {};

protected:
    QWidget *firstEdit() override;
    void afterLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
};
