#pragma once
#include "gui/plant/PlantPage.h"

// Passwords page: the panel's codes, one row each, never shown in the grid.
class PasswordsPage : public GridPage {
    Q_OBJECT
public:
    explicit PasswordsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
