/*
 * Runs the vigilance window in three panels: service credentials kept in the settings row, the
 * current customer's data and slot, and a button that sends a message through the base window's
 * exchange. Two baselines drive it: m_stored holds the settings as stored, and the m_loaded fields
 * hold the customer as stored. Each save button is enabled only while its edits differ from its
 * baseline, and a save updates the baseline and rechecks. The sent message uses the stored
 * credentials with the typed customer fields and chosen slot, and only an Accepted outcome enables
 * Ok.
 */
#include "gui/services/GuardWindow.h"
#include "core/data/ProgramSettingsRow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/DbError.h"

#include <QButtonGroup>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
// Creates a line edit owned by parent, named from a Latin-1 string.
QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
QPushButton *button(QWidget *parent, const char *name)
{
    auto *b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}
}

GuardWindow::GuardWindow(const PlantContext &plant, QWidget *parent)
    : ServiceWindow(QStringLiteral("idtcpclntSentrix"), QByteArray(sentrix::kAccepted), QSize(635, 514), parent), m_plant(plant)
{
    setObjectName(QStringLiteral("FrmQMConn"));
    m_pnlCredenziali = new QGroupBox(this);
    m_pnlCredenziali->setObjectName(QStringLiteral("pnlCredenziali"));
    txtqm_user = edit(m_pnlCredenziali, "txtqm_user");
    txtqm_pwd = edit(m_pnlCredenziali, "txtqm_pwd");
    // The password edit is masked unless the debug level is above 0, and the Test button appears
    // only in that case.
    if (appState().debugLevel <= 0)
        txtqm_pwd->setEchoMode(QLineEdit::Password);
    btnSaveCredenziali = button(m_pnlCredenziali, "btnSaveCredenziali");
    // Both save buttons and Ok start disabled; only the change checks enable the save buttons.
    btnSaveCredenziali->setEnabled(false);
    btnTest = button(m_pnlCredenziali, "btnTest");
    btnTest->setVisible(appState().debugLevel > 0);
    m_lblUser = new QLabel(m_pnlCredenziali);
    m_lblPwd = new QLabel(m_pnlCredenziali);
    auto *credentials = new QFormLayout(m_pnlCredenziali);
    credentials->addRow(m_lblUser, txtqm_user);
    credentials->addRow(m_lblPwd, txtqm_pwd);
    auto *credentialButtons = new QHBoxLayout;
    credentialButtons->addWidget(btnSaveCredenziali);
    credentialButtons->addWidget(btnTest);
    credentialButtons->addStretch();
    credentials->addRow(credentialButtons);

    m_pnlAnagrafica = new QGroupBox(this);
    m_pnlAnagrafica->setObjectName(QStringLiteral("pnlAnagrafica"));
    txtCus_name = edit(m_pnlAnagrafica, "txtCus_name");
    txtAddr = edit(m_pnlAnagrafica, "txtAddr");
    txtTelefono = edit(m_pnlAnagrafica, "txtTelefono");
    m_lblName = new QLabel(m_pnlAnagrafica);
    m_lblAddr = new QLabel(m_pnlAnagrafica);
    m_lblTel = new QLabel(m_pnlAnagrafica);
    rgVigilanza = new QGroupBox(m_pnlAnagrafica);
    rgVigilanza->setObjectName(QStringLiteral("rgVigilanza"));
    rbVigilanza1 = new QRadioButton(rgVigilanza);
    rbVigilanza2 = new QRadioButton(rgVigilanza);
    auto *slotRow = new QHBoxLayout(rgVigilanza);
    slotRow->addWidget(rbVigilanza1);
    slotRow->addWidget(rbVigilanza2);
    btnSaveCustomer = button(m_pnlAnagrafica, "btnSaveCustomer");
    btnSaveCustomer->setEnabled(false);
    auto *customer = new QFormLayout(m_pnlAnagrafica);
    customer->addRow(m_lblName, txtCus_name);
    customer->addRow(m_lblAddr, txtAddr);
    customer->addRow(m_lblTel, txtTelefono);
    customer->addRow(rgVigilanza);
    customer->addRow(btnSaveCustomer);

    auto *pnlAzioni = new QWidget(this);
    pnlAzioni->setObjectName(QStringLiteral("pnlAzioni"));
    btnCollega = button(pnlAzioni, "btnCollega");
    auto *actions = new QVBoxLayout(pnlAzioni);
    actions->addWidget(btnCollega, 0, Qt::AlignLeft);
    actions->addWidget(lblDatiInArrivo);
    actions->addWidget(lblCentrale);
    actions->addWidget(lblCentrale2);

    btnAnnulla = button(this, "btnAnnulla");
    btnOk = button(this, "btnOk");
    btnOk->setEnabled(false);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(btnAnnulla);
    bottom->addWidget(btnOk);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pnlCredenziali);
    layout->addWidget(m_pnlAnagrafica);
    layout->addWidget(pnlAzioni);
    layout->addStretch();
    layout->addLayout(bottom);

    // Settings row and current customer.
    try {
        // If readSettings throws, m_customerId stays 0, so the customer save button can never be
        // enabled.
        m_stored = sentrix::readSettings();
        m_customerId = m_plant.customerId;
        // With no customer (an id of 0 or less), no record is read and the default record supplies
        // the baselines.
        CustomerGuardRecord row;
        if (m_customerId > 0)
            row = customerGuardRecord(m_customerId);
        m_loadedName = row.name;
        m_loadedAddr = row.address;
        m_loadedTel = row.phone;
        // On a failure partway, the members keep whatever was set before the throw, and
        // m_loadedSlot keeps its default of 1.
        m_loadedSlot = sentrix::slotOf(row.slotCode);
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    // The edits are filled from the baselines. Slot 0 checks the first radio button and any other
    // slot the second, so the default of 1 gives Vigilanza 2.
    txtqm_user->setText(m_stored.user);
    txtqm_pwd->setText(m_stored.pwdDigest);
    txtCus_name->setText(m_loadedName);
    txtAddr->setText(m_loadedAddr);
    txtTelefono->setText(m_loadedTel);
    (m_loadedSlot == 0 ? rbVigilanza1 : rbVigilanza2)->setChecked(true);

    connect(txtqm_user, &QLineEdit::textChanged, this, &GuardWindow::checkSaveCredentialsEnabled);
    connect(txtqm_pwd, &QLineEdit::textChanged, this, &GuardWindow::checkSaveCredentialsEnabled);
    for (QLineEdit *e : {txtCus_name, txtAddr, txtTelefono})
        connect(e, &QLineEdit::textChanged, this, &GuardWindow::check_SaveCustomer_enabled);
    // Only rbVigilanza1 is watched, because the two exclusive buttons share a group box and a
    // click on either one toggles it.
    connect(rbVigilanza1, &QRadioButton::toggled, this, &GuardWindow::check_SaveCustomer_enabled);
    connect(btnSaveCredenziali, &QPushButton::clicked, this, &GuardWindow::btnSaveCredenzialiClick);
    connect(btnSaveCustomer, &QPushButton::clicked, this, &GuardWindow::btnSaveCustomerClick);
    // The Test button discards the built message; building the message is what traces it.
    connect(btnTest, &QPushButton::clicked, this, [this] { btnTestClick(); });
    connect(btnCollega, &QPushButton::clicked, this, &GuardWindow::btnCollegaClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(exchange(), &ServiceExchange::connected, this, &GuardWindow::onConnected);
    connect(exchange(), &ServiceExchange::finished, this, &GuardWindow::onFinished);
    retranslateUi();
}

void GuardWindow::retranslateUi()
{
    setWindowTitle(QStringLiteral("Sentrix View"));
    // The window title is a fixed string and is not passed through tr.
    m_pnlCredenziali->setTitle(tr("Credenziali"));
    m_lblUser->setText(tr("user"));
    m_lblPwd->setText(tr("password"));
    btnSaveCredenziali->setText(tr("Memorizza credenziali"));
    btnTest->setText(tr("Test"));
    m_pnlAnagrafica->setTitle(tr("Anagrafica"));
    m_lblName->setText(tr("cliente"));
    m_lblAddr->setText(tr("Indirizzo"));
    m_lblTel->setText(tr("telefono"));
    rgVigilanza->setTitle(tr("Codice Vigilanza"));
    rbVigilanza1->setText(tr("Vigilanza 1"));
    rbVigilanza2->setText(tr("Vigilanza 2"));
    btnSaveCustomer->setText(tr("Memorizza dati cliente"));
    btnCollega->setText(tr("Collega ed invia dati"));
    btnAnnulla->setText(tr("Annulla"));
    btnOk->setText(tr("Ok"));
}

void GuardWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    ServiceWindow::changeEvent(event);
}

