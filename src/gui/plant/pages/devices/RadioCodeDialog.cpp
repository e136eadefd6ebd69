/*
 * Shows a modal dialog for editing a radio code by hand: a large hex-only field, a red warning,
 * and confirm and cancel buttons. Confirm accepts only a code of full length for which
 * FindRadioCode returns false, and stores it in myReturnValue. In every other case the dialog
 * stays open. Cancel rejects without setting the result.
 */
#include "gui/plant/pages/devices/RadioCodeDialog.h"
#include "core/app/Notifier.h"
#include "core/image/RadioInputRows.h"
#include "gui/plant/Pictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QValidator>
#include <QVBoxLayout>

namespace {
class THexValidator : public QValidator {
public:
    using QValidator::QValidator;
    // Uppercases the text in place, so typed "ab" becomes "AB". Any other character makes the
    // input Invalid, so the keystroke is refused; an empty input is Acceptable, and Intermediate
    // is never returned.
    State validate(QString &input, int &) const override
    {
        input = input.toUpper();
        for (QChar c : input)
            if (!c.isDigit() && (c < QLatin1Char('A') || c > QLatin1Char('F')))
                return Invalid;
        return Acceptable;
    }
};
} // namespace

// The validator is parented to the edit, so it lives as long as the edit.
HexEdit::HexEdit(QWidget *parent) : QLineEdit(parent) { setValidator(new THexValidator(this)); }

RadioCodeDialog::RadioCodeDialog(const PlantContext &plant, QWidget *owner, const QString &code) : QDialog(owner), m_plant(plant)
{
    setObjectName(QStringLiteral("FrmDlgCodRadio"));
    setWindowTitle(tr("Codice Radio"));
    setModal(true);
    txtCodiceRadio = new HexEdit(this);
    txtCodiceRadio->setObjectName(QStringLiteral("txtCodiceRadio"));
    // With the validator, the field holds at most kRadioCodeDigits hex characters.
    txtCodiceRadio->setMaxLength(kRadioCodeDigits);
    txtCodiceRadio->setAlignment(Qt::AlignCenter);
    QFont big(QStringLiteral("iosevka"));
    big.setPixelSize(24);
    big.setStyleHint(QFont::Monospace);
    txtCodiceRadio->setFont(big);
    // The width fits kRadioCodeDigits plus two wide characters, so a full code shows with a
    // margin.
    txtCodiceRadio->setMinimumWidth(txtCodiceRadio->fontMetrics().horizontalAdvance(QString(kRadioCodeDigits + 2, QLatin1Char('W'))));
    txtCodiceRadio->setText(code);
    lblAttenzioneModTel = new QLabel(tr("-*-*-*-* ATTENZIONE!!! -*-*-*-*") + QLatin1Char('\n')
                                         + tr("State modificando manualmente un codice radio!"),
                                     this);
    lblAttenzioneModTel->setObjectName(QStringLiteral("lblAttenzioneModTel"));
    lblAttenzioneModTel->setAlignment(Qt::AlignCenter);
    lblAttenzioneModTel->setStyleSheet(QStringLiteral("color: red; font-weight: bold;"));
    btnConferma = new QPushButton(tr("Conferma modifiche"), this);
    btnConferma->setObjectName(QStringLiteral("btnConferma"));
    btnConferma->setIcon(loadIcon(QStringLiteral("confirm-32.bmp")));
    btnConferma->setIconSize(QSize(24, 24));
    // Enter triggers confirm.
    btnConferma->setDefault(true);
    btnAnnnulla = new QPushButton(tr("Annulla"), this);
    btnAnnnulla->setObjectName(QStringLiteral("btnAnnnulla"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnConferma);
    buttons->addWidget(btnAnnnulla);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(txtCodiceRadio);
    layout->addWidget(lblAttenzioneModTel);
    layout->addLayout(buttons);
    connect(btnConferma, &QPushButton::clicked, this, &RadioCodeDialog::btnConfermaClick);
    connect(btnAnnnulla, &QPushButton::clicked, this, &QDialog::reject);
}

void RadioCodeDialog::btnConfermaClick()
{
    const QString code = txtCodiceRadio->text();
    // The field cannot exceed the maximum length, so only a shorter code lands here; the dialog
    // stays open.
    if (code.size() < kRadioCodeDigits) {
        notifier().showMessage(tr("Il codice DEVE essere di 16 caratteri."));
        return;
    }
    // When FindRadioCode returns true, the code is selected for retyping and nothing is stored.
    if (FindRadioCode(m_plant, code)) {
        txtCodiceRadio->setFocus();
        txtCodiceRadio->selectAll();
        return;
    }
    // The only path that sets the result, just before accept.
    myReturnValue = code;
    accept();
}
