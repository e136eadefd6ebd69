#pragma once
#include "gui/plant/PlantPage.h"

// Scenarios page: the names of the panel's scenarios.
class ScenariosPage : public GridPage {
    Q_OBJECT
public:
    explicit ScenariosPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    QDialog *createDialog(int item, int row) override;
};
