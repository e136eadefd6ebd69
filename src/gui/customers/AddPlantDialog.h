#pragma once
// The new-plant dialog: a name and a panel model for the customer it was opened for.

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class AddPlantDialog : public QDialog {
    Q_OBJECT
public:
    AddPlantDialog(QWidget *owner, const QString &customerId);

    // The plant created by "Ok", 0 before.
    int newPlantId() const { return m_newId; }

    void btnOkClick();
    void dblkcbbidClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    QString m_customerId;
    int m_newId = 0;
    QLabel *lblNome = nullptr;
    QLabel *lblTipo = nullptr;
    QLineEdit *txtNome = nullptr;
    QComboBox *dblkcbbid = nullptr;
    QLabel *imgCentralType = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnOk = nullptr;
};
