/*
 * Bus peripheral pages for input/output peripherals (id 6) and output peripherals (id 20). Both
 * number their rows by channel from the model's first peripheral number and share one shading
 * rule.
 */
#include "pages/UFmePeriferici.h"
#include "app/UState.h"
#include "pages/UDlgPeriferici.h"
#include "pages/UWidgetUty.h"

namespace {
TGridPageDesc perifericiDesc(int id)
{
    TGridPageDesc s;
    s.panelId = id;
    s.gridId = id;
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}
}

// With count 32, channelA 16 and first 5, rows 1..16 show 5..20 A and rows 17..32 show 1..16 B.
// Channel B always starts at 1. With channelA 0, rows are numbered from first with no suffix.
void numberChannelRows(TCellGrid &grid, int count, int channelA, int first)
{
    if (channelA != 0) {
        numberGridRows(grid, 1, 1, first, channelA, QString(), QStringLiteral(" A"), 2);
        numberGridRows(grid, 1, channelA + 1, 1, count, QString(), QStringLiteral(" B"), 2);
    } else {
        numberGridRows(grid, 1, 1, first, count, QString(), QString(), 2);
    }
}

TFmePerifericiBase::TFmePerifericiBase(const PlantContext &plant, int id, QWidget *parent) : TFmeGridPage(plant, perifericiDesc(id), parent) {}

void TFmePerifericiBase::numberRows()
{
    TTableGrid g(grdTheGrid);
    // count and channel come from each subclass.
    numberChannelRows(g, count(), channel(), this->plant().model.esp_start);
}

// The row does not matter; only the column is tested.
bool TFmePerifericiBase::isShaded(int, int col) const
{
    // The first model's peripherals have no settings past the outputs.
    return this->plant().modelId == 1 && col > 7;
}

TFmePeriferici::TFmePeriferici(const PlantContext &plant, QWidget *parent) : TFmePerifericiBase(plant, 6, parent) {}
// The input/output peripheral count and its channel-A count.
int TFmePeriferici::count() const { return this->plant().model.num_periferici; }
int TFmePeriferici::channel() const { return this->plant().model.per_cha; }

QDialog *TFmePeriferici::createDialog(int item, int row)
{
    // The dialog gets the row's number text from column 1 as its label.
    return new TfrmDlgPeriferici(this->plant(), this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 1));
}

// Output peripherals use panel and grid 20.
TFmePerifericiUscite::TFmePerifericiUscite(const PlantContext &plant, QWidget *parent) : TFmePerifericiBase(plant, 20, parent) {}
int TFmePerifericiUscite::count() const { return this->plant().model.usc_perif; }
int TFmePerifericiUscite::channel() const { return this->plant().model.usc_cha; }

QDialog *TFmePerifericiUscite::createDialog(int item, int row)
{
    return new TfrmDlgPerifericiUscite(this->plant(), this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 1));
}
