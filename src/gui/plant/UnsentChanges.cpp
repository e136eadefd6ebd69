/*
 * Tracks the changes in a plant window that the panel has not received, shows them and sends them.
 * refresh is the hub. It runs from the constructor, file-watch changes, PlantData::changed and
 * every finished session job, and it reloads data changed on disk, recomputes the changes, updates
 * the label and button and redraws the marks. sendChanges validates, confirms with ChangesDialog
 * and starts a write of the changed stretches. The session's finished signal then reaches
 * sendEnded. m_busy spans from that start to that finish, and mayClose asks before closing with
 * changes left.
 */
#include "gui/plant/UnsentChanges.h"
#include "gui/plant/PlantFilesWatch.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/DbError.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/ChangesDialog.h"
#include "gui/plant/FieldLabels.h"
#include "gui/plant/PendingEditsPrompt.h"
#include "gui/plant/PlantImageGuard.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PageRegistry.h"
#include "gui/plant/ModelControls.h"
#include "core/plant/PlantSession.h"
#include "core/plant/PlantData.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/TransferTrace.h"

#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QHBoxLayout>
#include <algorithm>

namespace {
// This property holds a widget's own style sheet from before its first mark, so unmark can restore
// it.
const char *const kOldStyle = "unsentOldStyle";
const QString kMarkColour = QStringLiteral("#b34700");

// The page token is panelId padded to two digits: panel 9 gives "09" and panel 12 gives "12".
QString tokenOf(const PageClass &c) { return QString::number(c.panelId).rightJustified(2, QLatin1Char('0')); }

void mark(QWidget *w, const QString &style, QList<QPointer<QWidget>> &marked)
{
    // The style is saved only once, so repeated marks append to the original style rather than to
    // an already-marked one.
    if (!w->property(kOldStyle).isValid())
        w->setProperty(kOldStyle, w->styleSheet());
    w->setStyleSheet(w->property(kOldStyle).toString() + style);
    w->setProperty("unsent", true);
    // QPointer entries let applyMarks skip widgets destroyed before the next pass.
    marked.append(w);
}

void unmark(QWidget *w)
{
    if (w->property(kOldStyle).isValid())
        w->setStyleSheet(w->property(kOldStyle).toString());
    // Clearing "unsent" lets the next applyMarks pass mark the control again.
    w->setProperty("unsent", false);
}

void markGridRows(QTableWidget *grid, const PlantChanges &changes, const QString &token)
{
    // Rows are counted from 1 for gridRowNumber, while headers and items use r - 1. Every row's
    // header item is replaced, so rows no longer changed lose their dot and tooltip.
    for (int r = 1; r <= grid->rowCount(); ++r) {
        const bool changed = changes.rowChanged(token, gridRowNumber(grid, r));
        auto *head = new QTableWidgetItem(changed ? QStringLiteral("•") : QString());
        head->setForeground(QColor(kMarkColour));
        head->setToolTip(changed ? UnsentChanges::tr("Modifiche non inviate") : QString());
        grid->setVerticalHeaderItem(r - 1, head);
        for (int col = 0; col < grid->columnCount(); ++col)
            if (QTableWidgetItem *it = grid->item(r - 1, col); it && it->font().bold() != changed) {
                QFont f = it->font();
                f.setBold(changed);
                it->setFont(f);
            }
    }
}
}

