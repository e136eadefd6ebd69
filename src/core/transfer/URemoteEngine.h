#pragma once
// The engine of the remote (call-in) link: sends each package over the panel's connection,
// the connection's answer handler moves it on; missing or wrong answers are resent while the
// package has attempts, then the job ends as failed.

#include "image/UTypes.h"
#include "transfer/TransferJob.h"
#include "transfer/UTransportPackage.h"

#include <QObject>
#include <algorithm>
#include <QPointer>

#include "links/ULink.h"
class ITicker;

class TRemoteEngine : public QObject {
    Q_OBJECT
public:
    static constexpr int WaitLimit = 400;
    static constexpr int DefaultInterval = 30;
    // The pause after each accepted answer before the next request.
    static constexpr int DefaultPauseAfterAnswerMs = 200;
    // Quiet ticks after a failed answer before the package is sent again.
    static constexpr int FailQuietTicks = 3;

    TRemoteEngine(ILink *link, std::unique_ptr<ITicker> ticker, QObject *parent = nullptr);
    ~TRemoteEngine() override;
    void setLink(ILink *link) { m_link = link; }
    void setPauseAfterAnswer(int ms) { m_pauseMs = std::max(ms, 0); }
    int pauseAfterAnswer() const { return m_pauseMs; }
    ITicker &ticker() { return *m_ticker; }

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
    TTransportPackage *current();
    TPackageBox *box() { return m_job ? &m_job->box() : nullptr; }
    int frameProfile() const { return m_job ? m_job->profileId() : m_profile; }

    QPointer<ILink> m_link;
    std::unique_ptr<ITicker> m_ticker;
    TTransportStatus m_status = INIT;
    int m_wait = 0;
    int m_pauseTicks = 0;
    int m_pauseMs = DefaultPauseAfterAnswerMs;
    int m_quietLeft = 0;
    int m_quietLen = 0;
    bool m_late = false;
    TByteArray m_lastAccepted;
    QPointer<TransferJob> m_job;
    int m_profile = 2;
    int m_index = 0;
    bool m_busy = false;
};
