#pragma once
// The labels the pages show for the cells of a plant, in the current language: a grid column's
// header (the model's column titles, which the grid pages show) or the caption a control page
// gives its control. The pages are the one source; lists of changes and reports read them here.

#include "image/UTypes.h"
#include "plant/PlantContext.h"

#include <QHash>
#include <QPointer>
#include <QString>
#include <memory>

class QWidget;
class TFmeBase;

class FieldLabels {
public:
    // pages: where the window keeps its pages (one already built is asked first); may be null.
    FieldLabels(const PlantContext &plant, QWidget *pages);
    ~FieldLabels();

    // The page's caption for a page token ("09"), as its button shows it.
    QString pageCaption(const QString &token) const;
    // The field label of a cell on the page of token.
    QString fieldLabel(const QString &token, const TGrid_cellmap &cell);
    // The row as the page names it ("01 A"), or its number when the page is not shown.
    QString rowLabel(const QString &token, int item) const;

private:
    TFmeBase *page(const QString &token);
    PlantContext m_plant;
    QPointer<QWidget> m_pages;
    // Pages built only to read their captions.
    QHash<QString, std::shared_ptr<TFmeBase>> m_built;
};
