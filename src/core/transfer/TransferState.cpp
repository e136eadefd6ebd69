/*
 * Function-local statics give one settings object and one event hub, each built on first use. The
 * progress helpers turn a job's counts into the monitor's texts, with neutral values for a null
 * job or an empty plan.
 */
#include "core/transfer/TransferState.h"
#include "core/app/AppState.h"
#include "core/transfer/TransferJob.h"

#include <QCoreApplication>
#include <QTime>

TransferState &transferState()
{
    static TransferState s;
    return s;
}

TransferEvents &transferEvents()
{
    static TransferEvents e;
    return e;
}

QString progressText(const TransferJob *job)
{
    if (appState().debugLevel <= 0 || !job)
        return {};
    return QStringLiteral("GLOB_PROGRESS_MAX=%1 | GLOB_ACTIVECHUNK_TCPSVR=%2").arg(job->progressMax()).arg(job->activeChunk());
}

int progressPercent(const TransferJob *job)
{
    if (!job || job->progressMax() <= 0)
        return 0;
    // Widened to 64 bits before multiplying and truncated, e.g. 3 of 8 answers gives 37.
    return static_cast<int>(static_cast<int64_t>(job->progress()) * 100 / job->progressMax());
}

QString progressLabel(const TransferJob *job)
{
    if (!job || job->progressMax() <= 0)
        return QCoreApplication::translate("Trevolan", "Inizio...");
    const QTime t = QTime(0, 0).addMSecs(static_cast<int>(job->elapsedSeconds() * 1000));
    return t.toString(QStringLiteral("hh:mm:ss")) + QCoreApplication::translate("Trevolan", " Avanzamento: ")
           + QString::number(progressPercent(job)) + QLatin1Char('%');
}
