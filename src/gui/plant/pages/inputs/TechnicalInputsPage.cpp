/*
 * Shows the panel's technical inputs as a grid page numbered from the model's first technical
 * input. The header pass also records, for each column, the input numbers whose cell is shaded,
 * and isShaded looks a cell up in that map by its column and the row's input number. Until
 * buildHeader runs, the map is empty and nothing is shaded. Edits open a WiredInputDialog with no
 * radio code.
 */
#include "gui/plant/pages/inputs/TechnicalInputsPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/inputs/WiredInputDialog.h"
#include "gui/plant/pages/inputs/WiredInputsPage.h"
#include "gui/plant/ModelControls.h"

namespace {
GridPageLayout technicalDesc()
{
    GridPageLayout s;
    s.panelId = 4;
    s.gridId = 3;
    s.labelColumns = {1, 2};
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}
} // namespace

TechnicalInputsPage::TechnicalInputsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, technicalDesc(), parent)
{
    setObjectName(QStringLiteral("FmeIngressiTecnici"));
    m_first = this->plant().model.rowstart_ing_tec;
    m_rows = this->plant().model.num_ing_tec + 1;
}

void TechnicalInputsPage::buildHeader()
{
    // Cleared first so that a rebuilt header keeps none of the earlier shading. grayOpt is a comma
    // list: for example, "3,5" shades inputs 3 and 5 in that column.
    m_shading.clear();
    for (const OrderedColumn &c : buildOrderedHeader(plant().modelId, grdTheGrid, desc().gridId))
        if (!c.grayOpt.isEmpty())
            m_shading.insert(c.column, c.grayOpt.split(QLatin1Char(',')));
}

void TechnicalInputsPage::numberRows()
{
    TableGrid g(grdTheGrid);
    numberGridRows(g, 1, 1, m_first, 16, QString(), QString(), 2);
}

// The grid is not repainted cell by cell while it fills.
void TechnicalInputsPage::beforeFill() { grdTheGrid->setUpdatesEnabled(false); }
void TechnicalInputsPage::afterFill() { grdTheGrid->setUpdatesEnabled(true); }

bool TechnicalInputsPage::isShaded(int row, int col) const
{
    const auto it = m_shading.constFind(col);
    if (it == m_shading.constEnd())
        return false;
    const TableGrid g(grdTheGrid);
    // Matched by the row's displayed input number as text, not by its grid row index.
    return it->contains(QString::number(gridRowNumber(g, row)));
}

QDialog *TechnicalInputsPage::createDialog(int item, int)
{
    return new WiredInputDialog(this->plant(), this, desc().panelId, desc().gridId, item, QString());
}
