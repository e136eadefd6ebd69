#pragma once
#include "gui/plant/PlantPage.h"

class QLineEdit;

// Fog generator page: shot and pause times, its output and its id, in-page editing.
class FogGeneratorPage : public ControlPage {
    Q_OBJECT
public:
    explicit FogGeneratorPage(const PlantContext &plant, QWidget *parent = nullptr);
    void RefreshData() override;

    QLineEdit *txtIdNebbiogeno = nullptr;

protected:
    QWidget *focusBeforeSave() override;
};
