#pragma once
#include "gui/plant/PlantPage.h"

// LCD keypads page: programs, outputs and inputs of each keypad; on panels with two keypad
// channels the rows are labelled by channel ("01 A" … "01 B" …), and a channel B keypad is item
// 64 + its number, as the transfers count it.
class KeypadsPage : public GridPage {
    Q_OBJECT
public:
    explicit KeypadsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
