#pragma once
#include "core/data/PlantContext.h"

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QPushButton;

// An edit box that takes hexadecimal digits only: typed or pasted letters a-f are raised,
// anything else is refused.
class HexEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit HexEdit(QWidget *parent = nullptr);
};

// Typing a radio code by hand: sixteen hexadecimal digits that no other slot already holds.
class RadioCodeDialog : public QDialog {
    Q_OBJECT
public:
    RadioCodeDialog(const PlantContext &plant, QWidget *owner, const QString &code);

    HexEdit *txtCodiceRadio = nullptr;
    QLabel *lblAttenzioneModTel = nullptr;
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnnulla = nullptr;
    // The accepted code; "dummy" until confirmed.
    QString myReturnValue = QStringLiteral("dummy");

    void btnConfermaClick();

private:
    PlantContext m_plant;
};
