/*
 * Shows input associations as a grid page and provides the layout shared by both association
 * pages. After the base numbering, on second-generation models with a suitable association count,
 * the last eight rows are numbered as the technical inputs 241 to 248.
 */
#include "gui/plant/pages/inputs/InputLinksPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/inputs/InputLinkDialog.h"
#include "gui/plant/ModelControls.h"

namespace {
// The technical inputs' associations follow the inputs as items 241 to 248.
constexpr int kFirstTechItem = 241;
constexpr int kTechItems = 8;
}

// Panel and grid id are the same number: 13 for inputs, 14 for events. The seven columns, the
// label columns, copy-paste and the line every eight rows are common to both.
GridPageLayout InputLinksPage::associationDesc(int id)
{
    GridPageLayout s;
    s.panelId = id;
    s.gridId = id;
    s.columns = 7;
    s.labelColumns = {1, 2};
    s.copyPaste = true;
    s.lineEvery8 = true;
    return s;
}

InputLinksPage::InputLinksPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, associationDesc(13), parent) {}

int InputLinksPage::rowTotal() const { return this->plant().model.num_assingressi + 1; }

void InputLinksPage::numberRows()
{
    GridPage::numberRows();
    const TCentrals &m = this->plant().model;
    // Applies only when gen is 2 and the association count lies from 8 to 247.
    if (m.gen == 2 && m.num_assingressi < kFirstTechItem + kTechItems - 1 && m.num_assingressi >= kTechItems) {
        TableGrid g(grdTheGrid);
        // Example: 64 associations give first = 57, the first of the last eight rows.
        const int first = m.num_assingressi - kTechItems + 1;
        numberGridRows(g, 1, first, kFirstTechItem, m.num_assingressi, QString(), QString(), 2);
    }
}

QDialog *InputLinksPage::createDialog(int item, int row)
{
    return new InputLinkDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 2));
}
