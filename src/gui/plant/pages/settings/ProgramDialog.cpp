/*
 * Builds the edit dialog of one program row: a read-only number, a description and two scenario
 * spins, then loads the row from the image. afterLoad puts the row number in the number field.
 */
#include "gui/plant/pages/settings/ProgramDialog.h"
#include "core/app/AppState.h"
#include "gui/plant/FormBuilder.h"

#include <QLineEdit>
#include <QSpinBox>

ProgramDialog::ProgramDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row) : RowEditDialog(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("FrmDlgProgrammi"));
    setWindowTitle(tr("Programma"));
    FormBuilder f(body(), 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtTestoProgramma = f.edit(QStringLiteral("txtTestoProgramma"), tr("Descrizione"), 16);
    // Scenario numbers go up to the model's program count.
    const int scenarios = qMax(this->plant().model.num_programmi, 0);
    spnScenario_Off = f.spin(QStringLiteral("spnScenario_Off"), tr("Scenario OFF"), 0, scenarios);
    spnScenario_On = f.spin(QStringLiteral("spnScenario_On"), tr("Scenario ON"), 0, scenarios);
    loadFromImage();
}

void ProgramDialog::afterLoad() { txtNr->setText(QString::number(FRow)); }

QWidget *ProgramDialog::firstEdit() { return txtTestoProgramma; }
