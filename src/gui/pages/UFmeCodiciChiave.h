#pragma once
#include "pages/UFmeBase.h"

// Key codes page: keys and transponders; the code column never shows a code.
class TFmeCodiciChiave : public TFmeGridPage {
    Q_OBJECT
public:
    explicit TFmeCodiciChiave(const PlantContext &plant, QWidget *parent = nullptr);
    bool isShaded(int row, int col) const override;
    // Whether the cell before (row, col) in reading order last named a transponder.
    bool transponderBefore(int row, int col) const;
protected:
    int rowTotal() const override;
    QDialog *createDialog(int item, int row) override;
};
