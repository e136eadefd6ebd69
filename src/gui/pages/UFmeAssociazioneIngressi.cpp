/*
 * Input associations page. It shares its seven-column shape with the events page, and on
 * second-generation models it renumbers the last eight rows as the technical inputs.
 */
#include "pages/UFmeAssociazioneIngressi.h"
#include "app/UState.h"
#include "pages/UDlgAssociazioneIngressi.h"
#include "pages/UWidgetUty.h"

namespace {
// The technical inputs' associations follow the inputs as items 241 to 248.
constexpr int kFirstTechItem = 241;
// Eight items, so they run from 241 to 248.
constexpr int kTechItems = 8;
}

TGridPageDesc TFmeAssociazioneIngressi::associationDesc(int id)
{
    TGridPageDesc s;
    s.panelId = id;
    s.gridId = id;
    s.columns = 7;
    // Columns 1 and 2 carry the number and name, not settings.
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}

TFmeAssociazioneIngressi::TFmeAssociazioneIngressi(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, associationDesc(13), parent) {}

int TFmeAssociazioneIngressi::rowTotal() const { return this->plant().model.num_assingressi + 1; }

void TFmeAssociazioneIngressi::numberRows()
{
    TFmeGridPage::numberRows();
    const TCentrals &m = this->plant().model;
    // This applies only to generation 2, with at least eight rows and a total below 248.
    if (m.gen == 2 && m.num_assingressi < kFirstTechItem + kTechItems - 1 && m.num_assingressi >= kTechItems) {
        TTableGrid g(grdTheGrid);
        // For example, with 72 associations, rows 65..72 are numbered 241..248.
        const int first = m.num_assingressi - kTechItems + 1;
        numberGridRows(g, 1, first, kFirstTechItem, m.num_assingressi, QString(), QString(), 2);
    }
}

QDialog *TFmeAssociazioneIngressi::createDialog(int item, int row)
{
    // The dialog title comes from the row's column 2 text.
    return new TfrmDlgAssociazioneIngressi(this->plant(), this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 2));
}
