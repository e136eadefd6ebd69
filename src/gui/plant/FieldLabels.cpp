/*
 * Finds the captions and row names of cells by reading the window's page widgets. A numeric token
 * picks a page class by panel id. page() first looks for that page among the children of the pages
 * container. Otherwise it builds an unfilled copy and caches it in m_built for later lookups.
 * controlCaption reads a buddy label, a group title or a button text, and rowLabel reads a shown
 * grid's first column, falling back to CellLabels.
 */
#include "gui/plant/FieldLabels.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/ModelControls.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>

namespace {
const PageClass *classOfToken(const QString &token)
{
    bool ok = false;
    const int id = token.toInt(&ok);
    // "0", "-3" or "abc" match no class, so every caption and row name asked for with such a token
    // comes back empty or from CellLabels.
    if (!ok || id <= 0)
        return nullptr;
    for (const PageClass &c : pageClasses())
        if (c.panelId == id)
            return &c;
    return nullptr;
}

QString cleaned(QString text) { return text.remove(QLatin1Char('&')).trimmed(); }
}

FieldLabels::FieldLabels(const PlantContext &plant, QWidget *pages) : CellLabels(plant.model), m_plant(plant), m_pages(pages) {}

FieldLabels::~FieldLabels() = default;

PlantPage *FieldLabels::page(const QString &token)
{
    const PageClass *c = classOfToken(token);
    if (!c)
        return nullptr;
    // A page the window already holds is preferred over a built copy, so the captions read are
    // those the user sees.
    if (m_pages)
        for (QObject *o : m_pages->children())
            if (auto *p = qobject_cast<PlantPage *>(o); p && p->objectName() == c->page)
                return p;
    if (auto it = m_built.find(token); it != m_built.end())
        return it->get();
    // Built, never filled: its controls and captions are all that is read.
    std::shared_ptr<PlantPage> built(c->create ? c->create(m_plant, nullptr) : nullptr);
    m_built.insert(token, built);
    return built.get();
}

QString FieldLabels::controlCaption(const QString &token, const TGrid_cellmap &cell)
{
    PlantPage *p = page(token);
    if (!p || cell.component_name.isEmpty())
        return {};
    QWidget *control = p->findChild<QWidget *>(cell.component_name);
    if (!control)
        return {};
    // The buddy label wins over a group title or button text; cleaned strips '&' markers and
    // spaces, so "&Delay " becomes "Delay".
    for (QLabel *label : p->findChildren<QLabel *>())
        if (label->buddy() == control && !label->text().isEmpty())
            return cleaned(label->text());
    if (auto *group = qobject_cast<QGroupBox *>(control))
        return cleaned(group->title());
    if (auto *button = qobject_cast<QAbstractButton *>(control); button && !button->text().isEmpty())
        return cleaned(button->text());
    return {};
}

QString FieldLabels::rowLabel(const QString &token, int item) const
{
    const PageClass *c = classOfToken(token);
    // Only pages with selectAll that the window holds are searched; built copies are never filled,
    // so they have no row names.
    if (c && c->selectAll && m_pages)
        for (QObject *o : m_pages->children())
            if (auto *p = qobject_cast<GridPage *>(o); p && p->objectName() == c->page) {
                QTableWidget *grid = p->grid();
                // Grid rows count from 1 as gridRowNumber expects; row r is table row r - 1. A
                // matching row with an empty first cell lets the search go on.
                for (int r = 1; r <= grid->rowCount(); ++r)
                    if (gridRowNumber(grid, r) == item) {
                        const QTableWidgetItem *it = grid->item(r - 1, 0);
                        if (it && !it->text().isEmpty())
                            return it->text();
                    }
            }
    return CellLabels::rowLabel(token, item);
}
