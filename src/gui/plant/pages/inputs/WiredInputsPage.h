#pragma once
#include "gui/plant/PlantPage.h"

#include <QMap>
#include <QStringList>

// One header column of a page whose columns follow the order of its dettgrids rows.
struct OrderedColumn {
    int column = 0;
    QString title;      // in the current language
    QString titleIt;    // Italian
    QString grayOpt;
};
// Writes the header of grid id gridId in result order (columns 0, 1, 2, …) with its widths.
QList<OrderedColumn> buildOrderedHeader(int modelId, QTableWidget *grid, int gridId);

// The input-function names of the model in the current language ("Furto", "Chiave", …).
QStringList inputFunctionNames(int modelId);

// Wired inputs page: eight-row groups from the plant's expansion slots, cells shaded by the
// input's function and connection.
class WiredInputsPage : public GridPage {
    Q_OBJECT
public:
    explicit WiredInputsPage(const PlantContext &plant, QWidget *parent = nullptr);
    bool isShaded(int row, int col) const override;
    // The function index of a grid row (-1 when its type reads none of the names), and whether
    // it is a radio input (second-generation panels only).
    int rowFunction(int row) const;
    bool isRadioRow(int row) const;
    int expansionRule() const { return m_rule; }

protected:
    int rowTotal() const override { return m_rows; }
    void buildHeader() override;
    void numberRows() override;
    void afterFill() override;
    QDialog *createDialog(int item, int row) override;

private:
    int m_rows = 1;
    int m_rule = 0;
    int m_start = 0;
    QList<TExpansion> m_wired;
    QStringList m_functions;
    QMap<QString, QList<int>> m_shading; // shading code → columns
    int m_connColumn = -1;
    int m_typeColumn = -1;
};
