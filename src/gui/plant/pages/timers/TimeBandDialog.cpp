/*
 * Builds the edit form for one time band: its number, its on and off times as hour and minute
 * spinners, a days choice and an action. It then loads the row into the form.
 */
#include "gui/plant/pages/timers/TimeBandDialog.h"
#include "gui/plant/FormBuilder.h"

#include <QLineEdit>

TimeBandDialog::TimeBandDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row)
    : RowEditDialog(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("frmDlgFasceOrarie"));
    setWindowTitle(tr("Fascia Oraria"));
    FormBuilder f(body(), 2);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr. Fascia Oraria"), 4, true);
    // An empty, unlabelled widget fills the place beside the number field.
    f.add(new QWidget, QString());
    f.spin(QStringLiteral("spnOraOn"), tr("Ora On"), 0, 23);
    f.spin(QStringLiteral("spnMinOn"), tr("Min On"), 0, 59);
    f.spin(QStringLiteral("spnOraOff"), tr("Ora Off"), 0, 23);
    f.spin(QStringLiteral("spnMinOff"), tr("Min Off"), 0, 59);
    // Indices 0 and 8 are separators, 1 to 7 are single days, and 9 to 12 are ranges; for example,
    // index 9 is lun/ven.
    f.combo(QStringLiteral("cbxGiorni"), tr("Giorni"),
            {QStringLiteral("---"), tr("lun"), tr("mar"), tr("mer"), tr("gio"), tr("ven"), tr("sab"), tr("dom"),
             QStringLiteral("---"), tr("lun/ven"), tr("lun/sab"), tr("lun/dom"), tr("sab/dom")});
    f.combo(QStringLiteral("cbxAzione"), tr("Azione"), {"Null", "On", "Off", "All"});
    loadFromImage();
}

void TimeBandDialog::afterLoad() { txtNr->setText(QString::number(FRow)); }

QWidget *TimeBandDialog::firstEdit() { return txtNr; }
