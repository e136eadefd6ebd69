/*
 * Sets up the programs grid page. Its row count follows the model's program count, and each row
 * opens a ProgramDialog on the same panel and grid ids.
 */
#include "gui/plant/pages/settings/ProgramsPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/settings/ProgramDialog.h"

namespace {
GridPageLayout programsDesc()
{
    GridPageLayout s;
    s.panelId = 23;
    s.gridId = 23;
    s.lineEvery8 = true;
    return s;
}
}

ProgramsPage::ProgramsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, programsDesc(), parent) {}

// For example, eight programs in the model give nine rows.
int ProgramsPage::rowTotal() const { return this->plant().model.num_programmi + 1; }

QDialog *ProgramsPage::createDialog(int item, int) { return new ProgramDialog(this->plant(), this, desc().panelId, desc().gridId, item); }
