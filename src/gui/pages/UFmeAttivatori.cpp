/*
 * Activators page. It has three columns, numbers its rows by channel, and opens the activator
 * dialog for the chosen item.
 */
#include "pages/UFmeAttivatori.h"
#include "app/UState.h"
#include "pages/UDlgAttivatori.h"
#include "pages/UFmePeriferici.h"
#include "pages/UWidgetUty.h"

namespace {
TGridPageDesc attivatoriDesc()
{
    TGridPageDesc s;
    s.panelId = 9;
    s.gridId = 9;
    s.columns = 3;
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}
}

TFmeAttivatori::TFmeAttivatori(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, attivatoriDesc(), parent) {}

int TFmeAttivatori::rowTotal() const { return this->plant().model.num_attivatori + 1; }

void TFmeAttivatori::numberRows()
{
    TTableGrid g(grdTheGrid);
    // Numbering starts at 1. att_cha is the count of channel-A activators, and 0 means there is a
    // single channel.
    numberChannelRows(g, this->plant().model.num_attivatori, this->plant().model.att_cha, 1);
}

// The row is not needed, because the dialog finds the activator by item.
QDialog *TFmeAttivatori::createDialog(int item, int)
{
    return new TfrmDlgAttivatori(this->plant(), this, desc().panelId, desc().gridId, item);
}
