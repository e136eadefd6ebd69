/*
 * Lists a plant's image backups in a three-column table and lets one be compared with the current
 * image or restored over it. reload fills m_backups from the store and counts, for each backup,
 * the settings that differ from the current image. The buttons act on the single selected row
 * through currentRow, whose index is into m_backups. A successful restore reloads the table and
 * emits restored.
 */
#include "gui/plant/BackupsDialog.h"
#include "gui/plant/PlantDataOf.h"
#include "core/plant/PlantData.h"
#include "core/app/Notifier.h"
#include "core/data/DbError.h"
#include "core/image/ImageFileCheck.h"
#include "gui/plant/CompareDialog.h"
#include "core/plant/DifferenceRows.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

BackupsDialog::BackupsDialog(const PlantContext &plant, CellLabels &labels, PlantBackups &backups, QWidget *parent)
    : QDialog(parent), m_plant(plant), m_labels(labels), m_store(backups)
{
    setObjectName(QStringLiteral("BackupsDialog"));
    setWindowTitle(tr("Copie di sicurezza"));
    resize(560, 420);
    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 3, this);
    m_table->setObjectName(QStringLiteral("tblCopie"));
    m_table->setHorizontalHeaderLabels({tr("Data e ora"), tr("Origine"), tr("Impostazioni diverse")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    m_compare = new QPushButton(tr("Confronta"), this);
    m_compare->setObjectName(QStringLiteral("btnConfronta"));
    m_restore = new QPushButton(tr("Ripristina"), this);
    m_restore->setObjectName(QStringLiteral("btnRipristina"));
    auto *close = new QPushButton(tr("Chiudi"), this);
    close->setObjectName(QStringLiteral("btnChiudi"));
    buttons->addWidget(m_compare);
    buttons->addWidget(m_restore);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    // Each selection change keeps Confronta and Ripristina enabled only while a row is chosen.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &BackupsDialog::updateButtons);
    connect(m_compare, &QPushButton::clicked, this, [this] { compareRow(currentRow()); });
    connect(m_restore, &QPushButton::clicked, this, [this] { restoreRow(currentRow()); });
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    reload();
}

void BackupsDialog::reload()
{
    // The list is cleared first, so a store that throws leaves an empty table rather than the
    // previous list.
    m_backups.clear();
    try {
        m_backups = m_store.list();
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
    PlantData &data = plantDataOf(this, m_plant);
    // The image is read again if its file changed on disk, so the counts compare against what is
    // saved now.
    data.reloadIfChangedOnDisk();
    const bool haveImage = data.usable();
    const TByteArray current = data.image();
    m_table->setRowCount(m_backups.size());
    for (int i = 0; i < m_backups.size(); ++i) {
        const PlantBackups::Entry &b = m_backups.at(i);
        QString differing = QStringLiteral("?");
        TByteArray backup;
        // Without a usable current image, or when the backup cannot be read, the row shows non
        // leggibile. When the comparison throws, the count stays a question mark.
        if (haveImage && m_store.read(b, backup, nullptr)) {
            try {
                // The cell holds the number of differing settings; for example, 3 entries from
                // compareImages show as "3".
                differing = QString::number(compareImages(m_plant.model, current, backup).size());
            } catch (const TDbError &) {
            }
        } else {
            differing = tr("non leggibile");
        }
        const QStringList cells = {QLocale().toString(b.made, QStringLiteral("dd/MM/yyyy HH:mm:ss")), b.origin, differing};
        for (int col = 0; col < cells.size(); ++col)
            m_table->setItem(i, col, new QTableWidgetItem(cells.at(col)));
    }
    m_table->resizeColumnsToContents();
    // The first row is selected when there is any. updateButtons is called anyway, because an
    // empty table raises no selection change.
    if (!m_backups.isEmpty())
        m_table->selectRow(0);
    updateButtons();
}

int BackupsDialog::currentRow() const
{
    const QList<QTableWidgetSelectionRange> ranges = m_table->selectedRanges();
    // With single selection there is at most one range, and its top row is the chosen one; the
    // result is -1 when nothing is selected.
    return ranges.isEmpty() ? -1 : ranges.first().topRow();
}

void BackupsDialog::updateButtons()
{
    const bool chosen = currentRow() >= 0;
    m_compare->setEnabled(chosen);
    m_restore->setEnabled(chosen);
}

void BackupsDialog::compareRow(int row, bool modal)
{
    // Out-of-range rows, including the -1 of an empty selection, are ignored.
    if (row < 0 || row >= m_backups.size())
        return;
    const PlantBackups::Entry &b = m_backups.at(row);
    TByteArray backup;
    if (QString why; !m_store.read(b, backup, &why)) {
        notifier().showMessage(why);
        return;
    }
    PlantData &data = plantDataOf(this, m_plant);
    data.reloadIfChangedOnDisk();
    // With no usable current image, nothing is shown and no message is given.
    if (!data.usable())
        return;
    const TByteArray current = data.image();
    QList<DifferenceRow> rows;
    try {
        // The current image is the left side and the backup the right; differenceRows turns the
        // raw differences into labelled rows.
        rows = differenceRows(compareImages(m_plant.model, current, backup), m_labels);
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
        return;
    }
    auto *dialog = new CompareDialog(rows, tr("Immagine attuale"),
                                     tr("Copia del %1").arg(QLocale().toString(b.made, QStringLiteral("dd/MM/yyyy HH:mm"))), this);
    // The dialog deletes itself when closed, whether modal or not.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    if (modal)
        dialog->exec();
    else
        dialog->show();
}

bool BackupsDialog::restoreRow(int row)
{
    if (row < 0 || row >= m_backups.size())
        return false;
    const PlantBackups::Entry b = m_backups.at(row);
    const QString when = QLocale().toString(b.made, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    // Any answer but Yes leaves everything as it was.
    if (notifier().ask(tr("Ripristinare la copia del %1? L'immagine attuale viene prima salvata tra le copie di sicurezza.").arg(when))
        != Notifier::Answer::Yes)
        return false;
    QString why;
    if (!m_store.restore(b, &why)) {
        notifier().showMessage(tr("Ripristino non effettuato: %1").arg(why));
        // The table is reloaded after a failed restore as well, so it shows the store as it now
        // stands.
        reload();
        return false;
    }
    reload();
    // Emitted only after the reload, when the table already shows the new state.
    Q_EMIT restored();
    return true;
}
