/*
 * Builds the database dialog, puts the stored address in the address field and wires its three
 * actions. Checking and copying both go through typedServer, which parses the trimmed address and
 * stops, with the reason in the status line, unless it names a server. save parses the same text
 * but also accepts an address that names no server, so an empty field (the local database) can be
 * saved. Every outcome is reported in the status label, except a keyring failure on save, which
 * opens a warning.
 */
#include "gui/app/DatabaseDialog.h"
#include "core/app/AppSettings.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/plant/DatabaseCopy.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/ServerConnection.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

DatabaseDialog::DatabaseDialog(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DatabaseDialog"));
    m_intro = new QLabel(this);
    m_intro->setWordWrap(true);
    m_addressLabel = new QLabel(this);
    m_address = new QLineEdit(this);
    m_address->setObjectName(QStringLiteral("address"));
    m_address->setPlaceholderText(QStringLiteral("postgresql://UTENTE@HOST:5432/NOME"));
    m_passwordLabel = new QLabel(this);
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("password"));
    m_password->setEchoMode(QLineEdit::Password);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("status"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_check = new QPushButton(this);
    m_copy = new QPushButton(this);
    m_copy->setObjectName(QStringLiteral("copyToServer"));
    m_ok = new QPushButton(this);
    m_ok->setDefault(true);
    m_cancel = new QPushButton(this);

    auto *form = new QFormLayout;
    form->addRow(m_addressLabel, m_address);
    form->addRow(m_passwordLabel, m_password);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_check);
    buttons->addWidget(m_copy);
    buttons->addStretch();
    buttons->addWidget(m_ok);
    buttons->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_intro);
    layout->addLayout(form);
    layout->addWidget(m_status);
    layout->addLayout(buttons);

    connect(m_check, &QPushButton::clicked, this, &DatabaseDialog::checkServer);
    connect(m_copy, &QPushButton::clicked, this, &DatabaseDialog::copyToServer);
    // OK closes the dialog only when save succeeded; after a parse failure the dialog stays open
    // with the reason shown.
    connect(m_ok, &QPushButton::clicked, this, [this] {
        if (save())
            accept();
    });
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The settings hold only the address, so the password field always starts empty.
    m_address->setText(AppSettings().databaseUrl());
    retranslateUi();
    // The note about the environment variable stays until a check, copy or failed save writes a
    // new status text.
    if (qEnvironmentVariableIsSet(databasechoice::kEnvironment))
        m_status->setText(tr("La variabile %1 è impostata e prevale su questa scelta.").arg(QLatin1String(databasechoice::kEnvironment)));
}

QString DatabaseDialog::addressText() const { return m_address->text().trimmed(); }
void DatabaseDialog::setAddressText(const QString &text) { m_address->setText(text); }
void DatabaseDialog::setPassword(const QString &password) { m_password->setText(password); }
QString DatabaseDialog::statusText() const { return m_status->text(); }

bool DatabaseDialog::typedServer(DatabaseUrl &url)
{
    QString why;
    // A parse failure fills why, which is shown as it is.
    if (!DatabaseUrl::parse(addressText(), url, &why)) {
        m_status->setText(why);
        return false;
    }
    // A valid address that names no server means the local database, which is no target for a
    // check or a copy.
    if (!url.isServer()) {
        m_status->setText(tr("Nessun server indicato: si usa il database locale."));
        return false;
    }
    return true;
}

bool DatabaseDialog::checkServer()
{
    DatabaseUrl url;
    if (!typedServer(url))
        return false;
    // The password goes to the probe exactly as typed, an empty one included; on failure the
    // probe's own message is shown.
    const ServerOpenResult r = serverdb::probe(url, m_password->text());
    m_status->setText(r.ok() ? tr("Server raggiungibile, database pronto.") : r.message);
    return r.ok();
}

bool DatabaseDialog::copyToServer()
{
    DatabaseUrl url;
    if (!typedServer(url))
        return false;
    ServerOpenResult opened;
    // opened tells whether the server could be opened at all; r reports the copy itself. A server
    // that never opened is reported by its own message, before the copy result is read.
    const DatabaseCopyReport r = copyDatabaseToServer(url, m_password->text(), appState().mapsDir, opened);
    if (!opened.ok()) {
        m_status->setText(opened.message);
        return false;
    }
    if (!r.ok) {
        m_status->setText(tr("Copia nel server non riuscita, il server è rimasto com'era: %1").arg(r.error));
        return false;
    }
    // Example: customers 3, plants 5, images 2, baselines 1, backups 0, kept 4 fill %1 to %6 in
    // that order; with orphans 2 the plural sentence about 2 plants without a customer is appended
    // after a space, with orphans 0 nothing is.
    m_status->setText(tr("Copiati nel server: %1 clienti, %2 impianti, %3 immagini, %4 riferimenti, %5 copie di sicurezza; %6 erano già presenti.")
                          .arg(r.customers)
                          .arg(r.plants)
                          .arg(r.images)
                          .arg(r.baselines)
                          .arg(r.backups)
                          .arg(r.kept)
                      + (r.orphans > 0 ? QLatin1Char(' ') + tr("%n impianti senza cliente non sono stati copiati.", nullptr, r.orphans) : QString()));
    return true;
}

bool DatabaseDialog::save()
{
    DatabaseUrl url;
    QString why;
    if (!DatabaseUrl::parse(addressText(), url, &why)) {
        m_status->setText(why);
        return false;
    }
    // A failed keyring store below only warns: save still returns true, so OK closes the dialog.
    AppSettings().setDatabaseUrl(url.text());
    // Without a keyring the address is still kept; the password then belongs in the password file.
    if (url.isServer() && !m_password->text().isEmpty() && !serverdb::storeKeyringPassword(url, m_password->text(), &why))
        notifier().showWarning(why);
    return true;
}

void DatabaseDialog::retranslateUi()
{
    // Called from the constructor and on each language change, so every label and button text is
    // set here.
    setWindowTitle(tr("Database"));
    m_intro->setText(tr("Vuoto: il database locale di questo computer. Per un server condiviso: postgresql://UTENTE@HOST:PORTA/NOME. "
                        "La password non viene mai scritta nelle impostazioni: va nel portachiavi del sistema oppure nel file delle "
                        "password di PostgreSQL."));
    m_addressLabel->setText(tr("Indirizzo del server"));
    m_passwordLabel->setText(tr("Password"));
    m_check->setText(tr("Prova connessione"));
    m_copy->setText(tr("Copia nel server"));
    m_ok->setText(tr("OK"));
    m_cancel->setText(tr("Annulla"));
}

void DatabaseDialog::changeEvent(QEvent *event)
{
    // The texts are rebuilt before the base handler sees the event.
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
