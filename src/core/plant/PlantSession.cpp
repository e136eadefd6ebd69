#include "plant/PlantSession.h"
#include "app/UNotifier.h"
#include "history/UStorico.h"
#include "transfer/UJobRunner.h"
#include "transfer/UPlanner.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransferTrace.h"

#include <QCoreApplication>

PlantSession::PlantSession(PlantContext plant, QObject *parent)
    : QObject(parent), m_plant(std::move(plant)), m_profile(appState().preferredLinkProfile)
{
}

PlantSession::~PlantSession()
{
    // A job that still runs is cancelled; its engine lets go of it when the job is deleted.
    if (m_job && !m_job->isFinished()) {
        m_historyCount = 0;
        QObject::disconnect(m_job.get(), nullptr, this, nullptr);
        m_job->cancel();
    }
}

bool PlantSession::busy() const { return m_continuing || (m_job && !m_job->isFinished()); }

bool PlantSession::setLink(uint8_t link)
{
    // A link that goes away is gone, job or not; another link waits for the job's end.
    if (busy() && link != m_link && link != links::None)
        return false;
    m_link = link;
    return true;
}

bool PlantSession::setProfile(int profile)
{
    if (busy())
        return false;
    m_profile = profile;
    return true;
}

void PlantSession::refuse(const QString &why)
{
    toTerminal_x(why, tracecolour::Red);
    notifier().showWarning(why);
}

bool PlantSession::start(TWriteMode mode, int first, int last, const QString &panelId, bool radioCodes)
{
    JobSpec spec;
    spec.mode = mode;
    spec.first = first;
    spec.last = last;
    spec.panelId = panelId;
    spec.radioCodes = radioCodes;
    return launch(std::move(spec));
}

bool PlantSession::startHistoryFetch(int count)
{
    if (busy()) {
        refuse(QCoreApplication::translate("Trevolan", "Un trasferimento è già in corso: attenderne la fine."));
        return false;
    }
    JobSpec spec;
    spec.mode = TSTORICO_IDX;
    spec.first = 1;
    spec.last = 1;
    spec.panelId = QString::number(kHistoryPanelId);
    m_historyCount = std::max(count, 1);
    if (!launch(std::move(spec))) {
        m_historyCount = 0;
        return false;
    }
    return true;
}

bool PlantSession::launch(JobSpec spec, bool plan)
{
    if (busy()) {
        refuse(QCoreApplication::translate("Trevolan", "Un trasferimento è già in corso: attenderne la fine."));
        return false;
    }
    if (m_link == links::None && !m_planWithoutLink) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Nessuna connessione Attiva!"));
        return false;
    }
    spec.plant = m_plant;
    spec.link = m_link;
    spec.profileId = m_profile;
    const TWriteMode mode = spec.mode;
    // The previous job is over: its object goes (an engine never holds a finished job).
    m_job = std::make_unique<TransferJob>(std::move(spec));
    TransferJob *job = m_job.get();
    Q_EMIT transferEvents().showMonitor();
    QString why;
    if (plan && !planJob(*job, &why)) {
        m_job.reset();
        m_historyCount = 0;
        notifier().showMessage(why);
        return false;
    }
    if (!plan)
        addPackage(*job, 0, 32, 128, 0);
    if (job->packageCount() == 0) {
        m_job.reset();
        m_historyCount = 0;
        return false;
    }
    Q_EMIT transferEvents().jobCaption(QCoreApplication::translate("Trevolan", "%1 in corso...").arg(job->directionText()), job->directionColour());
    connect(job, &TransferJob::finished, this, [this, job](bool ok) { jobEnded(job, ok); });
    Q_EMIT busyChanged(true);
    Q_EMIT jobStarted(job);
    const bool carried = m_link != links::None && m_carrier && m_carrier(job);
    if (!carried && !job->isFinished()) {
        // Nothing carries the job (no link in debug mode, or the link refused it): it ends
        // here, as failed, and leaves nothing behind.
        toTerminal_x(QStringLiteral("Nessun collegamento per il lavoro: ") + QString::number(int(mode)), tracecolour::Red);
        job->finish(false);
    }
    return carried;
}

void PlantSession::jobEnded(TransferJob *job, bool success)
{
    if (job != m_job.get())
        return;
    const TWriteMode mode = job->mode();
    bool stored = false;
    const bool receive = mode == TREAD || mode == TSTORICO_IDX || mode == TSTORICO_DATA;
    // Only a complete receive reaches the image: a failed or cancelled one stores nothing.
    if (success && receive)
        stored = storeReceivedJob(*job, m_keepBackups);
    if (mode == TSTORICO_IDX && m_historyCount > 0) {
        const int count = m_historyCount;
        m_historyCount = 0;
        if (success && stored) {
            // The records pass starts once the index pass is over and stored.
            JobSpec spec;
            spec.mode = TSTORICO_DATA;
            spec.first = 0;
            spec.last = count;
            spec.panelId = QString::number(kHistoryPanelId);
            spec.historyReadAddress = storeHistoryReadAddress(m_plant);
            m_continuing = true;
            QMetaObject::invokeMethod(
                this,
                [this, spec]() mutable {
                    if (!m_continuing)
                        return;
                    m_continuing = false;
                    if (!launch(std::move(spec))) {
                        Q_EMIT busyChanged(false);
                        Q_EMIT finished(TSTORICO_DATA, false, false);
                    }
                },
                Qt::QueuedConnection);
            return;
        }
    }
    Q_EMIT busyChanged(false);
    Q_EMIT finished(mode, success, stored);
}

bool PlantSession::startTestRead()
{
    JobSpec spec;
    spec.mode = TREAD;
    return launch(std::move(spec), false);
}

void PlantSession::cancel()
{
    m_historyCount = 0;
    if (m_continuing) {
        // The fetch ends between its passes: the records pass never starts.
        m_continuing = false;
        Q_EMIT busyChanged(false);
        Q_EMIT finished(TSTORICO_DATA, false, false);
        return;
    }
    if (m_job && !m_job->isFinished())
        m_job->cancel();
}
