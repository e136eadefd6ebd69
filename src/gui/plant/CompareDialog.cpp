/*
 * Shows the difference rows between two images, filtered by page, and exports what is shown to
 * CSV. The page combo carries each page caption as item data, with an empty string meaning all
 * pages. Choosing an entry calls showPage, which sets m_page and refills the table from shownRows.
 * The summary counts every row, while the table and the export cover only the rows shown.
 */
#include "gui/plant/CompareDialog.h"
#include "core/app/Notifier.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/CsvText.h"

#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

CompareDialog::CompareDialog(const QList<DifferenceRow> &rows, const QString &leftTitle, const QString &rightTitle, QWidget *parent)
    : QDialog(parent), m_rows(rows), m_leftTitle(leftTitle), m_rightTitle(rightTitle)
{
    setObjectName(QStringLiteral("CompareDialog"));
    setWindowTitle(tr("Confronta"));
    resize(900, 480);
    auto *layout = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("lblSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    top->addWidget(m_summary, 1);
    auto *pageLabel = new QLabel(tr("Pagina:"), this);
    top->addWidget(pageLabel);
    m_pages = new QComboBox(this);
    m_pages->setObjectName(QStringLiteral("cbxPagina"));
    m_pages->addItem(tr("Tutte le pagine"), QString());
    QStringList seen;
    // Pages are listed once each, in the order they first appear among the rows.
    for (const DifferenceRow &r : m_rows)
        if (!seen.contains(r.page)) {
            seen << r.page;
            m_pages->addItem(r.page, r.page);
        }
    pageLabel->setBuddy(m_pages);
    top->addWidget(m_pages);
    layout->addLayout(top);

    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("tblDifferenze"));
    m_table->setHorizontalHeaderLabels({tr("Pagina"), tr("Riga"), tr("Campo"), m_leftTitle, m_rightTitle});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);

    auto *buttons = new QHBoxLayout;
    m_export = new QPushButton(tr("Esporta CSV…"), this);
    m_export->setObjectName(QStringLiteral("btnEsportaCsv"));
    auto *close = new QPushButton(tr("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    buttons->addWidget(m_export);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    connect(m_pages, &QComboBox::currentIndexChanged, this, [this] { showPage(m_pages->currentData().toString()); });
    connect(m_export, &QPushButton::clicked, this, &CompareDialog::exportClicked);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    fill();
}

QList<DifferenceRow> CompareDialog::shownRows() const
{
    QList<DifferenceRow> out;
    // An empty m_page keeps every row; otherwise only rows of that page pass.
    for (const DifferenceRow &r : m_rows)
        if (m_page.isEmpty() || r.page == m_page)
            out.append(r);
    return out;
}

void CompareDialog::showPage(const QString &caption)
{
    m_page = caption;
    const int index = m_pages->findData(caption);
    // The combo is moved only when it is not already there. Moving it raises currentIndexChanged,
    // which calls showPage again with the same caption, and that second call then leaves the combo
    // alone. An unknown caption leaves the combo as it is and empties the table.
    if (index >= 0 && index != m_pages->currentIndex())
        m_pages->setCurrentIndex(index);
    fill();
}

void CompareDialog::fill()
{
    const QList<DifferenceRow> rows = shownRows();
    m_table->setRowCount(rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const DifferenceRow &r = rows.at(i);
        const QStringList cells = {r.page, r.row, r.field, r.left, r.right};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // Columns 3 and 4 hold the two values, and each shows the note of its own side as a
            // tooltip.
            item->setToolTip(col == 3 ? r.leftNote : col == 4 ? r.rightNote : QString());
            m_table->setItem(i, col, item);
        }
    }
    m_table->resizeColumnsToContents();
    // The summary counts all rows, not just those of the page shown.
    if (m_rows.isEmpty())
        m_summary->setText(tr("Nessuna differenza: le due immagini hanno le stesse impostazioni."));
    else if (m_rows.size() == 1)
        m_summary->setText(tr("1 impostazione diversa"));
    else
        m_summary->setText(tr("%1 impostazioni diverse").arg(m_rows.size()));
    // Export needs at least one shown row.
    m_export->setEnabled(!rows.isEmpty());
}

bool CompareDialog::exportCsv(const QString &path)
{
    // Only the shown rows are written, headed by the two titles. On failure the reason comes back
    // in why and is shown with the native form of the path.
    if (QString why; !WholeFileWriter::write(path, differencesCsv(shownRows(), m_leftTitle, m_rightTitle), &why)) {
        notifier().showMessage(tr("Impossibile salvare il file %1: %2").arg(QDir::toNativeSeparators(path), why));
        return false;
    }
    return true;
}

void CompareDialog::exportClicked()
{
    const QString name = QStringLiteral("confronto_%1.csv").arg(QDate::currentDate().toString(QStringLiteral("yyyyMMdd")));
    // The default name is confronto_ followed by today's date as yyyyMMdd, placed in the home
    // folder. A cancelled dialog returns an empty path, and then nothing is written.
    const QString path = QFileDialog::getSaveFileName(this, tr("Esporta CSV"), QDir::home().filePath(name), tr("File CSV (*.csv)"));
    if (!path.isEmpty())
        exportCsv(path);
}
