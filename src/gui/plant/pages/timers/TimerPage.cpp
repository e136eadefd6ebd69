#include "gui/plant/pages/timers/TimerPage.h"
#include "gui/plant/pages/timers/TimerDialog.h"

namespace {
GridPageLayout timersDesc()
{
    GridPageLayout s;
    s.panelId = 15;
    s.gridId = 15;
    // The action (column 5) is filled before the output and programs columns that read it.
    s.columns = 8;
    s.lineEvery8 = true;
    return s;
}
}

TimerPage::TimerPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, timersDesc(), parent) {}

QDialog *TimerPage::createDialog(int item, int)
{
    return new TimerDialog(this->plant(), this, desc().panelId, desc().gridId, item);
}
