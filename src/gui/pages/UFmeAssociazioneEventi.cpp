/*
 * Event associations page. It uses the input associations' page shape under id 14, shows one row
 * per model event, and names the rows with the model's event names in the current language.
 */
#include "pages/UFmeAssociazioneEventi.h"
#include "app/UState.h"
#include "pages/UDlgAssociazioneIngressi.h"
#include "pages/UFmeAssociazioneIngressi.h"
#include "pages/UWidgetUty.h"

TFmeAssociazioneEventi::TFmeAssociazioneEventi(const PlantContext &plant, QWidget *parent) : TFmeGridPage(plant, TFmeAssociazioneIngressi::associationDesc(14), parent) {}

// The row total is one more than the item count, as on every grid page here.
int TFmeAssociazioneEventi::rowTotal() const { return this->plant().model.num_asseventi + 1; }

void TFmeAssociazioneEventi::numberRows()
{
    TFmeGridPage::numberRows();
    TTableGrid g(grdTheGrid);
    const TCentrals &m = this->plant().model;
    // The model names its events in both languages; a model without English names keeps the Italian.
    const bool english = appState().langSuffix == QLatin1String("_en") && !m.ref_asseventi_en.isEmpty();
    // Names are written after the base numbering, so they appear next to the row numbers.
    fillGridNames(g, english ? m.ref_asseventi_en : m.ref_asseventi, m.num_asseventi);
}

QDialog *TFmeAssociazioneEventi::createDialog(int item, int row)
{
    // The dialog gets the row's column 2 text, the name written by numberRows.
    return new TfrmDlgAssociazioneIngressi(this->plant(), this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 2));
}
