#pragma once
// The labels of a plant's cells as the window's pages show them: the widget-free labels of
// CellLabels, with a control's caption and a row's name read from the page itself (one already
// built is asked first).

#include "core/plant/CellLabels.h"
#include "core/data/PlantContext.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class PlantPage;

class FieldLabels : public CellLabels {
public:
    // pages: where the window keeps its pages; may be null.
    FieldLabels(const PlantContext &plant, QWidget *pages);
    ~FieldLabels() override;

    // The row as the page names it ("01 A"), or as CellLabels numbers it when the page is not shown.
    QString rowLabel(const QString &token, int item) const override;

protected:
    QString controlCaption(const QString &token, const TGrid_cellmap &cell) override;

private:
    PlantPage *page(const QString &token);
    PlantContext m_plant;
    QPointer<QWidget> m_pages;
    // Pages built only to read their captions.
    QHash<QString, std::shared_ptr<PlantPage>> m_built;
};
