/*
 * Builds the LCD keypad edit dialog: a number field, a group of numbered program check boxes with
 * an auto-select button, and spin boxes for three outputs and two inputs bounded by the model's
 * counts, then loads the row's values. After the load the number field takes the page's label, and
 * on models 5 and 6 the two input spins jump over the values 1 to 16.
 */
#include "gui/plant/pages/devices/KeypadDialog.h"
#include "core/app/AppState.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

KeypadDialog::KeypadDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label)
    : RowEditDialog(plant, owner, panelId, gridId, row), m_label(label)
{
    setObjectName(QStringLiteral("frmDlgTastiereLCD"));
    setWindowTitle(tr("Modifica Tastiera LCD"));
    const TCentrals &m = this->plant().model;
    auto *layout = new QVBoxLayout(body());
    auto *top = new QWidget(body());
    FormBuilder t(top, 1);
    txtNr = t.edit(QStringLiteral("txtNr"), tr("Nr. Tastiera"), 8, true);
    grpProgrammi = new QGroupBox(tr("Programmi"), body());
    grpProgrammi->setObjectName(QStringLiteral("grpProgrammi"));
    createNumberedCheckBoxes(grpProgrammi, m.n_programmi);
    btnAutoSel = new QPushButton(tr("Auto Sel"), grpProgrammi);
    btnAutoSel->setObjectName(QStringLiteral("btnAutoSel"));
    btnAutoSel->setGeometry(6, 14, 62, 22);
    // Auto Sel acts on the programs group only.
    connect(btnAutoSel, &QPushButton::clicked, this, [this] { applyAutosel(grpProgrammi); });
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 2);
    // Each spin runs from 0 to the model's count of outputs or inputs.
    spnU1 = f.spin(QStringLiteral("spnU1"), tr("Uscita Associata nr. 1"), 0, m.num_uscite);
    spnI1 = f.spin(QStringLiteral("spnI1"), tr("Ingresso Associato nr. 1"), 0, m.num_ingressi);
    spnU2 = f.spin(QStringLiteral("spnU2"), tr("Uscita Associata nr. 2"), 0, m.num_uscite);
    spnI2 = f.spin(QStringLiteral("spnI2"), tr("Ingresso Associato nr. 2"), 0, m.num_ingressi);
    spnU3 = f.spin(QStringLiteral("spnU3"), tr("Uscita Associata nr. 3"), 0, m.num_uscite);
    layout->addWidget(top);
    layout->addWidget(grpProgrammi);
    layout->addWidget(fields);
    loadFromImage();
}

void KeypadDialog::afterLoad()
{
    // The label given by the page replaces what the load put in the number field.
    txtNr->setText(m_label);
    const int model = this->plant().modelId;
    if (model != 5 && model != 6)
        return;
    // On these panels a keypad input is 17 or above (or none): the step from 0 lands on 17 and
    // the step down from 17 on 0. Connected after the load, so opening the dialog changes nothing.
    for (QSpinBox *spin : {spnI1, spnI2}) {
        // Without keyboard tracking a typed value is reported only when it is committed, so typing
        // 20 does not pass through 2 and jump to 17.
        spin->setKeyboardTracking(false);
        connect(spin, &QSpinBox::valueChanged, this, [this, spin](int value) { skipFirstInputs(spin, value); });
    }
}

void KeypadDialog::skipFirstInputs(QSpinBox *spin, int value)
{
    // Stepping up from 0 gives 1, which becomes 17; stepping down from 17 gives 16, which becomes
    // 0. The setValue call reports 17 or 0 again, and both fall outside these ranges, so the
    // handler stops there.
    if (value >= 1 && value <= 7)
        spin->setValue(17);
    else if (value >= 8 && value <= 16)
        spin->setValue(0);
}

// Focus opens on the first output.
QWidget *KeypadDialog::firstEdit() { return spnU1; }
