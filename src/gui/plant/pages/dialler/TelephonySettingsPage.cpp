/*
 * Builds the dialler's general settings as five groups of labelled lists, spin boxes and edits on
 * a ControlPage. A few lists are kept consistent by handlers tied to user activation only. The GSM
 * and PSTN module lists and the network list push each other, depending on the model, and the
 * operator list fills the three balance-SMS texts. afterLoad reruns the installer SMS check, so
 * its reminder also appears for loaded data.
 */
#include "gui/plant/pages/dialler/TelephonySettingsPage.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "gui/plant/FormBuilder.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

QGroupBox *group(QWidget *parent, const QString &name, const QString &title)
{
    auto *g = new QGroupBox(title, parent);
    g->setObjectName(name);
    return g;
}

// The operator's balance-SMS texts: key text, balance text, balance request.
struct TOperatorTexts {
    const char *key;
    const char *balance;
    const char *request;
};
}

TelephonySettingsPage::TelephonySettingsPage(const PlantContext &plant, QWidget *parent) : ControlPage(plant, 11, 11, parent)
{
    auto *page = new QVBoxLayout(content());

    auto *grpTelefonia = group(content(), QStringLiteral("grpTelefonia"), tr("Telefonia"));
    FormBuilder t(grpTelefonia, 2);
    cbxGsmOn = t.combo(QStringLiteral("cbxGsmOn"), tr("Modulo GSM"), yesNoChoices());
    cbxPstOn = t.combo(QStringLiteral("cbxPstOn"), tr("Modulo PSTN"), noYesChoices());
    // The index order matters to the rules below: 0 is PSTN, 1 GSM, 2 PSTN/GSM and 3 GSM/PSTN.
    cbxReti = t.combo(QStringLiteral("cbxReti"), tr("Reti"),
                      {QStringLiteral("PSTN"), QStringLiteral("GSM"), QStringLiteral("PSTN/GSM"), QStringLiteral("GSM/PSTN")});
    t.combo(QStringLiteral("cbxTestOrario"), tr("Test orario"), noYesChoices());
    cbxCreditoSms = t.combo(QStringLiteral("cbxCreditoSms"), tr("SMS credito residuo"), yesNoChoices());
    t.combo(QStringLiteral("cbxAllarmeCampo"), tr("Allarme campo GSM"), noYesChoices());
    t.combo(QStringLiteral("cbxAll24ImpOff"), tr("Allarme 24h a impianto spento"), noYesChoices());
    cbxSmsInstallatore = t.combo(QStringLiteral("cbxSmsInstallatore"), tr("Abilita SMS da Installatore"), yesNoChoices());
    t.combo(QStringLiteral("cbxCartaPrepagata"), tr("Carta prepagata"), noYesChoices());
    t.combo(QStringLiteral("cbxSaltoSegreteria"), tr("Salto segreteria"), noYesChoices());
    t.spin(QStringLiteral("spnCampoMinimo"), tr("Campo minimo GSM"), 0, 20);
    t.spin(QStringLiteral("spnNumeroSquilli"), tr("Numero squilli"), 0, 6);
    t.combo(QStringLiteral("cbxPriorita_fonia"), tr("Priorità"), {tr("standard: SMS - Fonia"), tr("invertita: Fonia - SMS")});
    t.spin(QStringLiteral("spnOscuramento_sensore"), tr("Oscuramento sensore (sec)"), 0, 120, 10);

    auto *grpPresenzaVita = group(content(), QStringLiteral("grpPresenzaVita"), tr("Presenza In Vita"));
    FormBuilder v(grpPresenzaVita, 2);
    v.combo(QStringLiteral("cbxAbilPresVita"), tr("Abilita"), noYesChoices());
    v.spin(QStringLiteral("spnPresVitaGio"), tr("Ogni (giorni)"), 0, 9);
    v.spin(QStringLiteral("spnPresVitaOra"), tr("Ora"), 0, 23);
    v.spin(QStringLiteral("spnPresVitaMin"), tr("Minuti"), 0, 59);

    auto *grpScadenzaSim = group(content(), QStringLiteral("grpScadenzaSim"), tr("Scadenza SIM"));
    FormBuilder s(grpScadenzaSim, 3);
    s.spin(QStringLiteral("spnScadSimGio"), tr("Giorno"), 1, 31);
    s.spin(QStringLiteral("spnScadSimMes"), tr("Mese"), 1, 12);
    s.spin(QStringLiteral("spnScadSimAnn"), tr("Anno"), 0, 99);

    auto *grpAnelli = group(content(), QStringLiteral("grpAnelli"), tr("Anelli"));
    FormBuilder a(grpAnelli, 2);
    a.spin(QStringLiteral("spnMinutiAnelloTx"), tr("Minuti anello Tx"), 3, 250);
    a.spin(QStringLiteral("spnMinutiAnelloRx"), tr("Minuti anello Rx"), 3, 250);
    a.combo(QStringLiteral("cbxCallerId"), tr("Caller ID"), noYesChoices());
    a.add(new QWidget, QString());
    a.edit(QStringLiteral("txtAnelloRx1"), tr("Anello Rx 1"));
    a.edit(QStringLiteral("txtAnelloRx2"), tr("Anello Rx 2"));

    auto *grpTestiSms = group(content(), QStringLiteral("grpTestiSms"), tr("Testi Sms"));
    FormBuilder m(grpTestiSms, 2);
    m.edit(QStringLiteral("txtTitoloSms1"), tr("Titolo SMS 1"));
    m.edit(QStringLiteral("txtTitoloSms2"), tr("Titolo SMS 2"));
    // The entries line up with the rows of the text table in cbxOperatoreChange: 0 is none, 1 TIM,
    // 2 WIND.
    cbxOperatore = m.combo(QStringLiteral("cbxOperatore"), tr("Operatore"),
                           {QStringLiteral("----"), QStringLiteral("TIM"), QStringLiteral("WIND")});
    txtRichCredito = m.edit(QStringLiteral("txtRichCredito"), tr("Richiesta credito"));
    txtChiavePerCredito = m.edit(QStringLiteral("txtChiavePerCredito"), tr("Chiave per credito"));
    txtTestoPerCredito = m.edit(QStringLiteral("txtTestoPerCredito"), tr("Testo per credito"));

    page->addWidget(grpTelefonia);
    page->addWidget(grpPresenzaVita);
    page->addWidget(grpScadenzaSim);
    page->addWidget(grpAnelli);
    page->addWidget(grpTestiSms);
    page->addStretch(1);

    // Only the user's choices run the rules; loading the page sets the lists without them.
    connect(cbxGsmOn, &QComboBox::activated, this, [this] { cbxModuloChange(cbxGsmOn); });
    connect(cbxPstOn, &QComboBox::activated, this, [this] { cbxModuloChange(cbxPstOn); });
    connect(cbxReti, &QComboBox::activated, this, &TelephonySettingsPage::cbxRetiChange);
    connect(cbxOperatore, &QComboBox::activated, this, &TelephonySettingsPage::cbxOperatoreChange);
    connect(cbxSmsInstallatore, &QComboBox::activated, this, &TelephonySettingsPage::cbxSmsInstallatoreChange);
}

