#include "core/plant/PlantSession.h"
#include "core/app/Notifier.h"
#include "core/history/HistoryEvents.h"
#include "core/image/CellSelection.h"
#include "core/plant/PlantBaseline.h"
#include "core/plant/PlantData.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/Planner.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>

PlantSession::PlantSession(PlantContext plant, QObject *parent, PlantData *data)
    : QObject(parent), m_plant(std::move(plant)), m_data(data), m_profile(appState().preferredLinkProfile)
{
    if (!m_data) {
        m_data = new PlantData(m_plant, this);
        m_data->load();
    }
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

bool PlantSession::start(TWriteMode mode, int first, int last, const QString &panelId, bool radioCodes, bool verify)
{
    JobTerms terms;
    terms.mode = mode;
    terms.verify = verify && mode == TWRITE;
    terms.first = first;
    terms.last = last;
    terms.panelId = panelId;
    terms.radioCodes = radioCodes;
    return launch(std::move(terms));
}

bool PlantSession::startPanelRead()
{
    JobTerms terms;
    terms.mode = TREAD;
    terms.panelId = kAllCells;
    terms.intoMemory = true;
    return launch(std::move(terms));
}

bool PlantSession::startHistoryFetch(int count)
{
    if (busy()) {
        refuse(QCoreApplication::translate("Trevolan", "Un trasferimento è già in corso: attenderne la fine."));
        return false;
    }
    JobTerms terms;
    terms.mode = TSTORICO_IDX;
    terms.first = 1;
    terms.last = 1;
    terms.panelId = QString::number(kHistoryPanelId);
    m_historyCount = std::max(count, 1);
    if (!launch(std::move(terms))) {
        m_historyCount = 0;
        return false;
    }
    return true;
}

bool PlantSession::launch(JobTerms terms, bool plan)
{
    if (busy()) {
        refuse(QCoreApplication::translate("Trevolan", "Un trasferimento è già in corso: attenderne la fine."));
        return false;
    }
    if (m_link == links::None && !m_planWithoutLink) {
        notifier().showMessage(QCoreApplication::translate("Trevolan", "Nessuna connessione Attiva!"));
        return false;
    }
    terms.plant = m_plant;
    terms.link = m_link;
    terms.profileId = m_profile;
    const TWriteMode mode = terms.mode;
    // The previous job is over: its object goes (an engine never holds a finished job).
    m_job = std::make_unique<TransferJob>(std::move(terms));
    m_job->setAnswerDeadline(m_answerDeadlineMs);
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
    const bool readBack = job->terms().readBack;
    // What another program wrote meanwhile is taken up before this job's result goes on top.
    m_data->reloadIfChangedOnDisk();
    // Only a complete receive reaches the image: a failed or cancelled one stores nothing. A
    // read-back never does: the image holds the edits it checks.
    if (job->terms().intoMemory) {
        m_panelImage.clear();
        if (success)
            if (std::optional<TByteArray> panel = m_data->recordPanelRead(movedBlocks(*job)))
                m_panelImage = *panel;
        Q_EMIT busyChanged(false);
        Q_EMIT finished(TREAD, !m_panelImage.isEmpty(), false);
        return;
    }
    if (success && receive && !readBack) {
        // The records pass of a history read follows its index pass, whose store kept the copy.
        const PlantData::Outcome o = m_data->storeReceive(movedBlocks(*job), m_keepBackups && mode != TSTORICO_DATA);
        stored = o.ok;
        if (!o.ok)
            notifier().showMessage(o.why);
    }
    if (readBack) {
        bool same = false;
        m_readBackDone = success;
        if (success) {
            const PlantData::ReadBack r = m_data->recordReadBack(m_sent, movedBlocks(*job));
            m_mismatches = r.mismatches;
            same = r.same();
            m_sentUnverified = false;
            if (!same)
                toTerminal_x(QStringLiteral("Verifica: %1 byte diversi da quelli inviati").arg(m_mismatches.size()), tracecolour::Red);
        }
        m_sent.clear();
        Q_EMIT transferEvents().endNotice(same ? endnotice::Success : endnotice::Failure, TWRITE);
        Q_EMIT busyChanged(false);
        Q_EMIT finished(TWRITE, same, false);
        return;
    }
    const bool readBackFollows = mode == TWRITE && (!job->terms().stretches.isEmpty() || job->terms().verify);
    // What the panel now holds: the bytes of a complete send (unverified until its read-back
    // comes back, when one follows).
    if (success && mode == TWRITE) {
        if (const PlantData::Outcome o = m_data->recordSend(movedBlocks(*job), readBackFollows); !o.ok)
            notifier().showMessage(o.why);
    }
    if (readBackFollows) {
        m_mismatches.clear();
        m_readBackDone = false;
        m_sentUnverified = success;
        if (success) {
            m_sent = movedBlocks(*job);
            JobTerms terms;
            terms.mode = TREAD;
            terms.stretches = job->terms().stretches.isEmpty() ? stretchesOf(m_sent) : job->terms().stretches;
            terms.readBack = true;
            continueWith(std::move(terms), TWRITE);
            return;
        }
    }
    if (mode == TSTORICO_IDX && m_historyCount > 0) {
        const int count = m_historyCount;
        m_historyCount = 0;
        if (success && stored) {
            // The records pass starts once the index pass is over and stored.
            JobTerms terms;
            terms.mode = TSTORICO_DATA;
            terms.first = 0;
            terms.last = count;
            terms.panelId = QString::number(kHistoryPanelId);
            terms.historyReadAddress = storeHistoryReadAddress(m_plant);
            continueWith(std::move(terms), TSTORICO_DATA);
            return;
        }
    }
    Q_EMIT busyChanged(false);
    Q_EMIT finished(mode, success, stored);
}

void PlantSession::continueWith(JobTerms terms, TWriteMode reportedMode)
{
    m_continuing = true;
    QMetaObject::invokeMethod(
        this,
        [this, terms, reportedMode]() mutable {
            if (!m_continuing)
                return;
            m_continuing = false;
            const TransferJob *before = m_job.get();
            const bool started = launch(std::move(terms));
            // A pass that was made and ended at once (nothing carried it) has told its end.
            const bool endedInside = m_job && m_job.get() != before && m_job->isFinished();
            if (!started && !endedInside) {
                m_sent.clear();
                // The pass before told nothing of its end: the whole job failed.
                Q_EMIT transferEvents().endNotice(endnotice::Failure, reportedMode);
                Q_EMIT busyChanged(false);
                Q_EMIT finished(reportedMode, false, false);
            }
        },
        Qt::QueuedConnection);
}

bool PlantSession::startChangesSend(const QList<std::pair<int, int>> &stretches)
{
    if (stretches.isEmpty())
        return false;
    JobTerms terms;
    terms.mode = TWRITE;
    terms.stretches = stretches;
    return launch(std::move(terms));
}

QList<std::pair<int, int>> PlantSession::stretchesOf(const QList<TReceivedBlock> &blocks)
{
    // The blocks laid out as the image store lays them: each run of written bytes is a stretch.
    QList<TReceivedBlock> marks = blocks;
    for (TReceivedBlock &b : marks)
        b.data = TByteArray(b.data.size(), '\1');
    TByteArray mask;
    placeReceived(mask, marks);
    QList<std::pair<int, int>> stretches;
    for (int a = 0; a < mask.size();) {
        if (mask.at(a) != 1) {
            ++a;
            continue;
        }
        int end = a;
        while (end < mask.size() && mask.at(end) == 1)
            ++end;
        stretches.append({a, end - a});
        a = end;
    }
    return stretches;
}

bool PlantSession::startTestRead()
{
    JobTerms terms;
    terms.mode = TREAD;
    return launch(std::move(terms), false);
}

void PlantSession::cancel()
{
    m_historyCount = 0;
    if (m_continuing) {
        // The fetch or send ends between its passes: the next pass never starts.
        m_continuing = false;
        const TWriteMode mode = m_sent.isEmpty() ? TSTORICO_DATA : TWRITE;
        m_sent.clear();
        Q_EMIT busyChanged(false);
        Q_EMIT finished(mode, false, false);
        return;
    }
    if (m_job && !m_job->isFinished())
        m_job->cancel();
}
