#pragma once
// The engine of the remote (call-in) link: sends each package over the panel's connection,
// the connection's answer handler moves it on and the next request goes out as soon as an
// answer is accepted (after the pause, when one applies); missing or wrong answers are resent
// while the package has attempts, then the job ends as failed.

#include "core/app/ModelTypes.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/TransportPackage.h"

#include <QObject>
#include <algorithm>
#include <QPointer>

#include "core/transfer/Link.h"
class Ticker;

// The pause a call-in job starts with between an accepted answer and the next request
// (setting AppSettings::kRemotePauseMs, default 0), shared by the plant window and the companion.
int remoteStartPauseMs();

class CallInEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int WaitLimit = 400;
    static constexpr int DefaultInterval = 30;
    // The pause after each accepted answer for the rest of a job once it has met a time-out
    // or a failed answer.
    static constexpr int TroublePauseMs = 200;
    // Quiet ticks after a failed answer before the package is sent again.
    static constexpr int FailQuietTicks = 3;

    CallInEngine(Link *link, std::unique_ptr<Ticker> ticker, QObject *parent = nullptr);
    ~CallInEngine() override;
    void setLink(Link *link) { m_link = link; }
    // The pause a job starts with (the setting's by default).
    void setPauseAfterAnswer(int ms) { m_startPauseMs = std::max(ms, 0); }
    int pauseAfterAnswer() const { return m_startPauseMs; }
    // The pause of the running job: the starting one, or TroublePauseMs after trouble.
    int jobPause() const { return m_pauseMs; }
    Ticker &ticker() { return *m_ticker; }

    // Starts the job (sendPackageBox). A job already running is never replaced: the second
    // is refused (false, with a trace line).
    bool startJob(TransferJob *job);
    TransferJob *job() const { return m_job; }
    // The link profile of frames outside a job: the plant window's.
    void setProfile(int profile) { m_profile = profile; }
    void tick();
    void step();
    // The job part of the connection's answer handler (receivePackageTCPSvr).
    void receivePackage(const TByteArray &bytes);
    // Writes a frame to the panel's connection (SentDataNativeTcpSrv).
    bool sendNative(const TByteArray &frame);

    // Ends a running job as failed (the link under it was closed): the ticks stop and the job
    // ends as failed. Nothing without a job.
    void stop();
    bool jobRunning() const;

    TTransportStatus status() const { return m_status; }
    int waitCounter() const { return m_wait; }

private:
    void stopJob();
    void endJob(bool success);
    void discardStray(const TByteArray &bytes);
    void accept(TransportPackage &p, const TByteArray &answer);
    void askAgainWhenQuiet(int ticks);
    void troubleMet();
    void sendWhenDue();
    TransportPackage *current();
    PackageBox *box() { return m_job ? &m_job->box() : nullptr; }
    int frameProfile() const { return m_job ? m_job->profileId() : m_profile; }
    // The secret bytes of the running job's model (of the link's plant between jobs).
    const TraceSecrets &secrets() const
    {
        return m_job && m_job->secrets() ? *m_job->secrets() : m_link ? m_link->traceSecrets() : unknownModelSecrets();
    }

    QPointer<Link> m_link;
    std::unique_ptr<Ticker> m_ticker;
    TTransportStatus m_status = INIT;
    int m_wait = 0;
    int m_pauseTicks = 0;
    int m_startPauseMs = remoteStartPauseMs();
    int m_pauseMs = 0;
    int m_quietLeft = 0;
    int m_quietLen = 0;
    bool m_late = false;
    bool m_confirming = false; // the package is asked again on a quiet line: its answer is kept
    bool m_settling = false;   // an answer was just accepted; the next request is not out yet
    int m_slowestAnswer = 0;   // the most ticks an accepted answer of the job took
    // The short layout's repeated answers, as in the USB and serial engine: the first package
    // whose answer equalled the previous one, a stray after it, whether the job has met a
    // stray, and the quiet wait at the job's end.
    int m_firstDoubt = -1;
    bool m_strayAfterDoubt = false;
    bool m_strict = false;
    bool m_probing = false;
    void askAgainFrom(int from);
    quint64 m_sendToken = 0;   // tells a scheduled send of an older answer from the current one
    TByteArray m_lastAccepted;
    QPointer<TransferJob> m_job;
    int m_profile = 2;
    int m_index = 0;
    bool m_busy = false;
};
