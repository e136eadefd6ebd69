#pragma once
#include "gui/plant/RowEditDialog.h"

#include <QPointer>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QSpinBox;
class GridPage;

// Edit dialog of one input, shared by the wired, radio and technical inputs pages. Which
// controls show for the model and the input comes from the model's dialog properties.
class WiredInputDialog : public RowEditDialog {
    Q_OBJECT
public:
    WiredInputDialog(const PlantContext &plant, GridPage *owner, int panelId, int gridId, int row, const QString &codRadio);

    QString FCodRadio;

    QLineEdit *txtNrIngresso = nullptr;
    QComboBox *cbxStato = nullptr;
    QComboBox *cbxTipo = nullptr;
    QComboBox *cbxModoTempoRitardo = nullptr;
    QComboBox *cbxTipoSensore = nullptr;
    QSpinBox *spnTempoRitardo = nullptr;
    QSpinBox *spnTempoFiltro = nullptr;
    QSpinBox *spnChiaveEmulata = nullptr;
    QLabel *lblDescTP = nullptr;
    QLineEdit *txtCodiceRadio = nullptr;
    QPushButton *btnCodRadio = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnTest = nullptr;
    QPushButton *btnAutoSel = nullptr;
    QGroupBox *grpProgrammi = nullptr;

    // ">": saves this input, refills the page and moves to the next input.
    void btnNextClick();
    // "Test": tells whether the code is already in use, and selects it if so.
    void btnTestClick();
    // "Modifica cod. radio": the code typed in the radio-code dialog.
    void btnCodRadioClick();

    // The hint beside the filter time: its text and whether it shows in red.
    struct TFilterHint {
        QString text;
        bool red = false;
    };
    static TFilterHint filterTimeHint(int value, int row, const QString &caption);

protected:
    void afterLoad() override;
    QWidget *firstEdit() override;

private:
    void applyOption(int option);
    void refreshFilterHint();
    void applyDelayMode();
    bool ownerHasItem(int item) const;

    QPointer<GridPage> m_owner;
    bool m_loading = false;
};
