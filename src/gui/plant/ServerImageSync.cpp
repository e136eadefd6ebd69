/*
 * Keeps a plant window's working copy on the server in step with its data. Data changes, files
 * written by others, a finished session and the retry timer all lead to storeNow, which stores the
 * image, then the baseline, and passes any bad outcome to handle. A failure is warned about once
 * and retried every 15 s. A conflict reloads the server's version into the window and may offer a
 * comparison with ours, and a deleted plant stops all storing. The label in the bottom bar shows
 * which of these states holds.
 */
#include "gui/plant/ServerImageSync.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/PlantFilesWatch.h"
#include "gui/plant/PlantTools.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/ModelControls.h"
#include "core/plant/PlantSession.h"
#include "core/plant/PlantData.h"

#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>

namespace {
// How often work the server did not take is offered to it again.
constexpr int kRetryMs = 15000;
}

ServerImageSync::ServerImageSync(PlantWindow *window, std::unique_ptr<ServerWorkingCopy> copy)
    : QObject(window), m_window(window), m_copy(std::move(copy))
{
    m_status = new QLabel(window);
    m_status->setObjectName(QStringLiteral("lblServerImage"));
    m_status->setContentsMargins(0, 0, 16, 0);
    m_retry.setInterval(kRetryMs);
    connect(&m_retry, &QTimer::timeout, this, [this] { storeNow(); });
    // Every change of the plant's data is stored; the watch catches files written by others.
    connect(window->data(), &PlantData::changed, this, [this] { m_changed.start(); });
    m_changed.setSingleShot(true);
    m_changed.setInterval(0);
    connect(&m_changed, &QTimer::timeout, this, [this] { storeNow(); });
    m_files = new PlantFilesWatch(m_copy->imagePath(), 150, this);
    connect(m_files, &PlantFilesWatch::changed, this, [this] { storeNow(); });
    // A receive is stored at once, its replaced image kept as a backup as locally.
    connect(window->session(), &PlantSession::finished, this, [this](TWriteMode mode, bool, bool stored) {
        // Only a stored receive passes "ricezione" as the replaced reason; every other finished
        // job stores with an empty reason.
        storeNow(stored && mode == TREAD ? QStringLiteral("ricezione") : QString());
    });
    // The status goes right after the active-connection label, and it is only placed when the
    // bottom bar's layout is a QHBoxLayout.
    if (auto *bottom = qobject_cast<QHBoxLayout *>(window->pnlBottom->layout()))
        bottom->insertWidget(bottom->indexOf(window->lblActiveConnection) + 1, m_status);
    m_files->rewatch();
    window->data()->setServerVersion(m_copy->imageVersion());
    showStatus();
}

bool ServerImageSync::storeNow(const QString &replacedReason)
{
    // The watch is renewed even when the store is skipped below.
    m_files->rewatch();
    // m_storing blocks re-entry while a store and the messages handle shows are under way.
    if (m_gone || m_storing)
        return false;
    m_storing = true;
    QByteArray ours;
    // Our bytes are kept before the store, because after a conflict the reload replaces the file
    // and these bytes are what the comparison shows.
    if (m_copy->imageUnstored()) {
        QFile f(m_copy->imagePath());
        if (f.open(QIODevice::ReadOnly))
            ours = f.readAll();
    }
    const StoreOutcome image = m_copy->storeImage(replacedReason);
    bool done = image.kind == StoreOutcome::Kind::Stored;
    // The baseline is stored only after the image was stored, and only a Failed baseline outcome
    // marks the store as not done.
    if (done) {
        const StoreOutcome baseline = m_copy->storeBaseline();
        if (baseline.kind == StoreOutcome::Kind::Failed) {
            done = false;
            handle(baseline, {});
        }
    }
    if (image.kind != StoreOutcome::Kind::Stored)
        handle(image, ours);
    else if (done)
        m_failure.clear();
    // The retry timer restarts 15 s after each attempt, and only while a failure is recorded and
    // the plant still exists.
    m_retry.stop();
    if (!m_failure.isEmpty() && !m_gone)
        m_retry.start();
    m_storing = false;
    m_window->data()->setServerVersion(m_copy->imageVersion());
    showStatus();
    return done;
}

