#pragma once
#include "gui/plant/PlantPage.h"

// Key codes page: keys and transponders; the code column never shows a code.
class KeyCodesPage : public GridPage {
    Q_OBJECT
public:
    explicit KeyCodesPage(const PlantContext &plant, QWidget *parent = nullptr);
    bool isShaded(int row, int col) const override;
    // Whether the cell before (row, col) in reading order last named a transponder.
    bool transponderBefore(int row, int col) const;
protected:
    int rowTotal() const override;
    QDialog *createDialog(int item, int row) override;
};
