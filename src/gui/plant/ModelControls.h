#pragma once
// Shared functions for windows and grids driven by the model database: control lookup, model
// properties and hidden controls, numbered check boxes and their automatic selection, the
// page grid helpers, and the adapters that let the page-cell code read and write widgets.

#include "core/data/PlantContext.h"
#include "core/image/PageCells.h"

#include <QString>
#include <functional>

class QLabel;
class QTableWidget;
class QWidget;

// Depth-first search of container's descendants, in child order, for a widget whose name
// equals name ignoring case.
QWidget *findControl(QWidget *container, const QString &name);

// Sets a model-database property (Visible, Enabled, Caption, Text, Items.Text, MaxValue,
// MinValue, Increment, Left, Top, Width, Height, Hint, ReadOnly, MaxLength, ItemIndex,
// Checked) on a widget. False for a property the widget cannot take.
bool setModelProperty(QWidget *control, const QString &property, const QString &value);

// Applies the rows of a properties table (controls_pnls_properties with key column panel_id,
// or controls_dlgs_properties with dialog_id) for key and option to container's controls.
void applyControlProperties(int modelId, QWidget *container, int key, const QString &table, const QString &keyColumn, int option);
// Hides the controls the model lacks on a page.
void hideModelControls(int modelId, QWidget *container, int panel);

// A label that stands for a control: it is hidden and shown with it.
void setControlLabel(QWidget *control, QLabel *label);
void setControlVisible(QWidget *control, bool visible);

// "chk_1" … "chk_count" in the group, eight to a line.
// The top of the first line of numbered boxes in group: below its title, if it has one.
int numberedBoxesTop(const QWidget *group);
void createNumberedCheckBoxes(QWidget *group, int count);
// Checks the boxes of the group's next automatic-selection preset.
void applyAutosel(QWidget *group);
// The boxes "chk" + name + "_1" … "_8" of form are visible up to the model's program count.
void showProgramBoxes(QWidget *form, const QString &name, int programs);
// The model's icon into label; cleared when the model has none or the file is missing.
void loadModelIcon(int model, QLabel *image);

// Grid rows map onto the table below its header: grid row r is table row r - 1, grid column
// c is table column c - 1, grid row 0 is the header and grid column 0 the row header.
class TableGrid : public TCellGrid {
public:
    explicit TableGrid(QTableWidget *table) : m_table(table) {}
    int rowCount() const override;
    QString text(int row, int col) const override;
    void setText(int row, int col, const QString &text) override;
private:
    QTableWidget *m_table;
};

// Selects columns 1..last and rows 1..last.
void selectAllRows(QTableWidget *grid);
// The item number of grid row r.
int gridRowNumber(QTableWidget *grid, int row);

// The controls of a window, found with findControl.
class WidgetControls : public TCellControls {
public:
    explicit WidgetControls(QWidget *container) : m_container(container) {}
    void setControl(const QString &name, const QString &value, int bits) override;
    std::optional<QString> controlValue(const QString &name, int bits) const override;
private:
    QWidget *m_container;
};

// Runs a user action; a model-database failure is logged and shown instead of leaving the
// event loop. False when it failed.
bool runGuarded(const std::function<void()> &action);

// The page framework's operations on widgets.
void FillGridFromImage(const PlantContext &plant, QTableWidget *grid, int gridId);
void LoadControlsFromImage(const PlantContext &plant, QWidget *container, int gridId, int item);
bool SaveControlsToImage(const PlantContext &plant, QWidget *container, int gridId, int item);
bool ControlsDifferFromImage(const PlantContext &plant, QWidget *container, int gridId, int item);
