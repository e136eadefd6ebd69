/*
 * Grid page listing the remote controls, with panel and grid id 10 and copy and paste on; opening
 * an item creates a RemoteControlDialog for that item.
 */
#include "gui/plant/pages/devices/RemoteControlsPage.h"
#include "gui/plant/pages/devices/RemoteControlDialog.h"

namespace {
GridPageLayout telecomandiDesc()
{
    GridPageLayout s;
    s.panelId = 10;
    s.gridId = 10;
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    s.headerInOrder = true;
    return s;
}
}

RemoteControlsPage::RemoteControlsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, telecomandiDesc(), parent) {}

QDialog *RemoteControlsPage::createDialog(int item, int)
{
    return new RemoteControlDialog(this->plant(), this, desc().panelId, desc().gridId, item);
}
