/*
 * Builds the scenario edit form from a number field and a description field, then loads the row's
 * stored values into them.
 */
#include "gui/plant/pages/settings/ScenarioDialog.h"
#include "gui/plant/FormBuilder.h"

#include <QLineEdit>

ScenarioDialog::ScenarioDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row) : RowEditDialog(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("FrmDlgScenari"));
    setWindowTitle(tr("Scenario"));
    FormBuilder f(body(), 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtTestoScenario = f.edit(QStringLiteral("txtTestoScenario"), tr("Descrizione"), 16);
    loadFromImage();
}

void ScenarioDialog::afterLoad() { txtNr->setText(QString::number(FRow)); }

// Focus goes to the description, since afterLoad fills the number field from FRow.
QWidget *ScenarioDialog::firstEdit() { return txtTestoScenario; }
