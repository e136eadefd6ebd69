/*
 * Sets up the scenarios grid page with three columns and copy and paste turned on. Its row count
 * follows the model's scenario count, and each row opens a ScenarioDialog.
 */
#include "gui/plant/pages/settings/ScenariosPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/settings/ScenarioDialog.h"

namespace {
GridPageLayout scenariosDesc()
{
    GridPageLayout s;
    s.panelId = 22;
    s.gridId = 22;
    s.columns = 3;
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}
}

ScenariosPage::ScenariosPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, scenariosDesc(), parent) {}

int ScenariosPage::rowTotal() const { return this->plant().model.num_scenari + 1; }

// The item index becomes the dialog's row; the row argument is unused.
QDialog *ScenariosPage::createDialog(int item, int) { return new ScenarioDialog(this->plant(), this, desc().panelId, desc().gridId, item); }
