/*
 * Phone book page. It has five columns, and the names of its first rows are the model's phone
 * number entries in the current language.
 */
#include "pages/UFmeRubrica.h"
#include "app/UState.h"
#include "pages/UCellChoices.h"
#include "pages/UDlgRubrica.h"
#include "pages/UWidgetUty.h"

namespace {
TGridPageDesc rubricaDesc()
{
    TGridPageDesc s;
    s.panelId = 12;
    s.gridId = 12;
    s.columns = 5;
    s.labelColumns = {1, 2};
    s.lineEvery8 = true;
    s.refreshAfterOk = false;
    return s;
}
}

TFmeRubrica::TFmeRubrica(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, rubricaDesc(), parent) {}

int TFmeRubrica::phoneBookSize() const
{
    const int model = this->plant().modelId;
    // Models 3 and 7 name 11 rows; every other model names 19.
    return model == 3 || model == 7 ? 11 : 19;
}

void TFmeRubrica::numberRows()
{
    TFmeGridPage::numberRows();
    TTableGrid g(grdTheGrid);
    // Names are written after the base numbering.
    fillGridNames(g, modelCellChoices(this->plant().modelId, QStringLiteral("NUMERI_TELEFONICI")), phoneBookSize());
}

QDialog *TFmeRubrica::createDialog(int item, int row)
{
    // The dialog gets the row's name from column 2.
    return new TfrmDlgRubrica(this->plant(), this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 2));
}
