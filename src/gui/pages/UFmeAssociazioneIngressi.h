#pragma once
#include "pages/UFmeBase.h"

// Input associations page: which numbers are called, messaged or signalled for each input.
class TFmeAssociazioneIngressi : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeAssociazioneIngressi(const PlantContext &plant, QWidget *parent = nullptr);
    // What the input and event association pages share: the page shape of panel and grid id.
    static TGridPageDesc associationDesc(int id);
protected:
    int rowTotal() const override;
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;
};
