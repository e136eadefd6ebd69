#pragma once
#include "gui/plant/RowEditDialog.h"

class QGroupBox;
class QLineEdit;

// Edit dialog of one phone book number, with the legend of the function characters that may
// precede the number.
class PhoneBookDialog : public RowEditDialog {
    Q_OBJECT
public:
    PhoneBookDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &role);
    QLineEdit *txtNr = nullptr;
    QLineEdit *txtTipo = nullptr;
    QLineEdit *txtUtente = nullptr;
    QLineEdit *txtNumero = nullptr;

    // The character a key typed into the number becomes; a null character when it is dropped.
    static QChar numberKey(QChar typed);
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
private:
    QGroupBox *legendGroup(QWidget *parent);
    QString m_role;
};
