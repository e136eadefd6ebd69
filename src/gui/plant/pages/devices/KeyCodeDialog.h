#pragma once
#include "gui/plant/RowEditDialog.h"

class QComboBox;
class QGroupBox;
class QLineEdit;
class QSpinBox;

// Edit dialog of one key or transponder. The code is a secret: masked unless the program runs
// in debug mode, never traced; a code needs at least three digits.
class KeyCodeDialog : public RowEditDialog {
    Q_OBJECT
public:
    KeyCodeDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);

    QLineEdit *txtNr = nullptr;
    QComboBox *cbxTipo = nullptr;
    QSpinBox *spnFascia = nullptr;
    QLineEdit *txtCodice = nullptr;
    QLineEdit *txtTestoCodice = nullptr;
    QSpinBox *spnChiaveUscita = nullptr;
    QSpinBox *spnChiaveScenario = nullptr;
    QComboBox *cbxCiclico = nullptr;
    QComboBox *cbxSequenziale = nullptr;
    QComboBox *cbxGong = nullptr;
    QComboBox *cbxSms = nullptr;
    QComboBox *cbxRonda = nullptr;
    QGroupBox *grpProgrammi = nullptr;

    bool codeValid() const { return m_codeValid; }
    // Checks the code as leaving its field does: empty or three digits or more.
    void txtCodiceExit();
    // Shows or masks the code (the debug shortcut).
    void toggleCodeMask();

protected:
    QWidget *firstEdit() override;
    bool canSave() override;
    void afterLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    // Shift+Alt+F10: shows or masks the code when the debug level is above 1.
    bool unmaskKey(QKeyEvent *event);
    bool m_codeValid = true;
    bool m_codeEdited = false;
};
