/*
 * Shows the panel's event associations as a grid page built from the shared association layout
 * with id 14. Its row count is one above the model's event count, and the event names are written
 * into the grid. A row's edit opens an InputLinkDialog.
 */
#include "gui/plant/pages/inputs/EventLinksPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/inputs/InputLinkDialog.h"
#include "gui/plant/pages/inputs/InputLinksPage.h"
#include "gui/plant/ModelControls.h"

EventLinksPage::EventLinksPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, InputLinksPage::associationDesc(14), parent) {}

int EventLinksPage::rowTotal() const { return this->plant().model.num_asseventi + 1; }

void EventLinksPage::numberRows()
{
    GridPage::numberRows();
    TableGrid g(grdTheGrid);
    const TCentrals &m = this->plant().model;
    // The model names its events in both languages; a model without English names keeps the Italian.
    const bool english = appState().langSuffix == QLatin1String("_en") && !m.ref_asseventi_en.isEmpty();
    // Example: with langSuffix "_en" but an empty English list, the Italian names fill the grid
    // instead.
    fillGridNames(g, english ? m.ref_asseventi_en : m.ref_asseventi, m.num_asseventi);
}

QDialog *EventLinksPage::createDialog(int item, int row)
{
    // The reference passed is column 2 of the clicked row; afterLoad puts it into the dialog's
    // reference field.
    return new InputLinkDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 2));
}
