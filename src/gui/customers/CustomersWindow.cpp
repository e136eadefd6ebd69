/*
 * Builds and runs the customers window: a searchable customer list, the selected customer's
 * details, that customer's plants, and the selected plant's details, expansion checkboxes and
 * program descriptions. Picking a customer row posts any pending edits, loads the row into m_cust,
 * fills the customer fields and reloads the plant list. Picking a plant row does the same through
 * m_plant and then refreshes the model name, picture, checkboxes and program fields. Edits go into
 * m_cust or m_plant through setValue and stay pending until a post or cancel button, a row change,
 * an export or the destructor settles them. m_filling stops selection and text signals from
 * feeding back while the code itself fills widgets or moves the selection.
 */
#include "gui/customers/CustomersWindow.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "gui/customers/AddPlantDialog.h"
#include "gui/customers/NameEditDialog.h"
#include "core/data/CustomerLists.h"
#include "core/data/CustomerSearch.h"
#include "core/data/DbError.h"
#include "core/plant/PlantConversion.h"
#include "core/data/CustomersCsv.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/PlantRows.h"
#include "core/data/RecordListModel.h"
#include "core/image/MemoryImage.h"

#include <QCheckBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Minimum and starting width of the customer panel, and the floor for the cap that resizeEvent
// puts on it.
constexpr int kCustomerWidth = 250;
// Minimum and starting width of the plant list panel inside the detail splitter.
constexpr int kPlantsWidth = 200;
// Height of every list row; with uniform item sizes the view can measure one row and use it for
// all.
constexpr int kRowHeight = 50;
// Only the first this many calls to resizeZor write a log line, so repeated resizes do not flood
// the log.
constexpr int kLoggedLayouts = 4;
// The pause in typing after which the customer list follows the search text.
constexpr int kSearchPauseMs = 250;

// Colours are kept as the window's 0xBBGGRR numbers.
QColor bgr(int value) { return QColor(value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF); }

// One list row as a 50-pixel panel: the selected row takes the list's colour and the marker.
class TPanelDelegate : public QStyledItemDelegate {
public:
    // The given colour fills the selected row; paint derives the hover fill (lighter) and the
    // separator line (darker) from it.
    TPanelDelegate(const QColor &selected, QObject *parent) : QStyledItemDelegate(parent), m_selected(selected) {}

    // The width follows the view so a row always spans the whole list, and only the height is
    // fixed.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const override
    {
        return {option.rect.width(), kRowHeight};
    }

    // Draws the background, a separator and the marker, then lays out the text in one of three
    // ways: name over detail, the name on one centred line, or the name wrapped onto two smaller
    // lines.
    void paint(QPainter *p, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Pen, brush and font changes below would otherwise carry over into the next row painted
        // with this painter; restore at the end undoes them.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRect r = option.rect;
        const bool selected = option.state & QStyle::State_Selected;
        // A selected row wins over hover; a hovered row gets the selection colour 18% lighter.
        if (selected)
            p->fillRect(r, m_selected);
        else if (option.state & QStyle::State_MouseOver)
            p->fillRect(r, m_selected.lighter(118));
        p->setPen(m_selected.darker(125));
        // The separator is inset 10 px from each side, so rows look like separate panels rather
        // than a ruled table.
        p->drawLine(r.left() + 10, r.bottom(), r.right() - 10, r.bottom());
        if (selected) {
            const int cy = r.center().y();
            // The triangle spans x+9 to x+16 and 14 px of height around the row's middle, inside
            // the 24 px left margin that the text rectangle leaves free.
            const QPolygon marker({QPoint(r.left() + 9, cy - 7), QPoint(r.left() + 16, cy), QPoint(r.left() + 9, cy + 7)});
            p->setBrush(option.palette.color(QPalette::Text));
            p->setPen(Qt::NoPen);
            p->drawPolygon(marker);
        }
        QFont f = option.font;
        // The name is drawn 1.5 pt above the list's font, and bold only on the selected row.
        f.setPointSizeF(f.pointSizeF() + 1.5);
        f.setBold(selected);
        p->setPen(option.palette.color(QPalette::Text));
        // 24 px on the left clear the marker and 8 px are kept free on the right; helpEvent's "-
        // 32" repeats these two margins.
        const QRect text = r.adjusted(24, 0, -8, 0);
        const QString name = index.data().toString();
        const QString detail = index.data(RecordListModel::DetailRole).toString();
        if (!detail.isEmpty()) {
            // The name above, its detail (the plant's model) below in the list's own font.
            p->setFont(f);
            const QFontMetrics fm(f);
            // With a 50 px row the name box runs from 4 to 27 px (height 50/2 - 2 = 23),
            // bottom-aligned, and the detail box below runs from 27 to 46 px (height 25 - 6 = 19).
            const QRect top(text.left(), text.top() + 4, text.width(), text.height() / 2 - 2);
            p->drawText(top, Qt::AlignBottom | Qt::AlignLeft, fm.elidedText(name, Qt::ElideRight, text.width()));
            QFont small = option.font;
            p->setFont(small);
            p->setPen(option.palette.color(QPalette::PlaceholderText));
            const QRect bottom(text.left(), text.top() + text.height() / 2 + 2, text.width(), text.height() / 2 - 6);
            p->drawText(bottom, Qt::AlignTop | Qt::AlignLeft, QFontMetrics(small).elidedText(detail, Qt::ElideRight, text.width()));
        } else if (QFontMetrics(f).horizontalAdvance(name) <= text.width()) {
            p->setFont(f);
            p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, name);
        } else {
            // A long name takes two lines in the list's own font rather than being cut short.
            QFont small = option.font;
            small.setBold(selected);
            p->setFont(small);
            // twoLines measures with the same smaller font that is set just above, so its breaks
            // match what is drawn.
            const QStringList lines = twoLines(QFontMetrics(small), name, text.width());
            p->drawText(text, Qt::AlignVCenter | Qt::AlignLeft, lines.join(QLatin1Char('\n')));
        }
        p->restore();
    }

    // The whole name as a tip where the row cannot show it on one line.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        // Only tooltip requests on real rows are handled here; everything else, and empty space,
        // goes to the base class.
        if (event->type() != QEvent::ToolTip || !index.isValid())
            return QStyledItemDelegate::helpEvent(event, view, option, index);
        QFont f = option.font;
        f.setPointSizeF(f.pointSizeF() + 1.5);
        const QString name = index.data().toString();
        const QString detail = index.data(RecordListModel::DetailRole).toString();
        // The tip appears exactly when the enlarged name is wider than the text area paint uses
        // (row width minus 24 and 8), and it also carries the detail line.
        if (QFontMetrics(f).horizontalAdvance(name) > option.rect.width() - 32)
            QToolTip::showText(event->globalPos(), detail.isEmpty() ? name : name + QLatin1Char('\n') + detail, view);
        else
            QToolTip::hideText();
        // Returning true even after hiding the tip keeps the base class from showing a tip of its
        // own.
        return true;
    }

    // Splits text into at most two lines of width, at a space where there is one; the second
    // line is elided when the text is longer still.
    static QStringList twoLines(const QFontMetrics &fm, const QString &text, int width)
    {
        // The first line is shortened one character at a time until it fits, but never below one
        // character, so an overly narrow width still advances.
        int cut = int(text.size());
        while (cut > 1 && fm.horizontalAdvance(text.left(cut)) > width)
            --cut;
        // The backward search starts at cut, so a space right at the first character that did not
        // fit also counts. For "Green Valley Farm" where "Green Valley Fa" fits (cut 15), the last
        // space is at 12, giving "Green Valley" and "Farm".
        const int space = int(text.lastIndexOf(QLatin1Char(' '), cut));
        // The break moves to a space only when the text really was cut; a space at index 0 is
        // ignored, so a leading space never gives an empty first line.
        if (space > 0 && cut < text.size())
            cut = space;
        const QString first = text.left(cut).trimmed();
        const QString rest = text.mid(cut).trimmed();
        // Text that fitted whole comes back as a single line.
        if (rest.isEmpty())
            return {first};
        // Whatever still does not fit on the second line ends in an ellipsis at the same width.
        return {first, fm.elidedText(rest, Qt::ElideRight, width)};
    }

