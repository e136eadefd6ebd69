#pragma once
#include "pages/UFmeBase.h"

// Activators page: rows of channel A and, where the model has two channels, of channel B.
class TFmeAttivatori : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeAttivatori(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
