/*
 * Builds the network settings page in four groups (cloud, network, Wi-Fi and vigilance), then
 * loads and checks its values. RefreshData first shows the cloud and network controls again, then
 * lets the model's properties and firmware hide or show them. Only after that does it load values
 * from the image and store the port and address texts it just loaded. Those fields are checked
 * when focus leaves them and again in beforeSave. The m_checking flag stops a check from starting
 * while another is running, and m_loaded lets an unchanged loaded value through.
 */
#include "gui/plant/pages/settings/NetworkPage.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// The constructor and RefreshData both use this list; RefreshData refills the combo from it when
// firmwareCheck passes.
QStringList cloudCarriers() { return {QStringLiteral("Null"), QStringLiteral("Ethernet"), QStringLiteral("Gprs"), QStringLiteral("Eth+Gprs")}; }

// A port is a whole number a TCP port can take; anything else would reach the panel as a
// different port or none.
bool isPort(const QString &text)
{
    bool ok = false;
    // The text must pass isInteger and toInt, and lie in 0–65535. For example "8080" passes, while
    // "70000" and "-1" fail the range check.
    const int port = text.trimmed().toInt(&ok);
    return isInteger(text) && ok && port >= 0 && port <= 65535;
}
}

NetworkPage::NetworkPage(const PlantContext &plant, QWidget *parent) : ControlPage(plant, 19, 19, parent)
{
    auto *page = new QVBoxLayout(content());

    grpOrbicloud = new QGroupBox(tr("Orbicloud"), content());
    grpOrbicloud->setObjectName(QStringLiteral("grpOrbicloud"));
    auto *cloudLayout = new QVBoxLayout(grpOrbicloud);
    auto *cloudFields = new QWidget(grpOrbicloud);
    FormBuilder c(cloudFields, 2);
    cbxCloudVettore = c.combo(QStringLiteral("cbxCloudVettore"), tr("Vettore"), cloudCarriers());
    c.spin(QStringLiteral("spnCloudRefresh"), tr("Tempo Connessione (sec.)"), 10, 240, 5);
    c.edit(QStringLiteral("txtCloudIndirizzo"), tr("Indirizzo cloud"), 32, true);
    c.edit(QStringLiteral("txtCloudAlphacode"), tr("Alphacode"), 8, true);
    c.edit(QStringLiteral("txtCloudDns"), tr("DNS"), 32);
    txtIMEI = c.edit(QStringLiteral("txtIMEI"), tr("IMEI"), 16, true);
    // The registration state is only displayed. The combo is disabled, hidden, and left out of
    // RefreshData's re-show loop; showRegistration reads its index.
    cbxStatoRegistrazioneCloud = c.combo(QStringLiteral("cbxStatoRegistrazioneCloud"), tr("Registrazione"),
                                         {QStringLiteral("NO"), tr("Registrato")});
    cbxStatoRegistrazioneCloud->setEnabled(false);
    setControlVisible(cbxStatoRegistrazioneCloud, false);

    // The warning and the cloud credentials sit in this frame, which showRegistration shows only
    // for a registered panel.
    shpPwdCloud = new QFrame(grpOrbicloud);
    shpPwdCloud->setObjectName(QStringLiteral("shpPwdCloud"));
    shpPwdCloud->setFrameShape(QFrame::StyledPanel);
    auto *credentials = new QVBoxLayout(shpPwdCloud);
    lblCloudWarning = new QLabel(tr("Compilare solo a seguito della registrazione al cloud"), shpPwdCloud);
    lblCloudWarning->setObjectName(QStringLiteral("lblCloudWarning"));
    lblCloudWarning->setStyleSheet(QStringLiteral("color: #b00000;"));
    credentials->addWidget(lblCloudWarning);
    auto *credentialFields = new QWidget(shpPwdCloud);
    FormBuilder k(credentialFields, 2);
    txtCloudUserid = k.edit(QStringLiteral("txtCloudUserid"), tr("Utente cloud"), 32);
    txtCloudPassword = k.edit(QStringLiteral("txtCloudPassword"), tr("Password cloud"), 16);
    txtCloudPassword->setEchoMode(QLineEdit::Password);
    credentials->addWidget(credentialFields);
    cloudLayout->addWidget(cloudFields);
    cloudLayout->addWidget(shpPwdCloud);

    grpNetwork = new QGroupBox(tr("Rete"), content());
    grpNetwork->setObjectName(QStringLiteral("grpNetwork"));
    FormBuilder n(grpNetwork, 2);
    txtIpAddr = n.edit(QStringLiteral("txtIpAddr"), tr("IP locale:"), 15);
    txtNetmask = n.edit(QStringLiteral("txtNetmask"), tr("Netmask:"), 15);
    // The netmask starts hidden; RefreshData's re-show loop and firmwareCheck can bring it back.
    setControlVisible(txtNetmask, false);
    txtGateway = n.edit(QStringLiteral("txtGateway"), tr("GW:"), 15);
    txtPort = n.edit(QStringLiteral("txtPort"), tr("Porta:"), 8);
    n.edit(QStringLiteral("txtApn_Gprs"), tr("APN Gprs:"), 24);
    n.edit(QStringLiteral("txtMacAddr"), tr("MAC:"), 17, true);
    n.edit(QStringLiteral("txtRemoteIp"), tr("IP remoto:"), 16);
    txtRemotePort = n.edit(QStringLiteral("txtRemotePort"), tr("Porta remota:"), 8);
    n.combo(QStringLiteral("cbxAbil_DHCP"), tr("DHCP"), noYesChoices());
    txtWebserverport = n.edit(QStringLiteral("txtWebserverport"), tr("Porta web server:"), 8);

    auto *grpWifi = new QGroupBox(tr("Wifi"), content());
    grpWifi->setObjectName(QStringLiteral("grpWifi"));
    FormBuilder w(grpWifi, 2);
    w.combo(QStringLiteral("cbxAbilWifi"), tr("Abilita Wifi"), noYesChoices());
    w.combo(QStringLiteral("cbxModoAP"), tr("Modo Access Point"), noYesChoices());
    w.edit(QStringLiteral("txtSSID"), tr("SSID"), 32);
    txtPwdWifi = w.edit(QStringLiteral("txtPwdWifi"), tr("Password Wifi"), 30);

    auto *grpVigilanza = new QGroupBox(tr("Vigilanza"), content());
    grpVigilanza->setObjectName(QStringLiteral("grpVigilanza"));
    FormBuilder v(grpVigilanza, 2);
    v.combo(QStringLiteral("cbxVettoreVigilanza"), tr("Vettore"),
            {QStringLiteral("Off"), QStringLiteral("Eth"), QStringLiteral("Gprs"), QStringLiteral("Eth+Gprs")});
    v.combo(QStringLiteral("cbxAbilVigilanza"), tr("Abilita vigilanza"), noYesChoices());
    v.spin(QStringLiteral("spnKoVigilanza"), tr("Ingresso\nKO Vigilanza"), 0, 128);
    // An empty unlabelled widget takes a place in the form.
    v.add(new QWidget, QString());
    v.edit(QStringLiteral("txtIpVigilanzaUno"), tr("Indirizzo 1"), 32);
    txtPortVigilanzaUno = v.edit(QStringLiteral("txtPortVigilanzaUno"), tr("Porta 1"), 8);
    v.edit(QStringLiteral("txtIpVigilanzaDue"), tr("Indirizzo 2"), 32);
    txtPortVigilanzaDue = v.edit(QStringLiteral("txtPortVigilanzaDue"), tr("Porta 2"), 8);
    // Both vigilance protocol combos share one list, so their indexes mean the same protocol.
    const QStringList protocols = {QStringLiteral("Null"), QStringLiteral("Tarvek"), QStringLiteral("Contact ID SIA DC-09")};
    v.combo(QStringLiteral("cbxProtocollo_vigi_uno"), tr("Protocollo 1"), protocols);
    v.combo(QStringLiteral("cbxProtocollo_vigi_due"), tr("Protocollo 2"), protocols);
    v.edit(QStringLiteral("txtSIA_receiver_number"), tr("SIA ricevitore"), 8);
    v.edit(QStringLiteral("txtSIA_line_number"), tr("SIA linea"), 8);
    v.edit(QStringLiteral("txtSIA_account_number"), tr("SIA account"), 8);
    v.combo(QStringLiteral("cbxSIA_Timestamp"), tr("SIA timestamp"), noYesChoices());

    page->addWidget(grpOrbicloud);
    page->addWidget(grpNetwork);
    page->addWidget(grpWifi);
    page->addWidget(grpVigilanza);
    page->addStretch(1);

    // Only port and address fields are filtered; eventFilter checks them when focus leaves.
    for (QLineEdit *e : portFields() + addressFields())
        e->installEventFilter(this);
}

