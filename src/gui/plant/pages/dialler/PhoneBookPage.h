#pragma once
#include "gui/plant/PlantPage.h"

// Phone book page: the numbers the dialler calls, each with its role.
class PhoneBookPage : public GridPage {
    Q_OBJECT
public:
    explicit PhoneBookPage(const PlantContext &plant, QWidget *parent = nullptr);
    // Numbers in the phone book of the active model.
    int phoneBookSize() const;
protected:
    int rowTotal() const override { return phoneBookSize() + 1; }
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
