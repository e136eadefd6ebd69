#pragma once
#include "gui/plant/PlantPage.h"

#include <QMap>
#include <QStringList>

// Technical inputs page: the panel's own inputs (tamper, mains, battery, …), numbered from the
// model's first technical input; a column may be shaded for some of them.
class TechnicalInputsPage : public GridPage {
    Q_OBJECT
public:
    explicit TechnicalInputsPage(const PlantContext &plant, QWidget *parent = nullptr);
    bool isShaded(int row, int col) const override;

protected:
    int rowTotal() const override { return m_rows; }
    void buildHeader() override;
    void numberRows() override;
    void beforeFill() override;
    void afterFill() override;
    QDialog *createDialog(int item, int row) override;

private:
    int m_first = 1;
    int m_rows = 1;
    QMap<int, QStringList> m_shading; // column → input numbers shown shaded
};
