#pragma once
// The LAN link: the program as TCP client of the panel. Every request is written and its
// answer awaited without blocking the event loop; an unanswered request is resent three
// times and then the link is closed.

#include "core/transfer/Link.h"
#include "core/image/TraceSecrets.h"
#include "core/protocol/FrameCollector.h"
#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"

#include <QTcpSocket>
#include <QTimer>
#include <optional>
#include <utility>

// The panel's address and TCP port.
struct TTcpData {
    QString ip_addr;
    int port = 0;
};

// Address sources in the image: 1 the remote address and port, anything else the local ones.
TTcpData readTcpData(const PlantContext &plant, int iConnType);

// Answer-logging flag of the link test window: status and configuration answers are also
// written to sinottico.txt / config.txt.
bool &answerLoggingFlag();

class LanLink : public Link {
    Q_OBJECT
public:
    // The panel connection drives the active link and the LAN state messages; the live view's
    // connection only carries its status requests.
    enum class Role { Panel, LiveView };
    static constexpr int kConnectTimeoutMs = 4000;
    static constexpr int kReadTimeoutMs = 5000;
    static constexpr int kResends = 3;
    // Quiet line needed after a failed answer before the request is sent again.
    static constexpr int kFailQuietMs = 50;

    explicit LanLink(Role role = Role::Panel, QObject *parent = nullptr);
    ~LanLink() override;

    bool open() override;
    void close() override;
    bool write(const QByteArray &frame) override;
    State state() const override { return m_state; }

    void setHost(const QString &host, int port);
    TTcpData host() const { return m_host; }
    // Takes the local (0) or remote (1) address of the plant's image.
    void setIpAndPort(const PlantContext &plant, int iConnType);
    void setConnectTimeout(int ms) { m_connectTimeoutMs = ms; }
    void setReadTimeout(int ms) { m_readTimeoutMs = ms; }
    // The longest one request may take, resends and quiet waits included, whatever the panel
    // sends meanwhile; then it ends unanswered and the link is closed. 0: twice the read
    // time-out for every send it may take.
    void setRequestDeadline(int ms) { m_requestDeadlineMs = ms; }
    int requestDeadline() const { return m_requestDeadlineMs > 0 ? m_requestDeadlineMs : 2 * (kResends + 1) * m_readTimeoutMs; }
    int readTimeout() const { return m_readTimeoutMs; }
    // The payload sent with TCONNECT as soon as the socket is connected; empty sends nothing.
    void setConnectPayload(const TByteArray &payload) { m_connectPayload = payload; }

    // Writes a framed request and waits for its answer without blocking: requestFinished
    // follows with the answer, empty when none came. False when a request is already running.
    // profile: the link profile the frame was made with, which its answer must match.
    // quietFirstMs: wait for the line to be quiet that long before the first send.
    bool startRequest(const TByteArray &frame, TWriteMode mode, int profile, int index, int quietFirstMs = 0);
    bool requestRunning() const { return m_request.has_value(); }
    // The same request waited for in a local event loop; refuses to re-enter (empty answer).
    TByteArray SendDataNativeTcp(const TByteArray &frame, TWriteMode mode, int profile, int index, int quietFirstMs = 0);
    // Frames discarded as strays since the last call (not those discarded while the line was
    // being waited quiet); the count starts again from 0.
    int takeStrays() { return std::exchange(m_strays, 0); }
    // Frames discarded while the line was waited quiet after a send of the running request
    // went unanswered or was refused (its own late answer may be among them).
    int takeDrained() { return std::exchange(m_drained, 0); }
    // Waits without blocking until no frame has arrived for ms; the frames that came meanwhile
    // (repeats of the accepted answer left aside). A request running refuses (-1).
    int waitQuiet(int ms);
    // The profile of the connect and disconnect frames: the plant window's.
    void setProfile(int profile) { m_profile = profile; }
    int profile() const { return m_profile; }
    // The common handling of a received answer.
    void processAnswer(const TByteArray &answer);
    // The last status ("I") and configuration ("M") answers.
    TByteArray statusAnswer() const { return m_statusAnswer; }
    TByteArray configAnswer() const { return m_configAnswer; }
    // Sends resent after a time-out in the running request (3 at its start).
    int resendCounter() const { return m_resendCounter; }

Q_SIGNALS:
    // MSG_LAN_STATE: 0 closed, 1 socket connected, 2 the panel accepted the connect.
    void lanState(int state);
    void requestFinished(int index, const QByteArray &answer);
    // An answer counted in the progress (goProgressBar).
    void progress();
    // MSG_SINOTTICO_DATA / MSG_CONFIG_DATA.
    void sinotticoData();
    void configData();
    // The request went unanswered through every resend; the link has been closed.
    void fullAttempts();

private:
    struct Request {
        TByteArray frame;
        TWriteMode mode;
        int index;
        TByteArray payload; // what a job's answer is checked against
        int profile;
        bool sent = false;
    };
    void setState(State s);
    void sendCurrent();
    void finishRequest(const TByteArray &answer);
    void onConnected();
    void onDisconnected();
    void onSocketError(QAbstractSocket::SocketError error);
    void onReadyRead();
    void onReadTimeout();
    void onRequestDeadline();
    void discardStray(const TByteArray &frame);
    // The secret bytes of a received frame, placed by the request that waits (if any).
    TByteMask hiddenIn(const TByteArray &frame) const;
    void retryOrGiveUp(int quietMs);
    void forceClose();
    bool isPanel() const { return m_role == Role::Panel; }

    Role m_role;
    QTcpSocket m_socket;
    FrameCollector m_collector;
    QTimer m_connectTimer;
    QTimer m_readTimer;
    QTimer m_quietTimer;
    QTimer m_deadlineTimer;
    int m_requestDeadlineMs = 0;
    bool m_draining = false;
    int m_quietMs = 0;
    TByteArray m_lastAccepted;
    int m_strays = 0;
    int m_drained = 0;
    int m_seen = 0;              // every stray frame other than a repeat of the accepted answer
    QTimer *m_probe = nullptr;   // the quiet wait in progress, restarted by each such frame
    State m_state = State::Closed;
    TTcpData m_host;
    int m_connectTimeoutMs = kConnectTimeoutMs;
    int m_readTimeoutMs = 3000;
    TByteArray m_connectPayload;
    int m_profile = 2;
    std::optional<Request> m_request;
    int m_resendCounter = kResends;
    TByteArray m_statusAnswer;
    TByteArray m_configAnswer;
};