private:
    // Base colour for the selected row; hover and separator colours are derived from it when
    // painting.
    QColor m_selected;
};

// Both lists are built here. The delegate is parented to the view so it is deleted with it, the
// context menu is left to the window, and the viewport is not filled so the panel colour shows
// through.
QListView *makeList(const QString &name, QAbstractItemModel *model, const QColor &selected, QWidget *parent)
{
    auto *v = new QListView(parent);
    v->setObjectName(name);
    v->setModel(model);
    v->setItemDelegate(new TPanelDelegate(selected, v));
    // Names are not edited in place; the context menu's Modifica action opens a dialog for that.
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::SingleSelection);
    v->setUniformItemSizes(true);
    v->setFrameShape(QFrame::NoFrame);
    v->setMouseTracking(true);
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    v->viewport()->setAutoFillBackground(false);
    return v;
}

// Icon-only flat buttons used for the post and cancel controls of both detail areas.
QToolButton *makeToolButton(const QString &name, QStyle::StandardPixmap icon, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    b->setObjectName(name);
    b->setIcon(parent->style()->standardIcon(icon));
    b->setIconSize(QSize(20, 20));
    b->setAutoRaise(true);
    return b;
}

// The object name is what the kStyle selectors and the per-panel style sheets match on.
QFrame *makePanel(const QString &name, QWidget *parent)
{
    auto *f = new QFrame(parent);
    f->setObjectName(name);
    return f;
}

// A negative row clears the selection, which also resets the current index; callers set m_filling
// around this so the resulting currentRowChanged is ignored.
void setRow(QListView *view, int row)
{
    if (row < 0)
        view->selectionModel()->clear();
    else
        view->setCurrentIndex(view->model()->index(row, 0));
}

// Rules are keyed by object name. The imgCentralType rule depends on the dynamic "picture"
// property, which is why formatCentralName re-polishes that label after changing it.
const char *kStyle = R"(
#pnlTop { background: #2f4654; }
#pnlTop QLabel { color: white; font-size: 15pt; font-weight: bold; }
#pnlCustTitle { background: #4c6e7d; }
#pnlCustTitle QLabel { color: white; font-size: 13pt; font-weight: bold; }
#pnlPlantsTitle { background: #8c7558; color: white; font-size: 13pt; font-weight: bold; padding: 6px 2px; }
#pnlCustAdd, #pnlPlantAdd { border-top: 1px solid rgba(0,0,0,40); }
#scrlbxCustDetail { background: #f6f8f9; border: none; border-bottom: 1px solid #c9d3d8; }
#scrlbxPlantDetail { background: #fbfaf6; border: none; }
#lblCentralName { font-size: 15pt; font-weight: bold; }
#imgCentralType[picture="true"] { background: white; border: 1px solid #d0d0d0; }
)";
}

