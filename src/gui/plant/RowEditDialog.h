#pragma once
// What every edit dialog of a grid page shares: the item it edits, the confirm and cancel
// buttons, the model properties of the dialog, loading the item from the image when it opens
// and saving it on "Conferma modifiche".

#include "core/data/PlantContext.h"

#include <QDialog>
#include <QList>

class QPushButton;
class QVBoxLayout;
class QWidget;

class RowEditDialog : public QDialog {
    Q_OBJECT
public:
    // dialogId 0: the dialog applies no model properties.
    // The dialog edits a row of the plant's image.
    RowEditDialog(const PlantContext &plant, QWidget *owner, int panelId, int gridId, int row, int dialogId = 0,
                QList<int> options = {});
    const PlantContext &plant() const { return m_plant; }

    int FRow = 0;
    int FGridId = 0;
    QPushButton *btnConferma = nullptr;
    QPushButton *btnAnnnulla = nullptr;

    // Saves into the image and closes with OK, as "Conferma modifiche" does.
    void btnConfermaClick();

protected:
    // Called by the dialog's constructor once its controls exist: properties, then the load.
    // A dialog that moves to another item calls it again, so the item's own limits apply
    // before its values are shown.
    void loadFromImage();
    void setOptions(QList<int> options) { m_options = std::move(options); }
    // Page-specific steps after the load.
    virtual void afterLoad() {}
    // The dialog's first edit box, focused before a save so a pending edit is committed.
    virtual QWidget *firstEdit() { return nullptr; }
    // Whether the dialog's values may be saved; false keeps the dialog open.
    virtual bool canSave() { return true; }
    // The area the dialog's own controls go into, above the buttons.
    QWidget *body() const { return m_body; }

    int m_panelId = 0;
private:
    PlantContext m_plant;
    int m_dialogId;
    QList<int> m_options;
    QWidget *m_body = nullptr;
};
