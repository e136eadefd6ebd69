/*
 * Builds the wired-inputs grid page from the model's layout and expansion data, and shades its
 * cells. The constructor fixes the row count and reads the input-function names. buildHeader
 * writes the header, records which columns carry each shading code, and finds the "Conn." and
 * "Tipo" columns. rowFunction, isRadioRow and isShaded all read what buildHeader recorded, so
 * before it runs no row has a function, none is radio and no cell is shaded. afterFill marks radio
 * rows in the vertical header on generation-2 panels.
 */
#include "gui/plant/pages/inputs/WiredInputsPage.h"
#include "core/app/AppState.h"
#include "core/app/TextValues.h"
#include "core/data/ModelDatabase.h"
#include "core/image/RadioInputRows.h"
#include "gui/plant/pages/inputs/WiredInputDialog.h"
#include "gui/plant/Pictures.h"
#include "gui/plant/ModelControls.h"

#include <QHeaderView>
#include <QPainter>

namespace {
GridPageLayout wiredDesc()
{
    GridPageLayout s;
    s.panelId = 2;
    s.gridId = 1;
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}

// The order matters: isShaded matches a row's function index 0, 1 or 2 to the first three codes by
// position, and uses "10" for wired rows and "11" for radio rows.
const QStringList kShadingCodes = {QStringLiteral("00"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("10"),
                                   QStringLiteral("11")};


// The radio mark of column 0: the radio-inputs picture on a white square.
QIcon radioMark()
{
    // The white fill shows through any transparent part of the picture drawn on top.
    QPixmap square(24, 24);
    square.fill(Qt::white);
    QPainter p(&square);
    p.drawPixmap(0, 0, loadPicture(QStringLiteral("buttons/25.png")));
    p.end();
    return QIcon(square);
}
} // namespace

// Each model column col titles header cell (0, col) and sets the width of QTableWidget column col
// - 1, so model column 0 sets no width. For example, model column 3 sizes grid column 2.
QList<OrderedColumn> buildOrderedHeader(int modelId, QTableWidget *grid, int gridId)
{
    QList<OrderedColumn> columns;
    TableGrid g(grid);
    const QList<GridColumn> model = gridColumns(modelId, gridId);
    for (int col = 0; col < model.size(); ++col) {
        const GridColumn &m = model.at(col);
        OrderedColumn c;
        c.column = col;
        c.title = m.title;
        c.titleIt = m.titleIt;
        c.grayOpt = m.grayOpt;
        g.setText(0, col, c.title);
        // Columns past the grid's column count keep their width.
        if (col >= 1 && col <= grid->columnCount())
            grid->setColumnWidth(col - 1, m.width);
        columns << c;
    }
    return columns;
}

QStringList inputFunctionNames(int modelId)
{
    bool found = false;
    const TGrid_cellmap c = getNamedCell(modelId, QStringLiteral("INGRESSO_FUNZIONE_INGRESSO"), &found);
    // A missing cell gives an empty list, and no row function is then found.
    return found ? c.alfavalues.split(QLatin1Char('|')) : QStringList();
}

WiredInputsPage::WiredInputsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, wiredDesc(), parent)
{
    setObjectName(QStringLiteral("FmeIngressiFilari"));
    const WiredInputsLayout layout = wiredInputsLayout(this->plant().modelId);
    // The extra row is the one numberRows leaves out by labelling m_rows - 1 inputs. With 8
    // default inputs, rule 1 and 16 expansion inputs, m_rows is 25. Layout fields that are absent
    // keep the member defaults.
    m_rows = layout.defaultInputs.value_or(0) + 1;
    m_rule = layout.expansionRule.value_or(m_rule);
    m_start = layout.expansionStartRow.value_or(m_start);
    m_wired = expansionsOf(plant, 1, m_start);
    const int extra = expansionInputs(plant, m_wired, 1, m_rule);
    // Expansion inputs add rows only under rule 1; other rules keep the default count.
    if (m_rule == 1)
        m_rows += extra;
    m_functions = inputFunctionNames(plant.modelId);
    if (this->plant().model.gen == 2)
        grdTheGrid->verticalHeader()->setFixedWidth(28);
}

void WiredInputsPage::buildHeader()
{
    m_shading.clear();
    m_connColumn = m_typeColumn = -1;
    for (const OrderedColumn &c : buildOrderedHeader(plant().modelId, grdTheGrid, desc().gridId)) {
        // grayOpt is matched with QString::contains, so a column can fall under several codes.
        for (const QString &code : kShadingCodes)
            if (c.grayOpt.contains(code))
                m_shading[code] << c.column;
        // The connection column is found by its current-language title and the type column by its
        // Italian one; if several columns match, the last one wins.
        if (c.title == QLatin1String("Conn."))
            m_connColumn = c.column;
        if (c.titleIt == QLatin1String("Tipo"))
            m_typeColumn = c.column;
    }
}

void WiredInputsPage::numberRows()
{
    const QStringList labels = wiredInputLabels(m_rule, m_rows - 1, m_wired, plant().model.per_cha);
    TableGrid g(grdTheGrid);
    // Rows past the label count keep whatever column 1 already holds.
    for (int r = 1; r <= labels.size(); ++r)
        g.setText(r, 1, labels.at(r - 1));
}

int WiredInputsPage::rowFunction(int row) const
{
    if (m_typeColumn < 0)
        return -1;
    const TableGrid g(grdTheGrid);
    // Looks up the type cell's text among the model's function names.
    return indexOfText(m_functions, g.text(row, m_typeColumn));
}

bool WiredInputsPage::isRadioRow(int row) const
{
    if (this->plant().model.gen != 2 || m_connColumn < 0)
        return false;
    const TableGrid g(grdTheGrid);
    return g.text(row, m_connColumn) == QLatin1String("Radio");
}

bool WiredInputsPage::isShaded(int row, int col) const
{
    const int f = rowFunction(row);
    // Only functions 0 to 2 have their own code: a row with function 1 is shaded in the columns
    // listed under "01". Function -1 or 3 and up goes straight to the connection check.
    for (int code = 0; code <= 2; ++code)
        if (f == code && m_shading.value(kShadingCodes.at(code)).contains(col))
            return true;
    const bool radio = isRadioRow(row);
    // Otherwise the row's connection decides: radio rows use the "11" columns, all others "10".
    return m_shading.value(radio ? QStringLiteral("11") : QStringLiteral("10")).contains(col);
}

void WiredInputsPage::afterFill()
{
    if (this->plant().model.gen != 2)
        return;
    // The static icon is built on the first call and reused afterwards.
    static const QIcon mark = radioMark();
    for (int r = 1; r <= grdTheGrid->rowCount(); ++r)
        if (QTableWidgetItem *h = grdTheGrid->verticalHeaderItem(r - 1))
            h->setIcon(isRadioRow(r) ? mark : QIcon());
}

QDialog *WiredInputsPage::createDialog(int item, int)
{
    // The row argument is not used, and the dialog gets an empty name.
    return new WiredInputDialog(this->plant(), this, desc().panelId, desc().gridId, item, QString());
}
