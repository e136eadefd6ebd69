/*
 * Builds a read-only six-column table with one row per change, then a Sì and No pair that accepts
 * or rejects the dialog. On a remote link, a change not marked remoteWritable is tagged in its
 * new-value cell and counted as staying behind.
 */
#include "gui/plant/ChangesDialog.h"
#include "gui/plant/FieldLabels.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

ChangesDialog::ChangesDialog(const PlantChanges &changes, FieldLabels &labels, bool remoteLink, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("ChangesDialog"));
    setWindowTitle(tr("Invia modifiche"));
    resize(760, 420);
    auto *layout = new QVBoxLayout(this);
    auto *intro = new QLabel(tr("Queste modifiche non sono ancora nella centrale. Inviarle ora?"), this);
    intro->setObjectName(QStringLiteral("lblIntro"));
    layout->addWidget(intro);
    // The rows are sized up front from changes.count() and filled in order.
    m_table = new QTableWidget(changes.count(), 6, this);
    m_table->setObjectName(QStringLiteral("tblChanges"));
    m_table->setHorizontalHeaderLabels(
        {tr("Pagina"), tr("Riga"), tr("Campo"), tr("Valore in centrale"), tr("Nuovo valore"), tr("Nota")});
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // Counts the changes that stay behind. Sì is enabled at the end only when this count is below
    // the total: with 3 changes of which 3 stay, 3 < 3 is false and Sì is disabled, and with no
    // changes at all it is disabled too.
    int staying = 0;
    for (int i = 0; i < changes.count(); ++i) {
        const CellChange &c = changes.changes.at(i);
        // A change stays behind only on a remote link, and only when it is not remote-writable.
        const bool stays = remoteLink && !c.remoteWritable;
        staying += stays ? 1 : 0;
        const QString newValue = stays ? c.newValue + QStringLiteral("  ") + tr("(non inviato sul collegamento remoto)") : c.newValue;
        const QStringList cells = {labels.pageCaption(c.pageToken), labels.rowLabel(c.pageToken, c.item),
                                   labels.fieldLabel(c.pageToken, c.cell), c.panelValue, newValue, c.note};
        for (int col = 0; col < cells.size(); ++col) {
            auto *item = new QTableWidgetItem(cells.at(col));
            // The note is read at the value as well.
            if (col == 4 && !c.note.isEmpty())
                item->setToolTip(c.note);
            m_table->setItem(i, col, item);
        }
    }
    m_table->resizeColumnsToContents();
    layout->addWidget(m_table, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_yes = new QPushButton(tr("Sì"), this);
    m_yes->setObjectName(QStringLiteral("btnSi"));
    m_no = new QPushButton(tr("No"), this);
    m_no->setObjectName(QStringLiteral("btnNo"));
    // No is the default button, so Enter declines.
    m_no->setDefault(true);
    buttons->addWidget(m_yes);
    buttons->addWidget(m_no);
    layout->addLayout(buttons);
    connect(m_yes, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_no, &QPushButton::clicked, this, &QDialog::reject);
    // Nothing would go out: Sì has nothing to send.
    m_yes->setEnabled(staying < changes.count());
}
