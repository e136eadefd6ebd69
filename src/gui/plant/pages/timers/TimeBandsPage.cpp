/*
 * Sets up the eight-column time bands grid page. Its row count does not read the plant model, and
 * each row opens a TimeBandDialog.
 */
#include "gui/plant/pages/timers/TimeBandsPage.h"
#include "gui/plant/pages/timers/TimeBandDialog.h"

namespace {
GridPageLayout fasceDesc()
{
    GridPageLayout s;
    s.panelId = 16;
    s.gridId = 16;
    s.columns = 8;
    return s;
}
}

TimeBandsPage::TimeBandsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, fasceDesc(), parent) {}

QDialog *TimeBandsPage::createDialog(int item, int) { return new TimeBandDialog(this->plant(), this, desc().panelId, desc().gridId, item); }
