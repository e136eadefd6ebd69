#include "pages/UFmeProgrammatoreOrario.h"
#include "pages/UDlgProgrammatoreOrario.h"

namespace {
TGridPageDesc timersDesc()
{
    TGridPageDesc s;
    s.panelId = 15;
    s.gridId = 15;
    // The action (column 5) is filled before the output and programs columns that read it.
    s.columns = 8;
    s.lineEvery8 = true;
    return s;
}
}

TFmeProgrammatoreOrario::TFmeProgrammatoreOrario(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, timersDesc(), parent) {}

QDialog *TFmeProgrammatoreOrario::createDialog(int item, int)
{
    return new TfrmDlgProgrammatoreOrario(this->plant(), this, desc().panelId, desc().gridId, item);
}
