#pragma once
#include "gui/plant/RowEditDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// Edit dialog of one output: its type decides which settings apply.
class OutputDialog : public RowEditDialog {
    Q_OBJECT
public:
    OutputDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &name);

    QLineEdit *txtNrUscita = nullptr;
    QLineEdit *txtReferenza = nullptr;
    QComboBox *cbxTipo = nullptr;
    QSpinBox *spnSegIngresso = nullptr;
    QSpinBox *spnTempoAllarme = nullptr;
    QSpinBox *spnTempoRitardo = nullptr;
    QSpinBox *spnAutoesclusione = nullptr;
    QSpinBox *spnEco = nullptr;
    QLineEdit *txtTestoUscita = nullptr;
    QComboBox *cbx24h = nullptr;
    QComboBox *cbxPolNegata = nullptr;
    QComboBox *cbxAnd = nullptr;
    QGroupBox *grpProgrammi = nullptr;
    QGroupBox *grpScenari = nullptr;
    int FPriorIndex = 0;

    // A type chosen in the list: "---" is refused and the prior type comes back; the output's
    // text follows the type.
    void cbxTipoChange();
    // Enables and shows the settings that apply to type index t.
    void applyTypeRule(int t);

protected:
    QWidget *firstEdit() override;

private:
    QString m_name;
};