// The label and button are parented to the window and placed beside its existing controls. The
// send button starts disabled until refresh and setSendAllowed allow it.
UnsentChanges::UnsentChanges(PlantWindow *window) : QObject(window), m_window(window)
{
    m_status = new QLabel(window);
    m_status->setObjectName(QStringLiteral("lblUnsentChanges"));
    m_send = new QPushButton(window);
    m_send->setObjectName(QStringLiteral("btnInviaModifiche"));
    m_send->setEnabled(false);
    connect(m_send, &QPushButton::clicked, this, &UnsentChanges::sendChanges);
    m_files = new PlantFilesWatch(window->plant().imagePath, 100, this);
    connect(m_files, &PlantFilesWatch::changed, this, &UnsentChanges::refresh);
    connect(window->data(), &PlantData::changed, this, &UnsentChanges::refresh);
    // Every finished job refreshes first. A write is then ended as this object's send while m_busy
    // is set. A failed write started elsewhere has its unconfirmed fields told.
    connect(window->session(), &PlantSession::finished, this, [this](TWriteMode mode, bool success, bool) {
        refresh();
        if (m_busy && mode == TWRITE)
            sendEnded(success);
        else if (mode == TWRITE && !success)
            // A send read back on request: what the panel did not keep, or what it did not
            // confirm, is a change again and named like one.
            tellUnconfirmed();
    });
    // The command stands beside Invia, the count beside the link's name.
    if (auto *top = qobject_cast<QHBoxLayout *>(window->pnlTop->layout()))
        top->insertWidget(top->indexOf(window->btnInvia) + 1, m_send);
    if (auto *bottom = qobject_cast<QHBoxLayout *>(window->pnlBottom->layout()))
        bottom->insertWidget(bottom->indexOf(window->lblActiveConnection) + 1, m_status);
    retranslate();
    refresh();
}

void UnsentChanges::retranslate()
{
    m_send->setText(tr("Invia modifiche"));
    m_send->setToolTip(tr("Invia alla centrale solo i campi modificati e li verifica"));
    m_status->setText(unsentChangesText(m_changes));
}

void UnsentChanges::refresh()
{
    // A refresh reached while the disk reload runs, such as through a signal it triggers, returns
    // at once. The flag covers only the reload, so the outer call still recomputes everything
    // after it.
    if (m_refreshing)
        return;
    m_refreshing = true;
    PlantData *data = m_window->data();
    // Files written by someone else (the companion, another program) are taken up first.
    data->reloadIfChangedOnDisk();
    m_refreshing = false;
    m_changes = data->changes();
    // Errors in working out the changes go to the trace terminal in red, not to a dialog, because
    // refresh runs after every write.
    if (!data->changesError().isEmpty())
        toTerminal_x(QStringLiteral("Modifiche: ") + data->changesError(), tracecolour::Red);
    m_files->rewatch();
    m_status->setText(unsentChangesText(m_changes));
    m_status->setStyleSheet(m_changes.count() > 0 ? QStringLiteral("color: %1; font-weight: bold;").arg(kMarkColour) : QString());
    // Send is enabled only when allowed, with no send of ours running and at least one change.
    m_send->setEnabled(m_sendAllowed && !m_busy && m_changes.count() > 0);
    applyMarks();
}

void UnsentChanges::setSendAllowed(bool allowed)
{
    m_sendAllowed = allowed;
    m_send->setEnabled(m_sendAllowed && !m_busy && m_changes.count() > 0);
}

