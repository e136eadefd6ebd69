/*
 * Composes an SMS text from a code, the router's external IP, the PC's listening TCP port, the
 * connection type and, for GPRS, an APN. The constructor loads the APN list and stored settings,
 * starts an external-IP lookup, then wires every field so any edit recomposes the text. The
 * lookup's found or failed signal sets m_lookupState, which drives the status line under the IP
 * field. Without an IP no text is composed and "Avvia Connessione" stays disabled. Pressing it
 * stores the port and type, then accepts, which is what compose() reports.
 */
#include "gui/links/SmsDialog.h"
#include "core/app/Notifier.h"
#include "core/app/Trace.h"
#include "core/data/CallInSettings.h"
#include "core/data/DbError.h"
#include "core/data/ModelDatabase.h"
#include "core/links/ExternalIpLookup.h"
#include "core/links/CallInServer.h"
#include "core/links/SmsText.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace {
QLineEdit *edit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    return e;
}
}

// The lookup is a child of the dialog, so Qt deletes it together with the dialog.
SmsDialog::SmsDialog(QWidget *parent) : QDialog(parent), m_lookup(new ExternalIpLookup(this))
{
    setObjectName(QStringLiteral("FrmSmsDialog"));
    auto *pnlTop = new QWidget(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    rgConn = new QGroupBox(pnlTop);
    rgConn->setObjectName(QStringLiteral("rgConn"));
    m_conn = new QButtonGroup(this);
    m_gprs = new QRadioButton(QStringLiteral("GPRS"), rgConn);
    m_internet = new QRadioButton(QStringLiteral("Internet"), rgConn);
    // The button ids are the sms type values, so checkedId maps straight to a connection type.
    m_conn->addButton(m_gprs, sms::Gprs);
    m_conn->addButton(m_internet, sms::Internet);
    auto *types = new QHBoxLayout(rgConn);
    types->addWidget(m_gprs);
    types->addWidget(m_internet);
    auto *top = new QVBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(rgConn);

    lbledtCodice = edit(this, "lbledtCodice");
    lbledtExtIp = edit(this, "lbledtExtIp");
    lbledtTcpPort = edit(this, "lbledtTcpPort");
    cbxApn = new QComboBox(this);
    cbxApn->setObjectName(QStringLiteral("cbxApn"));
    lblExtIpStatus = new QLabel(this);
    lblExtIpStatus->setObjectName(QStringLiteral("lblExtIpStatus"));
    lblExtIpStatus->setWordWrap(true);
    lblWarning = new QLabel(this);
    lblWarning->setObjectName(QStringLiteral("lblWarning"));
    lblWarning->setWordWrap(true);
    lbledtSmsOut = edit(this, "lbledtSmsOut");
    QFont big = lbledtSmsOut->font();
    big.setBold(true);
    // The SMS field and its label use a bold font 1.3 times the default size, e.g. 10 pt becomes
    // 13 pt.
    big.setPointSizeF(big.pointSizeF() * 1.3);
    lbledtSmsOut->setFont(big);
    m_lblCodice = new QLabel(this);
    m_lblExtIp = new QLabel(this);
    m_lblTcpPort = new QLabel(this);
    m_lblApn = new QLabel(this);
    m_lblSmsOut = new QLabel(this);
    m_lblSmsOut->setFont(big);

    btnAvvia = new QPushButton(this);
    btnAvvia->setObjectName(QStringLiteral("btnAvvia"));
    btnAnnulla = new QPushButton(this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAvvia);
    buttons->addWidget(btnAnnulla);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pnlTop);
    // Label and field pairs are stacked vertically, with the lookup status line inserted right
    // after the IP field.
    for (auto [label, field] : {std::pair<QLabel *, QWidget *>{m_lblCodice, lbledtCodice}, {m_lblExtIp, lbledtExtIp},
                                {m_lblTcpPort, lbledtTcpPort}, {m_lblApn, cbxApn}}) {
        layout->addWidget(label);
        layout->addWidget(field);
        if (field == lbledtExtIp)
            layout->addWidget(lblExtIpStatus);
    }
    layout->addWidget(lblWarning);
    layout->addWidget(m_lblSmsOut);
    layout->addWidget(lbledtSmsOut);
    layout->addLayout(buttons);
    setMinimumWidth(460);
    retranslateUi();

    // These run before any connect, so the texts they set fire no composeText. The single explicit
    // call below then builds the first state.
    loadApn();
    loadSettings();
    // The address stays empty until the lookup answers or the installer types one: no SMS is
    // composed and no connection started without it.
    m_lookupState = LookupState::Running;
    showLookupState();
    composeText();

    connect(lbledtCodice, &QLineEdit::textChanged, this, &SmsDialog::composeText);
    connect(lbledtExtIp, &QLineEdit::textChanged, this, &SmsDialog::composeText);
    connect(lbledtTcpPort, &QLineEdit::textChanged, this, &SmsDialog::composeText);
    connect(cbxApn, &QComboBox::currentIndexChanged, this, &SmsDialog::composeText);
    // idToggled fires for both the button turning off and the one turning on; only the latter
    // recomposes, so a switch composes once.
    connect(m_conn, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            composeText();
    });
    connect(m_lookup, &ExternalIpLookup::found, this, &SmsDialog::addressFound);
    connect(m_lookup, &ExternalIpLookup::failed, this, &SmsDialog::addressNotFound);
    connect(btnAvvia, &QPushButton::clicked, this, &SmsDialog::avvia);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    // The lookup starts last, after its found/failed signals are connected, so its answer cannot
    // be missed.
    m_lookup->GetExternalIpEx();
}