// Order matters: the widgets are built first, including both detail areas, because the connections
// below name their buttons and edits. Layout and checkboxes come next, then the first customer is
// loaded and selected, and finally the window is placed in the main window's MDI area.
CustomersWindow::CustomersWindow(MainWindow *main) : QWidget(nullptr), m_main(main)
{
    setObjectName(QStringLiteral("frmCustomers"));
    setWindowTitle(QString());
    // Counts the resizeZor log lines already written; compared with kLoggedLayouts.
    m_resizeLogs = 0;
    m_customers = new RecordListModel(QStringLiteral("cus_name"), this);
    m_plants = new RecordListModel(QStringLiteral("plan_name"), this);
    // The plant list names each plant's model under its name.
    m_plants->setDetail([](const QSqlRecord &plant) {
        const int model = plant.value(QStringLiteral("central_id")).toInt();
        try {
            return modelName(model);
        } catch (const TDbError &) {
            return QString();
        }
    });
    // Set on the window, the sheet reaches every child, so the object-name rules in kStyle apply
    // throughout.
    setStyleSheet(QLatin1String(kStyle));

    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);

    pnlTop = makePanel(QStringLiteral("pnlTop"), this);
    pnlTop->setFixedHeight(50);
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(16, 6, 12, 6);
    lblTitle = new QLabel(appState().programTitle, pnlTop);
    lblTitle->setObjectName(QStringLiteral("lblTitle"));
    btnTest = new QPushButton(pnlTop);
    btnTest->setObjectName(QStringLiteral("btnTest"));
    // The test button is created and translated but kept hidden.
    btnTest->setVisible(false);
    btnExit = new QPushButton(pnlTop);
    btnExit->setObjectName(QStringLiteral("btnExit"));
    btnExit->setMinimumWidth(90);
    top->addWidget(lblTitle);
    top->addStretch();
    top->addWidget(btnTest);
    top->addWidget(btnExit);
    root->addWidget(pnlTop);

    spl1 = new QSplitter(Qt::Horizontal, this);
    spl1->setObjectName(QStringLiteral("spl1"));
    // Neither side can be dragged down to nothing, so the customer list and the detail area stay
    // reachable.
    spl1->setChildrenCollapsible(false);
    root->addWidget(spl1, 1);

    // customers
    pnlCustomer = makePanel(QStringLiteral("pnlCustomer"), spl1);
    // bgr turns a 0xBBGGRR number into a QColor; for example 0x123456 gives red 0x56, green 0x34,
    // blue 0x12.
    pnlCustomer->setStyleSheet(QStringLiteral("#pnlCustomer { background: %1; }").arg(bgr(15394523).name()));
    auto *cust = new QVBoxLayout(pnlCustomer);
    cust->setContentsMargins(0, 0, 0, 0);
    cust->setSpacing(0);
    auto *custTitle = makePanel(QStringLiteral("pnlCustTitle"), pnlCustomer);
    auto *ct = new QVBoxLayout(custTitle);
    ct->setContentsMargins(12, 8, 8, 8);
    lblClienti = new QLabel(custTitle);
    lblClienti->setObjectName(QStringLiteral("lblClienti"));
    auto *search = new QHBoxLayout;
    txtSearchCust = new QLineEdit(custTitle);
    txtSearchCust->setObjectName(QStringLiteral("txtSearchCust"));
    // The built-in clear button is off because btnCustFilterClear does the same job and also
    // reapplies the filter.
    txtSearchCust->setClearButtonEnabled(false);
    // The filter handles focus-in, which loads the search texts, and the Escape and Down keys; see
    // eventFilter.
    txtSearchCust->installEventFilter(this);
    btnCustFilterClear = new QToolButton(custTitle);
    btnCustFilterClear->setObjectName(QStringLiteral("btnCustFilterClear"));
    btnCustFilterClear->setText(QStringLiteral("x"));
    search->addWidget(txtSearchCust, 1);
    search->addWidget(btnCustFilterClear);
    ct->addWidget(lblClienti);
    ct->addLayout(search);
    cust->addWidget(custTitle);
    dbctrlCustomers = makeList(QStringLiteral("dbctrlCustomers"), m_customers, bgr(13155746), pnlCustomer);
    cust->addWidget(dbctrlCustomers, 1);
    auto *custAdd = makePanel(QStringLiteral("pnlCustAdd"), pnlCustomer);
    auto *ca = new QHBoxLayout(custAdd);
    ca->setContentsMargins(10, 8, 10, 8);
    btnCustAdd = new QPushButton(custAdd);
    btnCustAdd->setObjectName(QStringLiteral("btnCustAdd"));
    btnCustAdd->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnCustAdd->setMinimumHeight(32);
    ca->addWidget(btnCustAdd);
    cust->addWidget(custAdd);

    // details
    pnlDetail = makePanel(QStringLiteral("pnlDetail"), spl1);
    auto *detail = new QVBoxLayout(pnlDetail);
    detail->setContentsMargins(0, 0, 0, 0);
    detail->setSpacing(0);
    detail->addWidget(buildCustomerDetail());
    // Second splitter: plant list on the left, plant detail on the right, under the fixed-height
    // customer detail.
    spl3 = new QSplitter(Qt::Horizontal, pnlDetail);
    spl3->setObjectName(QStringLiteral("spl3"));
    spl3->setChildrenCollapsible(false);
    detail->addWidget(spl3, 1);

    pnlPlants = makePanel(QStringLiteral("pnlPlants"), spl3);
    pnlPlants->setStyleSheet(QStringLiteral("#pnlPlants { background: %1; }").arg(bgr(13494765).name()));
    auto *plants = new QVBoxLayout(pnlPlants);
    plants->setContentsMargins(0, 0, 0, 0);
    plants->setSpacing(0);
    pnlPlantsTitle = new QLabel(pnlPlants);
    pnlPlantsTitle->setObjectName(QStringLiteral("pnlPlantsTitle"));
    plants->addWidget(pnlPlantsTitle);
    dbctrlPlants = makeList(QStringLiteral("dbctrlPlants"), m_plants, bgr(10401231), pnlPlants);
    // Lets Enter or Return on a plant row open the plant, the same as a double click.
    dbctrlPlants->installEventFilter(this);
    plants->addWidget(dbctrlPlants, 1);
    auto *plantAdd = makePanel(QStringLiteral("pnlPlantAdd"), pnlPlants);
    auto *pa = new QHBoxLayout(plantAdd);
    pa->setContentsMargins(10, 8, 10, 8);
    btnPlantAdd = new QPushButton(plantAdd);
    btnPlantAdd->setObjectName(QStringLiteral("btnPlantAdd"));
    btnPlantAdd->setIcon(style()->standardIcon(QStyle::SP_FileDialogNewFolder));
    btnPlantAdd->setMinimumHeight(32);
    pa->addWidget(btnPlantAdd);
    plants->addWidget(plantAdd);
    spl3->addWidget(pnlPlants);
    spl3->addWidget(buildPlantDetail());

    // Context menus for the two lists; each holds one Modifica action, and its text comes from
    // retranslateUi.
    pmClienti = new QMenu(this);
    pmClienti->setObjectName(QStringLiteral("pmClienti"));
    ModificaClienti = pmClienti->addAction(QString());
    ModificaClienti->setObjectName(QStringLiteral("ModificaClienti"));
    pmImpianti = new QMenu(this);
    pmImpianti->setObjectName(QStringLiteral("pmImpianti"));
    ModificaImpianto = pmImpianti->addAction(QString());
    ModificaImpianto->setObjectName(QStringLiteral("ModificaImpianto"));

    // Without a main window the exit button does nothing.
    connect(btnExit, &QPushButton::clicked, this, [this] {
        if (m_main)
            m_main->close();
    });
    // The single-shot timer restarts on every edit, so the filter runs once, 250 ms after the last
    // keystroke; three keys typed 100 ms apart give one search, 250 ms after the third.
    m_searchTimer = new QTimer(this);
    m_searchTimer->setObjectName(QStringLiteral("searchTimer"));
    m_searchTimer->setSingleShot(true);
    m_searchTimer->setInterval(kSearchPauseMs);
    connect(m_searchTimer, &QTimer::timeout, this, [this] { applyCustomerFilter(txtSearchCust->text()); });
    // textEdited fires only for user typing, so clearing the field in code does not start a
    // search.
    connect(txtSearchCust, &QLineEdit::textEdited, m_searchTimer, qOverload<>(&QTimer::start));
    // Enter searches at once; applyCustomerFilter also stops any pending timer so the same text is
    // not searched twice.
    connect(txtSearchCust, &QLineEdit::returnPressed, this, [this] { applyCustomerFilter(txtSearchCust->text()); });
    connect(btnCustFilterClear, &QToolButton::clicked, this, [this] {
        txtSearchCust->clear();
        applyCustomerFilter(QString());
    });
    connect(btnCustAdd, &QPushButton::clicked, this, &CustomersWindow::btnCustAddClick);
    // btnCustDel, btnPlantDel and btnProgramma come from buildCustomerDetail and buildPlantDetail,
    // which have already run above.
    connect(btnCustDel, &QPushButton::clicked, this, &CustomersWindow::btnCustDelClick);
    connect(btnPlantAdd, &QPushButton::clicked, this, &CustomersWindow::btnPlantAddClick);
    connect(btnPlantDel, &QPushButton::clicked, this, &CustomersWindow::btnPlantDelClick);
    connect(btnProgramma, &QPushButton::clicked, this, &CustomersWindow::btnProgrammaClick);
    connect(dbctrlPlants, &QListView::doubleClicked, this, &CustomersWindow::btnProgrammaClick);
    connect(ModificaClienti, &QAction::triggered, this, &CustomersWindow::modificaClientiClick);
    connect(ModificaImpianto, &QAction::triggered, this, &CustomersWindow::modificaImpiantoClick);
    // The menu opens only over a row, so Modifica always refers to an existing row.
    connect(dbctrlCustomers, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (dbctrlCustomers->indexAt(pos).isValid())
            pmClienti->popup(dbctrlCustomers->viewport()->mapToGlobal(pos));
    });
    connect(dbctrlPlants, &QListView::customContextMenuRequested, this, [this](const QPoint &pos) {
        if (dbctrlPlants->indexAt(pos).isValid())
            pmImpianti->popup(dbctrlPlants->viewport()->mapToGlobal(pos));
    });
    // While m_filling is set the code that moved the selection calls customerRowChanged itself,
    // exactly once.
    connect(dbctrlCustomers->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling)
                    customerRowChanged(current.row());
            });
    connect(dbctrlPlants->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex &current) {
                if (!m_filling)
                    plantRowChanged(current.row());
            });

    // Connects a customer line edit to its column. textEdited ignores the setText calls in
    // fillCustomerFields, so filling the fields does not mark the row as edited.
    auto customerEdit = [this](QLineEdit *edit, const char *column) {
        connect(edit, &QLineEdit::textEdited, this, [this, column](const QString &text) {
            m_cust.setValue(QLatin1String(column), text);
            updateNavigators();
        });
    };
    customerEdit(txtCus_name, "cus_name");
    customerEdit(txtaddr, "addr");
    customerEdit(txttel, "tel");
    // QPlainTextEdit has only textChanged, which setPlainText also fires, so m_filling has to
    // filter out the calls made while filling.
    connect(dbmemnoteCust, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_cust.setValue(QStringLiteral("note"), dbmemnoteCust->toPlainText());
        updateNavigators();
    });
    connect(dbmemnotePlants, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_plant.setValue(QStringLiteral("note"), dbmemnotePlants->toPlainText());
        updateNavigators();
    });
    // Edit i writes column p(i+1)_descr: index 0 writes p1_descr and index 31 writes p32_descr.
    for (int i = 0; i < m_progEdits.size(); ++i) {
        connect(m_progEdits[i], &QLineEdit::textEdited, this, [this, i](const QString &text) {
            m_plant.setValue(QStringLiteral("p%1_descr").arg(i + 1), text);
            updateNavigators();
        });
    }
    // After a successful post the list is reloaded with the same customer still selected.
    connect(dbnvgr1Post, &QToolButton::clicked, this, [this] {
        if (postCustomer())
            reloadCustomers(m_cust.id());
    });
    // Cancel drops the pending values, and the fields are refilled from the unedited row.
    connect(dbnvgr1Cancel, &QToolButton::clicked, this, [this] {
        m_cust.cancel();
        fillCustomerFields();
    });
    connect(dbnvgr2Post, &QToolButton::clicked, this, [this] {
        if (postPlant())
            reloadPlants(m_plant.id());
    });
    // The plant cancel also reruns dsPlantsDataChange so the checkboxes and model name match the
    // restored values.
    connect(dbnvgr2Cancel, &QToolButton::clicked, this, [this] {
        m_plant.cancel();
        fillPlantFields();
        dsPlantsDataChange();
    });

    setLayoutPanels();
    writeLog(QStringLiteral("Customers: setLayout"));
    // createCheckboxes fills grpEspansioni, which buildPlantDetail has already created.
    createCheckboxes();
    writeLog(QStringLiteral("Customers: createCheckboxes"));

    // An error in the first load is only logged; the window still opens, with an empty list.
    try {
        listCustomers(*m_customers, listedCustomerIds());
    } catch (const TDbError &e) {
        writeLog(e.text);
    }
    writeLog(QStringLiteral("Customers: qryCustomers"));
    // The first row is selected silently and the handler is then called directly, with -1 when the
    // list is empty.
    m_filling = true;
    setRow(dbctrlCustomers, m_customers->rowCount() > 0 ? 0 : -1);
    m_filling = false;
    customerRowChanged(m_customers->rowCount() > 0 ? 0 : -1);
    writeLog(QStringLiteral("Customers: qryPlants"));
    // dmData() can return null, and then no totals are computed.
    if (UserData *dm = dmData()) {
        try {
            dm->setTotalsCustomers();
        } catch (const TDbError &e) {
            writeLog(e.text);
        }
    }
    writeLog(QStringLiteral("Customers: setTotalsCustomers"));

    // The gear icon comes from a path relative to the working directory; when it loads no sizes, a
    // standard icon is used instead.
    const QIcon gear(QStringLiteral("../res/gear.bmp"));
    btnProgramma->setIcon(gear.availableSizes().isEmpty() ? style()->standardIcon(QStyle::SP_DialogOpenButton) : gear);
    writeLog(QStringLiteral("Customers: gear"));
    btnExportCsv->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    writeLog(QStringLiteral("Customers: csv"));

    // The widgets were created without text; retranslateUi gives every one its caption.
    retranslateUi();
    resizeZor();

    if (m_main) {
        m_sub = m_main->mdiArea()->addSubWindow(this, Qt::FramelessWindowHint);
        m_sub->setObjectName(QStringLiteral("subCustomers"));
        m_sub->showMaximized();
        // The handler stays in the main window and may outlive this window; the QPointer turns a
        // later call into a no-op once this window has been destroyed.
        QPointer<CustomersWindow> self(this);
        m_main->setHandler(QStringLiteral("ConversioneinCorvia21201"), [self] {
            if (self)
                self->conversioneinCorvia21201Click();
        });
        // Tells the main window the current plant's model id, which dsPlantsDataChange keeps up to
        // date on every plant change.
        m_main->convertiCV2(m_plant.value(QStringLiteral("central_id")).toInt());
    }
}

