#pragma once
#include "gui/plant/RowEditDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Edit dialog of one input or event association: its voice message and the numbers called,
// messaged and signalled for it.
class InputLinkDialog : public RowEditDialog {
    Q_OBJECT
public:
    InputLinkDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &reference);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtReferenza = nullptr;
    QComboBox *cbxNrMsg = nullptr;
    QLabel *lblNumTel = nullptr;
    QGroupBox *grpNumeriFonia = nullptr;
    QGroupBox *grpNumeriSms = nullptr;
    QGroupBox *grpNumeriDtmf = nullptr;
    QPushButton *btnAutoSel_Fonia = nullptr;
    QPushButton *btnAutoSel_Sms = nullptr;
    QPushButton *btnAutoSel_DTMF = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
private:
    QGroupBox *numbersGroup(const QString &name, const QString &title, QPushButton *&autoSel, const QString &buttonName);
    QString m_reference;
};
