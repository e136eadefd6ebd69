/*
 * Builds the scenario edit dialog with a number box and a description box, and loads the
 * scenario's row from the plant image.
 */
#include "pages/UDlgScenari.h"
#include "pages/UFormBuilder.h"

#include <QLineEdit>

TFrmDlgScenari::TFrmDlgScenari(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row) : TfrmDlgBase(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("FrmDlgScenari"));
    setWindowTitle(tr("Scenario"));
    TFormBuilder f(body(), 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtTestoScenario = f.edit(QStringLiteral("txtTestoScenario"), tr("Descrizione"), 16);
    // Loading runs after both boxes exist, because afterLoad fills txtNr.
    loadFromImage();
}

void TFrmDlgScenari::afterLoad() { txtNr->setText(QString::number(FRow)); }

// Focus starts on the description, not the number.
QWidget *TFrmDlgScenari::firstEdit() { return txtTestoScenario; }
