/*
 * Builds the frame shared by a grid page's edit dialogs, a body area above a right-aligned confirm
 * and cancel row, and moves one row of the plant's image in and out of its controls. loadFromImage
 * applies the model properties for each option, then loads the row, then calls afterLoad.
 * btnConfermaClick focuses the first edit and asks canSave, then saves under runGuarded, and it
 * accepts only when the save succeeded.
 */
#include "gui/plant/RowEditDialog.h"
#include "gui/plant/TabOrderByPosition.h"
#include "gui/plant/Pictures.h"
#include "gui/plant/ModelControls.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

RowEditDialog::RowEditDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, int dialogId, QList<int> options)
    : QDialog(owner), FRow(row), FGridId(gridId), m_panelId(panelId), m_plant(plant), m_dialogId(dialogId),
      m_options(std::move(options))
{
    setModal(true);
    m_body = new QWidget(this);
    m_body->setObjectName(QStringLiteral("pnlBody"));
    btnConferma = new QPushButton(tr("Conferma modifiche"), this);
    btnConferma->setObjectName(QStringLiteral("btnConferma"));
    btnConferma->setIcon(loadIcon(QStringLiteral("confirm-32.bmp")));
    btnConferma->setIconSize(QSize(24, 24));
    // As the default button, it is pressed by Enter in the dialog, so Enter confirms.
    btnConferma->setDefault(true);
    btnAnnnulla = new QPushButton(tr("Annulla"), this);
    btnAnnnulla->setObjectName(QStringLiteral("btnAnnnulla"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnConferma);
    buttons->addWidget(btnAnnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_body, 1);
    layout->addLayout(buttons);
    connect(btnConferma, &QPushButton::clicked, this, &RowEditDialog::btnConfermaClick);
    // Cancelling only rejects the dialog; nothing is written to the image.
    connect(btnAnnnulla, &QPushButton::clicked, this, &QDialog::reject);
    new TabOrderByPosition(this);
}

void RowEditDialog::loadFromImage()
{
    // A dialogId of 0 or less skips the properties. Otherwise each option applies the dialog's
    // properties once, in list order, and an empty list applies none.
    if (m_dialogId > 0)
        for (int option : m_options)
            applyControlProperties(this->plant().modelId, this, m_dialogId, QStringLiteral("controls_dlgs_properties"), QStringLiteral("dialog_id"), option);
    LoadControlsFromImage(this->plant(), this, FGridId, FRow);
    afterLoad();
}

void RowEditDialog::btnConfermaClick()
{
    // This runs before canSave so the check sees the value just typed rather than the last
    // committed one.
    if (QWidget *w = firstEdit())
        w->setFocus();
    if (!canSave())
        return;
    // A save that failed has told the user why; the dialog stays open with the values shown.
    bool saved = false;
    // The dialog closes only when runGuarded reports success and the save itself returned true.
    if (runGuarded([&] { saved = SaveControlsToImage(this->plant(), this, FGridId, FRow); }) && saved)
        accept();
}
