/*
 * Builds the edit form for one timer: days, time, an action, an output number, and a box of
 * numbered program checkboxes with an auto-select button. The chosen action decides whether the
 * output or the programs box applies. That rule is reapplied whenever the action changes and after
 * each load.
 */
#include "gui/plant/pages/timers/TimerDialog.h"
#include "core/app/AppState.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

TimerDialog::TimerDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row)
    : RowEditDialog(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("frmDlgProgrammatoreOrario"));
    setWindowTitle(tr("Programmatore Orario"));
    auto *layout = new QVBoxLayout(body());
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 2);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr. Prog. Orario"), 4, true);
    f.combo(QStringLiteral("cbxGiorni"), tr("Giorni"),
            {QStringLiteral("---"), tr("lun"), tr("mar"), tr("mer"), tr("gio"), tr("ven"), tr("sab"), tr("dom"),
             QStringLiteral("---"), tr("lun/ven"), tr("lun/sab"), tr("lun/dom"), tr("sab/dom")});
    f.spin(QStringLiteral("spnOra"), tr("Ora"), 0, 23);
    f.spin(QStringLiteral("spnMin"), tr("Min"), 0, 59);
    cbxAzione = f.combo(QStringLiteral("cbxAzione"), tr("Azione"),
                        {"Null", "Prog.On", "Prog.Off", "Usc.On", "Usc.Off", "Usc.Tempo"});
    // The upper bound is clamped at zero, so a model with -1 outputs still gets a valid 0 to 0
    // range.
    spnUscita = f.spin(QStringLiteral("spnUscita"), tr("Uscita"), 0, qMax(this->plant().model.num_uscite, 0));
    layout->addWidget(fields);
    grpProgrammi = new QGroupBox(tr("Programmi"), body());
    grpProgrammi->setObjectName(QStringLiteral("grpProgrammi"));
    btnAutoSel = new QPushButton(tr("Auto Sel"), grpProgrammi);
    btnAutoSel->setObjectName(QStringLiteral("btnAutoSel"));
    btnAutoSel->setGeometry(6, 16, 62, 24);
    connect(btnAutoSel, &QPushButton::clicked, this, [this] { applyAutosel(grpProgrammi); });
    createNumberedCheckBoxes(grpProgrammi, this->plant().model.prog_orario_prgs);
    layout->addWidget(grpProgrammi);
    layout->addStretch(1);
    // Connected before loadFromImage, so that loading an action also runs the rule.
    connect(cbxAzione, &QComboBox::currentIndexChanged, this, &TimerDialog::applyActionRule);
    loadFromImage();
}

void TimerDialog::applyActionRule()
{
    const int action = cbxAzione->currentIndex();
    // Indices 1 and 2 are Prog.On and Prog.Off. For these the programs box is shown and the output
    // is forced to 0 and locked.
    if (action == 1 || action == 2) {
        grpProgrammi->show();
        spnUscita->setEnabled(false);
        spnUscita->setValue(0);
    } else {
        // Any other action unchecks every radio button anywhere in the dialog and hides the box.
        for (QRadioButton *r : findChildren<QRadioButton *>())
            r->setChecked(false);
        grpProgrammi->hide();
        spnUscita->setEnabled(true);
    }
}

void TimerDialog::afterLoad()
{
    txtNr->setText(QString::number(FRow));
    // Called directly as well, because currentIndexChanged does not fire when the loaded index
    // equals the current one.
    applyActionRule();
}

QWidget *TimerDialog::firstEdit() { return txtNr; }
