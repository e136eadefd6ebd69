/*
 * Builds the edit dialog for one remote control on top of RowEditDialog. A top strip holds the
 * code, description and option fields, with a hidden red warning beside them. Below, two tabs hold
 * four button groups each, and every group has programs, input, output and mode controls. The
 * constructor creates every control, calls loadFromImage, and then watches key presses in the code
 * field. afterLoad puts the row number in the Nr. field, and the event filter reveals the warning
 * at the first key press in the code field.
 */
#include "gui/plant/pages/devices/RemoteControlDialog.h"
#include "core/app/TextValues.h"
#include "core/app/AppState.h"
#include "gui/plant/DeviceDialogParts.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

RemoteControlDialog::RemoteControlDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row)
    : RowEditDialog(plant, owner, panelId, gridId, row, 4, {0})
{
    setObjectName(QStringLiteral("frmDlgTelecomandi"));
    setWindowTitle(tr("Modifica Telecomando"));
    // The model's counts set how many programs each button's group shows and the upper bounds of
    // the input and output spin boxes.
    const TCentrals &m = this->plant().model;
    auto *layout = new QVBoxLayout(body());
    auto *top = new QWidget(body());
    auto *topLayout = new QHBoxLayout(top);
    topLayout->setContentsMargins(0, 0, 0, 0);
    auto *fields = new QWidget(top);
    FormBuilder f(fields, 2);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtCodiceRadio = f.edit(QStringLiteral("txtCodiceRadio"), tr("Codice Radio"), 16);
    txtTestoTelecomando = f.edit(QStringLiteral("txtTestoTelecomando"), tr("Descrizione"), 16);
    f.spin(QStringLiteral("spnFascia"), tr("Fascia Associata"), 0, 4);
    f.combo(QStringLiteral("cbxGong"), tr("Gong"), yesNoChoices());
    f.combo(QStringLiteral("cbxSms"), tr("SMS"), yesNoChoices());
    // Hidden until the first key press in the code field; the line breaks keep it a narrow column
    // to the right of the fields.
    lblAttenzioneModTel = new QLabel(tr("ATTENZIONE!!! ------------->") + QLatin1Char('\n') + tr("State modificando ")
                                         + QLatin1Char('\n') + tr("manualmente un ") + QLatin1Char('\n')
                                         + tr("codice telecomando!"),
                                     top);
    lblAttenzioneModTel->setObjectName(QStringLiteral("lblAttenzioneModTel"));
    lblAttenzioneModTel->setStyleSheet(QStringLiteral("color: red;"));
    lblAttenzioneModTel->hide();
    topLayout->addWidget(fields, 1);
    topLayout->addWidget(lblAttenzioneModTel);

    // One list of mode choices, taken for this model and the cbxModoP1 list with the five names
    // passed along, serves all eight mode lists.
    const QStringList modes = modelChoices(this->plant().modelId, 10, QStringLiteral("cbxModoP1"),
                                           {QStringLiteral("Off"), QStringLiteral("On"), QStringLiteral("On/Off"),
                                            tr("Ciclo"), tr("Ruota")});
    pgcPulsanti = new QTabWidget(body());
    pgcPulsanti->setObjectName(QStringLiteral("pgcPulsanti"));
    // Two tabs of four buttons each: i runs from 0 to 7, so tab 1 with k 2 gives i 6, the group
    // "Pulsante 7", placed at row 1, column 0 of that tab's grid.
    for (int tab = 0; tab < 2; ++tab) {
        auto *sheet = new QWidget(pgcPulsanti);
        sheet->setObjectName(QStringLiteral("tabPulsanti%1").arg(tab + 1));
        auto *grid = new QGridLayout(sheet);
        for (int k = 0; k < 4; ++k) {
            const int i = tab * 4 + k;
            const QString n = QString::number(i + 1);
            auto *button = new QGroupBox(tr("Pulsante %1").arg(i + 1), sheet);
            button->setObjectName(QStringLiteral("grpPulsante") + n);
            // Programs and settings side by side keep the dialog within a 768-pixel screen.
            auto *bl = new QHBoxLayout(button);
            grpProgrammi_P[i] = createProgramGroup(button, QStringLiteral("grpProgrammi_P") + n, tr("Programmi"),
                                                   m.n_programmi, QStringLiteral("btnAutoSel_P") + n);
            auto *settings = new QWidget(button);
            FormBuilder b(settings, 1);
            spnInP[i] = b.spin(QStringLiteral("spnInP") + n, tr("Ingresso Associato"), 0, m.num_assingressi);
            spnOutP[i] = b.spin(QStringLiteral("spnOutP") + n, tr("Uscita Associata"), 0, m.num_uscite);
            cbxModoP[i] = b.combo(QStringLiteral("cbxModoP") + n, tr("Modalità") + QLatin1Char('\n') + tr("pulsante"), modes);
            bl->addWidget(grpProgrammi_P[i]);
            bl->addWidget(settings);
            grid->addWidget(button, k / 2, k % 2);
        }
        pgcPulsanti->addTab(sheet, tab == 0 ? QStringLiteral("1 - 4") : QStringLiteral("5 - 8"));
    }
    layout->addWidget(top);
    layout->addWidget(pgcPulsanti, 1);

    // Loading comes after every control exists, and the filter is installed only afterwards; the
    // filter reacts to key presses alone, so values set by loading never show the warning.
    loadFromImage();
    txtCodiceRadio->installEventFilter(this);
}

QWidget *RemoteControlDialog::firstEdit() { return txtNr; }

void RemoteControlDialog::afterLoad() { txtNr->setText(QString::number(FRow)); }

bool RemoteControlDialog::eventFilter(QObject *watched, QEvent *event)
{
    // Typing in the code field changes a code the panel learnt from the remote control itself.
    if (watched == txtCodiceRadio && event->type() == QEvent::KeyPress)
        lblAttenzioneModTel->show();
    // The event is handed to the base filter, whose answer decides whether the edit still gets the
    // key; nothing here hides the warning again.
    return RowEditDialog::eventFilter(watched, event);
}