QList<QLineEdit *> NetworkPage::portFields() const
{
    // beforeSave checks fields in this order, ports before addresses, and focuses the first one
    // refused.
    return {txtPort, txtRemotePort, txtWebserverport, txtPortVigilanzaUno, txtPortVigilanzaDue};
}

QList<QLineEdit *> NetworkPage::addressFields() const { return {txtIpAddr, txtGateway, txtNetmask}; }

void NetworkPage::RefreshData()
{
    // The Wi-Fi password is shown in clear only when the debug level is above 0.
    txtPwdWifi->setEchoMode(appState().debugLevel <= 0 ? QLineEdit::Password : QLineEdit::Normal);
    // Controls with the txt, cbx, spn and shp prefixes are shown again before the model's
    // properties and hides run. Without this, a control hidden by an earlier refresh would stay
    // hidden.
    for (QGroupBox *group : {grpOrbicloud, grpNetwork}) {
        setControlVisible(group, true);
        for (QWidget *w : group->findChildren<QWidget *>()) {
            const QString kind = w->objectName().left(3);
            if (w != cbxStatoRegistrazioneCloud
                && (kind == QLatin1String("txt") || kind == QLatin1String("cbx") || kind == QLatin1String("spn")
                    || kind == QLatin1String("shp")))
                setControlVisible(w, true);
        }
    }
    // The warning label has the lbl prefix, which the loop skips, so it is shown here;
    // showRegistration may hide it again.
    lblCloudWarning->show();
    applyControlProperties(this->plant().modelId, this, panelId(), QStringLiteral("controls_pnls_properties"), QStringLiteral("panel_id"), 0);
    hideModelControls(this->plant().modelId, this, panelId());
    if (firmwareCheck(plant())) {
        // With firmwareCheck these controls are shown whatever the model hides.
        for (const char *name : {"txtIpAddr", "txtNetmask", "txtGateway", "txtMacAddr", "txtCloudDns", "cbxAbil_DHCP", "cbxVettoreVigilanza"})
            if (QWidget *w = findControl(this, QString::fromLatin1(name)))
                setControlVisible(w, true);
        setControlVisible(txtIMEI, false);
        const QString current = cbxCloudVettore->currentText();
        cbxCloudVettore->clear();
        cbxCloudVettore->addItems(cloudCarriers());
        // The current text is kept across the refill. If it is not in the new list, findText gives
        // -1 and the combo ends with no selection.
        cbxCloudVettore->setCurrentIndex(cbxCloudVettore->findText(current));
    }
    LoadControlsFromImage(this->plant(), this, gridId(), 1);
    // The snapshot must follow the load so that it holds the texts the panel sent.
    m_loaded.clear();
    for (const QLineEdit *field : portFields() + addressFields())
        m_loaded.insert(field, field->text());
    // Runs last because it reads the registration combo just loaded.
    showRegistration();
}

