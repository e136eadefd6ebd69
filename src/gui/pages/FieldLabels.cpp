/*
 * Finds readable names for fields named by a page token and a grid cell. A token is a positive
 * panel id that selects a page class. fieldLabel first asks the database for a column title in the
 * current language. Failing that, it reads the caption of the named control from the page: the
 * live one among m_pages' children if there is one, otherwise one built on demand and kept in
 * m_built. rowLabel names an item by the first-column text of its grid row, or by a zero-padded
 * number.
 */
#include "pages/FieldLabels.h"
#include "app/UState.h"
#include "data/UModelDb.h"
#include "data/USql.h"
#include "pages/UFmeBase.h"
#include "pages/UPageRegistry.h"
#include "pages/UWidgetUty.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSqlQuery>

namespace {
// Only a positive integer equal to some class's panelId matches; "0", "-3" and "abc" give null.
const TPageClass *classOfToken(const QString &token)
{
    bool ok = false;
    const int id = token.toInt(&ok);
    if (!ok || id <= 0)
        return nullptr;
    for (const TPageClass &c : pageClasses())
        if (c.panelId == id)
            return &c;
    return nullptr;
}

// Drops mnemonic ampersands and outer spaces: "&Nome " becomes "Nome".
QString cleaned(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }
}

FieldLabels::FieldLabels(const PlantContext &plant, QWidget *pages) : m_plant(plant), m_pages(pages) {}

FieldLabels::~FieldLabels() = default;

QString FieldLabels::pageCaption(const QString &token) const
{
    const TPageClass *c = classOfToken(token);
    // An unknown token is shown as it stands.
    return c ? QCoreApplication::translate("TFrmBase", c->caption) : token;
}

// A live page with the class's object name wins. Otherwise one page per token is built and cached,
// and a null result is cached too, so a class without a create function stays null on later calls.
TFmeBase *FieldLabels::page(const QString &token)
{
    const TPageClass *c = classOfToken(token);
    if (!c)
        return nullptr;
    if (m_pages)
        for (QObject *o : m_pages->children())
            if (auto *p = qobject_cast<TFmeBase *>(o); p && p->objectName() == c->page)
                return p;
    if (auto it = m_built.find(token); it != m_built.end())
        return it->get();
    // Built, never filled: its controls and captions are all that is read.
    std::shared_ptr<TFmeBase> built(c->create ? c->create(m_plant, nullptr) : nullptr);
    m_built.insert(token, built);
    return built.get();
}

QString FieldLabels::fieldLabel(const QString &token, const TGrid_cellmap &cell)
{
    // A grid column: the title its header shows.
    if (!cell.coltitle.isEmpty()) {
        // The title column is chosen by the language suffix; the row must belong to the grid,
        // carry the same title and list this plant's model token in central_ids. An empty or
        // missing result falls through to the controls.
        QSqlQuery q = db::exec(db::memmap(),
                               QStringLiteral("SELECT coltitle") + appState().langSuffix
                                   + QStringLiteral(" FROM dettgrids WHERE grid_id = ? AND coltitle = ? AND central_ids LIKE '%")
                                   + modelToken(m_plant.modelId) + QStringLiteral("%'"),
                               {cell.grid_id, cell.coltitle});
        if (q.next() && !q.value(0).toString().isEmpty())
            return q.value(0).toString();
    }
    // A control: the caption its page gives it.
    if (TFmeBase *p = page(token); p && !cell.component_name.isEmpty()) {
        if (QWidget *control = p->findChild<QWidget *>(cell.component_name)) {
            // A label whose buddy is the control wins; then a group box title, then a button's
            // text.
            for (QLabel *label : p->findChildren<QLabel *>())
                if (label->buddy() == control && !label->text().isEmpty())
                    return cleaned(label->text());
            if (auto *group = qobject_cast<QGroupBox *>(control))
                return cleaned(group->title());
            if (auto *button = qobject_cast<QAbstractButton *>(control); button && !button->text().isEmpty())
                return cleaned(button->text());
        }
    }
    // With no caption found, the raw column title is returned, or the component name when there is
    // none.
    return cell.coltitle.isEmpty() ? cell.component_name : cell.coltitle;
}

// Grid rows are counted from 1, and the first row whose gridRowNumber equals item gives the text
// of its first cell. With no live grid page or no matching row, the number is padded to two
// digits: 7 gives "07", 12 stays "12". An unknown token also falls back to the number.
QString FieldLabels::rowLabel(const QString &token, int item) const
{
    const TPageClass *c = classOfToken(token);
    // A control page has one item: no row to name.
    if (c && !c->selectAll)
        return {};
    if (c && m_pages)
        for (QObject *o : m_pages->children())
            if (auto *p = qobject_cast<TFmeGridPage *>(o); p && p->objectName() == c->page) {
                QTableWidget *grid = p->grid();
                for (int r = 1; r <= grid->rowCount(); ++r)
                    if (gridRowNumber(grid, r) == item) {
                        const QTableWidgetItem *it = grid->item(r - 1, 0);
                        return it ? it->text() : QString::number(item);
                    }
            }
    return QString::number(item).rightJustified(2, QLatin1Char('0'));
}
