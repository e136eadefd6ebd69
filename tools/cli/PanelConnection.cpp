/*
 * Opens the link that the options choose (LAN, serial, USB HID or a call-in server), waits for the
 * panel to accept, runs transfer jobs over it and sends a disconnect at the end. Each opener
 * creates only its own link objects and connects their signals to the shared flags m_accepted,
 * m_lanError, m_refused and m_serialClosed. It then polls those flags through waitFor until a
 * deadline and returns an empty string on success or a reason on failure. carry() uses the objects
 * that open() created for the chosen link, so it must follow a successful open().
 */
#include "PanelConnection.h"
#include "EventLoopWait.h"
#include "PanelOptions.h"
#include "StatusOutput.h"
#include "core/app/AppState.h"
#include "core/links/HidBackend.h"
#include "core/links/LanLink.h"
#include "core/links/LinkHub.h"
#include "core/links/CallInServer.h"
#include "core/links/SerialLink.h"
#include "core/links/UsbLink.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/UsbSerialEngine.h"
#include "core/transfer/Ticker.h"

// The options, model and status are held by reference, so they must outlive the connection; the
// payload is stored as a member value.
PanelConnection::PanelConnection(const PanelOptions &options, const TCentrals &model, int profileId, const TByteArray &payload,
                                 const StatusOutput &status)
    : m_options(options), m_model(model), m_profileId(profileId), m_payload(payload), m_status(status)
{
}

PanelConnection::~PanelConnection() = default;

QString PanelConnection::open()
{
    // Any link other than LAN, serial or USB is taken as the call-in link, which is links::Remote
    // from --listen.
    if (m_options.link == links::Lan)
        return openLan();
    if (m_options.link == links::Serial || m_options.link == links::Usb)
        return openSerialOrUsb();
    return openCallIn();
}

QString PanelConnection::openLan()
{
    m_lanLink = std::make_unique<LanLink>();
    m_lanLink->setHost(m_options.lanHost, m_options.lanPort);
    m_lanLink->setReadTimeout(LanLink::kReadTimeoutMs);
    // Whatever the panel sends, no request outlasts the wait the user gave.
    m_lanLink->setRequestDeadline(std::min(m_options.waitMs, m_lanLink->requestDeadline()));
    m_lanLink->setConnectPayload(m_payload);
    m_lanLink->setProfile(m_profileId);
    QObject::connect(m_lanLink.get(), &Link::errorOccurred, [this](const QString &e) { m_lanError = e; });
    // Only state 2 counts as acceptance; any later state clears m_accepted again.
    QObject::connect(m_lanLink.get(), &LanLink::lanState, [this](int st) { m_accepted = st == 2; });
    m_lanLink->open();
    // The wait ends early on acceptance, on any reported error, or when the link closes. A
    // time-out and an ending without acceptance give the same message, with the link's last error
    // appended when there is one.
    if (!waitFor([this] { return m_accepted || !m_lanError.isEmpty() || m_lanLink->state() == Link::State::Closed; }, m_options.waitMs)
        || !m_accepted)
        return QStringLiteral("the panel did not accept the connection") + (m_lanError.isEmpty() ? QString() : QStringLiteral(": ") + m_lanError);
    return {};
}

QString PanelConnection::openSerialOrUsb()
{
    Link *l = nullptr;
    if (m_options.link == links::Serial) {
        m_serialLink = std::make_unique<SerialLink>();
        m_serialLink->setPortName(m_options.serialPort);
        // A serial port that cannot be opened fails at once, before any connect request is sent.
        if (!m_serialLink->open())
            return QStringLiteral("cannot open ") + m_options.serialPort;
        QObject::connect(m_serialLink.get(), &SerialLink::usbState, [this](int st) { m_accepted = st == 1; });
        l = m_serialLink.get();
    } else {
        m_hid = std::make_unique<HidController>(std::make_unique<HidApiBackend>());
        m_usbLink = std::make_unique<UsbLink>(m_hid.get());
        QObject::connect(m_usbLink.get(), &UsbLink::usbState, [this](int st) { m_accepted = st == 1; });
        m_hid->start();
        // This device wait is a fixed 3 s whatever --timeout says; it only needs the HID
        // controller to find a device.
        if (!waitFor([this] { return m_hid->hasDevice(); }, 3000))
            return QStringLiteral("no panel on USB");
        // The product id tells the model family: a panel of another model is not touched.
        if (const QString other = usbhid::otherModelOnUsb(m_model, m_hid->heldDevice().pid); !other.isEmpty())
            return QStringLiteral("the panel on USB is a %1, not a %2 (model %3)").arg(other, m_model.nome).arg(m_options.modelId);
        l = m_usbLink.get();
    }
    // One UsbSerialEngine drives either link at its default interval; only the kind tells it which
    // one it drives.
    const auto kind = m_options.link == links::Serial ? UsbSerialEngine::Kind::Serial : UsbSerialEngine::Kind::Usb;
    m_tick = std::make_unique<UsbSerialEngine>(kind, l, std::make_unique<TimerTicker>(UsbSerialEngine::DefaultInterval));
    m_tick->setConnectPayload(m_payload);
    m_tick->setProfile(m_profileId);
    // The connect request must be sent and then answered within a fixed 3 s; a failure to send
    // also ends the open.
    if (!m_tick->sendOverLink(m_payload, TCONNECT) || !waitFor([this] { return m_accepted; }, 3000))
        return QStringLiteral("the panel did not accept the connection");
    return {};
}