void NetworkPage::showRegistration()
{
    // Index 1 is the registered entry; any other index hides the credentials.
    const bool registered = cbxStatoRegistrazioneCloud->currentIndex() == 1;
    for (QWidget *w : std::initializer_list<QWidget *>{txtCloudUserid, txtCloudPassword, lblCloudWarning, shpPwdCloud})
        setControlVisible(w, registered);
    grpOrbicloud->setTitle(registered ? tr("Orbicloud - Registrato") : tr("Orbicloud"));
}

bool NetworkPage::checkField(QLineEdit *field)
{
    const QString text = field->text();
    // Empty text is accepted, and so is a text unchanged since the last load. For example, a
    // loaded port "99999" left as it is passes, but typing "99999" is refused.
    if (text.isEmpty() || (m_loaded.contains(field) && m_loaded.value(field) == text))
        return true;
    if (portFields().contains(field) && !isPort(text)) {
        notifier().showMessage(tr("inserire un numero valido!"));
        return false;
    }
    if (addressFields().contains(field) && !isValidIPv4(text)) {
        notifier().showMessage(tr("inserire un ip corretto!"));
        return false;
    }
    return true;
}

bool NetworkPage::eventFilter(QObject *watched, QEvent *event)
{
    // m_checking is set while a check runs, so the FocusOut caused by its message box is ignored
    // and does not start a second check.
    if (event->type() == QEvent::FocusOut && !m_checking) {
        auto *field = qobject_cast<QLineEdit *>(watched);
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Switching to another window is not leaving the field.
        if (field && field->isVisible() && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
            m_checking = true;
            if (!checkField(field))
                QTimer::singleShot(0, field, [field] { field->setFocus(); });
            m_checking = false;
        }
    }
    // The event is always passed on and never consumed.
    return ControlPage::eventFilter(watched, event);
}

bool NetworkPage::beforeSave()
{
    // A refused port or address is never saved: it would reach the panel and the links.
    m_checking = true;
    // Only fields visible within the page are checked, so fields hidden for the model never block
    // a save.
    for (QLineEdit *field : portFields() + addressFields())
        if (field->isVisibleTo(this) && !checkField(field)) {
            // m_checking is cleared on both the refused and accepted paths.
            m_checking = false;
            // Focus moves to the first refused field while m_checking is still clear, after the
            // check has already shown its message.
            field->setFocus();
            return false;
        }
    m_checking = false;
    return true;
}
