#pragma once
#include "pages/UFmeBase.h"

// Scenarios page: the names of the panel's scenarios.
class TFmeScenari : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeScenari(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    QDialog *createDialog(int item, int row) override;
};
