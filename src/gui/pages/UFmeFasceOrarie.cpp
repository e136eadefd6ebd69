/*
 * Time bands page: grid 16 with eight columns. Each row opens the time band dialog for its item.
 */
#include "pages/UFmeFasceOrarie.h"
#include "pages/UDlgFasceOrarie.h"

namespace {
TGridPageDesc fasceDesc()
{
    TGridPageDesc s;
    s.panelId = 16;
    s.gridId = 16;
    s.columns = 8;
    return s;
}
}

TFmeFasceOrarie::TFmeFasceOrarie(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, fasceDesc(), parent) {}

// Only the item is passed, not the row.
QDialog *TFmeFasceOrarie::createDialog(int item, int) { return new TfrmDlgFasceOrarie(this->plant(), this, desc().panelId, desc().gridId, item); }
