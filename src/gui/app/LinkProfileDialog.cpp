/*
 * Builds the link profile window: four radio buttons with ids 1 to 4 in one exclusive group,
 * preselected from the stored setting, and a note on address checking. confirm stores the chosen
 * id, then hands it with the model given at construction to the LAN clamp, tells the user when the
 * clamp replaced something, and finally emits the speed-change notice before closing. A database
 * error during confirm shows a message and keeps the window open.
 */
#include "gui/app/LinkProfileDialog.h"
#include "core/data/ProgramSettingsRow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/protocol/LinkProfiles.h"
#include "core/data/DbError.h"
#include "core/transfer/TransferState.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

LinkProfileDialog::LinkProfileDialog(QWidget *parent, const TCentrals &model) : QDialog(parent, Qt::Tool), m_model(model)
{
    setObjectName(QStringLiteral("FrmTipoConn"));
    auto *top = new QWidget(this);
    top->setObjectName(QStringLiteral("pnlTop"));
    m_confirm = new QPushButton(top);
    m_confirm->setObjectName(QStringLiteral("btnConferma"));
    m_cancel = new QPushButton(top);
    m_cancel->setObjectName(QStringLiteral("btnAnnnulla"));
    auto *bar = new QHBoxLayout(top);
    bar->addWidget(m_confirm);
    bar->addWidget(m_cancel);
    bar->addStretch();

    m_group = new QGroupBox(this);
    m_group->setObjectName(QStringLiteral("dbrgrpconndata_id"));
    m_buttons = new QButtonGroup(this);
    auto *items = new QVBoxLayout(m_group);
    const char *texts[] = {"32", "43", "670 (solo GPRS)", "1024 (solo Corvia 2.0)"};
    for (int i = 0; i < 4; ++i) {
        auto *b = new QRadioButton(QString::fromLatin1(texts[i]), m_group);
        // Ids start at 1 so that checkedId's -1 for no selection lies below every valid profile.
        m_buttons->addButton(b, i + 1);
        items->addWidget(b);
    }
    m_addressNote = new QLabel(this);
    m_addressNote->setObjectName(QStringLiteral("lblVerificaIndirizzo"));
    m_addressNote->setWordWrap(true);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(top);
    layout->addWidget(m_group);
    layout->addWidget(m_addressNote);

    // The application state's value is the fallback when the settings row cannot be read; an id
    // outside 1 to 4 leaves every button unchecked.
    int stored = appState().preferredLinkProfile;
    try {
        stored = ProgramSettingsRow::linkProfile();
    } catch (const TDbError &) {
    }
    choose(stored);
    connect(m_confirm, &QPushButton::clicked, this, &LinkProfileDialog::confirm);
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    retranslateUi();
}

int LinkProfileDialog::chosenProfile() const { return m_buttons->checkedId(); }

void LinkProfileDialog::choose(int profileId)
{
    if (QAbstractButton *b = m_buttons->button(profileId))
        b->setChecked(true);
}

void LinkProfileDialog::confirm()
{
    const int id = chosenProfile();
    // With no button checked (id -1) the window closes as cancelled and nothing is stored.
    if (id < 1) {
        reject();
        return;
    }
    int replaced = 0;
    int profile = id;
    try {
        // The chosen id is stored and made current before the clamp runs, so the setting keeps the
        // user's choice whatever the clamp reports for this model.
        ProgramSettingsRow::setLinkProfile(id);
        appState().preferredLinkProfile = id;
        replaced = clampLinkProfile(m_model.id, links::Lan, profile);
    } catch (const TDbError &e) {
        // Nothing is emitted and the dialog stays open; the stores before the failing call are not
        // undone.
        notifier().showError(e.text);
        return;
    }
    // A nonzero result is reported with the model's name and the profile value after the clamp.
    if (replaced)
        notifier().showMessage(clampedProfileText(replaced, m_model.nome, profile));
    // Emitted on every successful confirm, clamped or not, before the dialog closes.
    Q_EMIT transferEvents().speedChanged();
    accept();
}

void LinkProfileDialog::retranslateUi()
{
    // Called from the constructor and on each language change, so every visible text is set here.
    setWindowTitle(tr("Tipo Connessione"));
    m_confirm->setText(tr("Conferma modifiche"));
    m_cancel->setText(tr("Annulla"));
    m_group->setTitle(tr("Dati per pacchetto"));
    // The short layout's answer carries no address: nothing can tell an answer for another
    // address from the right one.
    m_addressNote->setText(tr("Con 32 e 43 la risposta della centrale non riporta l'indirizzo: non si può verificare "
                              "che sia quella della richiesta. Con 670 e 1024 l'indirizzo è verificato."));
}

void LinkProfileDialog::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}
