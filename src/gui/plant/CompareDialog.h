#pragma once
// The differences between the plant's image and another image of its model (the panel, a
// backup, a file): page, row, field and the two values, filterable by page and exportable as
// CSV.

#include "core/plant/DifferenceRows.h"

#include <QDialog>
#include <QList>
#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QTableWidget;

class CompareDialog : public QDialog {
    Q_OBJECT
public:
    CompareDialog(const QList<DifferenceRow> &rows, const QString &leftTitle, const QString &rightTitle, QWidget *parent = nullptr);

    // Shows only the rows of the page named caption (empty: every page).
    void showPage(const QString &caption);
    // The rows shown now.
    QList<DifferenceRow> shownRows() const;
    // Writes the rows shown as CSV; false after a message when the file cannot be written.
    bool exportCsv(const QString &path);
    QTableWidget *table() const { return m_table; }

private:
    void fill();
    void exportClicked();

    QList<DifferenceRow> m_rows;
    QString m_leftTitle;
    QString m_rightTitle;
    QString m_page;
    QLabel *m_summary = nullptr;
    QComboBox *m_pages = nullptr;
    QTableWidget *m_table = nullptr;
    QPushButton *m_export = nullptr;
};