QWidget *TelephonySettingsPage::focusBeforeSave() { return txtTestoPerCredito; }

// Runs after every load, so a loaded index 0 in the installer SMS list brings up the reminder as
// well.
void TelephonySettingsPage::afterLoad() { cbxSmsInstallatoreChange(); }

void TelephonySettingsPage::cbxSmsInstallatoreChange()
{
    // Index 0 of this list brings up the reminder; any other index shows nothing.
    if (cbxSmsInstallatore->currentIndex() == 0)
        notifier().showMessage(tr("Abilita SMS da Installatore.") + QLatin1Char('\n')
                               + tr("Si ricorda che è necessaria l’approvazione del proprietario dell’impianto"));
}

void TelephonySettingsPage::cbxModuloChange(QComboBox *changed)
{
    const int model = this->plant().modelId;
    // The modules rule holds only for models 1, 3 and 4.
    if (model != 1 && model != 3 && model != 4)
        return;
    QComboBox *other = changed == cbxGsmOn ? cbxPstOn : cbxGsmOn;
    // Example: setting the GSM list to index 0 sets the PSTN list to 1 and the network list to
    // GSM. The network list follows whichever list changed, even when that list is not at index 0.
    if (changed->currentIndex() == 0)
        other->setCurrentIndex(1);
    cbxReti->setCurrentIndex(changed == cbxGsmOn ? 1 : 0);
}

void TelephonySettingsPage::cbxRetiChange()
{
    if (this->plant().modelId != 1)
        return;
    // Only model 1 gets here. The module checks run in order: with GSM at index 0, PSTN goes to 1
    // and the network to GSM, so the PSTN check then cannot fire. Otherwise, PSTN at index 0
    // forces GSM to 1 and the network to PSTN.
    if (cbxGsmOn->currentIndex() == 0) {
        cbxPstOn->setCurrentIndex(1);
        cbxReti->setCurrentIndex(1);
    }
    if (cbxPstOn->currentIndex() == 0) {
        cbxGsmOn->setCurrentIndex(1);
        cbxReti->setCurrentIndex(0);
    }
    // The combined choices fold to their first network: PSTN/GSM becomes PSTN and GSM/PSTN becomes
    // GSM. These setCurrentIndex calls emit no activated signal, so the handler does not rerun.
    if (cbxReti->currentText() == QLatin1String("PSTN/GSM"))
        cbxReti->setCurrentIndex(0);
    else if (cbxReti->currentText() == QLatin1String("GSM/PSTN"))
        cbxReti->setCurrentIndex(1);
}

void TelephonySettingsPage::cbxOperatoreChange()
{
    // Row 0 clears the three edits; rows 1 and 2 hold each operator's texts.
    static const TOperatorTexts texts[] = {
        {"", "", ""},
        {"[TIM: traffico ]", "[residuo di ]", "PRE CRE SIN"},
        {"[Saldo alle ]", "[Residuo: ]", "SALDO"},
    };
    const int i = cbxOperatore->currentIndex();
    // Index -1, with nothing selected, and any entry past the table leave the fields as they are.
    if (i < 0 || i > 2)
        return;
    txtChiavePerCredito->setText(QString::fromLatin1(texts[i].key));
    txtTestoPerCredito->setText(QString::fromLatin1(texts[i].balance));
    txtRichCredito->setText(QString::fromLatin1(texts[i].request));
    // Picking an operator sets the balance SMS list to index 0; picking none sets it to 1.
    cbxCreditoSms->setCurrentIndex(i == 0 ? 1 : 0);
}
