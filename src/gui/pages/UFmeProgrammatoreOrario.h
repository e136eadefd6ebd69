#pragma once
#include "pages/UFmeBase.h"

// Timer programmer page: eight timed actions on programs or outputs.
class TFmeProgrammatoreOrario : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeProgrammatoreOrario(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override { return 9; }
    QDialog *createDialog(int item, int row) override;
};
