#pragma once
#include "gui/plant/PlantPage.h"

#include <QStringList>

// Outputs page: one row per output, its name from the model, cells that do not apply to the
// output's type shaded.
class OutputsPage : public GridPage {
    Q_OBJECT
public:
    explicit OutputsPage(const PlantContext &plant, QWidget *parent = nullptr);
    bool isShaded(int row, int col) const override;
    // The shading class of a data row: its type's class, or the class of the row above when the
    // type text is not one of the model's type names.
    int typeClass(int row) const;
    // Position of a type text among the model's type names, ignoring case; -1 when absent.
    int typePosition(const QString &text) const;
protected:
    int rowTotal() const override;
    void numberRows() override;
    void beforeFill() override;
    QDialog *createDialog(int item, int row) override;
private:
    QStringList m_typeNames;
};
