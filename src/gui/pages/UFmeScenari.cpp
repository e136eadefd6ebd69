/*
 * Scenarios page: three columns with copy and paste. Each row opens the scenario dialog for its
 * item.
 */
#include "pages/UFmeScenari.h"
#include "app/UState.h"
#include "pages/UDlgScenari.h"

namespace {
TGridPageDesc scenariosDesc()
{
    TGridPageDesc s;
    s.panelId = 22;
    s.gridId = 22;
    s.columns = 3;
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}
}

TFmeScenari::TFmeScenari(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, scenariosDesc(), parent) {}

// One row beyond the scenario count.
int TFmeScenari::rowTotal() const { return this->plant().model.num_scenari + 1; }

QDialog *TFmeScenari::createDialog(int item, int) { return new TFrmDlgScenari(this->plant(), this, desc().panelId, desc().gridId, item); }
