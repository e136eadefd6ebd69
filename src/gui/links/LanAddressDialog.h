#pragma once
#include "core/data/PlantContext.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The LAN address dialog: shows the panel's local and remote address and port from the
// plant's image and lets the installer pick one.
class LanAddressDialog : public QDialog {
    Q_OBJECT
public:
    // Dialog results: "Connessione Locale", "Connessione Remota", "Annulla".
    enum Choice { Cancel = QDialog::Rejected, Local = QDialog::Accepted, Remote = 4 };

    explicit LanAddressDialog(const PlantContext &plant, QWidget *parent = nullptr);
    // Shows the dialog modally and returns the choice.
    static int choose(QWidget *parent, const PlantContext &plant);

    QLineEdit *txtIpAddr = nullptr;
    QLineEdit *txtPort = nullptr;
    QLineEdit *txtRemoteIp = nullptr;
    QLineEdit *txtRemotePort = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btn1 = nullptr;
    QPushButton *btnAnnulla = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    QLabel *m_lblIpAddr = nullptr;
    QLabel *m_lblPort = nullptr;
    QLabel *m_lblRemoteIp = nullptr;
    QLabel *m_lblRemotePort = nullptr;
};