// Errors are only logged here because an exception leaving a destructor would end the program.
CustomersWindow::~CustomersWindow()
{
    // Edits still pending when the program ends are kept, as a row change would keep them.
    try {
        if (m_cust.isEditing())
            m_cust.post();
        if (m_plant.isEditing())
            m_plant.post();
    } catch (const TDbError &e) {
        writeLog(e.text);
    }
}

// Fixed-height scroll area. Labels sit in column 0 and edits in column 1, the note label in column
// 2, the note spanning rows 0 to 2 in column 3, and post, cancel and delete stacked in column 4.
QWidget *CustomersWindow::buildCustomerDetail()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("scrlbxCustDetail"));
    area->setFixedHeight(157);
    area->setWidgetResizable(true);
    auto *w = new QWidget(area);
    w->setObjectName(QStringLiteral("custDetailBody"));
    w->setStyleSheet(QStringLiteral("#custDetailBody { background: transparent; }"));
    auto *g = new QGridLayout(w);
    g->setContentsMargins(16, 12, 12, 12);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(8);
    auto label = [w](const char *name) {
        auto *l = new QLabel(w);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto edit = [w](const char *name) {
        auto *e = new QLineEdit(w);
        e->setObjectName(QLatin1String(name));
        e->setMinimumWidth(220);
        return e;
    };
    lblCustomer = label("lblCustomer");
    lblAddress = label("lblAddress");
    lblPhone = label("lblPhone");
    lblNoteCust = label("lblNoteCust");
    txtCus_name = edit("txtCus_name");
    txtaddr = edit("txtaddr");
    txttel = edit("txttel");
    dbmemnoteCust = new QPlainTextEdit(w);
    dbmemnoteCust->setObjectName(QStringLiteral("dbmemnoteCust"));
    dbnvgr1Post = makeToolButton(QStringLiteral("dbnvgr1Post"), QStyle::SP_DialogApplyButton, w);
    dbnvgr1Cancel = makeToolButton(QStringLiteral("dbnvgr1Cancel"), QStyle::SP_DialogCancelButton, w);
    btnCustDel = new QPushButton(w);
    btnCustDel->setObjectName(QStringLiteral("btnCustDel"));
    btnCustDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    g->addWidget(lblCustomer, 0, 0);
    g->addWidget(txtCus_name, 0, 1);
    g->addWidget(lblAddress, 1, 0);
    g->addWidget(txtaddr, 1, 1);
    g->addWidget(lblPhone, 2, 0);
    g->addWidget(txttel, 2, 1);
    g->addWidget(lblNoteCust, 0, 2, Qt::AlignRight | Qt::AlignTop);
    g->addWidget(dbmemnoteCust, 0, 3, 3, 1);
    auto *nav = new QVBoxLayout;
    nav->addWidget(dbnvgr1Post);
    nav->addWidget(dbnvgr1Cancel);
    nav->addStretch();
    nav->addWidget(btnCustDel);
    g->addLayout(nav, 0, 4, 3, 1);
    // Extra width goes 2:3 to the edit column and the note column.
    g->setColumnStretch(1, 2);
    g->setColumnStretch(3, 3);
    area->setWidget(w);
    return area;
}

