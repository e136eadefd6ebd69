#pragma once
// The list of a plant's changes before "Invia modifiche" sends them: page, row, field, the value
// the panel holds, the new one (codes and passwords masked) and a note where the new value needs
// one, with Sì and No.

#include "core/plant/PlantChanges.h"

#include <QDialog>

class FieldLabels;
class QTableWidget;
class QPushButton;

class ChangesDialog : public QDialog {
    Q_OBJECT
public:
    // remoteLink: the changes the call-in link never writes are listed as staying behind.
    ChangesDialog(const PlantChanges &changes, FieldLabels &labels, bool remoteLink, QWidget *parent = nullptr);
    QTableWidget *table() const { return m_table; }
    QPushButton *yesButton() const { return m_yes; }
    QPushButton *noButton() const { return m_no; }

private:
    QTableWidget *m_table = nullptr;
    QPushButton *m_yes = nullptr;
    QPushButton *m_no = nullptr;
};
