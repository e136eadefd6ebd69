/*
 * Builds the outputs grid page: 15 columns with three label columns, one row per output plus one,
 * and output names filled from the model. Each row's type text is matched, ignoring case, against
 * the model's type names, which are read before each fill. The position found maps to a shading
 * class, and the class maps to the data columns it shades. A row whose text matches no name takes
 * the class of the nearest row above that does, or class 0.
 */
#include "gui/plant/pages/devices/OutputsPage.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/data/ModelDatabase.h"
#include "gui/plant/pages/devices/OutputDialog.h"
#include "gui/plant/ModelControls.h"

namespace {

constexpr int kTypeColumn = 4;

// Shading class of each type position; -1: the position has no class of its own.
int classOfPosition(int position)
{
    // Groups the positions as OutputDialog::applyTypeRule does. Position 16 has its own class
    // here, while 13, 15 and anything unmatched give -1.
    switch (position) {
    case 0: case 7: case 8: case 9: return 0;
    case 1: case 6: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: case 5: return 4;
    case 10: return 5;
    case 11: return 6;
    case 12: return 7;
    case 14: return 8;
    case 16: return 9;
    default: return -1;
    }
}

bool classShades(int cls, int col)
{
    auto in = [col](int from, int to) { return col >= from && col <= to; };
    switch (cls) {
    // Class 5 (position 10), for example, shades 5, 6, 8, 9 and 11 to 14, which leaves 7 and 10
    // open.
    case 0: return in(5, 9) || in(11, 14);
    case 1: return col == 6 || col == 11 || col == 13 || col == 14;
    case 2: return in(6, 9) || in(12, 14);
    case 3: return col == 6 || col == 13 || col == 14;
    case 4: return in(6, 9) || in(11, 14);
    case 5: return col == 5 || col == 6 || col == 8 || col == 9 || in(11, 14);
    case 6: return col == 5 || in(7, 9) || in(11, 14);
    case 7: return in(5, 9) || col == 11 || col == 12 || col == 14;
    case 8: return col == 5 || col == 6 || col == 9 || in(11, 13);
    // Class 9 shades every column from 5 to 14.
    case 9: return in(5, 14);
    default: return false;
    }
}

GridPageLayout usciteDesc()
{
    GridPageLayout s;
    s.panelId = 5;
    s.gridId = 5;
    s.columns = 15;
    s.labelColumns = {1, 2, 3};
    s.copyPaste = true;
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}

} // namespace

OutputsPage::OutputsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, usciteDesc(), parent) {}

int OutputsPage::rowTotal() const { return this->plant().model.num_uscite + 1; }

void OutputsPage::numberRows()
{
    // The base numbering runs first, then the names are filled in.
    GridPage::numberRows();
    TableGrid g(grdTheGrid);
    fillGridNames(g, this->plant().model.ref_uscite, this->plant().model.num_uscite);
}

void OutputsPage::beforeFill()
{
    // Read on every rebuild: the names follow the language the grid is filled in.
    const QString names = getNamedCell(plant().modelId, QStringLiteral("USCITA_TIPO_USCITA")).alfavalues;
    // An empty string stays an empty list: split would give one empty name, and an empty type cell
    // would then match position 0.
    m_typeNames = names.isEmpty() ? QStringList() : names.split(QLatin1Char('|'));
}

int OutputsPage::typePosition(const QString &text) const
{
    for (int i = 0; i < m_typeNames.size(); ++i)
        if (m_typeNames.at(i).compare(text, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

int OutputsPage::typeClass(int row) const
{
    const TableGrid g(grdTheGrid);
    // If row 5's text matches no name and row 4's text sits at position 1, row 5 takes class 1.
    for (int r = row; r >= 1; --r)
        if (const int cls = classOfPosition(typePosition(g.text(r, kTypeColumn))); cls >= 0)
            return cls;
    // No row up to the first has a known type, so the class is 0.
    return 0;
}

bool OutputsPage::isShaded(int row, int col) const
{
    if (col == kTypeColumn) {
        const QString text = TableGrid(grdTheGrid).text(row, col);
        // A level 9 trace of each type cell and the position it matched.
        trace(QStringLiteral("CellText: ") + text + QStringLiteral(" | idx: ") + QString::number(typePosition(text)), 9);
    }
    // Label columns are never shaded.
    return !isLabelColumn(col) && classShades(typeClass(row), col);
}

QDialog *OutputsPage::createDialog(int item, int row)
{
    // The dialog is given the output's name from column 2.
    return new OutputDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 2));
}
