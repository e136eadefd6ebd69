/*
 * Builds the peripheral edit dialogs on a shared base. The base lays out a two-column form with
 * the number field, a blank cell and six output spins bounded by the model's output count. Each
 * derived constructor appends its own fields through the same FormBuilder, then loads the row's
 * values. After the load, afterLoad puts the page's label in the number field.
 */
#include "gui/plant/pages/devices/PeripheralDialog.h"
#include "core/app/TextValues.h"
#include "core/app/AppState.h"
#include "gui/plant/DeviceDialogParts.h"

#include <QLineEdit>
#include <QSpinBox>

PeripheralDialogBase::PeripheralDialogBase(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, int dialogId,
                                             const QString &label)
    : RowEditDialog(plant, owner, panelId, gridId, row, dialogId, {0}), m_label(label)
{
    // Kept as a member and not as a local, so the derived constructors add to the same form after
    // the base fields.
    m_form = std::make_unique<FormBuilder>(body(), 2);
    txtNrPeriferico = m_form->edit(QStringLiteral("txtNrPeriferico"), tr("Nr. Periferico"), 8, true);
    // The blank cell fills the second column, so U1 starts a new row beside nothing from the
    // number field.
    m_form->add(new QWidget, QString());
    // The names line up with spnU: indexes 0 to 4 are U1 to U5, and 5 is UBL.
    const char *names[6] = {"spnU1", "spnU2", "spnU3", "spnU4", "spnU5", "spnUBL"};
    const QStringList captions = {tr("Uscita U1"), tr("Uscita U2"), tr("Uscita U3"), tr("Uscita U4"), tr("Uscita U5"),
                                  tr("Uscita UBL")};
    for (int i = 0; i < 6; ++i)
        spnU[i] = m_form->spin(QString::fromLatin1(names[i]), captions.at(i), 0, this->plant().model.num_uscite);
}

QWidget *PeripheralDialogBase::firstEdit() { return txtNrPeriferico; }

// The page's label replaces the number that was loaded.
void PeripheralDialogBase::afterLoad() { txtNrPeriferico->setText(m_label); }

PeripheralDialog::PeripheralDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label)
    : PeripheralDialogBase(plant, owner, panelId, gridId, row, 2, label)
{
    setObjectName(QStringLiteral("frmDlgPeriferici"));
    setWindowTitle(tr("Modifica Periferico"));
    // These combos are not kept in members; their object names are the only handle on them.
    m_form->combo(QStringLiteral("cbxRete"), tr("Rete"), yesNoChoices());
    m_form->combo(QStringLiteral("cbxBatteria"), tr("Batteria"), yesNoChoices());
    m_form->combo(QStringLiteral("cbxGuasto"), tr("Guasto"), yesNoChoices());
    m_form->combo(QStringLiteral("cbxTxRadio"), tr("Tx Radio"), yesNoChoices());
    m_form->combo(QStringLiteral("cbxRifNegativo"), tr("Riferimento Negativo"), yesNoChoices());
    loadFromImage();
}

OutputPeripheralDialog::OutputPeripheralDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, const QString &label)
    : PeripheralDialogBase(plant, owner, panelId, gridId, row, 3, label)
{
    setObjectName(QStringLiteral("frmDlgPerifericiUscite"));
    setWindowTitle(tr("Modifica Periferico Uscite"));
    const int inputs = this->plant().model.num_ingressi;
    // Both inputs run from 0 to the model's input count.
    spnI1 = m_form->spin(QStringLiteral("spnI1"), tr("Ingresso Associato nr. 1"), 0, inputs);
    spnI2 = m_form->spin(QStringLiteral("spnI2"), tr("Ingresso Associato nr. 2"), 0, inputs);
    loadFromImage();
}
