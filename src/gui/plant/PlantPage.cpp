/*
 * Shows the plant's image in two kinds of page. A grid page sizes its table from the model, then
 * writes the header, the row labels and the cells from the image, and paints each cell through its
 * own delegate. Edits go through a dialog per row, or through copy and paste of whole items via
 * the duplicator buffer, applied as one edit of the plant's data. A control page loads its
 * controls from the image, and stores them back only through confirm(). Subclasses join in through
 * hooks run at fixed points: beforeFill and afterFill, afterLoad, beforeSave and afterSave.
 */
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantDataOf.h"
#include "core/plant/PlantData.h"
#include "core/app/Notifier.h"
#include "gui/plant/RowKeyOpener.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "core/image/PageCells.h"
#include "gui/plant/ModelControls.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Colours of the page grids.
const QColor kLabelBack(0xFF, 0xFF, 0x8F);
const QColor kLabelSelected(0xD0, 0xC4, 0x66);
const QColor kCellSelected(0xEB, 0xEB, 0xEB);
const QColor kShaded(0xD6, 0xD6, 0xD6);

// Paints each grid page cell by layering its background: white by default, the label colours in
// label columns, the selected-cell colour elsewhere, and the shaded colour on top of all of these.
// Text is drawn elided and clipped to the cell, and helpEvent shows the whole text only when it
// does not fit.
class TPageGridDelegate : public QStyledItemDelegate {
public:
    explicit TPageGridDelegate(GridPage *page) : QStyledItemDelegate(page), m_page(page) {}
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The table has no cells for the model's header row 0 or column 0, so table cell (0,0) is
        // grid cell (1,1), which is the numbering isLabelColumn and isShaded expect.
        const int row = index.row() + 1;
        const int col = index.column() + 1;
        const bool selected = option.state & QStyle::State_Selected;
        QColor back = Qt::white;
        if (m_page->isLabelColumn(col))
            back = selected ? kLabelSelected : kLabelBack;
        else if (selected)
            back = kCellSelected;
        // Checked last, so a shaded cell keeps its shade even when selected or in a label column.
        if (m_page->isShaded(row, col))
            back = kShaded;
        painter->save();
        painter->fillRect(option.rect, back);
        // Rows 8, 16, 24 … get a gray line on their bottom edge. It starts 5 px left of the cell,
        // and it is drawn before the clip is set.
        if (m_page->desc().lineEvery8 && row % 8 == 0) {
            painter->setPen(Qt::gray);
            painter->drawLine(option.rect.left() - 5, option.rect.bottom(), option.rect.right(), option.rect.bottom());
        }
        painter->setPen(Qt::black);
        // A row's own font (bold for unsent changes) wins over the grid's.
        const QVariant font = index.data(Qt::FontRole);
        const QFont shown = font.isValid() ? font.value<QFont>() : option.font;
        painter->setFont(shown);
        // A text wider than its column ends in "…" inside it (whole in the tooltip) rather
        // than running on under the next column.
        const QRect text = textRect(option);
        // Without the clip, text and the 8-row line could spill into the neighbouring cells.
        painter->setClipRect(option.rect);
        painter->drawText(text, Qt::AlignLeft | Qt::AlignTop,
                          QFontMetrics(shown).elidedText(index.data(Qt::DisplayRole).toString(), Qt::ElideRight, text.width()));
        painter->restore();
    }
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Only tooltips on a real cell are handled here; every other help event keeps the default
        // behaviour.
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        const QString whole = index.data(Qt::DisplayRole).toString();
        // The tooltip appears only when the text is wider than the space paint gives it; otherwise
        // any tooltip still showing is hidden.
        if (option.fontMetrics.horizontalAdvance(whole) > textRect(option).width())
            QToolTip::showText(event->globalPos(), whole, view);
        else
            QToolTip::hideText();
        // Reports the event as handled in both branches, so the base class does not show its own
        // tooltip as well.
        return true;
    }
    // Leaves a 2 px inset left and right and 5 px at the top; a cell 100 px wide therefore gives
    // 96 px for text.
    static QRect textRect(const QStyleOptionViewItem &option) { return option.rect.adjusted(2, 5, -2, 0); }
private:
    GridPage *m_page;
};

