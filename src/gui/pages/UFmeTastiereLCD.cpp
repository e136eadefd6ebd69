/*
 * LCD keypads page: eight columns and taller rows. Its rows are numbered by channel, and each
 * opens the keypad dialog with the row's number text.
 */
#include "pages/UFmeTastiereLCD.h"
#include "app/UState.h"
#include "pages/UDlgTastiereLCD.h"
#include "pages/UWidgetUty.h"

#include <QAction>

namespace {
TGridPageDesc keypadsDesc()
{
    TGridPageDesc d;
    d.panelId = 18;
    d.gridId = 18;
    d.columns = 8;
    d.copyPaste = true;
    d.rowHeight = 24;
    return d;
}
}

TFmeTastiereLCD::TFmeTastiereLCD(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, keypadsDesc(), parent)
{
    // Names the base page's copy and paste actions for this page.
    Copia1->setObjectName(QStringLiteral("mniCopia1"));
    Incolla1->setObjectName(QStringLiteral("mniIncolla1"));
}

int TFmeTastiereLCD::rowTotal() const { return this->plant().model.n_tastierelcd + 1; }

void TFmeTastiereLCD::numberRows()
{
    const TCentrals &m = this->plant().model;
    TTableGrid g(grdTheGrid);
    // Like numberChannelRows, but channel A always starts at 1. With tas_cha 4 and 8 keypads, rows
    // 1..4 show 1..4 A and rows 5..8 show 1..4 B.
    if (m.tas_cha != 0) {
        numberGridRows(g, 1, 1, 1, m.tas_cha, QString(), QStringLiteral(" A"), 2);
        numberGridRows(g, 1, m.tas_cha + 1, 1, m.n_tastierelcd, QString(), QStringLiteral(" B"), 2);
    } else {
        numberGridRows(g, 1, 1, 1, m.n_tastierelcd, QString(), QString(), 2);
    }
}

QDialog *TFmeTastiereLCD::createDialog(int item, int row)
{
    // The dialog's label is the row's column 1 text.
    return new TfrmDlgTastiereLCD(this->plant(), this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 1));
}
