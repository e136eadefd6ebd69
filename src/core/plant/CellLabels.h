#pragma once
// The names a plant's settings go by, in the current language, without any window: a page's
// caption, a row as the page numbers it, a grid column's title from the model database. A
// control's caption lives on its page; here it is read from the control's name unless a
// subclass that has the pages at hand gives the caption itself.

#include "core/app/ModelTypes.h"

#include <QString>

class CellLabels {
public:
    explicit CellLabels(const TCentrals &model);
    virtual ~CellLabels();

    // The page's caption for a page token ("09"), as its button shows it.
    QString pageCaption(const QString &token) const;
    // Whether the page of token is a grid of rows (false: a page of single controls).
    static bool isRowsPage(const QString &token);
    // The field label of a cell on the page of token.
    QString fieldLabel(const QString &token, const TGrid_cellmap &cell);
    // The row as the page numbers it: "05", "05 A" / "01 B" on a channel-split page; empty on a
    // page of single controls.
    virtual QString rowLabel(const QString &token, int item) const;

protected:
    // The caption a page gives the control of cell; empty when not known here.
    virtual QString controlCaption(const QString &token, const TGrid_cellmap &cell);
    const TCentrals &model() const { return m_model; }

private:
    TCentrals m_model;
};

// "spnTempoUscita" → "Tempo Uscita": the words of a control's name after its kind prefix.
QString wordsOfControlName(const QString &name);
