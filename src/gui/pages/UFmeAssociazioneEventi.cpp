#include "pages/UFmeAssociazioneEventi.h"
#include "app/UState.h"
#include "pages/UDlgAssociazioneIngressi.h"
#include "pages/UFmeAssociazioneIngressi.h"
#include "pages/UWidgetUty.h"

TFmeAssociazioneEventi::TFmeAssociazioneEventi(QWidget *parent) : TFmeGridPage(TFmeAssociazioneIngressi::associationDesc(14), parent) {}

int TFmeAssociazioneEventi::rowTotal() const { return appState().activeModel.num_asseventi + 1; }

void TFmeAssociazioneEventi::numberRows()
{
    TFmeGridPage::numberRows();
    TTableGrid g(grdTheGrid);
    fillGridNames(g, appState().activeModel.ref_asseventi, appState().activeModel.num_asseventi);
}

QDialog *TFmeAssociazioneEventi::createDialog(int item, int row)
{
    return new TfrmDlgAssociazioneIngressi(this, desc().panelId, desc().gridId, item, TTableGrid(grdTheGrid).text(row, 2));
}
