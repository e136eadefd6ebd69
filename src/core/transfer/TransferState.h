#pragma once
// The monitor's view of transfers: its display settings, and the events through which jobs
// and links tell it what happens. Nothing here belongs to a job: each TransferJob holds its own
// progress, state and end, and the window that started it listens to the job itself.

#include "core/app/ModelTypes.h"

#include <QObject>
#include <QString>
#include <cstdint>

class TransferJob;

namespace endnotice {
constexpr int Success = 0;
constexpr int Failure = 13;
}

// The monitor's settings, the same for every job.
struct TransferState {
    bool unformatTrame = false;    // also trace received data answers decoded
    bool viewDecimal = false;      // frame bytes in decimal instead of hexadecimal
    // USB and serial engines also step as soon as an answer has been stored (the default for
    // engines made from now on).
    bool answerDriven = true;
    // The engines' tick interval set in the monitor (0: each engine's own).
    int tickIntervalMs = 0;
};

TransferState &transferState();

// What the monitor window is told: which job started, its progress and its end. The monitor
// keeps the job it shows itself.
class TransferEvents : public QObject {
    Q_OBJECT
Q_SIGNALS:
    void showMonitor();
    void jobCaption(const QString &text, quint32 colour);
    // A job started running; it is the one the monitor shows from now on.
    void jobStarted(TransferJob *job);
    void jobEnded(TransferJob *job);
    // goProgressBar: the shown job's progress or elapsed time changed.
    void progressChanged();
    void tickChanged(const QString &text);
    // The end notice of a job (0 success, 13 failure) and its mode.
    void endNotice(int code, int mode);
    void closeMonitor();
    // MSG_SPEED_CHANGED: the preferred link profile was chosen anew.
    void speedChanged();
    // The monitor's tick interval or stepping changed: engines between jobs take them.
    void engineSettingsChanged();
};

TransferEvents &transferEvents();

// The monitor's texts for a job (none: no job running).
// "GLOB_PROGRESS_MAX=n | GLOB_ACTIVECHUNK_TCPSVR=m", empty with the debug level 0.
QString progressText(const TransferJob *job);
// The bar position, and "hh:mm:ss Avanzamento: p%" or "Inizio...".
int progressPercent(const TransferJob *job);
QString progressLabel(const TransferJob *job);
