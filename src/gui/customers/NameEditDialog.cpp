/*
 * A fixed-size modal rename dialog: a line edit prefilled with the current value sits under a bar
 * with a confirm and a cancel button. Confirm passes the table, column, row id and typed text to
 * renameRecord. The dialog's result then tells the caller whether a row actually changed. Cancel
 * only rejects. The button texts come from retranslateUi, which runs once at construction and
 * again on every language change.
 */
#include "gui/customers/NameEditDialog.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/data/PlantRows.h"
#include "core/data/DbError.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

NameEditDialog::NameEditDialog(QWidget *owner, int id, const QString &table, const QString &column, const QString &value)
    : QDialog(owner), m_id(id), m_table(table), m_column(column), m_value(value)
{
    setObjectName(QStringLiteral("FrmModifica"));
    setFixedSize(463, 176);
    pnlTop = new QFrame(this);
    pnlTop->setObjectName(QStringLiteral("pnlTop"));
    btnConferma = new QPushButton(pnlTop);
    btnConferma->setObjectName(QStringLiteral("btnConferma"));
    btnConferma->setIcon(style()->standardIcon(QStyle::SP_DialogApplyButton));
    // As the default button, btnConferma is pressed when Enter is hit in the line edit.
    btnConferma->setDefault(true);
    btnAnnnulla = new QPushButton(pnlTop);
    btnAnnnulla->setObjectName(QStringLiteral("btnAnnnulla"));
    btnAnnnulla->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    auto *top = new QHBoxLayout(pnlTop);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(btnConferma);
    top->addWidget(btnAnnnulla);
    top->addStretch();
    txtField = new QLineEdit(value, this);
    txtField->setObjectName(QStringLiteral("txtField"));
    QFont f = txtField->font();
    f.setPixelSize(16);
    txtField->setFont(f);
    auto *v = new QVBoxLayout(this);
    v->addWidget(pnlTop);
    v->addStretch();
    v->addWidget(txtField);
    v->addStretch();

    connect(btnConferma, &QPushButton::clicked, this, &NameEditDialog::btnConfermaClick);
    connect(btnAnnnulla, &QPushButton::clicked, this, &QDialog::reject);
    retranslateUi();
}

void NameEditDialog::retranslateUi()
{
    setWindowTitle(tr("Modifica"));
    btnConferma->setText(tr("Conferma modifiche"));
    btnAnnnulla->setText(tr("Annulla"));
}

void NameEditDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    // The base class still gets every event, language changes included.
    QDialog::changeEvent(event);
}

void NameEditDialog::btnConfermaClick()
{
    // changed starts at 0, so a database error ends in reject just like a rename that touched no
    // row. The error is also logged and shown to the user. For example, a return of 1 accepts,
    // while 0 or a thrown TDbError rejects.
    int changed = 0;
    try {
        changed = renameRecord(m_table, m_column, m_id, txtField->text());
    } catch (const TDbError &e) {
        writeLog(e.text);
        notifier().showMessage(e.text);
    }
    if (changed > 0)
        accept();
    else
        reject();
}
