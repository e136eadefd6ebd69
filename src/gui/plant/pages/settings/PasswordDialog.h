#pragma once
#include "gui/plant/RowEditDialog.h"

class QLabel;
class QLineEdit;

// Edit dialog of one code: its number, its name and the code, masked.
class PasswordDialog : public RowEditDialog {
    Q_OBJECT
public:
    PasswordDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &name);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtReferenza = nullptr;
    QLineEdit *txtCodice = nullptr;
    QLabel *lblFwPeriferica = nullptr;
    // The most digits the code may have.
    int codeLimit() const;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
    bool canSave() override;
private:
    QString m_name;
    int m_codeLimit = 0;
};
