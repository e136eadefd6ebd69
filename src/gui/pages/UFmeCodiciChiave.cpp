/*
 * Key codes page. It shades the settings a model's keys lack, and it shades the code column
 * whenever the nearest earlier kind cell names a transponder.
 */
#include "pages/UFmeCodiciChiave.h"
#include "app/UUty.h"
#include "app/UState.h"
#include "pages/UDlgCodiciChiave.h"
#include "pages/UWidgetUty.h"

namespace {

// The column whose cells are shaded after a transponder.
constexpr int kCodeColumn = 4;

TGridPageDesc chiaviDesc()
{
    TGridPageDesc s;
    s.panelId = 7;
    s.gridId = 7;
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    s.headerInOrder = true;
    return s;
}

// Columns of settings a model's keys do not have.
bool modelLacks(int model, int col)
{
    // For example, models 1 and 4 lack column 10 and everything past 11, models 3 and 7 lack
    // everything past 9, and every model below 8 lacks column 8.
    if ((model == 1 || model == 4) && (col == 10 || col > 11))
        return true;
    if ((model == 3 || model == 7) && col > 9)
        return true;
    return model < 8 && col == 8;
}

} // namespace

TFmeCodiciChiave::TFmeCodiciChiave(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, chiaviDesc(), parent) {}

int TFmeCodiciChiave::rowTotal() const { return this->plant().model.num_chiavi + 1; }

// Reads cells backward from the one left of (row, col), right to left, then through earlier rows.
// It stops at the first cell naming a key kind, and returns false if none is found.
bool TFmeCodiciChiave::transponderBefore(int row, int col) const
{
    const TTableGrid g(grdTheGrid);
    for (int r = row; r >= 1; --r)
        for (int c = (r == row ? col - 1 : grdTheGrid->columnCount()); c >= 1; --c) {
            const QString t = g.text(r, c);
            if (t == keyKindText(true))
                return true;
            if (t == keyKindText(false))
                return false;
        }
    return false;
}

bool TFmeCodiciChiave::isShaded(int row, int col) const
{
    if (isLabelColumn(col))
        return false;
    // Label columns stay unshaded even where the model lacks them.
    return modelLacks(this->plant().modelId, col) || (col == kCodeColumn && transponderBefore(row, col));
}

QDialog *TFmeCodiciChiave::createDialog(int item, int)
{
    return new TfrmDlgCodiciChiave(this->plant(), this, desc().panelId, desc().gridId, item);
}