// Scrollable plant detail: a header with model picture, name, code and the export and program
// buttons; the note with post, cancel and delete; the expansion box; the program-description tabs;
// and some hidden widgets.
QWidget *CustomersWindow::buildPlantDetail()
{
    auto *area = new QScrollArea(this);
    area->setObjectName(QStringLiteral("scrlbxPlantDetail"));
    area->setWidgetResizable(true);
    auto *w = new QWidget(area);
    w->setObjectName(QStringLiteral("plantDetailBody"));
    w->setStyleSheet(QStringLiteral("#plantDetailBody { background: transparent; }"));
    auto *v = new QVBoxLayout(w);
    v->setContentsMargins(16, 12, 16, 12);
    v->setSpacing(10);

    auto *head = new QHBoxLayout;
    imgCentralType = new QLabel(w);
    imgCentralType->setObjectName(QStringLiteral("imgCentralType"));
    imgCentralType->setFixedSize(120, 80);
    imgCentralType->setAlignment(Qt::AlignCenter);
    lblCentralName = new QLabel(w);
    lblCentralName->setObjectName(QStringLiteral("lblCentralName"));
    lblCod = new QLabel(w);
    lblCod->setObjectName(QStringLiteral("lblCod"));
    dbtxtplan_name = new QLabel(w);
    dbtxtplan_name->setObjectName(QStringLiteral("dbtxtplan_name"));
    // The code can be selected and copied but not edited.
    dbtxtplan_name->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *names = new QVBoxLayout;
    names->addStretch();
    names->addWidget(lblCentralName);
    auto *cod = new QHBoxLayout;
    cod->addWidget(lblCod);
    cod->addWidget(dbtxtplan_name);
    cod->addStretch();
    names->addLayout(cod);
    names->addStretch();
    btnProgramma = new QPushButton(w);
    btnProgramma->setObjectName(QStringLiteral("btnProgramma"));
    btnProgramma->setFixedSize(64, 64);
    btnProgramma->setIconSize(QSize(40, 40));
    btnExportCsv = new QPushButton(w);
    btnExportCsv->setObjectName(QStringLiteral("btnExportCsv"));
    // Connected here because this is where the button is created.
    connect(btnExportCsv, &QPushButton::clicked, this, &CustomersWindow::btnExportCsvClick);
    head->addWidget(imgCentralType);
    head->addSpacing(8);
    head->addLayout(names, 1);
    head->addWidget(btnExportCsv);
    head->addWidget(btnProgramma);
    v->addLayout(head);

    auto *note = new QHBoxLayout;
    lblNotePlant = new QLabel(w);
    lblNotePlant->setObjectName(QStringLiteral("lblNotePlant"));
    dbmemnotePlants = new QPlainTextEdit(w);
    dbmemnotePlants->setObjectName(QStringLiteral("dbmemnotePlants"));
    dbmemnotePlants->setFixedHeight(80);
    dbnvgr2Post = makeToolButton(QStringLiteral("dbnvgr2Post"), QStyle::SP_DialogApplyButton, w);
    dbnvgr2Cancel = makeToolButton(QStringLiteral("dbnvgr2Cancel"), QStyle::SP_DialogCancelButton, w);
    btnPlantDel = new QPushButton(w);
    btnPlantDel->setObjectName(QStringLiteral("btnPlantDel"));
    btnPlantDel->setIcon(style()->standardIcon(QStyle::SP_TrashIcon));
    auto *nav = new QVBoxLayout;
    nav->addWidget(dbnvgr2Post);
    nav->addWidget(dbnvgr2Cancel);
    nav->addStretch();
    nav->addWidget(btnPlantDel);
    note->addWidget(dbmemnotePlants, 1);
    note->addLayout(nav);
    v->addWidget(lblNotePlant);
    v->addLayout(note);

    // Left empty here; createCheckboxes adds the boxes later.
    grpEspansioni = new QGroupBox(w);
    grpEspansioni->setObjectName(QStringLiteral("grpEspansioni"));
    v->addWidget(grpEspansioni);
    // Hidden label that chk2db writes the computed expansion text into.
    lbltest = new QLabel(w);
    lbltest->setObjectName(QStringLiteral("lbltest"));
    lbltest->setVisible(false);

    lblDescProg = new QLabel(w);
    lblDescProg->setObjectName(QStringLiteral("lblDescProg"));
    v->addWidget(lblDescProg);
    pgcEspansioni = new QTabWidget(w);
    pgcEspansioni->setObjectName(QStringLiteral("pgcEspansioni"));
    // Four tabs of eight fields, P1 to P32. In each tab k 0 to 3 fill columns 0 and 1 and k 4 to 7
    // fill columns 2 and 3; tab 1, k 5 gives P14 in row 1, columns 2 and 3.
    for (int tab = 0; tab < 4; ++tab) {
        auto *page = new QWidget(pgcEspansioni);
        auto *g = new QGridLayout(page);
        g->setHorizontalSpacing(10);
        for (int k = 0; k < 8; ++k) {
            const int n = tab * 8 + k + 1;
            auto *l = new QLabel(QStringLiteral("P%1").arg(n), page);
            l->setObjectName(QStringLiteral("lblP%1").arg(n));
            auto *e = new QLineEdit(page);
            e->setObjectName(QStringLiteral("txtP%1").arg(n));
            g->addWidget(l, k % 4, (k / 4) * 2);
            g->addWidget(e, k % 4, (k / 4) * 2 + 1);
            // Index n - 1 in both lists is field Pn, which is the order formatTxtP and the edit
            // connections rely on.
            m_progLabels << l;
            m_progEdits << e;
        }
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        g->setRowStretch(4, 1);
        // Each tab title shows its field range padded to two digits, such as "09-16" for tab 1.
        pgcEspansioni->addTab(page, QString::asprintf("%.2d-%.2d", tab * 8 + 1, tab * 8 + 8));
    }
    v->addWidget(pgcEspansioni);

    btnAddBackup = new QPushButton(w);
    btnAddBackup->setObjectName(QStringLiteral("btnAddBackup"));
    btnAddBackup->setVisible(false);
    lbl10 = new QLabel(w);
    lbl10->setObjectName(QStringLiteral("lbl10"));
    lbl10->setVisible(false);
    // This list is kept only as a hidden child of the panel and is not stored in any member.
    auto *backups = new QListWidget(w);
    backups->setObjectName(QStringLiteral("lstBackups"));
    backups->setVisible(false);
    v->addStretch();
    area->setWidget(w);
    return area;
}

// Stretch factors send extra width to the detail sides, and the lists keep their minimum widths.
void CustomersWindow::setLayoutPanels()
{
    pnlPlants->setMinimumWidth(kPlantsWidth);
    pnlCustomer->setMinimumWidth(kCustomerWidth);
    spl1->setStretchFactor(0, 0);
    spl1->setStretchFactor(1, 1);
    spl3->setStretchFactor(0, 0);
    spl3->setStretchFactor(1, 1);
    // Splitter sizes act as relative weights, so 250:1000 starts the list at about a fifth of the
    // width, never below its minimum.
    spl1->setSizes({kCustomerWidth, 1000});
    spl3->setSizes({kPlantsWidth, 1000});
}

