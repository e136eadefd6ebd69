#pragma once
#include "pages/UDlgBase.h"

class QLabel;
class QLineEdit;

// Edit dialog of one code: its number, its name and the code, masked.
class TFrmDlgPasswords : public TfrmDlgBase {
    Q_OBJECT
public:
    TFrmDlgPasswords(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &name);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtReferenza = nullptr;
    QLineEdit *txtCodice = nullptr;
    QLabel *lblFwPeriferica = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
private:
    QString m_name;
};
