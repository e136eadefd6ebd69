/*
 * Edit dialog for one activator row. The constructor builds the number field, a hidden keypad note
 * and a program group sized by the model's program count, then loads the row from the image.
 * afterLoad runs once values are read: it writes the row number and, on model 1, switches the
 * label and note for row 1.
 */
#include "gui/plant/pages/devices/ActivatorDialog.h"
#include "core/app/AppState.h"
#include "gui/plant/DeviceDialogParts.h"
#include "gui/plant/FormBuilder.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

ActivatorDialog::ActivatorDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row)
    : RowEditDialog(plant, owner, panelId, gridId, row)
{
    setObjectName(QStringLiteral("frmDlgAttivatori"));
    setWindowTitle(tr("Modifica Attivatore"));
    auto *layout = new QVBoxLayout(body());
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 1);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr. Attivatore"), 4, true);
    // The label FormBuilder made for txtNr is looked up as "lblNr" and renamed lblAttivatore.
    lblAttivatore = fields->findChild<QLabel *>(QStringLiteral("lblNr"));
    lblAttivatore->setObjectName(QStringLiteral("lblAttivatore"));
    lblNotaTastiera = new QLabel(tr("Nota: Locazione dedicata SOLO a tastiera"), body());
    lblNotaTastiera->setObjectName(QStringLiteral("lblNotaTastiera"));
    lblNotaTastiera->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    // The note stays hidden until afterLoad decides whether this row is the keypad's.
    lblNotaTastiera->hide();
    grpProgrammi = createProgramGroup(body(), QStringLiteral("grpProgrammi"), tr("Programmi"),
                                      this->plant().model.n_programmi, QStringLiteral("btnAutoSel"));
    layout->addWidget(fields);
    layout->addWidget(lblNotaTastiera);
    layout->addWidget(grpProgrammi);
    layout->addStretch(1);
    // Loading comes last, after every named control exists.
    loadFromImage();
}

QWidget *ActivatorDialog::firstEdit() { return txtNr; }

void ActivatorDialog::afterLoad()
{
    txtNr->setText(QString::number(FRow));
    // The first model's first activator location belongs to a keypad.
    if (this->plant().modelId == 1) {
        const bool keypad = FRow == 1;
        lblNotaTastiera->setVisible(keypad);
        lblAttivatore->setText(keypad ? tr("Nr. Tastiera") : tr("Nr. Attivatore"));
    }
}
