#include "gui/plant/pages/settings/PasswordsPage.h"
#include "core/app/AppState.h"
#include "gui/plant/pages/settings/PasswordDialog.h"
#include "gui/plant/ModelControls.h"

namespace {
GridPageLayout passwordsDesc()
{
    GridPageLayout d;
    d.panelId = 8;
    d.gridId = 8;
    d.columns = 4;
    d.labelColumns = {1, 2};
    return d;
}
}

PasswordsPage::PasswordsPage(const PlantContext &plant, QWidget *parent) : GridPage(plant, passwordsDesc(), parent) {}

int PasswordsPage::rowTotal() const { return this->plant().model.num_passwords + 1; }

void PasswordsPage::numberRows()
{
    // The codes are numbered by their record: master and technician first; panels with four
    // codes have the peripheral and vigilance codes in records 5 and 6, the others two user
    // codes in records 3 and 4 and the vigilance codes in records 6 and 7.
    const TCentrals &m = this->plant().model;
    const int last = rowTotal() - 1;
    TableGrid g(grdTheGrid);
    numberGridRows(g, 1, 1, 1, qMin(2, last), QString(), QString(), 2);
    if (m.num_passwords == 4) {
        numberGridRows(g, 1, 3, 5, last, QString(), QString(), 2);
    } else {
        numberGridRows(g, 1, 3, 3, qMin(4, last), QString(), QString(), 2);
        numberGridRows(g, 1, 5, 6, last, QString(), QString(), 2);
    }
    fillGridNames(g, m.ref_passwords, m.num_passwords + 1);
}

QDialog *PasswordsPage::createDialog(int item, int row)
{
    return new PasswordDialog(this->plant(), this, desc().panelId, desc().gridId, item, TableGrid(grdTheGrid).text(row, 2));
}
