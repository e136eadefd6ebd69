#pragma once
#include "gui/plant/PlantPage.h"

// Time bands page: four bands, one row each.
class TimeBandsPage : public GridPage {
    Q_OBJECT
public:
    explicit TimeBandsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override { return 5; }
    QDialog *createDialog(int item, int row) override;
};