void CustomersWindow::createCheckboxes()
{
    // Eight boxes per row; an empty stretching column 8 keeps them packed to the left.
    auto *g = new QGridLayout(grpEspansioni);
    g->setHorizontalSpacing(4);
    g->setVerticalSpacing(2);
    for (int i = 1; i <= expansions::kBoxes; ++i) {
        auto *box = new QCheckBox(grpEspansioni);
        box->setObjectName(QStringLiteral("chk%1").arg(i));
        box->setCursor(Qt::PointingHandCursor);
        box->setMinimumWidth(41);
        // box i = 8r + c, c from 1 to 8
        g->addWidget(box, (i - 1) / 8, (i - 1) % 8);
        // Every toggle rebuilds the expansion text through chk2db, which does nothing while db2chk
        // is setting the boxes.
        connect(box, &QCheckBox::toggled, this, [this] { chk2db(); });
        m_boxes << box;
    }
    g->setColumnStretch(8, 1);
}

// Called at construction and again on each language change.
void CustomersWindow::retranslateUi()
{
    btnExit->setText(tr("Exit"));
    btnTest->setText(tr("Test ranges"));
    lblClienti->setText(tr("Clienti"));
    txtSearchCust->setPlaceholderText(tr("Search / Cerca"));
    btnCustFilterClear->setToolTip(tr("Cancel filter / Annulla Filtro"));
    btnCustAdd->setText(tr("Aggiungi Cliente"));
    lblCustomer->setText(tr("Customer"));
    lblAddress->setText(tr("Address"));
    lblPhone->setText(tr("Phone"));
    lblNoteCust->setText(tr("Note"));
    dbnvgr1Post->setToolTip(tr("Conferma modifiche"));
    dbnvgr1Cancel->setToolTip(tr("Annulla modifiche"));
    dbnvgr2Post->setToolTip(tr("Conferma modifiche"));
    dbnvgr2Cancel->setToolTip(tr("Annulla modifiche"));
    btnCustDel->setToolTip(tr("Elimina cliente"));
    pnlPlantsTitle->setText(tr("   Impianti"));
    btnPlantAdd->setText(tr("Aggiungi Impianto"));
    btnPlantDel->setToolTip(tr("Elimina impianto"));
    btnProgramma->setToolTip(tr("Elaborazione dati Centrale"));
    lblNotePlant->setText(tr("Note"));
    grpEspansioni->setTitle(tr("Espansioni"));
    lblDescProg->setText(tr("Descrizione Programmi:"));
    lblCod->setText(tr("cod."));
    btnExportCsv->setText(tr("Esporta CSV"));
    btnExportCsv->setToolTip(tr("Esporta clienti e impianti in un file CSV"));
    lbl10->setText(tr("Salvataggi:"));
    ModificaClienti->setText(tr("Modifica"));
    ModificaImpianto->setText(tr("Modifica"));
}

void CustomersWindow::btnExportCsvClick()
{
    // Edits in progress are part of what the user expects to find in the file.
    if (!postCustomer() || !postPlant())
        return;
    // The suggested file is clienti.csv in the user's documents folder.
    const QString suggested = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                                  .filePath(QStringLiteral("clienti.csv"));
    // When chooseCsvPath is set it supplies the path in place of the save dialog.
    const QString path = chooseCsvPath ? chooseCsvPath(suggested)
                                       : QFileDialog::getSaveFileName(this, tr("Esporta in CSV"), suggested,
                                                                      tr("File CSV (*.csv)"));
    // An empty path means the choice was cancelled, and nothing is written.
    if (path.isEmpty())
        return;
    const CsvExportResult r = exportCustomersCsv(path);
    if (!r.ok) {
        notifier().showError(tr("Esportazione non riuscita: ") + r.error);
        return;
    }
    // The message reports the exported customer and plant counts and the path in the platform's
    // separator style.
    notifier().showMessage(tr("Esportati %1 clienti e %2 impianti in\n%3").arg(r.customers).arg(r.plants).arg(QDir::toNativeSeparators(path)));
}

void CustomersWindow::changeEvent(QEvent *event)
{
    // Captions are re-read from the translator when the language changes.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void CustomersWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The customer panel may take at most half the window but never less than 250 px: 1200 px
    // gives 600, 400 px gives 250.
    pnlCustomer->setMaximumWidth(std::max(kCustomerWidth, width() / 2));
    resizeZor();
}

