/*
 * Builds the panel-options page: two groups of fields, a frame of three read-only firmware fields,
 * and a hidden reset button. afterLoad runs after values come from the image. It hides the
 * firmware frame when all three parts read "0". For model ids 5 and 6 it also forces both radio
 * combos to their first entry and writes that straight back to the image. focusBeforeSave hands
 * the base class the initial-text edit.
 */
#include "gui/plant/pages/settings/PanelSettingsPage.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

PanelSettingsPage::PanelSettingsPage(const PlantContext &plant, QWidget *parent) : ControlPage(plant, 1, 2, parent)
{
    auto *page = new QVBoxLayout(content());
    auto *grpCentrale = new QGroupBox(tr("Varie Centrale"), content());
    grpCentrale->setObjectName(QStringLiteral("grpVarieCentrale"));
    FormBuilder c(grpCentrale, 2);
    c.spin(QStringLiteral("spnTempoUscita"), tr("Tempo Uscita (sec)"), 0, 70, 5);
    c.combo(QStringLiteral("cbxAttivazioneRapida"), tr("Attivazione rapida"), noYesChoices());
    c.combo(QStringLiteral("cbxBloccoInserimento"), tr("Blocco inserimento"), noYesChoices());
    c.spin(QStringLiteral("spnAbilitaSuono"), tr("Abilita suono"), 0, 3);
    c.combo(QStringLiteral("cbxPreallarmeMonitor"), tr("Preallarme monitor"), noYesChoices());
    c.combo(QStringLiteral("cbxPreallarmeTastiera"), tr("Preallarme tastiera"), noYesChoices());
    c.combo(QStringLiteral("cbxGongMonitor"), tr("Gong monitor"), noYesChoices());
    // Creates four spins, spnPresetEco1 to spnPresetEco4, each ranging from 2 to 9.
    for (int i = 1; i <= 4; ++i)
        c.spin(QStringLiteral("spnPresetEco%1").arg(i), tr("Preset eco %1").arg(i), 2, 9);
    c.combo(QStringLiteral("cbxManutenzioneProg"), tr("Manutenzione programmata"),
            {tr("Disabilitato"), tr("1 Giorno"), tr("6 Mesi"), tr("12 Mesi"), tr("18 Mesi"), tr("24 Mesi")});
    c.edit(QStringLiteral("txtNumeroInstallatore"), tr("Numero manutenzione"));
    c.combo(QStringLiteral("cbxLogicaAttivazione"), tr("Logica attivazione"), {QStringLiteral("Prog"), tr("Aree")});
    c.combo(QStringLiteral("cbxEsclBuzzer"), tr("Esclusione buzzer"), noYesChoices());
    // The USB type is created disabled, so it is only displayed.
    c.combo(QStringLiteral("cbxTipoUSB"), tr("Tipo USB"), {QStringLiteral("NULL"), QStringLiteral("HID"), QStringLiteral("MSC")})
        ->setEnabled(false);
    c.combo(QStringLiteral("cbxTestoIniziale"), tr("Testo iniziale"), noYesChoices());
    // This edit is kept as a member because focusBeforeSave returns it.
    txtTestoIniziale = c.edit(QStringLiteral("txtTestoIniziale"), tr("Testo iniziale"));
    c.combo(QStringLiteral("cbxProgrammatoreOrario"), tr("Programmatore orario"), noYesChoices());
    c.combo(QStringLiteral("cbxAllarmeSconnessione"), tr("Allarme sconnessione"), noYesChoices());
    c.combo(QStringLiteral("cbxAllarmeSconnessioneB"), tr("Allarme sconnessione B"), noYesChoices());

    auto *grpTelecomandi = new QGroupBox(tr("Varie Telecomandi"), content());
    grpTelecomandi->setObjectName(QStringLiteral("grpVarieTelecomandi"));
    FormBuilder t(grpTelecomandi, 2);
    // Both radio combos are built from yesNoChoices rather than noYesChoices. afterLoad compares
    // their index with 0.
    cbxRadioOld = t.combo(QStringLiteral("cbxRadioOld"), tr("Radio Old"), yesNoChoices());
    cbxRadioNew = t.combo(QStringLiteral("cbxRadioNew"), tr("Radio New"), yesNoChoices());
    t.spin(QStringLiteral("spnUscitaRadio"), tr("Uscita radio"), 0, 16);
    t.combo(QStringLiteral("cbxSerie500"), tr("Radio Comando Serie 500"), noYesChoices());
    t.combo(QStringLiteral("cbxTelecomandi8Pulsanti"), tr("Telecomandi 8 pulsanti"), noYesChoices());

    shpFirmware = new QFrame(content());
    shpFirmware->setObjectName(QStringLiteral("shpFirmware"));
    shpFirmware->setFrameShape(QFrame::StyledPanel);
    auto *fw = new QHBoxLayout(shpFirmware);
    lblFirmware = new QLabel(tr("Ver. firmware"), shpFirmware);
    lblFirmware->setObjectName(QStringLiteral("lblFirmware"));
    fw->addWidget(lblFirmware);
    // The loop takes the address of each member pointer so that one body can create all three
    // fields; their object names are set afterwards.
    for (QLineEdit **e : {&txtFirmware1, &txtFirmware2, &txtFirmware3}) {
        *e = new QLineEdit(shpFirmware);
        (*e)->setReadOnly(true);
        (*e)->setFixedWidth(40);
        fw->addWidget(*e);
    }
    txtFirmware1->setObjectName(QStringLiteral("txtFirmware1"));
    txtFirmware2->setObjectName(QStringLiteral("txtFirmware2"));
    txtFirmware3->setObjectName(QStringLiteral("txtFirmware3"));
    fw->addStretch(1);
    // The button is created hidden.
    auto *btnResetTimer = new QPushButton(tr("Reset Timer Manutenzione"), content());
    btnResetTimer->setObjectName(QStringLiteral("btnResetTimer"));
    btnResetTimer->hide();

    page->addWidget(grpCentrale);
    page->addWidget(grpTelecomandi);
    page->addWidget(shpFirmware);
    page->addWidget(btnResetTimer);
    page->addStretch(1);
}

QWidget *PanelSettingsPage::focusBeforeSave() { return txtTestoIniziale; }

void PanelSettingsPage::afterLoad()
{
    // All three texts must read exactly "0". Empty fields do not count, so three empty fields
    // leave the frame shown.
    const bool noFirmware = txtFirmware1->text() == QLatin1String("0") && txtFirmware2->text() == QLatin1String("0")
                            && txtFirmware3->text() == QLatin1String("0");
    for (QWidget *w : std::initializer_list<QWidget *>{txtFirmware1, txtFirmware2, txtFirmware3, shpFirmware, lblFirmware})
        w->setVisible(!noFirmware);
    // These two models only work with both radio options at their first choice.
    const int model = this->plant().modelId;
    // For example, on model 5 with RadioOld at index 1 and RadioNew at index 0, both are set to 0.
    if ((model == 5 || model == 6) && (cbxRadioOld->currentIndex() != 0 || cbxRadioNew->currentIndex() != 0)) {
        cbxRadioOld->setCurrentIndex(0);
        cbxRadioNew->setCurrentIndex(0);
        // The reset is saved at once, so the image holds the forced values without the user
        // confirming.
        SaveControlsToImage(this->plant(), this, gridId(), 1);
    }
}
