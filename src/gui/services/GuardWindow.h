#pragma once
// The vigilance registration window ("Sentrix View"): keeps the service account in the
// settings row, lets the installer correct the current customer's name, address, phone and
// vigilance slot, and registers the customer's panel with the service.

#include "core/data/PlantContext.h"
#include "gui/services/ServiceWindow.h"
#include "core/services/GuardService.h"

class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class GuardWindow : public ServiceWindow {
    Q_OBJECT
public:
    // The vigilance registration of the plant and its customer.
    explicit GuardWindow(const PlantContext &plant, QWidget *parent = nullptr);

    QLineEdit *txtqm_user = nullptr;
    QLineEdit *txtqm_pwd = nullptr;
    QPushButton *btnSaveCredenziali = nullptr;
    QPushButton *btnTest = nullptr;
    QLineEdit *txtCus_name = nullptr;
    QLineEdit *txtAddr = nullptr;
    QLineEdit *txtTelefono = nullptr;
    QGroupBox *rgVigilanza = nullptr;
    QRadioButton *rbVigilanza1 = nullptr;
    QRadioButton *rbVigilanza2 = nullptr;
    QPushButton *btnSaveCustomer = nullptr;
    QPushButton *btnCollega = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnOk = nullptr;

    void btnSaveCredenzialiClick();
    void btnSaveCustomerClick();
    void btnCollegaClick();
    // Builds the message (which traces it) without sending it.
    services::Json btnTestClick();
    int slot() const;

Q_SIGNALS:
    // The current customer's row changed in the user database.
    void customerSaved(int customerId);

protected:
    void changeEvent(QEvent *event) override;

private:
    PlantContext m_plant;
    void retranslateUi();
    void checkSaveCredentialsEnabled();
    void check_SaveCustomer_enabled();
    GuardServiceFields fields() const;
    services::Json buildMessage() const;
    void onConnected();
    void onFinished(ServiceExchange::Outcome outcome);
    void showError(const QString &text);

    QGroupBox *m_pnlCredenziali = nullptr;
    QGroupBox *m_pnlAnagrafica = nullptr;
    QLabel *m_lblUser = nullptr;
    QLabel *m_lblPwd = nullptr;
    QLabel *m_lblName = nullptr;
    QLabel *m_lblAddr = nullptr;
    QLabel *m_lblTel = nullptr;

    sentrix::GuardServiceSettings m_stored;
    int m_customerId = 0;
    QString m_loadedName;
    QString m_loadedAddr;
    QString m_loadedTel;
    int m_loadedSlot = 1;
};
