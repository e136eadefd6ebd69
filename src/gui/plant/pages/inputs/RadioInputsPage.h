#pragma once
#include "gui/plant/PlantPage.h"

#include <QStringList>

// Radio inputs page: the inputs of the plant's radio slots, cells shaded by the input's function.
class RadioInputsPage : public GridPage {
    Q_OBJECT
public:
    explicit RadioInputsPage(const PlantContext &plant, QWidget *parent = nullptr);
    bool isShaded(int row, int col) const override;
    // The function index of a grid row: its type's place among the function names; a type
    // that reads none of them takes the function of the row above (0 above the first row).
    int rowFunction(int row) const;

    // The grid column holding the radio code the dialog is given.
    static constexpr int kCodeColumn = 21;
    static constexpr int kTypeColumn = 4;

protected:
    int rowTotal() const override { return m_rows; }
    void numberRows() override;
    QDialog *createDialog(int item, int row) override;

private:
    int m_rows = 0;
    QStringList m_labels;
    QStringList m_functions;
};
