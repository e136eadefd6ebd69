#include "pages/UFmeFasceOrarie.h"
#include "pages/UDlgFasceOrarie.h"

namespace {
TGridPageSpec fasceSpec()
{
    TGridPageSpec s;
    s.panelId = 16;
    s.gridId = 16;
    s.columns = 8;
    return s;
}
}

TFmeFasceOrarie::TFmeFasceOrarie(QWidget *parent) : TFmeGridPage(fasceSpec(), parent) {}

QDialog *TFmeFasceOrarie::createDialog(int item, int) { return new TfrmDlgFasceOrarie(this, spec().panelId, spec().gridId, item); }
