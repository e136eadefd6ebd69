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

void numberChannelRows(TCellGrid &grid, int count, int channelA, int first)
{
    if (channelA != 0) {
        numberGridRows(grid, 1, 1, first, channelA, QString(), QStringLiteral(" A"), 2);
        numberGridRows(grid, 1, channelA + 1, 1, count, QString(), QStringLiteral(" B"), 2);
    } else {
        numberGridRows(grid, 1, 1, first, count, QString(), QString(), 2);
    }
}

TFmePerifericiBase::TFmePerifericiBase(int id, QWidget *parent) : TFmeGridPage(perifericiDesc(id), parent) {}

void TFmePerifericiBase::numberRows()
{
    TTableGrid g(grdTheGrid);
    numberChannelRows(g, count(), channel(), appState().activeModel.esp_start);
}

bool TFmePerifericiBase::isShaded(int, int col) const
{
    // The first model's peripherals have no settings past the outputs.
    return appState().activeModelId == 1 && col > 7;
}

TFmePeriferici::TFmePeriferici(QWidget *parent) : TFmePerifericiBase(6, parent) {}
int TFmePeriferici::count() const { return appState().activeModel.num_periferici; }
int TFmePeriferici::channel() const { return appState().activeModel.per_cha; }

QDialog *TFmePeriferici::createDialog(int item, int row)
{
    return new TfrmDlgPeriferici(this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 1));
}

TFmePerifericiUscite::TFmePerifericiUscite(QWidget *parent) : TFmePerifericiBase(20, parent) {}
int TFmePerifericiUscite::count() const { return appState().activeModel.usc_perif; }
int TFmePerifericiUscite::channel() const { return appState().activeModel.usc_cha; }

QDialog *TFmePerifericiUscite::createDialog(int item, int row)
{
    return new TfrmDlgPerifericiUscite(this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 1));
}
