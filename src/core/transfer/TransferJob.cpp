/*
 * Runs a job's life: Planned, then Running through markRunning, then one end through finish or
 * finishCancelled, each of which does nothing once the job is finished. The single-shot answer
 * deadline is restarted only by countAnswer with a positive delta. When it fires it only sets the
 * deadline and cancel flags; a later finishCancelled turns that into a failure. Every end emits
 * the job's own signals and the shared transferEvents.
 */
#include "core/transfer/TransferJob.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/TransferTrace.h"

#include <QCoreApplication>
#include <algorithm>

TransferJob::TransferJob(JobTerms terms, QObject *parent)
    : QObject(parent), m_terms(std::move(terms)), m_secrets(TraceSecrets::forModel(m_terms.plant.modelId))
{
    m_box.writeMode = m_terms.mode;
    m_answerDeadline.setSingleShot(true);
    connect(&m_answerDeadline, &QTimer::timeout, this, [this] {
        // A timeout arriving after the job ended, or before it ran, changes nothing.
        if (!isRunning())
            return;
        m_deadlinePassed = true;
        m_cancelRequested = true;
        toTerminal_x(QStringLiteral("Nessuna risposta accettata entro %1 ms: lavoro interrotto").arg(m_answerDeadlineMs),
                     tracecolour::Red);
    });
}

TransferJob::~TransferJob() = default;

bool TransferJob::complete() const
{
    return std::all_of(m_box.packageQueue.begin(), m_box.packageQueue.end(),
                       [](const TransportPackage &p) { return p.status == END_SEND && !p.tramein.isEmpty(); });
}

void TransferJob::countAnswer(int delta)
{
    // Kept within 0..progressMax, e.g. 5 of 5 plus one stays 5. Only a positive delta restarts the
    // wait, and only while the deadline is armed.
    m_progress = std::clamp(m_progress + delta, 0, progressMax());
    if (delta > 0 && m_answerDeadline.isActive())
        m_answerDeadline.start(m_answerDeadlineMs);
    if (m_stopwatch.isValid())
        m_elapsed = m_stopwatch.elapsed() / 1000.0;
    Q_EMIT progressChanged();
    Q_EMIT transferEvents().progressChanged();
}

double TransferJob::elapsedSeconds() const
{
    return m_stopwatch.isValid() ? m_stopwatch.elapsed() / 1000.0 : m_elapsed;
}

void TransferJob::cancel()
{
    if (isFinished())
        return;
    m_cancelRequested = true;
    // A running job only gets the flag; it ends when finish or finishCancelled is called.
    if (m_state == State::Planned)
        finishCancelled();
}

void TransferJob::markRunning()
{
    if (m_state != State::Planned)
        return;
    m_state = State::Running;
    m_stopwatch.start();
    // A deadline of 0 or less arms no timer.
    if (m_answerDeadlineMs > 0)
        m_answerDeadline.start(m_answerDeadlineMs);
    Q_EMIT transferEvents().jobStarted(this);
    Q_EMIT transferEvents().progressChanged();
}

void TransferJob::finish(bool success)
{
    if (isFinished())
        return;
    m_answerDeadline.stop();
    m_elapsed = elapsedSeconds();
    m_stopwatch.invalidate();
    // A cancel request, including one set by the deadline, makes even finish(true) a failure, as
    // does any request without an accepted answer.
    const bool ok = success && complete() && !m_cancelRequested;
    m_state = ok ? State::Succeeded : State::Failed;
    Q_EMIT transferEvents().progressChanged();
    // A send that is read back is told once, when its read-back has been compared (the
    // session tells it): its write alone is not a success yet.
    const bool readBackFollows = ok && m_terms.mode == TWRITE && (m_terms.verify || !m_terms.stretches.isEmpty());
    // Read-back jobs never emit the end notice here.
    if (!m_terms.readBack && !readBackFollows)
        Q_EMIT transferEvents().endNotice(ok ? endnotice::Success : endnotice::Failure, m_terms.mode);
    Q_EMIT finished(ok);
    Q_EMIT transferEvents().jobEnded(this);
}

void TransferJob::finishCancelled()
{
    if (isFinished())
        return;
    // A job stopped by its deadline failed: nobody cancelled it.
    if (m_deadlinePassed) {
        finish(false);
        return;
    }
    m_answerDeadline.stop();
    m_elapsed = elapsedSeconds();
    m_stopwatch.invalidate();
    m_state = State::Cancelled;
    Q_EMIT transferEvents().progressChanged();
    Q_EMIT cancelled();
    Q_EMIT finished(false);
    Q_EMIT transferEvents().jobEnded(this);
}

QString TransferJob::directionText() const { return directionTextOf(m_terms.mode); }

QString directionTextOf(TWriteMode mode)
{
    switch (mode) {
    case TWRITE: return QCoreApplication::translate("Trevolan", "Trasmissione");
    case TREAD: return QCoreApplication::translate("Trevolan", "Ricezione");
    default: return QCoreApplication::translate("Trevolan", "Elaborazione");
    }
}

uint32_t TransferJob::directionColour() const
{
    switch (m_terms.mode) {
    case TWRITE: return 0xFF0000;
    case TREAD: return 0x008000;
    default: return 0x808080;
    }
}
