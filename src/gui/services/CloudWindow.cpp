/*
 * Runs the cloud upload dialog. It prefills the account from the plant when the account may be
 * shown. On a click it builds a message from the plant and the typed user and password, and sends
 * it through the base window's exchange to the host and port read from the plant. The exchange
 * reports a connection and then one outcome, which is written into the base window's status labels
 * before the exchange is ended. Ok is enabled only after an Accepted or Refused outcome, while
 * Annulla rejects at any time.
 */
#include "gui/services/CloudWindow.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/DbError.h"
#include "core/services/Cloud.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CloudWindow::CloudWindow(const PlantContext &plant, QWidget *parent)
    : ServiceWindow(QStringLiteral("idtcpclntCloud"), QByteArray(cloud::kAccepted), QSize(464, 324), parent), m_plant(plant)
{
    setObjectName(QStringLiteral("FrmCloudConn"));
    lblAttesa = new QLabel(this);
    lblAttesa->setObjectName(QStringLiteral("lblAttesa"));
    lbledtUserId = new QLineEdit(this);
    lbledtUserId->setObjectName(QStringLiteral("lbledtUserId"));
    lbledtPassword = new QLineEdit(this);
    lbledtPassword->setObjectName(QStringLiteral("lbledtPassword"));
    // With a debug level above 0, the password is shown in clear.
    if (appState().debugLevel <= 0)
        lbledtPassword->setEchoMode(QLineEdit::Password);
    m_lblUser = new QLabel(this);
    m_lblPassword = new QLabel(this);
    btnAggiornaTesti = new QPushButton(this);
    btnAggiornaTesti->setObjectName(QStringLiteral("btnAggiornaTesti"));
    btnAnnulla = new QPushButton(this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setEnabled(false);

    auto *form = new QFormLayout;
    form->addRow(m_lblUser, lbledtUserId);
    form->addRow(m_lblPassword, lbledtPassword);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAggiornaTesti);
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnOk);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblAttesa);
    layout->addLayout(form);
    // lblDatiInArrivo, lblCentrale and lblCentrale2 belong to the base window and are placed here
    // between the form and the buttons.
    layout->addWidget(lblDatiInArrivo);
    layout->addWidget(lblCentrale);
    layout->addWidget(lblCentrale2);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btnAggiornaTesti, &QPushButton::clicked, this, &CloudWindow::btnAggiornaTestiClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(exchange(), &ServiceExchange::connected, this, &CloudWindow::onConnected);
    connect(exchange(), &ServiceExchange::finished, this, &CloudWindow::onFinished);

    // While the panel still holds the factory account the edits stay empty.
    try {
        const cloud::CloudAccount account = cloud::readAccount(m_plant);
        if (cloud::showsCredentials(account)) {
            lbledtUserId->setText(account.userId);
            lbledtPassword->setText(account.password);
        }
    } catch (const TDbError &e) {
        traceRed(QStringLiteral("FrmCloudConn: ") + e.text);
    }
    retranslateUi();
}

void CloudWindow::retranslateUi()
{
    setWindowTitle(tr("Cloud"));
    lblAttesa->setText(tr("In attesa di connessione...."));
    m_lblUser->setText(tr("User ID"));
    m_lblPassword->setText(tr("Password"));
    btnAggiornaTesti->setText(tr("Aggiorna Cloud con testi centrale"));
    btnAnnulla->setText(tr("Annulla"));
    btnOk->setText(tr("Ok"));
}

void CloudWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ServiceWindow::changeEvent(event);
}

void CloudWindow::btnAggiornaTestiClick()
{
    // A second click while an exchange is running is ignored.
    if (exchange()->running())
        return;
    beginExchange({btnAggiornaTesti, btnAnnulla});
    clearStatus();
    // The typed account is copied into members at click time, and the message lambda reads these
    // copies rather than the edits.
    m_user = lbledtUserId->text();
    m_password = lbledtPassword->text();
    cloud::CloudAccount account;
    try {
        // The account is read again, so the host and port come from the current plant data.
        account = cloud::readAccount(m_plant);
    } catch (const TDbError &e) {
        traceRed(QStringLiteral("idtcpclntCloud Connect: Exception class name = TDbError"));
        traceRed(QStringLiteral("idtcpclntCloud Connect: Exception message = ") + e.text);
        // endExchange balances the beginExchange above, since no exchange is started.
        endExchange();
        return;
    }
    // The lambda builds the message from the plant and the copied account, traces it and returns
    // it framed for sending.
    exchange()->start(account.host, account.port, [this] {
        const services::Json message = Cloud(m_plant, m_user, m_password).toJson();
        trace(Cloud::traceText(message), 0, services::kMessageColour);
        return services::frame(message);
    });
}

void CloudWindow::onConnected()
{
    traceRed(QStringLiteral("Cloud connesso..."));
    lblDatiInArrivo->setText(tr("Connessione attiva, invio dati..."));
}

void CloudWindow::onFinished(ServiceExchange::Outcome outcome)
{
    using O = ServiceExchange::Outcome;
    switch (outcome) {
    case O::Accepted:
        lblCentrale->setText(tr("Dati inviati correttamente"));
        btnOk->setEnabled(true);
        break;
    case O::Refused:
        lblCentrale->setText(tr("Centrale non registrata al cloud o username e password non validi."));
        // A refusal is still an answer from the service, so Ok is enabled as on success; write and
        // read failures leave it disabled.
        btnOk->setEnabled(true);
        break;
    case O::WriteFailed:
        lblCentrale2->setText(tr("Problemi nell'invio dati"));
        break;
    case O::ReadFailed:
        lblCentrale2->setText(tr("Errore: Impossibile aggiornare i testi, controllare che la centrale sia registrata sul cloud e che le credenziali siano corrette."));
        break;
    case O::ConnectFailed:
        // No status text is set for a failed connection.
        break;
    }
    // Every outcome, including a failed connection, ends the exchange.
    endExchange();
}
