/*
 * Remote controls page: grid 10, whose columns 1 and 2 are labels. Each row opens the remote
 * control dialog for its item.
 */
#include "pages/UFmeTelecomandi.h"
#include "pages/UDlgTelecomandi.h"

namespace {
TGridPageDesc telecomandiDesc()
{
    TGridPageDesc s;
    s.panelId = 10;
    s.gridId = 10;
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    s.headerInOrder = true;
    return s;
}
}

TFmeTelecomandi::TFmeTelecomandi(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, telecomandiDesc(), parent) {}

QDialog *TFmeTelecomandi::createDialog(int item, int)
{
    // The dialog takes only the item.
    return new TfrmDlgTelecomandi(this->plant(), this, desc().panelId, desc().gridId, item);
}
