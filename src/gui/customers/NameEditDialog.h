#pragma once
// The rename dialog: edits one text column of one row (a customer's or a plant's name).

#include <QDialog>

class QFrame;
class QLineEdit;
class QPushButton;

class NameEditDialog : public QDialog {
    Q_OBJECT
public:
    NameEditDialog(QWidget *owner, int id, const QString &table, const QString &column, const QString &value);

    // Stores the trimmed text; accepted when a row changed, rejected otherwise.
    void btnConfermaClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    int m_id;
    QString m_table;
    QString m_column;
    QString m_value;
    QFrame *pnlTop = nullptr;
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnnulla = nullptr;
    QLineEdit *txtField = nullptr;
};
