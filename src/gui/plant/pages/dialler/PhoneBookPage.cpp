/*
 * Grid page of the dialler's phone book, with panel and grid id 12, whose row count and row names
 * depend on the model.
 */
#include "gui/plant/pages/dialler/PhoneBookPage.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "gui/plant/pages/dialler/PhoneBookDialog.h"
#include "gui/plant/ModelControls.h"

namespace {
GridPageLayout rubricaDesc()
{
    GridPageLayout s;
    s.panelId = 12;
    s.gridId = 12;
    s.columns = 5;
    s.labelColumns = {1, 2};
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}
}

PhoneBookPage::PhoneBookPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, rubricaDesc(), parent) {}

int PhoneBookPage::phoneBookSize() const
{
    const int model = this->plant().modelId;
    // Models 3 and 7 have 11 numbers, every other model has 19; rowTotal adds one to this.
    return model == 3 || model == 7 ? 11 : 19;
}

void PhoneBookPage::numberRows()
{
    GridPage::numberRows();
    TableGrid g(grdTheGrid);
    // After the base numbering, the model's NUMERI_TELEFONICI names fill the grid for
    // phoneBookSize rows.
    fillGridNames(g, modelCellChoices(this->plant().modelId, QStringLiteral("NUMERI_TELEFONICI")), phoneBookSize());
}

QDialog *PhoneBookPage::createDialog(int item, int row)
{
    // Column 2 of the clicked row becomes the dialog's role text.
    return new PhoneBookDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 2));
}
