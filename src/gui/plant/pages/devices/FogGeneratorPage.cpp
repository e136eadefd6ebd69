/*
 * Form page of the fog generator on panel and grid 21. It has three shot times of 0 to 25 seconds,
 * two pause times of 120 to 240 seconds, an output of 0 to 3 and an id of up to 8 characters, all
 * loaded from record 1 of the image by RefreshData.
 */
#include "gui/plant/pages/devices/FogGeneratorPage.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

FogGeneratorPage::FogGeneratorPage(const PlantContext &plant, QWidget *parent) : ControlPage(plant, 21, 21, parent)
{
    auto *page = new QVBoxLayout(content());
    auto *group = new QGroupBox(tr("Varie Nebbiogeno"), content());
    group->setObjectName(QStringLiteral("grpVarieNebbiogeno"));
    FormBuilder f(group, 2);
    for (int i = 1; i <= 3; ++i)
        f.spin(QStringLiteral("spnTempoSparo%1").arg(i), tr("Tempo sparo %1 (sec)").arg(i), 0, 25);
    // The blank, unlabelled widget fills the fourth cell of the two-column form. The three shot
    // times and the blank make two full rows, so the pause times begin on a new row.
    f.add(new QWidget, QString());
    for (int i = 1; i <= 2; ++i)
        f.spin(QStringLiteral("spnTempoPausa%1").arg(i), tr("Tempo pausa %1 (sec)").arg(i), 120, 240);
    f.spin(QStringLiteral("spnUscitaFog"), tr("Uscita Fog"), 0, 3);
    txtIdNebbiogeno = f.edit(QStringLiteral("txtIdNebbiogeno"), tr("Id Nebbiogeno"), 8);
    page->addWidget(group);
    page->addStretch(1);
}

void FogGeneratorPage::RefreshData()
{
    // The fog generator has no model-dependent controls.
    LoadControlsFromImage(this->plant(), this, gridId(), 1);
}

// The id field takes the focus before a save.
QWidget *FogGeneratorPage::focusBeforeSave() { return txtIdNebbiogeno; }