// Slot 0 is Vigilanza 1 and slot 1 is Vigilanza 2.
int GuardWindow::slot() const { return rbVigilanza1->isChecked() ? 0 : 1; }

void GuardWindow::checkSaveCredentialsEnabled()
{
    // The password edit holds the stored digest, so any typed password differs from it until it is
    // saved.
    btnSaveCredenziali->setEnabled(txtqm_user->text() != m_stored.user || txtqm_pwd->text() != m_stored.pwdDigest);
}

void GuardWindow::check_SaveCustomer_enabled()
{
    // Never enabled without a current customer, whatever is typed.
    btnSaveCustomer->setEnabled(m_customerId > 0
                                && (txtCus_name->text() != m_loadedName || txtAddr->text() != m_loadedAddr
                                    || txtTelefono->text() != m_loadedTel || slot() != m_loadedSlot));
}

void GuardWindow::btnSaveCredenzialiClick()
{
    try {
        // The password is kept only as its digest; an unchanged digest is not hashed again.
        if (txtqm_pwd->text() != m_stored.pwdDigest) {
            // The password step runs first, so if it throws, the user is not written either.
            const QString digest = sentrix::sha256Hex(txtqm_pwd->text());
            ProgramSettingsRow::setGuardPasswordDigest(digest);
            m_stored.pwdDigest = digest;
            // Showing the digest makes the edit equal m_stored.pwdDigest again, so a second save
            // does not hash the digest.
            txtqm_pwd->setText(digest);
        }
        if (txtqm_user->text() != m_stored.user) {
            ProgramSettingsRow::setGuardUser(txtqm_user->text());
            m_stored.user = txtqm_user->text();
        }
        notifier().showMessage(QStringLiteral("ok"));
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    // Runs on both success and failure, so the button reflects what was actually stored.
    checkSaveCredentialsEnabled();
}

void GuardWindow::btnSaveCustomerClick()
{
    if (m_customerId <= 0)
        return;
    try {
        // Each changed field is written and its baseline updated at once, so after a failure
        // partway only the unsaved fields still count as changed.
        auto store = [this](CustomerGuardField field, QLineEdit *e, QString &loaded) {
            if (e->text() == loaded)
                return;
            storeCustomerGuardField(m_customerId, field, e->text());
            loaded = e->text();
        };
        store(CustomerGuardField::Name, txtCus_name, m_loadedName);
        store(CustomerGuardField::Address, txtAddr, m_loadedAddr);
        store(CustomerGuardField::Phone, txtTelefono, m_loadedTel);
        if (slot() != m_loadedSlot) {
            // The slot is stored as a number, 0 or 1, through its own call.
            storeCustomerGuardSlot(m_customerId, slot());
            m_loadedSlot = slot();
        }
        // Emitted only when every write succeeded.
        Q_EMIT customerSaved(m_customerId);
        notifier().showMessage(QStringLiteral("ok"));
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    check_SaveCustomer_enabled();
}

GuardServiceFields GuardWindow::fields() const
{
    GuardServiceFields f;
    // The vigilance code comes from the plant and the selected slot, whether or not the slot has
    // been saved.
    f.code = sentrix::vigilanceCode(m_plant, slot());
    // The message always carries the stored account, never what is typed and not yet saved.
    f.user = m_stored.user;
    f.pwdDigest = m_stored.pwdDigest;
    // Customer fields are taken as typed, even when they are not yet saved.
    f.ragsoc = txtCus_name->text();
    f.address = txtAddr->text();
    f.phone = txtTelefono->text();
    return f;
}

services::Json GuardWindow::buildMessage() const
{
    // Built from the plant image and fields(). A TDbError raised here reaches the caller, and
    // btnTestClick catches it.
    const services::Json message = GuardService::fromImage(m_plant).toJson(fields());
    trace(GuardService::traceText(message), 0, services::kMessageColour);
    return message;
}

services::Json GuardWindow::btnTestClick()
{
    try {
        return buildMessage();
    } catch (const TDbError &e) {
        traceRed(QStringLiteral("FrmQMConn: ") + e.text);
        // On a database error, the Test click traces the error and yields an empty Json.
        return {};
    }
}

void GuardWindow::btnCollegaClick()
{
    if (exchange()->running())
        return;
    beginExchange({btnCollega, btnAnnulla});
    clearStatus();
    // Host and port come from m_stored, which is read once at construction; the lambda builds and
    // frames the message.
    exchange()->start(m_stored.host, m_stored.port(), [this] { return services::frame(buildMessage()); });
}

void GuardWindow::onConnected()
{
    traceRed(QStringLiteral("Sentrix connesso..."));
    lblDatiInArrivo->setText(tr("Connessione attiva, invio dati..."));
}

void GuardWindow::showError(const QString &text)
{
    lblCentrale2->setText(text);
    // The exchange is closed right away, and onFinished still ends it afterwards.
    exchange()->close();
}

void GuardWindow::onFinished(ServiceExchange::Outcome outcome)
{
    using O = ServiceExchange::Outcome;
    switch (outcome) {
    case O::Accepted:
        lblCentrale->setText(tr("Dati inviati correttamente"));
        btnOk->setEnabled(true);
        break;
    case O::Refused:
    // Unlike the cloud window, a refusal here counts as a send problem and leaves Ok disabled.
    case O::WriteFailed:
        showError(tr("Problemi nell'invio dati"));
        break;
    case O::ReadFailed:
        showError(tr("Errore nella lettura della risposta del servizio di vigilanza"));
        break;
    case O::ConnectFailed:
        // No status text is set for a failed connection.
        break;
    }
    // Every outcome ends the exchange.
    endExchange();
}
