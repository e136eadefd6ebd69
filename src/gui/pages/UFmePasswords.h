#pragma once
#include "pages/UFmeBase.h"

// Passwords page: the panel's codes, one row each, never shown in the grid.
class TFmePasswords : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmePasswords(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