void ServerImageSync::handle(const StoreOutcome &outcome, const QByteArray &ours)
{
    switch (outcome.kind) {
    case StoreOutcome::Kind::Stored:
        return;
    case StoreOutcome::Kind::Failed: {
        // Only the change from no failure to a failure warns; later failures just replace the text
        // shown in the tooltip.
        const bool first = m_failure.isEmpty();
        m_failure = outcome.error;
        if (first)
            notifier().showWarning(SharedImages::describe(outcome));
        return;
    }
    case StoreOutcome::Kind::PlantGone:
        m_gone = true;
        m_failure.clear();
        notifier().showWarning(SharedImages::describe(outcome));
        return;
    case StoreOutcome::Kind::Conflict:
        break;
    }
    m_failure.clear();
    // Comparing is offered only when unstored bytes of ours were read before the store.
    const bool compare = !ours.isEmpty()
                         && notifier().ask(SharedImages::describe(outcome) + QStringLiteral("\n\n")
                                           + tr("La finestra mostra ora la versione di %1. Confrontare le due versioni?").arg(outcome.otherBy))
                                == Notifier::Answer::Yes;
    // A failed reload is warned about, but the window still rereads its data from disk and
    // refreshes the shown page.
    if (QString why; !m_copy->reload(&why))
        notifier().showWarning(why);
    m_window->data()->reloadIfChangedOnDisk();
    if (PlantPage *page = m_window->activePage())
        runGuarded([&] { page->RefreshData(); });
    if (compare && m_window->tools())
        m_window->tools()->compareWithImage(ours, tr("La tua versione (non salvata)"));
}

bool ServerImageSync::mayClose()
{
    // Settled means the plant is gone, or nothing is unstored and no failure is recorded.
    const auto settled = [this] { return m_gone || (!m_copy->imageUnstored() && m_failure.isEmpty()); };
    if (!settled())
        storeNow();
    // A store that lost to a newer version kept our image on the server: nothing stays behind.
    if (settled())
        return true;
    // This question is asked only when one more store attempt still left work unstored.
    return notifier().askWarning(tr("Le modifiche non sono state salvate nel server. Restano su questo computer e saranno salvate "
                                    "alla prossima apertura dell'impianto. Chiudere comunque?"),
                                 appState().programTitle)
           == Notifier::Answer::Yes;
}

void ServerImageSync::showStatus()
{
    if (m_gone) {
        m_status->setText(tr("Impianto eliminato dal server"));
        m_status->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
        m_status->setToolTip(QString());
    } else if (!m_failure.isEmpty() || m_copy->imageUnstored()) {
        m_status->setText(tr("Non salvato nel server"));
        m_status->setStyleSheet(QStringLiteral("color: #b00020; font-weight: bold;"));
        m_status->setToolTip(m_failure);
    } else {
        m_status->setText(tr("Server: versione %1").arg(m_copy->imageVersion()));
        m_status->setStyleSheet(QString());
        m_status->setToolTip(QString());
    }
}

void ServerImageSync::retranslate() { showStatus(); }

std::unique_ptr<ServerWorkingCopy> openServerCopy(const PlantContext &plant, bool *refused)
{
    *refused = false;
    // No copy here means the plant is on the local database; refused stays false in that case.
    auto copy = ServerWorkingCopy::onCurrentServer(plant.plantId, plant.modelId, plant.imagePath);
    if (!copy)
        return {};
    const ServerWorkingCopy::Opened opened = copy->open();
    // Recovered outcomes are each warned about, even when the open then fails.
    for (const StoreOutcome &o : opened.recovered)
        notifier().showWarning(SharedImages::describe(o));
    if (!opened.ok) {
        notifier().showError(opened.message);
        *refused = true;
        return {};
    }
    return copy;
}