void UnsentChanges::applyMarks()
{
    // Every mark from the last pass is removed first, so marks follow only the current changes.
    for (const QPointer<QWidget> &w : std::as_const(m_marked))
        if (w)
            unmark(w);
    m_marked.clear();
    const QString bold = QStringLiteral("; font-weight: bold; color: %1;").arg(kMarkColour);
    for (const PageClass &c : pageClasses()) {
        // Pages with a panelId of zero or less have no token and are never marked.
        if (c.panelId <= 0)
            continue;
        const QString token = tokenOf(c);
        if (QToolButton *b = m_window->pageButton(c.button); b && m_changes.pageChanged(token))
            mark(b, bold, m_marked);
    }
    // Only pages that are direct children of pnlCentral are examined.
    for (QObject *o : m_window->pnlCentral->children()) {
        auto *page = qobject_cast<PlantPage *>(o);
        const PageClass *c = page ? findPageClass(page->objectName()) : nullptr;
        if (!c || c->panelId <= 0)
            continue;
        const QString token = tokenOf(*c);
        // Grid pages are marked per row; other pages are marked on the control named by the
        // change's cell.
        if (auto *grid = qobject_cast<GridPage *>(page)) {
            markGridRows(grid->grid(), m_changes, token);
            continue;
        }
        for (const CellChange &change : m_changes.changes) {
            if (change.pageToken != token || change.cell.component_name.isEmpty())
                continue;
            QWidget *control = page->findChild<QWidget *>(change.cell.component_name);
            // A control that is already marked is skipped, so several changes on one field give
            // one mark and its labels are marked once.
            if (!control || control->property("unsent").toBool())
                continue;
            mark(control, QStringLiteral("; background-color: #ffe3c2; font-weight: bold;"), m_marked);
            control->setToolTip(tr("Modifica non inviata"));
            // Labels whose buddy is the changed control are marked as well.
            for (QLabel *label : page->findChildren<QLabel *>())
                if (label->buddy() == control)
                    mark(label, bold, m_marked);
        }
    }
}

void UnsentChanges::sendChanges()
{
    PlantSession *session = m_window->session();
    // Only one send runs at a time; a busy session or a send of ours already running stops here.
    if (session->busy() || m_busy)
        return;
    const PlantContext &plant = m_window->plant();
    // What is sent is the image: edits still only on the page are settled first.
    if (!plantImageUsable(plant) || !settlePendingEdits(m_window->activePage()))
        return;
    // With no link, the send is refused unless debugLevel is above 0.
    if (session->link() == links::None && appState().debugLevel <= 0) {
        notifier().showMessage(tr("Nessuna connessione Attiva!"));
        return;
    }
    PlantData *data = m_window->data();
    // Data is reloaded again, so the dialog lists what is on disk at this moment.
    data->reloadIfChangedOnDisk();
    if (!data->usable())
        return;
    const PlantChanges changes = data->changes();
    if (!data->changesError().isEmpty()) {
        notifier().showError(data->changesError());
        return;
    }
    // Without a baseline there is nothing to compare the image with, so the user is told to
    // receive everything first.
    if (!changes.hasBaseline) {
        notifier().showWarning(tr("L'impianto non è mai stato ricevuto dalla centrale: non si sa quali valori siano cambiati. Usare Ricevi con Tutto, poi modificare e inviare."));
        return;
    }
    if (changes.count() == 0) {
        notifier().showMessage(tr("Nessuna modifica da inviare."));
        return;
    }
    const bool remote = session->link() == links::Remote;
    {
        // The labels and dialog live in this inner scope and are destroyed before the send starts.
        FieldLabels labels(plant, m_window->pnlCentral);
        ChangesDialog dialog(changes, labels, remote, m_window);
        if (dialog.exec() != QDialog::Accepted)
            return;
    }
    // The dialog let events run: a job may have started meanwhile.
    if (session->busy())
        return;
    // changeStretches builds the int pairs from the changes, the baseline and the image. An empty
    // list ends the send silently.
    const QList<std::pair<int, int>> stretches = changeStretches(changes, data->baseline(), data->image(), remote);
    if (stretches.isEmpty())
        return;
    // m_sending keeps what this send carries, so sendEnded can name its fields.
    m_sending = changes;
    m_busy = true;
    m_send->setEnabled(false);
    bool started = false;
    // started stays false unless startChangesSend returns true inside runGuarded.
    runGuarded([&] { started = session->startChangesSend(stretches); });
    // If nothing started and the session is idle, the busy state is undone here and refresh
    // restores the button.
    if (!started && !session->busy()) {
        m_busy = false;
        refresh();
    }
}