// The width a header section needs to show title whole.
int headerWidth(const QTableWidget *grid, const QString &title)
{
    // An empty title needs no width, so buildHeader keeps the model's width for it.
    if (title.isEmpty())
        return 0;
    const QHeaderView *header = grid->horizontalHeader();
    // Adds the style's header margin on both sides, plus 6 px.
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header) + 6;
    return header->fontMetrics().horizontalAdvance(title) + margins;
}

} // namespace

// The frame name label is created hidden; the page itself never shows it.
PlantPage::PlantPage(const PlantContext &plant, QWidget *parent) : QFrame(parent), m_plant(plant)
{
    lblFrameName = new QLabel(this);
    lblFrameName->setObjectName(QStringLiteral("lblFrameName"));
    lblFrameName->hide();
}

// Rows are selected whole and in one contiguous block, and cells cannot be edited in place;
// changes go through the page's dialog.
PageGrid::PageGrid(QWidget *parent) : QTableWidget(parent)
{
    setObjectName(QStringLiteral("grdTheGrid"));
    setFrameShape(QFrame::NoFrame);
    setCursor(Qt::PointingHandCursor);
    setShowGrid(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    verticalHeader()->setDefaultSectionSize(20);
    verticalHeader()->setFixedWidth(12);
    setStyleSheet(QStringLiteral("QTableWidget { background: white; }"));
}

GridPage::GridPage(const PlantContext &plant, const GridPageLayout &desc, QWidget *parent)
    : PlantPage(plant, parent), m_desc(desc)
{
    grdTheGrid = new PageGrid(this);
    grdTheGrid->setItemDelegate(new TPageGridDelegate(this));
    if (desc.rowHeight > 0)
        grdTheGrid->verticalHeader()->setDefaultSectionSize(desc.rowHeight);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(grdTheGrid);
    // A double click and the RowKeyOpener's key both give a table row from 0, so +1 turns it into
    // the grid row editRow expects.
    connect(grdTheGrid, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { editRow(row + 1); });
    new RowKeyOpener(grdTheGrid, [this](int row) { editRow(row + 1); });
    // The popup menu and its two actions exist only when the layout asks for copyPaste; otherwise
    // Copia1, Incolla1 and m_popup stay null.
    if (desc.copyPaste) {
        m_popup = new QMenu(this);
        Copia1 = m_popup->addAction(tr("Copia"));
        Copia1->setObjectName(QStringLiteral("Copia1"));
        Incolla1 = m_popup->addAction(tr("Incolla"));
        Incolla1->setObjectName(QStringLiteral("Incolla1"));
        Incolla1->setEnabled(false);
        connect(Copia1, &QAction::triggered, this, &GridPage::copyRow);
        connect(Incolla1, &QAction::triggered, this, &GridPage::pasteRows);
        // Each time the menu opens, paste is enabled only if the duplicator buffer holds
        // something.
        connect(m_popup, &QMenu::aboutToShow, this, [this] { Incolla1->setEnabled(!duplicatorBuffer().isEmpty()); });
        grdTheGrid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grdTheGrid, &QWidget::customContextMenuRequested, this,
                [this](const QPoint &at) { m_popup->popup(grdTheGrid->viewport()->mapToGlobal(at)); });
    }
}

// A fixed column count in the layout wins over the count stored for the model's grid.
int GridPage::columnCount() const
{
    if (m_desc.columns > 0)
        return m_desc.columns;
    return gridColumnCount(this->plant().modelId, m_desc.gridId);
}

void GridPage::buildHeader()
{
    TableGrid g(grdTheGrid);
    const QList<GridColumn> columns = gridColumns(this->plant().modelId, m_desc.gridId);
    for (int position = 0; position < columns.size(); ++position) {
        const GridColumn &c = columns.at(position);
        // With headerInOrder, the title of the n-th listed column goes to column n; otherwise it
        // goes to the column's colidx.
        const int col = m_desc.headerInOrder ? position : c.colidx;
        g.setText(0, col, c.title);
        // The model's width is a minimum: the header is read whole in either language.
        if (col >= 1 && col <= grdTheGrid->columnCount())
            grdTheGrid->setColumnWidth(col - 1, qMax(c.width, headerWidth(grdTheGrid, c.title)));
    }
}

