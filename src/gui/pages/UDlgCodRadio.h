#pragma once
#include "plant/PlantContext.h"

#include <QDialog>
#include <QLineEdit>

class QLabel;
class QPushButton;

// An edit box that takes hexadecimal digits only: typed or pasted letters a-f are raised,
// anything else is refused.
class THexEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit THexEdit(QWidget *parent = nullptr);
};

// Typing a radio code by hand: sixteen hexadecimal digits that no other slot already holds.
class TFrmDlgCodRadio : public QDialog {
    Q_OBJECT
public:
    TFrmDlgCodRadio(const PlantContext &plant, QWidget *owner, const QString &code);

    THexEdit *txtCodiceRadio = nullptr;
    QLabel *lblAttenzioneModTel = nullptr;
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnnulla = nullptr;
    // The accepted code; "dummy" until confirmed.
    QString myReturnValue = QStringLiteral("dummy");

    void btnConfermaClick();

private:
    PlantContext m_plant;
};
