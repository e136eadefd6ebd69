/*
 * Builds the key codes grid page: a layout with two label columns, one row per key plus one, and a
 * key code dialog per row. Shading hides the setting columns a panel model lacks, and hides the
 * code column of a cell when scanning backward in reading order meets the transponder kind text
 * before the key kind text.
 */
#include "gui/plant/pages/devices/KeyCodesPage.h"
#include "core/app/TextValues.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/devices/KeyCodeDialog.h"
#include "gui/plant/ModelControls.h"

namespace {

constexpr int kCodeColumn = 4;

GridPageLayout chiaviDesc()
{
    GridPageLayout s;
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
    // Worked cases: model 1, column 12 is shaded; model 3, column 10 is shaded; column 8 is shaded
    // on every model below 8, so model 8 keeps it.
    if ((model == 1 || model == 4) && (col == 10 || col > 11))
        return true;
    if ((model == 3 || model == 7) && col > 9)
        return true;
    return model < 8 && col == 8;
}

} // namespace

KeyCodesPage::KeyCodesPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, chiaviDesc(), parent) {}

int KeyCodesPage::rowTotal() const { return this->plant().model.num_chiavi + 1; }

bool KeyCodesPage::transponderBefore(int row, int col) const
{
    const TableGrid g(grdTheGrid);
    // The first row starts at the cell left of col and earlier rows start at their last column, so
    // (3, 4) checks (3, 3), (3, 2), (3, 1), then row 2 from its end; the first kind text met
    // decides.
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

bool KeyCodesPage::isShaded(int row, int col) const
{
    if (isLabelColumn(col))
        return false;
    // Label columns are never shaded, whatever the model or kind.
    return modelLacks(this->plant().modelId, col) || (col == kCodeColumn && transponderBefore(row, col));
}

QDialog *KeyCodesPage::createDialog(int item, int)
{
    return new KeyCodeDialog(this->plant(), this, desc().panelId, desc().gridId, item);
}
