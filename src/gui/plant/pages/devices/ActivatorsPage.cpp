/*
 * Grid page of activators on panel and grid 9, with three columns, copy and paste and a line every
 * eight rows. Its rows are numbered by channel, and each row opens in an ActivatorDialog.
 */
#include "gui/plant/pages/devices/ActivatorsPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/devices/ActivatorDialog.h"
#include "gui/plant/pages/devices/PeripheralsPage.h"
#include "gui/plant/ModelControls.h"

namespace {
GridPageLayout attivatoriDesc()
{
    GridPageLayout s;
    s.panelId = 9;
    s.gridId = 9;
    s.columns = 3;
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}
}

ActivatorsPage::ActivatorsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, attivatoriDesc(), parent) {}

// The row total is the model's activator count plus one.
int ActivatorsPage::rowTotal() const { return this->plant().model.num_attivatori + 1; }

void ActivatorsPage::numberRows()
{
    TableGrid g(grdTheGrid);
    // Numbering is done by numberChannelRows from the activator count and the model's att_cha
    // value.
    numberChannelRows(g, this->plant().model.num_attivatori, this->plant().model.att_cha, 1);
}

QDialog *ActivatorsPage::createDialog(int item, int)
{
    // The dialog gets this page's panel and grid ids and the item as its row; the second argument
    // is not used.
    return new ActivatorDialog(this->plant(), this, desc().panelId, desc().gridId, item);
}
