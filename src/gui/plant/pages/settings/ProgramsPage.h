#pragma once
#include "gui/plant/PlantPage.h"

// Programs page: the panel's arming programs, their names and the scenarios they run.
class ProgramsPage : public GridPage {
    Q_OBJECT
public:
    explicit ProgramsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    QDialog *createDialog(int item, int row) override;
};
