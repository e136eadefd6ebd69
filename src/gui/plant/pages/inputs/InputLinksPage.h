#pragma once
#include "gui/plant/PlantPage.h"

// Input associations page: which numbers are called, messaged or signalled for each input.
class InputLinksPage : public GridPage {
    Q_OBJECT
public:
    explicit InputLinksPage(const PlantContext &plant, QWidget *parent = nullptr);
    // What the input and event association pages share: the page shape of panel and grid id.
    static GridPageLayout associationDesc(int id);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