bool SmsDialog::compose(QWidget *parent)
{
    SmsDialog dialog(parent);
    return dialog.exec() == QDialog::Accepted;
}

void SmsDialog::loadApn()
{
    try {
        cbxApn->addItems(apnChoices());
    } catch (const TDbError &e) {
        traceRed(QStringLiteral("FrmSmsDialog: ") + e.text);
    }
    // The first APN is selected; when the query failed or returned nothing, nothing is selected.
    cbxApn->setCurrentIndex(cbxApn->count() > 0 ? 0 : -1);
}

void SmsDialog::loadSettings()
{
    // Defaults when reading fails: the server's default port and GPRS. A stored port that is
    // absent also falls back to the default port.
    int port = CallInServer::kDefaultPort;
    int type = sms::Gprs;
    try {
        const CallInSettings stored = readCallInSettings();
        port = stored.port.value_or(port);
        type = stored.connectionType;
    } catch (const TDbError &e) {
        traceRed(QStringLiteral("FrmSmsDialog: ") + e.text);
    }
    lbledtTcpPort->setText(QString::number(port));
    setConnType(type);
}

// Any other checked id, including -1 when none is checked, counts as GPRS.
int SmsDialog::connType() const { return m_conn->checkedId() == sms::Internet ? sms::Internet : sms::Gprs; }

void SmsDialog::setConnType(int type) { (type == sms::Internet ? m_internet : m_gprs)->setChecked(true); }

void SmsDialog::composeText()
{
    const int type = connType();
    const QString port = lbledtTcpPort->text();
    // The APN combo is only enabled for GPRS, yet its current item is still passed to sms::compose
    // with the type.
    cbxApn->setEnabled(type == sms::Gprs);
    lblWarning->setText(sms::routerWarning(port));
    // The IP is trimmed, so "  " counts as empty: the SMS text is cleared and Start is disabled.
    const QString ip = lbledtExtIp->text().trimmed();
    lbledtSmsOut->setText(ip.isEmpty() ? QString()
                                       : sms::compose(type, lbledtCodice->text(), sms::apnOfItem(cbxApn->currentText()), ip, port));
    btnAvvia->setEnabled(!ip.isEmpty());
}

void SmsDialog::addressFound(const QString &address)
{
    // An address the installer typed meanwhile stays.
    if (lbledtExtIp->text().trimmed().isEmpty())
        lbledtExtIp->setText(address);
    // Done clears the status line even when a typed address was kept instead of the found one.
    m_lookupState = LookupState::Done;
    showLookupState();
}

void SmsDialog::addressNotFound()
{
    // The IP field is left as it is, and the status line asks for the address to be typed.
    m_lookupState = LookupState::Failed;
    showLookupState();
}

void SmsDialog::showLookupState()
{
    switch (m_lookupState) {
    case LookupState::Running:
        lblExtIpStatus->setText(tr("Ricerca dell'IP esterno in corso..."));
        break;
    case LookupState::Failed:
        lblExtIpStatus->setText(externalip::unknownText() + QStringLiteral(": ") + tr("inserire l'IP esterno del router."));
        break;
    case LookupState::Done:
        lblExtIpStatus->clear();
        break;
    }
}

void SmsDialog::avvia()
{
    // Repeats the empty-IP check that also keeps the button disabled.
    if (lbledtExtIp->text().trimmed().isEmpty())
        return;
    bool isNumber = false;
    // A non-numeric port such as "abc" or "" is stored as no value rather than 0; loadSettings
    // then falls back to the default port.
    const int port = lbledtTcpPort->text().trimmed().toInt(&isNumber);
    try {
        storeCallInSettings(isNumber ? std::optional<int>(port) : std::nullopt, connType());
    } catch (const TDbError &e) {
        // On a storage error the message is shown and the dialog stays open.
        notifier().showMessage(e.text);
        return;
    }
    accept();
}

void SmsDialog::retranslateUi()
{
    setWindowTitle(tr("Compositore SMS"));
    rgConn->setTitle(tr("Tipo Connessione"));
    m_lblCodice->setText(tr("Inserire codice"));
    m_lblExtIp->setText(tr("Ip esterno del router"));
    m_lblTcpPort->setText(tr("Porta in ascolto TCP nel PC"));
    m_lblApn->setText(tr("APN"));
    m_lblSmsOut->setText(tr("SMS da inviare"));
    btnAvvia->setText(tr("Avvia Connessione"));
    btnAnnulla->setText(tr("Annulla"));
    // The status line is translated text too, so it is rebuilt from the current lookup state.
    showLookupState();
}

void SmsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslateUi();
        // The router warning is a translated text too.
        composeText();
    }
    // The base class still receives every event after the retranslation.
    QDialog::changeEvent(event);
}