bool CustomersWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The search texts are read when the installer is about to search, not at start: the
    // first search then costs what every other does.
    if (watched == txtSearchCust && event->type() == QEvent::FocusIn && !m_search.isLoaded()) {
        try {
            loadCustomerSearch(m_search);
        } catch (const TDbError &e) {
            writeLog(e.text);
        }
    }
    // Escape empties the search and shows everyone, Down moves into the customer list, and Enter
    // on a plant opens it; returning true consumes the key.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (watched == txtSearchCust && key == Qt::Key_Escape) {
            txtSearchCust->clear();
            applyCustomerFilter(QString());
            return true;
        }
        if (watched == txtSearchCust && key == Qt::Key_Down) {
            dbctrlCustomers->setFocus();
            return true;
        }
        if (watched == dbctrlPlants && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
            btnProgrammaClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// With no search words every customer id is listed; otherwise the search texts are loaded if
// needed and matched. Any load error goes to the caller, which catches TDbError.
QList<int> CustomersWindow::listedCustomerIds()
{
    if (CustomerSearch::words(m_filter).isEmpty())
        return customerIds();
    if (!m_search.isLoaded())
        loadCustomerSearch(m_search);
    return m_search.match(m_filter);
}

// Dropping the search texts makes the next filter read them again, so renamed or new rows are
// found.
void CustomersWindow::reloadCustomers(int selectId, int fallbackRow)
{
    m_search.invalidate();
    showCustomers(selectId, fallbackRow);
}

// Pending edits are posted before the list is rebuilt. The row with selectId is selected; if it is
// not listed, fallbackRow is clamped into range, so after deleting row 2 of 3 the clamp gives row
// 1, the new last row.
void CustomersWindow::showCustomers(int selectId, int fallbackRow)
{
    postPending();
    try {
        listCustomers(*m_customers, listedCustomerIds());
    } catch (const TDbError &e) {
        // On a failed load the list is emptied and the empty selection below still resets the
        // details.
        m_customers->clear();
        notifier().showMessage(e.text);
    }
    int row = m_customers->rowOfId(selectId);
    if (row < 0 && m_customers->rowCount() > 0)
        row = std::clamp(fallbackRow, 0, m_customers->rowCount() - 1);
    m_filling = true;
    setRow(dbctrlCustomers, row);
    m_filling = false;
    customerRowChanged(row);
}

// Only plant edits are posted here. Without a customer the list stays empty, and the same
// id-then-clamped-row rule picks the selection.
void CustomersWindow::reloadPlants(int selectId, int fallbackRow)
{
    postPlant();
    m_plants->clear();
    if (!m_cust.isEmpty()) {
        try {
            listPlants(*m_plants, m_cust.id());
        } catch (const TDbError &e) {
            notifier().showMessage(e.text);
        }
    }
    int row = m_plants->rowOfId(selectId);
    if (row < 0 && m_plants->rowCount() > 0)
        row = std::clamp(fallbackRow, 0, m_plants->rowCount() - 1);
    m_filling = true;
    setRow(dbctrlPlants, row);
    m_filling = false;
    plantRowChanged(row);
}

// Moves the selection with signals on, so customerRowChanged runs as for a click; returns false
// when the id is not in the list.
bool CustomersWindow::selectCustomer(int id)
{
    const int row = m_customers->rowOfId(id);
    if (row >= 0)
        dbctrlCustomers->setCurrentIndex(m_customers->index(row, 0));
    return row >= 0;
}

// Like selectCustomer, for the plant list; plantRowChanged runs through the selection signal.
bool CustomersWindow::selectPlant(int id)
{
    const int row = m_plants->rowOfId(id);
    if (row >= 0)
        dbctrlPlants->setCurrentIndex(m_plants->index(row, 0));
    return row >= 0;
}

// Edits are posted before m_cust is reset, otherwise they would be lost with the old row. The
// plants are reloaded with -1, which matches no plant, so the fallback row decides the selection.
void CustomersWindow::customerRowChanged(int row)
{
    postPending();
    m_cust.reset(m_customers->record(row));
    if (UserData *dm = dmData()) {
        dm->setCurrentCustomerId(m_cust.id());
        try {
            dm->setTotalsCustPlants();
        } catch (const TDbError &e) {
            writeLog(e.text);
        }
    }
    fillCustomerFields();
    reloadPlants(-1);
    resizeZor();
}

// The previous plant's edits are posted before m_plant takes the new row.
void CustomersWindow::plantRowChanged(int row)
{
    postPlant();
    m_plant.reset(m_plants->record(row));
    fillPlantFields();
    dsPlantsDataChange();
}

// m_filling covers the setText and setPlainText calls; without a customer the fields are disabled
// so nothing can be typed into an empty record.
void CustomersWindow::fillCustomerFields()
{
    m_filling = true;
    txtCus_name->setText(m_cust.value(QStringLiteral("cus_name")).toString());
    txtaddr->setText(m_cust.value(QStringLiteral("addr")).toString());
    txttel->setText(m_cust.value(QStringLiteral("tel")).toString());
    dbmemnoteCust->setPlainText(m_cust.value(QStringLiteral("note")).toString());
    for (QWidget *wgt : {static_cast<QWidget *>(txtCus_name), static_cast<QWidget *>(txtaddr),
                         static_cast<QWidget *>(txttel), static_cast<QWidget *>(dbmemnoteCust)})
        wgt->setEnabled(!m_cust.isEmpty());
    m_filling = false;
    updateNavigators();
}

void CustomersWindow::fillPlantFields()
{
    m_filling = true;
    dbmemnotePlants->setPlainText(m_plant.value(QStringLiteral("note")).toString());
    for (int i = 0; i < m_progEdits.size(); ++i) {
        m_progEdits[i]->setText(m_plant.value(QStringLiteral("p%1_descr").arg(i + 1)).toString());
        m_progEdits[i]->setEnabled(!m_plant.isEmpty());
    }
    // The code shown is the plant's id, or nothing when no plant is selected.
    dbtxtplan_name->setText(m_plant.isEmpty() ? QString() : QString::number(m_plant.id()));
    m_filling = false;
    updateNavigators();
}

// Post and cancel are enabled only while the record has unsaved edits.
void CustomersWindow::updateNavigators()
{
    dbnvgr1Post->setEnabled(m_cust.isEditing());
    dbnvgr1Cancel->setEnabled(m_cust.isEditing());
    dbnvgr2Post->setEnabled(m_plant.isEditing());
    dbnvgr2Cancel->setEnabled(m_plant.isEditing());
}

// Returns true when there was nothing to post or the post worked, and false to stop the caller. A
// refusal leaves the row in editing.
bool CustomersWindow::postCustomer()
{
    if (!m_cust.isEditing())
        return true;
    try {
        m_cust.post();
    } catch (const RowEditRefused &e) {
        // Another person's newer row shows, with the edits typed here still on it.
        notifier().showWarning(e.text);
        if (e.outcome.kind == RowEditOutcome::Kind::Conflict) {
            // On a conflict the list row is replaced from m_cust so the list matches the row now
            // shown.
            m_customers->replaceRecord(m_cust.record());
            fillCustomerFields();
        }
        return false;
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
        return false;
    }
    // The list row takes the posted values, and the search texts are dropped since the name or
    // address may have changed.
    m_customers->replaceRecord(m_cust.record());
    m_search.invalidate();
    updateNavigators();
    return true;
}

// Same rules as postCustomer, for the plant; plant changes also invalidate the customer search.
bool CustomersWindow::postPlant()
{
    if (!m_plant.isEditing())
        return true;
    try {
        m_plant.post();
    } catch (const RowEditRefused &e) {
        notifier().showWarning(e.text);
        if (e.outcome.kind == RowEditOutcome::Kind::Conflict) {
            m_plants->replaceRecord(m_plant.record());
            fillPlantFields();
        }
        return false;
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
        return false;
    }
    m_plants->replaceRecord(m_plant.record());
    updateNavigators();
    m_search.invalidate();
    return true;
}

// The plant is posted even when the customer post fails; neither result is checked here.
void CustomersWindow::postPending()
{
    postCustomer();
    postPlant();
}

// formatCentralName runs first because it sets m_selectedModel, which setEnabledCheckboxes and
// chk2db read. If it fails, the error is logged and shown and the remaining steps still run.
void CustomersWindow::dsPlantsDataChange()
{
    try {
        formatCentralName();
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
    }
    setEnabledCheckboxes();
    db2chk();
    formatTxtP();
    if (m_main)
        m_main->convertiCV2(m_plant.value(QStringLiteral("central_id")).toInt());
}

// A model id of 0 or less disables the program, delete and note controls.
void CustomersWindow::formatCentralName()
{
    const int central = m_plant.value(QStringLiteral("central_id")).toInt();
    m_selectedModel = loadCentrals(central);
    lblCentralName->setText(m_selectedModel.nome);
    btnProgramma->setEnabled(central > 0);
    btnPlantDel->setEnabled(central > 0);
    dbmemnotePlants->setEnabled(central > 0);
    const QString icon = modelIconPath(central);
    QPixmap picture;
    // The picture is scaled to the label less 4 px, keeping its aspect ratio; if there is no icon
    // path or the file fails to load, the label is cleared.
    if (!icon.isEmpty() && picture.load(icon))
        imgCentralType->setPixmap(picture.scaled(imgCentralType->size() - QSize(4, 4), Qt::KeepAspectRatio,
                                                 Qt::SmoothTransformation));
    else
        imgCentralType->clear();
    // Without a picture the place stays empty, frame included.
    imgCentralType->setProperty("picture", !imgCentralType->pixmap().isNull());
    // A changed dynamic property is not re-read by the style sheet on its own; unpolish and polish
    // apply the picture rule again.
    imgCentralType->style()->unpolish(imgCentralType);
    imgCentralType->style()->polish(imgCentralType);
    // Models from 8 on keep their program descriptions elsewhere.
    const bool small = central < 8;
    pgcEspansioni->setVisible(small);
    lblDescProg->setVisible(small);
    // For these models only the first tab, P1 to P8, is shown.
    if (small) {
        for (int tab = 1; tab < pgcEspansioni->count(); ++tab)
            pgcEspansioni->setTabVisible(tab, false);
    }
}

// Box i, counted from 1, takes its caption from the model's per_cha value and its visibility from
// the plant's espansioni_attive text.
void CustomersWindow::setEnabledCheckboxes()
{
    const int perCha = m_selectedModel.per_cha;
    const QString attive = m_plant.value(QStringLiteral("espansioni_attive")).toString();
    for (int i = 1; i <= m_boxes.size(); ++i) {
        m_boxes[i - 1]->setText(expansions::caption(i, perCha));
        m_boxes[i - 1]->setVisible(expansions::visible(i, attive));
    }
}

// The flag makes the toggles fired by setChecked return early in chk2db, so loading a plant does
// not mark it as edited. ticks.value(i) is false past the end of the list.
void CustomersWindow::db2chk()
{
    m_db2chkRunning = true;
    const QList<bool> ticks = expansions::db2chk(m_plant.value(QStringLiteral("espansioni")).toString());
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setChecked(ticks.value(i));
    m_db2chkRunning = false;
}

// Only P1 to P8 are shown or hidden by n_programmi: 5 shows P1 to P5, 0 or a missing value shows
// none, and anything above 8 shows all eight.
void CustomersWindow::formatTxtP()
{
    const int programs = m_plant.value(QStringLiteral("n_programmi")).toInt();
    for (int i = 1; i <= 8; ++i) {
        m_progLabels[i - 1]->setVisible(i <= programs);
        m_progEdits[i - 1]->setVisible(i <= programs);
    }
}

// Ignored while db2chk is running or when no plant is selected. The ticks are read in box order
// and turned into the espansioni text using the current model's name and expansion count.
void CustomersWindow::chk2db()
{
    if (m_db2chkRunning || m_plant.isEmpty())
        return;
    QList<bool> ticks;
    for (QCheckBox *box : std::as_const(m_boxes))
        ticks << box->isChecked();
    const TCentrals &model = m_selectedModel;
    const QString text = expansions::chk2db(model.nome, model.n_espansioni, ticks);
    lbltest->setText(text);
    m_plant.setValue(QStringLiteral("espansioni"), text);
    updateNavigators();
}

// Adding a plant needs a data module, at least one customer, and a selected customer.
void CustomersWindow::resizeZor()
{
    const UserData *dm = dmData();
    btnPlantAdd->setEnabled(dm && dm->customersCount() > 0 && !m_cust.isEmpty());
    if (m_resizeLogs < kLoggedLayouts) {
        ++m_resizeLogs;
        writeLog(QStringLiteral("Customers: FormResize"));
    }
}

// The list is disabled while it reloads so no click lands on a half-built list. The current
// customer stays selected when it still matches.
void CustomersWindow::applyCustomerFilter(const QString &text)
{
    dbctrlCustomers->setEnabled(false);
    m_searchTimer->stop();
    m_filter = text;
    showCustomers(m_cust.id());
    dbctrlCustomers->setEnabled(true);
}

// A cancelled or empty name adds nothing. Pending edits are posted before the insert, and the new
// customer is selected after the reload.
void CustomersWindow::btnCustAddClick()
{
    QString name;
    if (!notifier().inputText(tr("Nuovo Cliente"), tr("Nome Cliente"), name) || name.isEmpty())
        return;
    postPending();
    try {
        const int id = dmData()->newCustomer(name);
        reloadCustomers(id);
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    resizeZor();
}

void CustomersWindow::btnCustDelClick()
{
    if (m_cust.isEmpty()) {
        notifier().showMessage(tr("Nessun Cliente selezionato"));
        return;
    }
    if (notifier().askWarning(tr("Attenzione, procedendo si eliminerà il Cliente selezionato con tutti gli impianti ad "
                                 "esso associati, sei sicuro di voler continuare?"),
                              QStringLiteral("Trevow"))
        != Notifier::Answer::Yes)
        return;
    // The deleted row's position is kept so the reload can select the row that takes its place, or
    // the new last row.
    const int row = dbctrlCustomers->currentIndex().row();
    // The row and its plants go: their pending edits go with them.
    m_cust.cancel();
    m_plant.cancel();
    try {
        dmData()->delCustomer(m_cust.id());
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    // -1 matches no customer, so the clamped old row decides the selection.
    reloadCustomers(-1, row);
    resizeZor();
}

// The plant list is disabled while the modal dialog runs. After it closes the new plant is
// selected if one was added, otherwise the current plant stays selected.
void CustomersWindow::btnPlantAddClick()
{
    if (m_cust.isEmpty())
        return;
    postPending();
    dbctrlPlants->setEnabled(false);
    AddPlantDialog dialog(this, QString::number(m_cust.id()));
    const bool added = dialog.exec() == QDialog::Accepted;
    dbctrlPlants->setEnabled(true);
    m_search.invalidate();
    reloadPlants(added ? dialog.newPlantId() : m_plant.id());
    resizeZor();
}

void CustomersWindow::btnPlantDelClick()
{
    if (m_plant.isEmpty()) {
        notifier().showMessage(tr("Nessun Impianto selezionato"));
        return;
    }
    if (notifier().askWarning(tr("Attenzione, sei sicuro di voler eliminare l'impianto selezionato?"), QStringLiteral("Trevow"))
        != Notifier::Answer::Yes)
        return;
    // The position is kept so that when the current id is no longer listed the clamped old row is
    // selected.
    const int row = dbctrlPlants->currentIndex().row();
    try {
        // Pending plant edits are dropped only when delPlant reports success; otherwise the plant
        // stays as it was.
        if (dmData()->delPlant(m_plant.id()))
            m_plant.cancel();
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    m_search.invalidate();
    reloadPlants(m_plant.id(), row);
    resizeZor();
}

// Posting first lets the dialog start from the saved name; on accept the list is reloaded with the
// same customer selected.
void CustomersWindow::modificaClientiClick()
{
    if (m_cust.isEmpty())
        return;
    postPending();
    NameEditDialog dialog(this, m_cust.id(), QStringLiteral("customers"), QStringLiteral("cus_name"),
                        m_cust.value(QStringLiteral("cus_name")).toString());
    if (dialog.exec() == QDialog::Accepted)
        reloadCustomers(m_cust.id());
}

// Like modificaClientiClick, for the plant's name; plant names also invalidate the customer
// search.
void CustomersWindow::modificaImpiantoClick()
{
    if (m_plant.isEmpty())
        return;
    postPending();
    NameEditDialog dialog(this, m_plant.id(), QStringLiteral("plants"), QStringLiteral("plan_name"),
                        m_plant.value(QStringLiteral("plan_name")).toString());
    if (dialog.exec() == QDialog::Accepted) {
        m_search.invalidate();
        reloadPlants(m_plant.id());
    }
}

// Opens only a plant that has a model id above zero, and only after its edits have been posted.
void CustomersWindow::btnProgrammaClick()
{
    if (m_plant.isEmpty() || m_plant.value(QStringLiteral("central_id")).toInt() <= 0)
        return;
    if (!postPlant())
        return;
    // On a server the window takes the image from there (the model's default for a new plant).
    if (!customersOnServer())
        copyDefaultImage(m_plant.id(), m_plant.value(QStringLiteral("central_id")).toInt());
    // Tells listeners which plant to open.
    Q_EMIT plantOpened(m_plant.id());
}

// Pending edits are saved before the conversion runs; on success the plant list is reloaded with
// the same plant still selected.
void CustomersWindow::conversioneinCorvia21201Click()
{
    postPending();
    if (runConversion(m_plant.id())) {
        m_search.invalidate();
        reloadPlants(m_plant.id());
    }
}
