/*
 * Declares the time band edit dialog. Of its fields, only the number edit is kept as a member.
 */
#pragma once
#include "gui/plant/RowEditDialog.h"

class QLineEdit;

// Edit dialog of one time band.
class TimeBandDialog : public RowEditDialog {
    Q_OBJECT
public:
    TimeBandDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row);
    QLineEdit *txtNr = nullptr;
protected:
    void afterLoad() override;
    QWidget *firstEdit() override;
};