QString UnsentChanges::fieldList(const QList<CellChange> &changes) const
{
    FieldLabels labels(m_window->plant(), m_window->pnlCentral);
    QStringList lines;
    for (const CellChange &c : changes) {
        // Each change becomes "caption row: field", with the row omitted when empty. Duplicates
        // are removed, so a field appearing in several changes is listed once.
        QString row = labels.rowLabel(c.pageToken, c.item);
        lines << labels.pageCaption(c.pageToken) + (row.isEmpty() ? QString() : QStringLiteral(" ") + row) + QStringLiteral(": ")
                     + labels.fieldLabel(c.pageToken, c.cell);
    }
    lines.removeDuplicates();
    return lines.join(QLatin1Char('\n'));
}

QString UnsentChanges::mismatchReport(const PlantChanges &sent) const
{
    // The mismatches are byte addresses. A change is hit when one lies in [address, address +
    // datasize); for example, address 200 with datasize 4 is hit by 200 through 203.
    const QList<int> &bad = m_window->session()->readBackMismatches();
    QList<CellChange> hits;
    for (const CellChange &c : sent.changes)
        if (std::any_of(bad.cbegin(), bad.cend(), [&](int a) { return a >= c.address && a < c.address + c.cell.datasize; }))
            hits << c;
    // When no mismatch falls inside a listed field, only the number of bytes is reported.
    if (hits.isEmpty())
        return tr("%1 byte fuori dai campi elencati").arg(bad.size());
    return fieldList(hits);
}

bool UnsentChanges::tellUnconfirmed(const PlantChanges &sent)
{
    PlantSession *session = m_window->session();
    // Read-back mismatches are told before unverified fields. An empty sent, the default, falls
    // back to the current changes.
    if (session->readBackDone() && !session->readBackMismatches().isEmpty()) {
        notifier().showWarning(tr("Verifica non riuscita: la centrale non ha memorizzato questi campi, che restano da inviare:")
                               + QLatin1Char('\n') + mismatchReport(sent.changes.isEmpty() ? m_changes : sent));
        return true;
    }
    if (!session->sentUnverified())
        return false;
    // The panel took the write, but its read-back never came back (silent, refused, cancelled):
    // nobody knows what it holds in those fields.
    QList<CellChange> open;
    // The unverified flags come from m_changes, which the finished handler's refresh has just
    // recomputed.
    for (const CellChange &c : m_changes.changes)
        if (c.unverified)
            open << c;
    // Returning false lets sendEnded show its general warning instead.
    if (open.isEmpty())
        return false;
    notifier().showWarning(tr("Invio eseguito ma non verificato: la rilettura dalla centrale non è terminata. Questi campi restano da inviare:")
                           + QLatin1Char('\n') + fieldList(open));
    return true;
}

void UnsentChanges::sendEnded(bool success)
{
    m_busy = false;
    PlantSession *session = m_window->session();
    // The general warning appears only when nothing specific was named and a job exists that was
    // not cancelled.
    if (!success && !tellUnconfirmed(m_sending) && session->job() && session->job()->state() != TransferJob::State::Cancelled)
        notifier().showWarning(tr("Invio delle modifiche non completato o non verificato: le modifiche restano da inviare."));
    // Clearing the send and refreshing re-enables the button when changes remain.
    m_sending = PlantChanges();
    refresh();
}

bool UnsentChanges::mayClose()
{
    // Once the user has chosen to close, the question is not asked again.
    if (m_acknowledged)
        return true;
    // The count is refreshed so the question reflects the files as they are now.
    refresh();
    if (m_changes.count() == 0)
        return true;
    // One change is told in the singular, in either language.
    const QString question = m_changes.count() == 1 ? tr("C'è 1 modifica non inviata alla centrale.")
                                                    : tr("Ci sono %1 modifiche non inviate alla centrale.").arg(m_changes.count());
    const Notifier::Answer a = notifier().askChoice(question, tr("Chiudi comunque"), tr("Annulla"));
    // Only a Yes is remembered; after Annulla the next close asks again.
    m_acknowledged = a == Notifier::Answer::Yes;
    return m_acknowledged;
}
