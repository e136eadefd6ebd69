#pragma once
#include "pages/UFmeBase.h"

// Time bands page: four bands, one row each.
class TFmeFasceOrarie : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeFasceOrarie(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override { return 5; }
    QDialog *createDialog(int item, int row) override;
};
