#pragma once
// The timer-driven engine of the USB HID and serial links: one package at a time, send its
// request, wait for the answer, check it, store it, go on. Stepped by ticks; with answer-driven
// stepping also as soon as an answer has been stored (time-outs still count ticks).

#include "core/app/ModelTypes.h"
#include "core/protocol/FrameCollector.h"
#include "core/transfer/TransferJob.h"
#include "core/transfer/TransportPackage.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

#include "core/transfer/Link.h"
class Ticker;

class UsbSerialEngine : public QObject {
    Q_OBJECT
public:
    enum class Kind { Usb, Serial };
    static constexpr int UsbWaitLimit = 50;
    static constexpr int SerialWaitLimit = 800;
    static constexpr int TimeoutResends = 1;
    static constexpr int ReconnectsPerJob = 1;
    static constexpr int DefaultInterval = 15;
    // Quiet ticks after a failed answer before the package is sent again.
    static constexpr int FailQuietTicks = 2;

    // The engine does not own the link; it owns the ticker.
    UsbSerialEngine(Kind kind, Link *link, std::unique_ptr<Ticker> ticker, QObject *parent = nullptr);
    ~UsbSerialEngine() override;

    Kind kind() const { return m_kind; }
    uint8_t linkNumber() const;
    int waitLimit() const { return m_kind == Kind::Usb ? UsbWaitLimit : SerialWaitLimit; }
    Ticker &ticker() { return *m_ticker; }
    void setLink(Link *link);
    Link *link() const { return m_link; }

    // The connect payload sent when the engine reconnects the link.
    void setConnectPayload(const TByteArray &payload) { m_connectPayload = payload; }
    // Answer-driven stepping (on by default; the monitor's switch). Off: pure tick stepping.
    void setAnswerDriven(bool on) { m_answerDriven = on; }
    bool answerDriven() const { return m_answerDriven; }

    // The link profile of frames outside a job (connect, disconnect): the plant window's.
    void setProfile(int profile) { m_profile = profile; }
    int profile() const { return m_profile; }
    // Frames and sends one request with the profile (the running job's, else the engine's);
    // false when the link cannot write.
    bool sendOverLink(const TByteArray &payload, TWriteMode mode);
    // Starts the job (startUsbJob / startSerialJob). A job already running is never replaced:
    // the second is refused (false, with a trace line) and left as it was.
    bool startJob(TransferJob *job);
    // The job running now, null between jobs.
    TransferJob *job() const { return m_job; }
    bool jobRunning() const { return m_job && m_job->isRunning(); }
    // One timer tick (the ticker calls it).
    void tick();
    // One step of the state machine.
    void step();

    TTransportStatus status() const { return m_status; }
    int packageIndex() const { return m_index; }
    int waitTicks() const { return m_waitTicks; }
    int resendCount() const { return m_resends; }
    int reconnectCount() const { return m_reconnects; }
    bool reconnectRequested() const { return m_reconnectRequested; }
    bool isNewTrameReceive() const { return m_newTrame; }
    const TByteArray &lastTrame() const { return m_lastTrame; }
    // True once the running job has met a failure; the end notice then reports it.
    bool jobFailed() const { return m_failed; }

    // A complete answer frame from the link (the receive event).
    void frameReceived(const TByteArray &frame);

private:
    void bytesReceived(const QByteArray &bytes);
    void linkStateChanged(Link::State state);
    void stepOnAnswer();
    void discardStray(const TByteArray &frame);
    void waitQuiet(int ticks);
    int confirmQuietTicks() const;
    void endOnLostLink();
    void settled();
    void stepReceive();
    void stepReconnect();
    void fail(TTransportStatus next, const QString &why);
    void finishJob();
    void cancelJob();
    TransportPackage *current();
    PackageBox *box() { return m_job ? &m_job->box() : nullptr; }
    int frameProfile() const { return m_job ? m_job->profileId() : m_profile; }
    // The secret bytes of the running job's model (of the link's plant between jobs).
    const TraceSecrets &secrets() const
    {
        return m_job && m_job->secrets() ? *m_job->secrets() : m_link ? m_link->traceSecrets() : unknownModelSecrets();
    }

    Kind m_kind;
    QPointer<Link> m_link;
    QMetaObject::Connection m_linkConn;
    QMetaObject::Connection m_stateConn;
    std::unique_ptr<Ticker> m_ticker;
    FrameCollector m_collector;
    TByteArray m_connectPayload;
    bool m_answerDriven = true;

    TTransportStatus m_status = INIT;
    int m_index = 0;
    int m_waitTicks = 0;
    int m_resends = 0;
    int m_reconnects = 0;
    bool m_reconnectRequested = false;
    bool m_connectSent = false;
    bool m_newTrame = false;
    TByteArray m_lastTrame;
    bool m_failed = false;
    bool m_stepping = false;
    int m_delivering = 0;
    bool m_linkLost = false;
    bool m_onAnswer = false;  // the step runs because an answer arrived
    int m_quietLeft = 0;      // ticks of quiet line still needed before the next send
    int m_quietLen = 0;       // what a frame arriving meanwhile restarts it with
    bool m_settling = false;  // an answer was just accepted; the next request is not out yet
    TByteArray m_lastAccepted;
    bool m_secondFrame = false; // another frame came while the request's first one waited
    bool m_confirming = false;  // the package is asked again on a quiet line: its answer is kept
    int m_slowestAnswer = 0;    // the most ticks an accepted answer of the job took
    // The short layout's repeated answers (see stepReceive): the first package whose answer
    // equalled the previous one, whether a stray came after it, whether the job has met a
    // stray (then such answers are asked again at once), and the quiet wait at the job's end.
    int m_firstDoubt = -1;
    bool m_strayAfterDoubt = false;
    bool m_strict = false;
    bool m_probing = false;
    void askAgainFrom(int from);
    QPointer<TransferJob> m_job;
    int m_profile = 2;
    bool m_busy = false; // a received frame is being handled: a tick skips its step
};
