/*
 * Programs page: grid 23. Each row opens the program dialog for its item.
 */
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

TFmeProgrammi::TFmeProgrammi(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, programsDesc(), parent) {}

// One row beyond the program count.
int TFmeProgrammi::rowTotal() const { return this->plant().model.num_programmi + 1; }

QDialog *TFmeProgrammi::createDialog(int item, int) { return new TFrmDlgProgrammi(this->plant(), this, desc().panelId, desc().gridId, item); }
