#pragma once
// The cloud window: uploads the names of the current plant's areas, inputs and outputs to the
// cloud service named in the plant's image, with the account typed in the window.

#include "core/data/PlantContext.h"
#include "gui/services/ServiceWindow.h"

class QLabel;
class QLineEdit;
class QPushButton;

class CloudWindow : public ServiceWindow {
    Q_OBJECT
public:
    // The cloud upload of the plant's texts.
    explicit CloudWindow(const PlantContext &plant, QWidget *parent = nullptr);

    QLabel *lblAttesa = nullptr;
    QLineEdit *lbledtUserId = nullptr;
    QLineEdit *lbledtPassword = nullptr;
    QPushButton *btnAggiornaTesti = nullptr;
    QPushButton *btnAnnulla = nullptr;
    QPushButton *btnOk = nullptr;

    void btnAggiornaTestiClick();

protected:
    void changeEvent(QEvent *event) override;

private:
    PlantContext m_plant;
    void retranslateUi();
    void onConnected();
    void onFinished(ServiceExchange::Outcome outcome);
    QLabel *m_lblUser = nullptr;
    QLabel *m_lblPassword = nullptr;
    QString m_user;
    QString m_password;
};
