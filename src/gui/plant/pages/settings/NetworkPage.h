#pragma once
#include "gui/plant/PlantPage.h"

#include <QHash>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;

// Network page: the panel's LAN, cloud, Wi-Fi and vigilance settings, in-page editing.
class NetworkPage : public ControlPage {
    Q_OBJECT
public:
    explicit NetworkPage(const PlantContext &plant, QWidget *parent = nullptr);
    void RefreshData() override;

    // Checks a port or address field as leaving it does: false (after the message) when its
    // text is refused. A text as the panel holds it is not checked: it is kept, not typed.
    bool checkField(QLineEdit *field);

    QGroupBox *grpOrbicloud = nullptr;
    QGroupBox *grpNetwork = nullptr;
    QComboBox *cbxCloudVettore = nullptr;
    QComboBox *cbxStatoRegistrazioneCloud = nullptr;
    QLineEdit *txtCloudUserid = nullptr;
    QLineEdit *txtCloudPassword = nullptr;
    QLabel *lblCloudWarning = nullptr;
    QFrame *shpPwdCloud = nullptr;
    QLineEdit *txtIpAddr = nullptr;
    QLineEdit *txtNetmask = nullptr;
    QLineEdit *txtGateway = nullptr;
    QLineEdit *txtPort = nullptr;
    QLineEdit *txtRemotePort = nullptr;
    QLineEdit *txtWebserverport = nullptr;
    QLineEdit *txtPortVigilanzaUno = nullptr;
    QLineEdit *txtPortVigilanzaDue = nullptr;
    QLineEdit *txtPwdWifi = nullptr;
    QLineEdit *txtIMEI = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool beforeSave() override;

private:
    void showRegistration();
    QList<QLineEdit *> portFields() const;
    QList<QLineEdit *> addressFields() const;
    bool m_checking = false;
    // The checked fields' texts as the last load showed them.
    QHash<const QLineEdit *, QString> m_loaded;
};
