#pragma once
#include "gui/plant/PlantPage.h"

// Bus peripheral pages: rows of channel A numbered from the model's first peripheral, rows of
// channel B numbered from 1 with the suffix " B" (their items count from 65).
class TCellGrid;

class PeripheralsPageBase : public GridPage {
    Q_OBJECT
public:
    bool isShaded(int row, int col) const override;
protected:
    PeripheralsPageBase(const PlantContext &plant, int id, QWidget *parent);
    int rowTotal() const override { return count() + 1; }
    void numberRows() override;
    // Rows of the page and rows of channel A (0: one channel, no suffix).
    virtual int count() const = 0;
    virtual int channel() const = 0;
};

// Input/output peripherals.
class PeripheralsPage : public PeripheralsPageBase {
    Q_OBJECT
public:
    explicit PeripheralsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int count() const override;
    int channel() const override;
    QDialog *createDialog(int item, int row) override;
};

// Output peripherals.
class OutputPeripheralsPage : public PeripheralsPageBase {
    Q_OBJECT
public:
    explicit OutputPeripheralsPage(const PlantContext &plant, QWidget *parent = nullptr);
protected:
    int count() const override;
    int channel() const override;
    QDialog *createDialog(int item, int row) override;
};

// Labels of a page with two channels: rows 1..channelA from first with " A", the rest from 1
// with " B"; with channelA 0 all rows from first without suffix.
void numberChannelRows(TCellGrid &grid, int count, int channelA, int first);
