/*
 * Shows the inputs of the plant's radio expansions in a 22-column grid. The constructor works out
 * the row count, the row labels and the list of function names once. numberRows writes the labels
 * into column 1, and isShaded greys cells by the function found for the row. A row's edit opens a
 * WiredInputDialog with the radio code from column 21.
 */
#include "gui/plant/pages/inputs/RadioInputsPage.h"
#include "core/app/AppState.h"
#include "core/app/Trace.h"
#include "core/app/TextValues.h"
#include "core/data/DbError.h"
#include "core/image/RadioInputRows.h"
#include "gui/plant/pages/inputs/WiredInputDialog.h"
#include "gui/plant/pages/inputs/WiredInputsPage.h"
#include "gui/plant/ModelControls.h"

namespace {
GridPageLayout radioDesc()
{
    GridPageLayout s;
    s.panelId = 3;
    s.gridId = 4;
    s.columns = 22;
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}
} // namespace

RadioInputsPage::RadioInputsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, radioDesc(), parent)
{
    setObjectName(QStringLiteral("FmeIngressiRadio"));
    const QList<TExpansion> radio = expansionsOf(plant, 0, 0);
    const int radioRows = expansionInputs(plant, radio, 0, 0);
    // The row count and labels are fixed here, at construction; rowTotal and numberRows only read
    // them.
    const RadioInputRows rows = radioInputRows(plant.modelId, radioRows, radio, plant.model.start_IngRadio);
    m_rows = rows.rowCount;
    m_labels = rows.labels;
    m_functions = inputFunctionNames(plant.modelId);
}

void RadioInputsPage::numberRows()
{
    TableGrid g(grdTheGrid);
    // Grid row r takes label r - 1, starting at grid row 1.
    for (int r = 1; r <= m_labels.size(); ++r)
        g.setText(r, 1, m_labels.at(r - 1));
}

int RadioInputsPage::rowFunction(int row) const
{
    const TableGrid g(grdTheGrid);
    // Walks up from the row toward row 1 and stops at the first type cell that matches a function
    // name. For example, row 5 with an unknown type below row 3 whose type is the second name
    // gives 1.
    for (int r = row; r >= 1; --r) {
        const QString text = g.text(r, kTypeColumn);
        const int f = indexOfText(m_functions, text);
        trace(QStringLiteral("CellText: ") + text + QStringLiteral(" | idx: ") + QString::number(f), 9);
        if (f >= 0)
            return f;
    }
    return 0;
}

bool RadioInputsPage::isShaded(int row, int col) const
{
    const int model = this->plant().modelId;
    // On models 3 and 7, columns 9 and 10 are shaded whatever the function.
    if ((model == 3 || model == 7) && (col == 9 || col == 10))
        return true;
    // Function 0 shades columns above 18; function 1 shades 5 to 16 and above 20; function 2
    // shades 5 to 16 and above 18; any other function shades nothing. For example, column 19 is
    // shaded for functions 0 and 2 but not for 1.
    switch (rowFunction(row)) {
    case 0:
        return col > 18;
    case 1:
        return (col >= 5 && col <= 16) || col > 20;
    case 2:
        return (col >= 5 && col <= 16) || col > 18;
    default:
        return false;
    }
}

QDialog *RadioInputsPage::createDialog(int item, int row)
{
    const TableGrid g(grdTheGrid);
    return new WiredInputDialog(this->plant(), this, desc().panelId, desc().gridId, item, g.text(row, kCodeColumn));
}
