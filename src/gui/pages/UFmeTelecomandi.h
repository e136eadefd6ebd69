#pragma once
#include "pages/UFmeBase.h"

// Remote controls page: the panel's sixteen remote controls.
class TFmeTelecomandi : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeTelecomandi(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override { return 17; }
    QDialog *createDialog(int item, int row) override;
};