void GridPage::numberRows()
{
    TableGrid g(grdTheGrid);
    numberGridRows(g, 1, 1, 1, rowTotal() - 1, QString(), QString(), 2);
}

void GridPage::RefreshData()
{
    // The font is set on every refresh, with a fixed pixel size of 13.
    QFont font(QStringLiteral("iosevka"));
    font.setPixelSize(13);
    grdTheGrid->setFont(font);
    // qMax keeps the counts at zero when rowTotal or columnCount is 0 or less.
    const int rows = qMax(rowTotal() - 1, 0);
    const int cols = qMax(columnCount() - 1, 0);
    // The table is cleared and resized only when its size changes. Vertical header items are empty
    // strings, so the narrow row header shows no numbers.
    if (grdTheGrid->rowCount() != rows || grdTheGrid->columnCount() != cols) {
        grdTheGrid->clear();
        grdTheGrid->setRowCount(rows);
        grdTheGrid->setColumnCount(cols);
        for (int r = 0; r < rows; ++r)
            grdTheGrid->setVerticalHeaderItem(r, new QTableWidgetItem(QString()));
    }
    // The order matters: header, row labels, the page's beforeFill, then the fill from the image
    // with afterFill.
    buildHeader();
    numberRows();
    beforeFill();
    refill();
    // The grid always has a current row, as the receive and send commands expect.
    if (rows > 0 && grdTheGrid->selectedRanges().isEmpty())
        grdTheGrid->setCurrentCell(0, 0);
    grdTheGrid->viewport()->update();
}

// Rebuilds rFrameInfo from scratch on each call. With no selection, iTop and iBottom keep
// TFrameInfo's defaults. Otherwise they span every selected range: table rows 2–4 and 7–9 give top
// 2 and bottom 9, i.e. the items of grid rows 3 and 10.
TFrameInfo GridPage::pFrameInfo()
{
    rFrameInfo = TFrameInfo();
    rFrameInfo.panel_id = modelToken(m_desc.panelId);
    const QList<QTableWidgetSelectionRange> ranges = grdTheGrid->selectedRanges();
    if (!ranges.isEmpty()) {
        int top = ranges.first().topRow(), bottom = ranges.first().bottomRow();
        for (const auto &r : ranges) {
            top = qMin(top, r.topRow());
            bottom = qMax(bottom, r.bottomRow());
        }
        rFrameInfo.iTop = gridRowNumber(grdTheGrid, top + 1);
        rFrameInfo.iBottom = gridRowNumber(grdTheGrid, bottom + 1);
    }
    return rFrameInfo;
}

void GridPage::refill()
{
    FillGridFromImage(this->plant(), grdTheGrid, m_desc.gridId);
    afterFill();
}

void GridPage::fSelectAllRows() { selectAllRows(grdTheGrid); }

// By default no cell is shaded.
bool GridPage::isShaded(int, int) const { return false; }

// By default there is no dialog, so editRow opens nothing.
QDialog *GridPage::createDialog(int, int) { return nullptr; }

void GridPage::editRow(int row)
{
    // Grid rows run from 1 to the table's row count; anything outside that range is ignored.
    if (row < 1 || row > grdTheGrid->rowCount())
        return;
    runGuarded([&] {
        // The dialog gets both the item number of the row and the grid row itself.
        QDialog *dlg = createDialog(gridRowNumber(grdTheGrid, row), row);
        if (!dlg)
            return;
        // exec blocks until the dialog closes, and the dialog deletes itself when closed.
        dlg->setAttribute(Qt::WA_DeleteOnClose);
        if (dlg->exec() == QDialog::Accepted) {
            // Only an accepted dialog triggers a reload: a full RefreshData or only the refill, as
            // the layout chooses.
            if (m_desc.refreshAfterOk)
                RefreshData();
            else
                refill();
        }
    });
    // Repaints even after a cancel or a failed dialog.
    grdTheGrid->viewport()->update();
}

void GridPage::copyRow()
{
    const int row = grdTheGrid->currentRow() + 1;
    // currentRow() is -1 when there is no current row, which makes row 0 and nothing is copied.
    if (row < 1)
        return;
    PlantData &data = plantDataOf(this, plant());
    // The copy is taken from the image as it is now on disk.
    data.reloadIfChangedOnDisk();
    // CopyRows takes the item index from 0, hence the -1.
    runGuarded([&] { CopyRows(plant(), data.image(), modelToken(m_desc.panelId), TDUPLICATOR, gridRowNumber(grdTheGrid, row) - 1); });
}

