/*
 * Builds the program edit dialog with a number, a description and the scenarios run when off and
 * on, then loads the row from the plant image.
 */
#include "pages/UDlgProgrammi.h"
#include "app/UState.h"
#include "pages/UFormBuilder.h"

#include <QLineEdit>
#include <QSpinBox>

TFrmDlgProgrammi::TFrmDlgProgrammi(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row) : TfrmDlgBase(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("FrmDlgProgrammi"));
    setWindowTitle(tr("Programma"));
    TFormBuilder f(body(), 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtTestoProgramma = f.edit(QStringLiteral("txtTestoProgramma"), tr("Descrizione"), 16);
    // Scenario numbers go up to the model's program count.
    const int scenarios = qMax(this->plant().model.num_programmi, 0);
    spnScenario_Off = f.spin(QStringLiteral("spnScenario_Off"), tr("Scenario OFF"), 0, scenarios);
    spnScenario_On = f.spin(QStringLiteral("spnScenario_On"), tr("Scenario ON"), 0, scenarios);
    // Loading runs last because afterLoad writes into txtNr, which must already exist.
    loadFromImage();
}

// The number box shows FRow, the row this dialog edits.
void TFrmDlgProgrammi::afterLoad() { txtNr->setText(QString::number(FRow)); }

QWidget *TFrmDlgProgrammi::firstEdit() { return txtTestoProgramma; }
