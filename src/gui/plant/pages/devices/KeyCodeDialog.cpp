#include "gui/plant/pages/devices/KeyCodeDialog.h"
#include "core/app/TextValues.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "gui/plant/DeviceDialogParts.h"
#include "gui/plant/FormBuilder.h"
#include "gui/plant/ModelControls.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QVBoxLayout>

namespace {
constexpr int kKey = 0;
constexpr int kTransponder = 1;
}

KeyCodeDialog::KeyCodeDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row)
    : RowEditDialog(plant, owner, panelId, gridId, row, 6, {0})
{
    setObjectName(QStringLiteral("frmDlgCodiciChiave"));
    setWindowTitle(tr("Modifica Codice Chiave"));
    const TCentrals &m = this->plant().model;
    auto *layout = new QVBoxLayout(body());
    auto *fields = new QWidget(body());
    FormBuilder f(fields, 2);
    txtNr = f.edit(QStringLiteral("txtNr"), tr("Nr."), 4, true);
    txtTestoCodice = f.edit(QStringLiteral("txtTestoCodice"), tr("Descrizione"), 16);
    // The two kinds are the values the model's flag reads as, in every language.
    cbxTipo = f.combo(QStringLiteral("cbxTipo"), tr("Tipo"), {keyKindText(false), keyKindText(true)});
    txtCodice = f.edit(QStringLiteral("txtCodice"), tr("Codice"), 7);
    txtCodice->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,7}")), txtCodice));
    txtCodice->setStyleSheet(QStringLiteral("lineedit-password-character: 42;"));
    spnFascia = f.spin(QStringLiteral("spnFascia"), tr("Fascia Associata"), 0, 4);
    cbxCiclico = f.combo(QStringLiteral("cbxCiclico"), tr("Ciclico"), yesNoChoices());
    spnChiaveUscita = f.spin(QStringLiteral("spnChiaveUscita"), tr("Attiva Uscita") + QStringLiteral("\n") + tr("(da fw 0.0.52)"), 0, 255);
    cbxSequenziale = f.combo(QStringLiteral("cbxSequenziale"), tr("Sequenziale"), yesNoChoices());
    spnChiaveScenario = f.spin(QStringLiteral("spnChiaveScenario"), tr("Attiva Scenario") + QStringLiteral("\n") + tr("(da fw 0.0.52)"), 0, 255);
    cbxGong = f.combo(QStringLiteral("cbxGong"), tr("Gong"), yesNoChoices());
    cbxSms = f.combo(QStringLiteral("cbxSms"), tr("SMS"), yesNoChoices());
    cbxRonda = f.combo(QStringLiteral("cbxRonda"), tr("Ronda"), yesNoChoices());
    setControlVisible(cbxRonda, false);
    cbxRonda->setEnabled(false);
    grpProgrammi = createProgramGroup(body(), QStringLiteral("grpProgrammi"), tr("Programmi"), m.n_programmi,
                                      QStringLiteral("btnAutoSel"));
    layout->addWidget(fields);
    layout->addWidget(grpProgrammi);
    layout->addStretch(1);
    // A click on the button must not take the focus: leaving the code field checks the code
    // first, and a refused code keeps the dialog open.
    btnConferma->setFocusPolicy(Qt::TabFocus);

    spnChiaveScenario->setMaximum(m.num_scenari);
    spnChiaveUscita->setMaximum(m.num_uscite);
    loadFromImage();
    // The dialog sees its keys before its controls do (the unmask shortcut works from any field).
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    connect(txtCodice, &QLineEdit::textEdited, this, [this] { m_codeEdited = true; });
    connect(cbxTipo, &QComboBox::currentIndexChanged, this,
            [this](int index) { txtCodice->setEnabled(index == kKey); });
}

void KeyCodeDialog::afterLoad()
{
    txtNr->setText(QString::number(FRow));
    cbxRonda->setEnabled(false);
    // Transponders are learnt by the panel: only they may be turned back into a key.
    cbxTipo->setEnabled(cbxTipo->currentIndex() == kTransponder);
    txtCodice->setEnabled(cbxTipo->currentIndex() == kKey);
    // In clear only for the program started in debug mode; the higher levels chosen in the
    // monitor keep it masked until the unmask shortcut.
    txtCodice->setEchoMode(appState().debugLevel == 1 ? QLineEdit::Normal : QLineEdit::Password);
}

QWidget *KeyCodeDialog::firstEdit() { return txtNr; }

void KeyCodeDialog::txtCodiceExit()
{
    m_codeEdited = false;
    const qsizetype n = txtCodice->text().size();
    m_codeValid = n == 0 || n >= 3;
    if (m_codeValid)
        return;
    txtCodice->clear();
    notifier().showMessage(tr("Minimo 3 caratteri!"));
    txtCodice->setFocus();
}

bool KeyCodeDialog::canSave()
{
    // The focus has left the code field (which checked it); a code typed while the window had
    // no focus to move is checked here.
    if (m_codeEdited)
        txtCodiceExit();
    return m_codeValid;
}

void KeyCodeDialog::toggleCodeMask()
{
    txtCodice->setEchoMode(txtCodice->echoMode() == QLineEdit::Normal ? QLineEdit::Password : QLineEdit::Normal);
}

bool KeyCodeDialog::unmaskKey(QKeyEvent *event)
{
    if (event->key() != Qt::Key_F10 || event->modifiers() != (Qt::ShiftModifier | Qt::AltModifier))
        return false;
    if (appState().debugLevel > 1)
        toggleCodeMask();
    return true;
}

bool KeyCodeDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && unmaskKey(static_cast<QKeyEvent *>(event)))
        return true;
    if (watched == txtCodice && event->type() == QEvent::FocusOut && isVisible()) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A message box taking the focus is no leaving of the field.
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            txtCodiceExit();
    }
    return RowEditDialog::eventFilter(watched, event);
}

void KeyCodeDialog::keyPressEvent(QKeyEvent *event)
{
    if (!unmaskKey(event))
        RowEditDialog::keyPressEvent(event);
}