QString PanelConnection::openCallIn()
{
    m_server = std::make_unique<CallInServer>();
    m_server->setListenAddress(m_options.bindAddress);
    m_server->setPort(quint16(m_options.listenPort));
    m_server->setConnectPayload(m_payload);
    m_server->setProfile(m_profileId);
    m_server->setAwaitedId(m_options.panelId);
    // The engine's own interval and pause stay in force unless the user gave --remote-tick-ms or
    // --remote-pause-ms.
    const int tickMs = m_options.remoteTickGiven ? m_options.remoteTickMs : CallInEngine::DefaultInterval;
    m_remote = std::make_unique<CallInEngine>(m_server.get(), std::make_unique<TimerTicker>(tickMs));
    m_remote->setProfile(m_profileId);
    if (m_options.remotePauseGiven)
        m_remote->setPauseAfterAnswer(m_options.remotePauseMs);
    attachRemoteServer(m_server.get(), m_remote.get());
    QObject::connect(m_server.get(), &CallInServer::authenticationFailed, [this] { m_refused = true; });
    // A refusal and an authentication both end the wait below; only an authentication counts as
    // success.
    QObject::connect(m_server.get(), &CallInServer::panelAuthenticated, [this] { m_accepted = true; });
    if (!m_server->open())
        return QStringLiteral("cannot listen on port ") + m_options.listenText;
    // The actual port is printed because --listen 0 lets the system choose it.
    m_status.say(QStringLiteral("listening on port %1").arg(m_server->listeningPort()));
    // A caller gets the user's whole timeout to connect and authenticate.
    if (!waitFor([this] { return m_accepted || m_refused; }, m_options.waitMs) || !m_accepted)
        return QStringLiteral("no panel authenticated");
    return {};
}

bool PanelConnection::carry(TransferJob *job)
{
    switch (m_options.link) {
    case links::Lan:
        // The requests go back to back, each once its answer has been accepted.
        m_lanLink->setTraceSecrets(job->secrets());
        // On LAN the job is run directly and carry always reports true; the other links return
        // what startJob reports.
        runLanJob(*job, lanRequestSender(m_lanLink.get()));
        return true;
    case links::Usb:
    case links::Serial:
        return m_tick->startJob(job);
    default:
        return m_remote->startJob(job);
    }
}

void PanelConnection::close()
{
    // Only one branch runs, the one for the link that was opened. The LAN disconnect is sent only
    // while the socket is still open. On USB the disconnect is sent without waiting, and the
    // call-in link just stops its server.
    if (m_lanLink && m_lanLink->isOpen())
        m_lanLink->SendDataNativeTcp(prepareSendPacket({}, TDISCONNECT, m_profileId), TDISCONNECT, m_profileId, 0);
    else if (m_tick) {
        // The monitoring signal is connected before the disconnect goes out, so a report that
        // arrives during the send is still caught. The wait afterwards lasts at most 1 s.
        if (m_serialLink)
            QObject::connect(m_serialLink.get(), &SerialLink::monitoring, [this](bool on) { m_serialClosed = !on; });
        if (m_tick->sendOverLink({}, TDISCONNECT) && m_serialLink)
            waitFor([this] { return m_serialClosed; }, 1000);
    } else if (m_server)
        m_server->stopTcpServer();
}
