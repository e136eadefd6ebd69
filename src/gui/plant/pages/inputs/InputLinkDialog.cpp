/*
 * Builds the edit dialog for one input or event association. It holds a number, a reference and a
 * voice-message choice, then three groups of numbered check boxes for voice, SMS and DTMF or
 * vigilance numbers, each group with its own Auto Sel button. The constructor builds every control
 * and sets the title by grid id, and only then calls loadFromImage. afterLoad writes the row
 * number and the page's reference into their fields, so these two never come from the image.
 */
#include "gui/plant/pages/inputs/InputLinkDialog.h"
#include "core/app/AppState.h"
#include "core/data/ModelDatabase.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
// The grid id of the event associations page, as passed by EventLinksPage; any other grid id is
// titled as an input association.
constexpr int kEventsGrid = 14;
}

// Makes a group box in the body with an Auto Sel button at a fixed spot in its top-left corner.
// The button is handed back through autoSel, which sets the caller's member. Clicking it runs
// applyAutosel on that group.
QGroupBox *InputLinkDialog::numbersGroup(const QString &name, const QString &title, QPushButton *&autoSel,
                                                     const QString &buttonName)
{
    auto *grp = new QGroupBox(title, body());
    grp->setObjectName(name);
    autoSel = new QPushButton(tr("Auto Sel"), grp);
    autoSel->setObjectName(buttonName);
    autoSel->setGeometry(6, 16, 62, 24);
    connect(autoSel, &QPushButton::clicked, this, [grp] { applyAutosel(grp); });
    return grp;
}

InputLinkDialog::InputLinkDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row,
                                                         const QString &reference)
    : RowEditDialog(plant, owner, panelId, gridId, row), m_reference(reference)
{
    setObjectName(QStringLiteral("frmDlgAssociazioneIngressi"));
    const TCentrals &model = this->plant().model;
    const int modelId = this->plant().modelId;
    auto *layout = new QVBoxLayout(body());
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 2);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtReferenza = f.edit(QStringLiteral("txtReferenza"), tr("Riferimento"), 40, true);
    // The message choices come from the model cell INGRESSO_MESSAGGIO_COMBI, a '|'-separated text;
    // each piece becomes one combo item.
    cbxNrMsg = f.combo(QStringLiteral("cbxNrMsg"), tr("Messaggio"),
                       modelCellChoices(this->plant().modelId, QStringLiteral("INGRESSO_MESSAGGIO_COMBI")).split(QLatin1Char('|')));
    layout->addWidget(fields);
    lblNumTel = new QLabel(body());
    lblNumTel->setObjectName(QStringLiteral("lblNumTel"));
    layout->addWidget(lblNumTel);

    // The third group's title depends on the model: model 1 gets the DTMF title with a firmware
    // note, models 5, 6 and 8 to 12 get the vigilance title, and any other model gets the plain
    // DTMF title.
    QString dtmfTitle = tr("Sequenza DTMF");
    if (modelId == 1)
        dtmfTitle = tr("Sequenza DTMF - (fino a fw 1.0.38)");
    else if (QList<int>{5, 6, 8, 9, 10, 11, 12}.contains(modelId))
        dtmfTitle = tr("Sequenza Vigilanza");
    grpNumeriFonia = numbersGroup(QStringLiteral("grpNumeriFonia"), tr("Sequenza Fonia"), btnAutoSel_Fonia,
                                  QStringLiteral("btnAutoSel_Fonia"));
    grpNumeriSms = numbersGroup(QStringLiteral("grpNumeriSms"), tr("Sequenza SMS"), btnAutoSel_Sms,
                                QStringLiteral("btnAutoSel_Sms"));
    grpNumeriDtmf = numbersGroup(QStringLiteral("grpNumeriDtmf"), dtmfTitle, btnAutoSel_DTMF, QStringLiteral("btnAutoSel_DTMF"));
    createNumberedCheckBoxes(grpNumeriFonia, model.num_fonia);
    createNumberedCheckBoxes(grpNumeriSms, model.num_sms);
    // A model with no DTMF numbers fills the third group from its vigilance count instead; for
    // example, num_dtmf 0 and num_vigilanza 4 give four boxes.
    createNumberedCheckBoxes(grpNumeriDtmf, model.num_dtmf >= 1 ? model.num_dtmf : model.num_vigilanza);
    // Auto Sel on the third group is enabled only with more than three DTMF numbers, so a model
    // filled from its vigilance count (num_dtmf 0) leaves it disabled.
    btnAutoSel_DTMF->setEnabled(model.num_dtmf > 3);
    layout->addWidget(grpNumeriFonia);
    layout->addWidget(grpNumeriSms);
    layout->addWidget(grpNumeriDtmf);

    if (gridId == kEventsGrid) {
        setWindowTitle(tr("Modifica Associazione Evento"));
        lblNumTel->setText(tr("Numeri Telefonici da associare all'evento"));
    } else {
        setWindowTitle(tr("Modifica Associazione Ingresso"));
        lblNumTel->setText(tr("Numeri Telefonici da associare all'ingresso"));
    }
    // Loaded only after every control exists and the title and label are set.
    loadFromImage();
}

void InputLinkDialog::afterLoad()
{
    // The reference is column 2 of the page's grid row, and the number is the item being edited.
    txtReferenza->setText(m_reference);
    txtNr->setText(QString::number(FRow));
}

QWidget *InputLinkDialog::firstEdit() { return txtNr; }
