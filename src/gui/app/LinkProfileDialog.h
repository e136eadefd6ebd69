#pragma once
#include "core/app/ModelTypes.h"

#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;

// The link profile window: chooses the data size per request (the link profile id).
class LinkProfileDialog : public QDialog {
    Q_OBJECT
public:
    // model: the model of the active plant window, whose limits the choice is clamped to on the
    // LAN link (none: no clamp).
    explicit LinkProfileDialog(QWidget *parent = nullptr, const TCentrals &model = {});
    // Stores the chosen profile, clamps it to the LAN limits of the current model and tells an
    // open plant window.
    void confirm();
    int chosenProfile() const;
    void choose(int profileId);

protected:
    void changeEvent(QEvent *event) override;

private:
    TCentrals m_model;
    void retranslateUi();
    QGroupBox *m_group = nullptr;
    QLabel *m_addressNote = nullptr;
    QButtonGroup *m_buttons = nullptr;
    QPushButton *m_confirm = nullptr;
    QPushButton *m_cancel = nullptr;
};
