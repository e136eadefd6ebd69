/*
 * Edits the vigilance service's host and port as text. The constructor reads both from the stored
 * settings into the edits. Salva writes the trimmed texts back and closes the dialog with accept.
 * A database error is shown to the user; on save it also keeps the dialog open, so the values can
 * be corrected or cancelled.
 */
#include "gui/services/GuardSettingsDialog.h"
#include "core/data/ProgramSettingsRow.h"
#include "core/app/Notifier.h"
#include "core/data/DbError.h"
#include "core/services/GuardService.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

GuardSettingsDialog::GuardSettingsDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FrmQmConf"));
    resize(388, 165);
    txtIp = new QLineEdit(this);
    txtIp->setObjectName(QStringLiteral("txtIp"));
    txtPort = new QLineEdit(this);
    txtPort->setObjectName(QStringLiteral("txtPort"));
    m_lblIp = new QLabel(this);
    m_lblPort = new QLabel(this);
    btnAnnulla = new QPushButton(this);
    btnAnnulla->setObjectName(QStringLiteral("btnAnnulla"));
    btnSalva = new QPushButton(this);
    btnSalva->setObjectName(QStringLiteral("btnSalva"));
    // Salva is the default button, so pressing Enter in either edit saves.
    btnSalva->setDefault(true);

    auto *form = new QFormLayout;
    form->addRow(m_lblIp, txtIp);
    form->addRow(m_lblPort, txtPort);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnAnnulla);
    buttons->addWidget(btnSalva);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);

    try {
        const sentrix::GuardServiceSettings s = sentrix::readSettings();
        txtIp->setText(s.host);
        txtPort->setText(s.portText);
    } catch (const TDbError &e) {
        // On a read failure the edits stay empty and the dialog still opens.
        notifier().showMessage(e.text);
    }
    connect(btnAnnulla, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnSalva, &QPushButton::clicked, this, &GuardSettingsDialog::btnSalvaClick);
    retranslateUi();
}

void GuardSettingsDialog::retranslateUi()
{
    setWindowTitle(tr("Configurazione connessione vigilanza"));
    m_lblIp->setText(tr("IP/URL"));
    m_lblPort->setText(tr("Port"));
    btnAnnulla->setText(tr("Annulla"));
    btnSalva->setText(tr("Salva"));
}

void GuardSettingsDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void GuardSettingsDialog::btnSalvaClick()
{
    try {
        // The port is stored as typed text; nothing here checks that it is a number.
        ProgramSettingsRow::setGuardAddress(txtIp->text().trimmed(), txtPort->text().trimmed());
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
        return;
    }
    // Reached only when the write did not throw.
    accept();
}