void GridPage::pasteRows()
{
    const QList<QTableWidgetSelectionRange> ranges = grdTheGrid->selectedRanges();
    if (ranges.isEmpty())
        return;
    // Only the items of the selected rows: between two groups lie items the page does not show.
    QList<int> items;
    for (const auto &r : ranges)
        for (int row = r.topRow(); row <= r.bottomRow(); ++row)
            if (const int item = gridRowNumber(grdTheGrid, row + 1); item > 0 && !items.contains(item - 1))
                items << item - 1;
    // The items are passed in ascending order: selecting grid rows for items 5, 2, 3 gives indices
    // 1, 2, 4.
    std::sort(items.begin(), items.end());
    PlantData &data = plantDataOf(this, plant());
    data.reloadIfChangedOnDisk();
    runGuarded([&] {
        // The pasted rows are one edit of the plant's data.
        if (const std::optional<TByteArray> pasted = pastedRows(plant(), data.image(), items))
            if (const PlantData::Outcome o = data.applyEdit(*pasted); !o.ok)
                notifier().showError(o.why);
        RefreshData();
    });
}

// The cancel button is built but hidden, and only the confirm button is connected.
ControlPage::ControlPage(const PlantContext &plant, int panelId, int gridId, QWidget *parent)
    : PlantPage(plant, parent), m_panelId(panelId), m_gridId(gridId)
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("pnlTopPage"));
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(6, 4, 6, 4);
    btnConferma = new QPushButton(tr("Conferma modifiche"), bar);
    btnConferma->setObjectName(QStringLiteral("btnConferma"));
    btnAnnnulla = new QPushButton(tr("Annulla"), bar);
    btnAnnnulla->setObjectName(QStringLiteral("btnAnnnulla"));
    btnAnnnulla->hide();
    barLayout->addWidget(btnConferma);
    barLayout->addWidget(btnAnnnulla);
    barLayout->addStretch(1);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrlbxPage"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_content = new QWidget(m_scroll);
    m_content->setObjectName(QStringLiteral("pnlContent"));
    // Controls stay readable on a wide window instead of stretching across it.
    m_content->setMaximumWidth(980);
    m_scroll->setWidget(m_content);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_scroll, 1);
    connect(btnConferma, &QPushButton::clicked, this, &ControlPage::confirm);
}

// Both row bounds are -2 for every control page, since the page has no rows to select.
TFrameInfo ControlPage::pFrameInfo()
{
    rFrameInfo.iTop = -2;
    rFrameInfo.iBottom = -2;
    rFrameInfo.panel_id = modelToken(m_panelId);
    return rFrameInfo;
}

void ControlPage::RefreshData()
{
    // The order matters: panel properties are applied first, model controls hidden next, then
    // values are loaded from the image, and afterLoad runs last.
    applyControlProperties(this->plant().modelId, this, m_panelId, QStringLiteral("controls_pnls_properties"), QStringLiteral("panel_id"), 0);
    hideModelControls(this->plant().modelId, this, m_panelId);
    LoadControlsFromImage(this->plant(), this, m_gridId, 1);
    afterLoad();
}

// The focus moves to the page's chosen edit box first, so a pending edit is committed. beforeSave
// can veto the save, and afterSave runs only when SaveControlsToImage succeeds. saved stays false
// if the guarded call does not complete.
bool ControlPage::confirm()
{
    if (QWidget *w = focusBeforeSave())
        w->setFocus();
    if (!beforeSave())
        return false;
    bool saved = false;
    runGuarded([&] {
        saved = SaveControlsToImage(this->plant(), this, m_gridId, 1);
        if (saved)
            afterSave();
    });
    return saved;
}

// Moves the focus first, as confirm does, so a value still being typed counts as pending.
bool ControlPage::hasPendingEdits()
{
    if (QWidget *w = focusBeforeSave())
        w->setFocus();
    bool pending = false;
    runGuarded([&] { pending = ControlsDifferFromImage(plant(), this, m_gridId, 1); });
    return pending;
}
