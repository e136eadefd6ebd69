#pragma once
#include "gui/plant/PlantPage.h"

// Activators page: rows of channel A and, where the model has two channels, of channel B.
class ActivatorsPage : public GridPage {
    Q_OBJECT
public:
    explicit ActivatorsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
