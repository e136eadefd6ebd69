#pragma once
#include "pages/UFmeBase.h"

// Programs page: the panel's arming programs, their names and the scenarios they run.
class TFmeProgrammi : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeProgrammi(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    QDialog *createDialog(int item, int row) override;
};
