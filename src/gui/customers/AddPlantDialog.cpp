/*
 * Builds a fixed-size dialog that asks for a plant name and a model, creates the plant row for the
 * given customer on Ok and keeps its id for the caller. The model list is filled from the model
 * database once, at construction, with model id 1 preselected; picking a model shows its picture.
 * A database error while listing is logged and shown but leaves the dialog open, while one during
 * creation is logged, shown and rejects the dialog.
 */
#include "gui/customers/AddPlantDialog.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/program/UserData.h"
#include "core/data/PlantRows.h"
#include "core/data/DbError.h"
#include "core/data/ModelDatabase.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

AddPlantDialog::AddPlantDialog(QWidget *owner, const QString &customerId) : QDialog(owner), m_customerId(customerId)
{
    setObjectName(QStringLiteral("frmAddPlant"));
    setFixedSize(448, 222);
    auto *grid = new QGridLayout;
    grid->setHorizontalSpacing(10);
    lblNome = new QLabel(this);
    lblNome->setObjectName(QStringLiteral("lblNome"));
    txtNome = new QLineEdit(this);
    txtNome->setObjectName(QStringLiteral("txtNome"));
    QFont big = txtNome->font();
    big.setPixelSize(21);
    txtNome->setFont(big);
    lblTipo = new QLabel(this);
    lblTipo->setObjectName(QStringLiteral("lblTipo"));
    dblkcbbid = new QComboBox(this);
    dblkcbbid->setObjectName(QStringLiteral("dblkcbbid"));
    imgCentralType = new QLabel(this);
    imgCentralType->setObjectName(QStringLiteral("imgCentralType"));
    imgCentralType->setFixedSize(120, 80);
    imgCentralType->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblNome, 0, 0, 1, 2);
    grid->addWidget(txtNome, 1, 0, 1, 2);
    grid->addWidget(lblTipo, 2, 0, Qt::AlignTop);
    grid->addWidget(dblkcbbid, 3, 0, Qt::AlignTop);
    grid->addWidget(imgCentralType, 2, 1, 3, 1, Qt::AlignRight);
    grid->setColumnStretch(0, 1);

    btnAnnulla = new QPushButton(this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnOk = new QPushButton(this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnOk->setDefault(true);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnOk);
    auto *v = new QVBoxLayout(this);
    v->addLayout(grid);
    v->addStretch();
    v->addLayout(buttons);

    // A failed query leaves the combo with only the models read before the error, possibly none.
    try {
        for (const ModelChoice &m : modelChoices())
            dblkcbbid->addItem(m.name, m.id);
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
    }
    // findData gives -1 when no entry has id 1, which leaves no selection, so Ok then does
    // nothing.
    dblkcbbid->setCurrentIndex(dblkcbbid->findData(1));

    // activated fires only on a user's choice, not on the preselection above, so the picture stays
    // empty until a model is picked.
    connect(dblkcbbid, &QComboBox::activated, this, &AddPlantDialog::dblkcbbidClick);
    connect(btnOk, &QPushButton::clicked, this, &AddPlantDialog::btnOkClick);
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    retranslateUi();
}

void AddPlantDialog::retranslateUi()
{
    setWindowTitle(tr("Nuovo Impianto"));
    lblNome->setText(tr("Nome:"));
    lblTipo->setText(tr("Tipo:"));
    btnAnnulla->setText(tr("Annulla"));
    btnOk->setText(tr("Ok"));
}

void AddPlantDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void AddPlantDialog::dblkcbbidClick()
{
    QPixmap picture;
    const QString icon = modelIconPath(dblkcbbid->currentData().toInt());
    // An unknown model or an unreadable file clears the picture rather than keeping the previous
    // model's one.
    if (!icon.isEmpty() && picture.load(icon))
        imgCentralType->setPixmap(picture.scaled(imgCentralType->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        imgCentralType->clear();
}

void AddPlantDialog::btnOkClick()
{
    // With no model chosen or no data module, the click is ignored and the dialog stays open.
    if (dblkcbbid->currentIndex() < 0 || !dmData())
        return;
    try {
        // The customer id is kept as text; toInt gives 0 when it is not a number.
        m_newId = dmData()->newPlant(txtNome->text(), dblkcbbid->currentData().toInt(), m_customerId.toInt());
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
        reject();
        return;
    }
    accept();
}
