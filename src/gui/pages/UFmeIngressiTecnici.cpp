/*
 * Technical inputs page. It uses panel 4 with grid 3 and numbers its rows from the model's first
 * technical input. It shades a cell when its column's header lists that row's number.
 */
#include "pages/UFmeIngressiTecnici.h"
#include "app/UState.h"
#include "pages/UDlgIngressiFilari.h"
#include "pages/UFmeIngressiFilari.h"
#include "pages/UWidgetUty.h"

namespace {
TGridPageDesc technicalDesc()
{
    TGridPageDesc s;
    s.panelId = 4;
    s.gridId = 3;
    s.labelColumns = {1, 2};
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}
} // namespace

TFmeIngressiTecnici::TFmeIngressiTecnici(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, technicalDesc(), parent)
{
    setObjectName(QStringLiteral("FmeIngressiTecnici"));
    // m_first is the number the first row shows, and m_rows is one more than the count of
    // technical inputs.
    m_first = this->plant().model.rowstart_ing_tec;
    m_rows = this->plant().model.num_ing_tec + 1;
}

void TFmeIngressiTecnici::buildHeader()
{
    // Cleared so that a rebuilt header leaves no shading from earlier columns.
    m_shading.clear();
    // grayOpt is a comma-separated list of row numbers. For example, "3,5" shades that column on
    // the rows numbered 3 and 5.
    for (const TOrderedColumn &c : buildOrderedHeader(plant().modelId, grdTheGrid, desc().gridId))
        if (!c.grayOpt.isEmpty())
            m_shading.insert(c.column, c.grayOpt.split(QLatin1Char(',')));
}

void TFmeIngressiTecnici::numberRows()
{
    TTableGrid g(grdTheGrid);
    // Sixteen rows are numbered from m_first. With m_first 9, they show 9..24.
    numberGridRows(g, 1, 1, m_first, 16, QString(), QString(), 2);
}

// The grid is not repainted cell by cell while it fills.
void TFmeIngressiTecnici::beforeFill() { grdTheGrid->setUpdatesEnabled(false); }
// Must follow beforeFill, or the grid stays frozen.
void TFmeIngressiTecnici::afterFill() { grdTheGrid->setUpdatesEnabled(true); }

bool TFmeIngressiTecnici::isShaded(int row, int col) const
{
    const auto it = m_shading.constFind(col);
    if (it == m_shading.constEnd())
        return false;
    const TTableGrid g(grdTheGrid);
    // Compares the number the row shows, not its index.
    return it->contains(QString::number(gridRowNumber(g, row)));
}

QDialog *TFmeIngressiTecnici::createDialog(int item, int)
{
    // No label is passed to the dialog.
    return new TfrmDlgIngressiFilari(this->plant(), this, desc().panelId, desc().gridId, item, QString());
}
