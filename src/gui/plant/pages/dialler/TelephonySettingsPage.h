#pragma once
#include "gui/plant/PlantPage.h"

class QComboBox;
class QLineEdit;

// General telephony page: the dialler's modules, networks, life signal, SIM expiry, rings and
// SMS texts, in-page editing.
class TelephonySettingsPage : public ControlPage {
    Q_OBJECT
public:
    explicit TelephonySettingsPage(const PlantContext &plant, QWidget *parent = nullptr);

    QComboBox *cbxGsmOn = nullptr;
    QComboBox *cbxPstOn = nullptr;
    QComboBox *cbxReti = nullptr;
    QComboBox *cbxCreditoSms = nullptr;
    QComboBox *cbxSmsInstallatore = nullptr;
    QComboBox *cbxOperatore = nullptr;
    QLineEdit *txtRichCredito = nullptr;
    QLineEdit *txtChiavePerCredito = nullptr;
    QLineEdit *txtTestoPerCredito = nullptr;

    // What a user's choice in each list does to the others.
    void cbxModuloChange(QComboBox *changed);
    void cbxRetiChange();
    void cbxOperatoreChange();
    void cbxSmsInstallatoreChange();

protected:
    QWidget *focusBeforeSave() override;
    void afterLoad() override;
};
