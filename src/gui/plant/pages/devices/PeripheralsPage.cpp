/*
 * Builds two bus peripheral grid pages on a shared base. The base numbers the rows by channel and
 * shades the cells, while each subclass supplies its row count, its channel A size and its dialog
 * type. The page id serves as both panel and grid id: 6 for input/output peripherals and 20 for
 * output peripherals.
 */
#include "gui/plant/pages/devices/PeripheralsPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/devices/PeripheralDialog.h"
#include "gui/plant/ModelControls.h"

namespace {
GridPageLayout perifericiDesc(int id)
{
    GridPageLayout s;
    s.panelId = id;
    s.gridId = id;
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}
}

// With count 10, channelA 8 and first 5, rows 1 to 8 are numbered from 5 with " A", and rows 9 and
// 10 from 1 with " B".
void numberChannelRows(TCellGrid &grid, int count, int channelA, int first)
{
    if (channelA != 0) {
        numberGridRows(grid, 1, 1, first, channelA, QString(), QStringLiteral(" A"), 2);
        numberGridRows(grid, 1, channelA + 1, 1, count, QString(), QStringLiteral(" B"), 2);
    } else {
        numberGridRows(grid, 1, 1, first, count, QString(), QString(), 2);
    }
}

PeripheralsPageBase::PeripheralsPageBase(const PlantContext &plant, int id, QWidget *parent) : GridPage(plant, perifericiDesc(id), parent) {}

void PeripheralsPageBase::numberRows()
{
    TableGrid g(grdTheGrid);
    // Channel A numbering starts from the model's esp_start.
    numberChannelRows(g, count(), channel(), this->plant().model.esp_start);
}

// The row is ignored, so on model 1 every column past 7 is shaded on every row.
bool PeripheralsPageBase::isShaded(int, int col) const
{
    // The first model's peripherals have no settings past the outputs.
    return this->plant().modelId == 1 && col > 7;
}

PeripheralsPage::PeripheralsPage(const PlantContext &plant, QWidget *parent) : PeripheralsPageBase(plant, 6, parent) {}
// Input/output peripherals use the model's num_periferici and per_cha.
int PeripheralsPage::count() const { return this->plant().model.num_periferici; }
int PeripheralsPage::channel() const { return this->plant().model.per_cha; }

QDialog *PeripheralsPage::createDialog(int item, int row)
{
    return new PeripheralDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 1));
}

OutputPeripheralsPage::OutputPeripheralsPage(const PlantContext &plant, QWidget *parent) : PeripheralsPageBase(plant, 20, parent) {}
// Output peripherals use usc_perif and usc_cha.
int OutputPeripheralsPage::count() const { return this->plant().model.usc_perif; }
int OutputPeripheralsPage::channel() const { return this->plant().model.usc_cha; }

QDialog *OutputPeripheralsPage::createDialog(int item, int row)
{
    // The dialog is given the row label from column 1, suffix included.
    return new OutputPeripheralDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 1));
}
