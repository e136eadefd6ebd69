/*
 * Builds the output edit dialog, loads the row's values and keeps the settings that apply in step
 * with the chosen type. The type list comes from modelChoices over kTypes, and its current index
 * is the position that applyTypeRule switches on. FPriorIndex holds the last accepted index, so
 * that a refused "---" choice can be undone. The type handler is connected only after the load and
 * the first applyTypeRule, so opening the dialog leaves the output's text as loaded; the scenarios
 * group starts hidden and only type 14 shows it.
 */
#include "gui/plant/pages/devices/OutputDialog.h"
#include "core/app/TextValues.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "gui/plant/DeviceDialogParts.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"
#include "gui/plant/OutOfRangeValues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
// Seventeen names; places 13 and 15 hold "---", which cbxTipoChange refuses.
const QStringList kTypes = {"Telecomando", "Allarme", "Blocco", "Monitor", "Memoria", "Ing.Aperti", "24H", "Crono",
                            "Manutenzione", "Guasto", "Rapina", "Segue Ingresso", "Eco", "---", "Scenario", "---", "Null"};
}

OutputDialog::OutputDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &name)
    : RowEditDialog(plant, owner, panelId, gridId, row, 7, {0}), m_name(name)
{
    setObjectName(QStringLiteral("frmDlgUscite"));
    setWindowTitle(tr("Modifica Uscita"));
    const TCentrals &m = this->plant().model;
    auto *layout = new QVBoxLayout(body());
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 2);
    txtNrUscita = f.edit(QStringLiteral("txtNrUscita"), tr("Nr. Uscita"), 4, true);
    txtReferenza = f.edit(QStringLiteral("txtReferenza"), tr("Riferimento"), 32, true);
    // The model's type names, in the language the cell is decoded in.
    cbxTipo = f.combo(QStringLiteral("cbxTipo"), tr("Tipo"), modelChoices(this->plant().modelId, 5, QStringLiteral("cbxTipo"), kTypes));
    txtTestoUscita = f.edit(QStringLiteral("txtTestoUscita"), tr("Testo Uscita"), 16);
    // The bound of 128 holds only during the load; setSpinMaximum below then applies the model's
    // input count.
    spnSegIngresso = f.spin(QStringLiteral("spnSegIngresso"), tr("Ingresso Associato"), 0, 128);
    spnTempoAllarme = f.spin(QStringLiteral("spnTempoAllarme"), tr("Tempo Allarme"), 0, 250);
    spnTempoRitardo = f.spin(QStringLiteral("spnTempoRitardo"), tr("Tempo Ritardo"), 0, 90);
    spnAutoesclusione = f.spin(QStringLiteral("spnAutoesclusione"), tr("Autoesclusione"), 0, 9);
    spnEco = f.spin(QStringLiteral("spnEco"), tr("Eco"), 0, 4);
    cbx24h = f.combo(QStringLiteral("cbx24h"), tr("24h"), yesNoChoices());
    cbxPolNegata = f.combo(QStringLiteral("cbxPolNegata"), tr("Polarità Negata"), yesNoChoices());
    cbxAnd = f.combo(QStringLiteral("cbxAnd"), tr("Modalità AND"), yesNoChoices());
    grpProgrammi = createProgramGroup(body(), QStringLiteral("grpProgrammi"), tr("Programmi"), m.n_programmi,
                                      QStringLiteral("btnAutoSel"));
    grpScenari = createProgramGroup(body(), QStringLiteral("grpScenari"), tr("Scenari"), m.num_scenari,
                                    QStringLiteral("btnAutoSelScenario"));
    grpScenari->hide();
    layout->addWidget(fields);
    layout->addWidget(grpProgrammi);
    layout->addWidget(grpScenari);
    layout->addStretch(1);

    loadFromImage();
    // Read after the load, so the prior index starts as the loaded type.
    FPriorIndex = cbxTipo->currentIndex();
    txtNrUscita->setText(QString::number(FRow));
    txtReferenza->setText(m_name);
    // Applies the loaded type, so the enabled fields match it before any change is made.
    applyTypeRule(FPriorIndex);
    // Through the helper: a loaded value above the limit stays shown and kept.
    setSpinMaximum(spnSegIngresso, m.num_ingressi);
    // Connected after the load: only a choice made here changes the output's text.
    connect(cbxTipo, &QComboBox::currentIndexChanged, this, &OutputDialog::cbxTipoChange);
}

