#pragma once
#include "gui/plant/PlantPage.h"

// Event associations page: the same for the panel's events.
class EventLinksPage : public GridPage {
    Q_OBJECT
public:
    explicit EventLinksPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
