#pragma once
#include "gui/plant/PlantPage.h"

// Remote controls page: the panel's sixteen remote controls.
class RemoteControlsPage : public GridPage {
    Q_OBJECT
public:
    explicit RemoteControlsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override { return 17; }
    QDialog *createDialog(int item, int row) override;
};
