#pragma once
// "Copie di sicurezza": the backups of the plant's image with when and why they were made and
// how many settings differ from the current image; a backup can be compared with the image or
// restored over it (the current image is backed up first, so a restore can be undone).

#include "core/plant/ImageBackups.h"
#include "core/data/PlantContext.h"

#include <QDialog>
#include <functional>

class CellLabels;
class QPushButton;
class QTableWidget;

class BackupsDialog : public QDialog {
    Q_OBJECT
public:
    BackupsDialog(const PlantContext &plant, CellLabels &labels, PlantBackups &backups, QWidget *parent = nullptr);

    QTableWidget *table() const { return m_table; }
    // Restores the backup of a row (after the user's yes); true when the image was replaced.
    bool restoreRow(int row);
    // Shows the comparison of a row's backup with the current image (modal unless told).
    void compareRow(int row, bool modal = true);
    // Reads the backups and the current image again.
    void reload();

Q_SIGNALS:
    // The plant's image was replaced by a backup.
    void restored();

private:
    int currentRow() const;
    void updateButtons();

    PlantContext m_plant;
    CellLabels &m_labels;
    PlantBackups &m_store;
    QList<PlantBackups::Entry> m_backups;
    QTableWidget *m_table = nullptr;
    QPushButton *m_compare = nullptr;
    QPushButton *m_restore = nullptr;
};
