#pragma once
#include "pages/UFmeBase.h"

// Event associations page: the same for the panel's events.
class TFmeAssociazioneEventi : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeAssociazioneEventi(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
