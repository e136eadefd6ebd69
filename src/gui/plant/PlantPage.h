#pragma once
// The base of every page of the plant window, and the two page kinds built on it. A page only
// declares what is its own: ids, rows and labels, its edit dialog and its shading (grid pages),
// or its controls (control pages); reading and writing the image is shared.

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"
#include "core/data/PlantContext.h"

#include <QFrame>
#include <QList>
#include <QTableWidget>

class QDialog;
class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;

class PlantPage : public QFrame {
    Q_OBJECT
public:
    // The page shows and edits the plant's image; the plant never changes under it.
    explicit PlantPage(const PlantContext &plant, QWidget *parent = nullptr);
    const PlantContext &plant() const { return m_plant; }
    // The selection the receive and send commands work on; kept in rFrameInfo.
    virtual TFrameInfo pFrameInfo() = 0;
    virtual void RefreshData() = 0;
    virtual void fSelectAllRows() = 0;
    // Whether "Seleziona tutto" applies to the page.
    virtual bool canSelectAll() const { return false; }
    // Events the history page shows: the rows of its record pass.
    virtual int historyEventCount() const { return 0; }

    QLabel *lblFrameName = nullptr;
protected:
    TFrameInfo rFrameInfo;

private:
    PlantContext m_plant;
};

// What a grid page declares about itself.
struct GridPageLayout {
    int panelId = 0;
    int gridId = 0;
    int columns = 0;            // form column count; 0: from grids_colcount
    QList<int> labelColumns{1}; // drawn as labels
    bool copyPaste = false;
    bool lineEvery8 = false;
    bool refreshAfterOk = true; // after the dialog's OK: whole RefreshData, else only the fill
    int rowHeight = 0;          // 0: the grid's default
    bool headerInOrder = false; // header titles in columns 0, 1, 2 … as listed, not at colidx
};

// The page grid: fixed header and row header, rows of items from grid row 1.
class PageGrid : public QTableWidget {
    Q_OBJECT
public:
    explicit PageGrid(QWidget *parent = nullptr);
};

class GridPage : public PlantPage {
    Q_OBJECT
public:
    GridPage(const PlantContext &plant, const GridPageLayout &desc, QWidget *parent = nullptr);
    TFrameInfo pFrameInfo() override;
    void RefreshData() override;
    void fSelectAllRows() override;
    bool canSelectAll() const override { return true; }

    PageGrid *grid() const { return grdTheGrid; }
    const GridPageLayout &desc() const { return m_desc; }
    // Grid row (from 1) of the cell under the pointer, the cell's shading, for the delegate.
    virtual bool isShaded(int row, int col) const;
    bool isLabelColumn(int col) const { return m_desc.labelColumns.contains(col); }

    // Opens the page's edit dialog for a grid row, as a double click does.
    void editRow(int row);
    void copyRow();
    void pasteRows();
    // Fills the grid from the image again, as after an edit in the page's dialog.
    void refill();

protected:
    // Rows including the header row.
    virtual int rowTotal() const = 0;
    // Writes the item labels (column 1 and, where the page has one, its name column).
    virtual void numberRows();
    // The page's edit dialog for the item of a grid row; nullptr when the page has none.
    virtual QDialog *createDialog(int item, int row);
    // Page-specific steps between the header and the fill.
    virtual void beforeFill() {}
    // Page-specific steps after every fill (the rebuild and the refill after an edit).
    virtual void afterFill() {}
    // Column headers and widths from the model's dettgrids rows, placed by colidx (or in the
    // order listed, headerInOrder).
    virtual void buildHeader();

    PageGrid *grdTheGrid = nullptr;
    QMenu *m_popup = nullptr;
    QAction *Copia1 = nullptr;
    QAction *Incolla1 = nullptr;

private:
    int columnCount() const;
    GridPageLayout m_desc;
};

// Control pages: a scroll box with the labelled controls and a bar with "Conferma modifiche".
class ControlPage : public PlantPage {
    Q_OBJECT
public:
    ControlPage(const PlantContext &plant, int panelId, int gridId, QWidget *parent = nullptr);
    TFrameInfo pFrameInfo() override;
    void RefreshData() override;
    void fSelectAllRows() override {}
    // Saves the page into the image, as "Conferma modifiche" does; false when nothing was saved
    // (the user has been told why).
    bool confirm();
    // Whether the page shows values that "Conferma modifiche" has not stored yet.
    bool hasPendingEdits();
    // Shows the image's values again, dropping what was not confirmed.
    void discardEdits() { RefreshData(); }

    QWidget *content() const { return m_content; }
    int gridId() const { return m_gridId; }
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnnulla = nullptr;

protected:
    // The edit box that takes the focus before a save, so a pending edit is committed.
    virtual QWidget *focusBeforeSave() { return nullptr; }
    // False when the page refuses to save what it shows (the page has told the user why).
    virtual bool beforeSave() { return true; }
    virtual void afterLoad() {}
    virtual void afterSave() {}
    int panelId() const { return m_panelId; }

private:
    int m_panelId;
    int m_gridId;
    QScrollArea *m_scroll = nullptr;
    QWidget *m_content = nullptr;
};
