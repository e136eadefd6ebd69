#pragma once
// The vigilance service's address and port, kept in the settings row.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class GuardSettingsDialog : public QDialog {
    Q_OBJECT
public:
    explicit GuardSettingsDialog(QWidget *parent = nullptr);

    QLineEdit *txtIp = nullptr;
    QLineEdit *txtPort = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnSalva = nullptr;

    void btnSalvaClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    QLabel *m_lblIp = nullptr;
    QLabel *m_lblPort = nullptr;
};
