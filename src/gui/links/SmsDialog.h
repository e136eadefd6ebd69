#pragma once
#include <QDialog>

class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class ExternalIpLookup;

// The SMS composer: the command text that makes a panel call the PC back, built from the
// panel's code, the PC's external address and listening port and, for GPRS, the APN.
class SmsDialog : public QDialog {
    Q_OBJECT
public:
    explicit SmsDialog(QWidget *parent = nullptr);
    // Shows the composer modally; true when "Avvia Connessione" stored the choices.
    static bool compose(QWidget *parent);

    // The connection type chosen: 0 "GPRS", 1 "Internet".
    int connType() const;
    void setConnType(int type);
    // Rebuilds the warning and the text from the fields.
    void composeText();
    // "Avvia Connessione": stores the port (when it is a number) and the connection type.
    void avvia();

    QGroupBox *rgConn = nullptr;
    QLineEdit *lbledtCodice = nullptr;
    QLineEdit *lbledtExtIp = nullptr;
    QLineEdit *lbledtTcpPort = nullptr;
    QComboBox *cbxApn = nullptr;
    QLabel *lblWarning = nullptr;
    // How the lookup of the external address went: searching, or failed (the field stays empty).
    QLabel *lblExtIpStatus = nullptr;
    QLineEdit *lbledtSmsOut = nullptr;
    QPushButton *btnAvvia = nullptr;
    QPushButton *btnAnnulla = nullptr;

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void loadApn();
    void loadSettings();
    void addressFound(const QString &address);
    void addressNotFound();
    void showLookupState();

    QButtonGroup *m_conn = nullptr;
    QRadioButton *m_gprs = nullptr;
    QRadioButton *m_internet = nullptr;
    QLabel *m_lblCodice = nullptr;
    QLabel *m_lblExtIp = nullptr;
    QLabel *m_lblTcpPort = nullptr;
    QLabel *m_lblApn = nullptr;
    QLabel *m_lblSmsOut = nullptr;
    ExternalIpLookup *m_lookup = nullptr;
    enum class LookupState { Running, Failed, Done };
    LookupState m_lookupState = LookupState::Running;
};
