#pragma once
#include "gui/plant/PlantPage.h"

// Timer programmer page: eight timed actions on programs or outputs.
class TimerPage : public GridPage {
    Q_OBJECT
public:
    explicit TimerPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override { return 9; }
    QDialog *createDialog(int item, int row) override;
};