QWidget *OutputDialog::firstEdit() { return txtNrUscita; }

void OutputDialog::cbxTipoChange()
{
    // The comparison is trimmed, so padded entries also count as "---". The blocker stops the
    // restoring setCurrentIndex from running this handler again. The steps below then go on with
    // the restored index: with prior type 2, picking 13 shows the message, brings back 2 and
    // rewrites the text from type 2.
    if (cbxTipo->currentText().trimmed() == QLatin1String("---")) {
        notifier().showMessage(tr("Opzione non permessa!"));
        const QSignalBlocker block(cbxTipo);
        cbxTipo->setCurrentIndex(FPriorIndex);
    }
    FPriorIndex = cbxTipo->currentIndex();
    applyTypeRule(FPriorIndex);
    // The text is cut to the field's 16 characters: "Tipo:Segue Ingresso" has 19 and becomes
    // "Tipo:Segue Ingre".
    txtTestoUscita->setText((tr("Tipo:") + cbxTipo->currentText()).left(16));
}

void OutputDialog::applyTypeRule(int t)
{
    // These seven are switched as a set, while polarity is handled on its own because only the
    // default case disables it.
    const QList<QWidget *> seven = {spnSegIngresso, spnTempoAllarme, spnTempoRitardo, cbx24h, cbxAnd, spnAutoesclusione, spnEco};
    grpProgrammi->setVisible(true);
    for (QWidget *w : seven)
        w->setEnabled(true);
    cbxPolNegata->setEnabled(true);
    // switchOff hides the programs and disables the seven; the cases then re-enable their
    // exceptions after calling it.
    auto switchOff = [&] {
        grpProgrammi->setVisible(false);
        for (QWidget *w : seven)
            w->setEnabled(false);
    };
    // Every case first gets everything on. Type 10, for example, ends with only the alarm time and
    // polarity enabled and both groups hidden. The default case catches 13, 15, 16 and any other
    // index, and turns everything off, polarity included.
    switch (t) {
    case 0: case 7: case 8: case 9:
        switchOff();
        grpScenari->setVisible(false);
        break;
    case 1: case 6:
        grpScenari->setVisible(false);
        spnSegIngresso->setEnabled(false);
        cbxAnd->setEnabled(false);
        spnEco->setEnabled(false);
        break;
    case 2:
        switchOff();
        grpScenari->setVisible(false);
        grpProgrammi->setVisible(true);
        cbxAnd->setEnabled(true);
        break;
    case 3:
        grpScenari->setVisible(false);
        spnSegIngresso->setEnabled(false);
        spnEco->setEnabled(false);
        break;
    case 4: case 5:
        switchOff();
        grpScenari->setVisible(false);
        grpProgrammi->setVisible(true);
        break;
    case 10:
        switchOff();
        grpScenari->setVisible(false);
        spnTempoAllarme->setEnabled(true);
        break;
    case 11:
        switchOff();
        grpScenari->setVisible(false);
        spnSegIngresso->setEnabled(true);
        break;
    case 12:
        switchOff();
        grpScenari->setVisible(false);
        spnEco->setEnabled(true);
        break;
    // The only type that shows the scenarios group.
    case 14:
        switchOff();
        spnTempoAllarme->setEnabled(true);
        spnTempoRitardo->setEnabled(true);
        grpScenari->setVisible(true);
        break;
    default:
        switchOff();
        grpScenari->setVisible(false);
        cbxPolNegata->setEnabled(false);
        break;
    }
}
