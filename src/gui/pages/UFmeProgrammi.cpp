#include "pages/UFmeProgrammi.h"
#include "app/UState.h"
#include "pages/UDlgProgrammi.h"

namespace {
TGridPageDesc programsDesc()
{
    TGridPageDesc s;
    s.panelId = 23;
    s.gridId = 23;
    s.lineEvery8 = true;
    return s;
}
}

TFmeProgrammi::TFmeProgrammi(QWidget *parent) : TFmeGridPage(programsDesc(), parent) {}

int TFmeProgrammi::rowTotal() const { return appState().activeModel.num_programmi + 1; }

QDialog *TFmeProgrammi::createDialog(int item, int) { return new TFrmDlgProgrammi(this, desc().panelId, desc().gridId, item); }
