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

TFmeTelecomandi::TFmeTelecomandi(QWidget *parent) : TFmeGridPage(telecomandiDesc(), parent) {}

QDialog *TFmeTelecomandi::createDialog(int item, int)
{
    return new TfrmDlgTelecomandi(this, desc().panelId, desc().gridId, item);
}
