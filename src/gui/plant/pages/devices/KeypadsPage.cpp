/*
 * Builds the LCD keypads grid page: eight columns, rows 24 high, one row per keypad plus one, row
 * labels split by keypad channel when the model has two, and a keypad dialog per row that receives
 * the row's label.
 */
#include "gui/plant/pages/devices/KeypadsPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/devices/KeypadDialog.h"
#include "gui/plant/ModelControls.h"

#include <QAction>

namespace {
GridPageLayout keypadsDesc()
{
    GridPageLayout d;
    d.panelId = 18;
    d.gridId = 18;
    d.columns = 8;
    d.copyPaste = true;
    d.rowHeight = 24;
    return d;
}
}

KeypadsPage::KeypadsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, keypadsDesc(), parent)
{
    Copia1->setObjectName(QStringLiteral("mniCopia1"));
    Incolla1->setObjectName(QStringLiteral("mniIncolla1"));
}

int KeypadsPage::rowTotal() const { return this->plant().model.n_tastierelcd + 1; }

void KeypadsPage::numberRows()
{
    const TCentrals &m = this->plant().model;
    TableGrid g(grdTheGrid);
    // With tas_cha 4 and six keypads, rows 1 to 4 carry " A", and rows 5 and 6 are numbered from 1
    // again with " B".
    if (m.tas_cha != 0) {
        numberGridRows(g, 1, 1, 1, m.tas_cha, QString(), QStringLiteral(" A"), 2);
        numberGridRows(g, 1, m.tas_cha + 1, 1, m.n_tastierelcd, QString(), QStringLiteral(" B"), 2);
    } else {
        numberGridRows(g, 1, 1, 1, m.n_tastierelcd, QString(), QString(), 2);
    }
}

QDialog *KeypadsPage::createDialog(int item, int row)
{
    // The dialog shows the label from column 1, so a channel B row keeps its suffix.
    return new KeypadDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 1));
}
