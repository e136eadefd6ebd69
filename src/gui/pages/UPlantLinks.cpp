/*
 * Implements the plant environment over real links: a USB HID link and a USB-serial bridge, each
 * driven by its own tick engine, plus a LAN client and a call-in server with its remote engine.
 * The constructor forwards the links' state signals to the TPlantEnv signals and wires the LAN
 * checks. startJob routes each transfer job by its link, and LAN jobs run in place through
 * runLanJob. A LAN connect made with a payload sets m_awaitingAccept, and the first answer then
 * decides whether the peer is kept or closed with a warning.
 */
#include "pages/UPlantLinks.h"
#include "app/UNotifier.h"
#include "links/UEthChoose.h"
#include "links/ULinkHub.h"
#include "links/USmsDialog.h"
#include "links/UWaitConn.h"
#include "transfer/UMonitor.h"
#include "transfer/UTransferState.h"
#include "transfer/UTicker.h"
#include "transfer/TransferJob.h"
#include "transfer/UChecksum.h"
#include "transfer/UJobRunner.h"
#include "transfer/UTransferTrace.h"
#include "transfer/UTransportPackage.h"

#include <QSpinBox>
#include <cmath>

// Members are built in declaration order, and each engine takes the address of a link declared
// before it (m_usb before m_usbEngine, m_serial before m_serialEngine, m_server before
// m_remoteEngine), so that order in the header must stay. A null hid falls back to the hidapi
// backend.
TPlantLinks::TPlantLinks(TFrmMonitor *monitor, QObject *parent, std::unique_ptr<THidBackend> hid,
                         std::unique_ptr<ISerialPortList> ports)
    : TPlantEnv(parent),
      m_hid(hid ? std::move(hid) : std::make_unique<THidApiBackend>()),
      m_usb(&m_hid),
      m_usbEngine(TTickEngine::Kind::Usb, &m_usb, std::make_unique<TTimerTicker>(TTickEngine::DefaultInterval)),
      m_serial(std::move(ports)),
      m_serialEngine(TTickEngine::Kind::Serial, &m_serial, std::make_unique<TTimerTicker>(TTickEngine::DefaultInterval)),
      m_remoteEngine(&m_server, std::make_unique<TTimerTicker>(TRemoteEngine::DefaultInterval)),
      m_monitor(monitor)
{
    // The plugged flag goes out as 1 or 0.
    connect(&m_usb, &TUsbLink::usbDevice, this, [this](bool plugged, int pid) { Q_EMIT usbDevice(plugged ? 1 : 0, pid); });
    connect(&m_usb, &TUsbLink::usbState, this, &TPlantEnv::usbState);
    connect(&m_serial, &TSerialLink::usbState, this, &TPlantEnv::usbState);
    m_hid.start();

    // MSG_SPEED_CHANGED: the link profile window chose another profile.
    connect(&transferEvents(), &TTransferEvents::speedChanged, this, &TPlantEnv::speedChanged);
    connect(&m_lan, &TLanLink::lanState, this, &TPlantEnv::lanState);
    // A connect that fails (refused, unreachable, timed out) is told to the user.
    connect(&m_lan, &ILink::errorOccurred, this, [this](const QString &why) {
        // Only a failed open is reported here; errors on a link that stays up pass silently. The
        // acceptance wait ends along with the failure.
        if (m_lan.state() == ILink::State::Failed) {
            m_awaitingAccept = false;
            notifier().showWarning(tr("Connessione alla centrale non riuscita: ") + why);
        }
    });
    // The first exchange tells whether a panel is there: anything but its acceptance (silence,
    // bytes of another protocol, a closed connection) means the device is not a panel, or not
    // one that takes this plant's code. The link is closed and the user told where it was.
    connect(&m_lan, &TLanLink::lanState, this, [this](int state) {
        // When lanState reports 2, the acceptance wait is dropped, so answers after that are no
        // longer checked.
        if (state == 2)
            m_awaitingAccept = false;
    });
    connect(&m_lan, &TLanLink::requestFinished, this, [this](int, const QByteArray &answer) {
        // There is nothing to judge when no wait is on. An answer of at least two bytes whose
        // second byte is 'A' counts as acceptance; any other answer, for example a single byte or
        // "xN", closes the link.
        if (!m_awaitingAccept || (answer.size() > 1 && answer.at(1) == 'A'))
            return;
        m_awaitingAccept = false;
        // The peer's address is read before the close so the warning can still name it.
        const TTcpData peer = m_lan.host();
        m_lan.close();
        notifier().showWarning(tr("Il dispositivo all'indirizzo %1:%2 non risponde come una centrale.")
                                   .arg(peer.ip_addr)
                                   .arg(peer.port));
    });
    attachRemoteServer(&m_server, &m_remoteEngine);
    // The monitor's tick settings reach the engines of every window.
    connect(&transferEvents(), &TTransferEvents::engineSettingsChanged, this, [this] {
        // Answer-driven mode goes to the USB and serial engines only. An interval of 0 or less
        // leaves every ticker's interval unchanged.
        const TTransferState &ts = transferState();
        for (TTickEngine *e : {&m_usbEngine, &m_serialEngine}) {
            e->setAnswerDriven(ts.answerDriven);
            if (ts.tickIntervalMs > 0)
                e->ticker().setInterval(ts.tickIntervalMs);
        }
        if (ts.tickIntervalMs > 0)
            m_remoteEngine.ticker().setInterval(ts.tickIntervalMs);
    });
    connect(&m_server, &TRemoteServer::remoteState, this, &TPlantEnv::remoteState);
}

// The HID controller is stopped before the members are torn down.
TPlantLinks::~TPlantLinks() { m_hid.stop(); }

// Returns 0 when no device is held.
int TPlantLinks::hidProductId() const { return m_hid.hasDevice() ? m_hid.heldDevice().pid : 0; }

bool TPlantLinks::startJob(TransferJob *job)
{
    if (!job)
        return false;
    switch (job->link()) {
    case links::Usb:
        return m_usbEngine.startJob(job);
    case links::Serial:
        return m_serialEngine.startJob(job);
    case links::Remote:
        // The remote engine is tried only once the server reports ready.
        return m_server.isReady() && m_remoteEngine.startJob(job);
    // The job is also refused when the LAN link is not open.
    case links::Lan: {
        // The LAN loop runs here until the job ends; a second job is refused meanwhile.
        if (m_lanJobRunning || !m_lan.isOpen()) {
            toTerminal_x(QStringLiteral("Trasferimento già in corso: nuovo lavoro rifiutato"), tracecolour::Red);
            return false;
        }
        m_lanJobRunning = true;
        // runLanJob runs to the job's end inside this call. The QPointer turns null if this object
        // is destroyed meanwhile, so the flag is cleared only while the object still exists.
        const QPointer<TPlantLinks> self(this);
        m_lan.setTraceSecrets(job->secrets());
        runLanJob(*job, lanRequestSender(&m_lan));
        if (self)
            m_lanJobRunning = false;
        return true;
    }
    default:
        return false;
    }
}

// The same profile goes to all three engines and to the LAN and server links.
void TPlantLinks::setProfile(int profile)
{
    m_usbEngine.setProfile(profile);
    m_serialEngine.setProfile(profile);
    m_remoteEngine.setProfile(profile);
    m_lan.setProfile(profile);
    m_server.setProfile(profile);
}

bool TPlantLinks::sendConnect(uint8_t link, const TByteArray &payload)
{
    // Any link other than Serial, including Lan and Remote, goes to the USB engine. The payload is
    // stored as the engine's connect payload before it is sent as TCONNECT.
    TTickEngine &engine = link == links::Serial ? m_serialEngine : m_usbEngine;
    engine.setConnectPayload(payload);
    return engine.sendOverLink(payload, TCONNECT);
}

void TPlantLinks::sendDisconnect(uint8_t link)
{
    // Remote and unknown links send nothing.
    switch (link) {
    case links::Usb:
        m_usbEngine.sendOverLink(TByteArray(), TDISCONNECT);
        break;
    case links::Serial:
        m_serialEngine.sendOverLink(TByteArray(), TDISCONNECT);
        break;
    case links::Lan:
        // The LAN bypasses the engines: the packet is built here and written straight to the
        // socket. This happens only while the link is open and no request is running, so a
        // disconnect is not interleaved with a pending request.
        if (m_lan.isOpen() && !m_lan.requestRunning())
            m_lan.SendDataNativeTcp(prepareSendPacket(TByteArray(), TDISCONNECT, m_lan.profile()), TDISCONNECT,
                                    m_lan.profile(), 0);
        break;
    default:
        break;
    }
}

QString TPlantLinks::findSerialBridge(int productId) { return m_serial.CheckCV2Com(productId); }

bool TPlantLinks::openSerial(const QString &port)
{
    m_serial.setPortName(port);
    QString why;
    // The lambda holds a reference to the local why, so it is disconnected before the function
    // returns. An open that fails without raising the error signal shows the port with an empty
    // reason.
    const auto c = connect(&m_serial, &ILink::errorOccurred, this, [&why](const QString &e) { why = e; });
    const bool ok = m_serial.open();
    disconnect(c);
    if (!ok)
        notifier().showMessage(port + QStringLiteral(": ") + why);
    return ok;
}

void TPlantLinks::closeSerial() { m_serial.close(); }

int TPlantLinks::chooseLanAddress(QWidget *parent, const PlantContext &plant) { return TFrmEthChoose::choose(parent, plant); }

bool TPlantLinks::lanConnect(const PlantContext &plant, int connType, const TByteArray &payload, int readTimeoutMs)
{
    // A connection left from before (or still opening) is closed: the new one starts afresh,
    // with this plant's address and code.
    m_awaitingAccept = false;
    // The wait flag is cleared above, before the close, so signals raised by closing do not judge
    // a stale wait.
    if (m_lan.state() == ILink::State::Open || m_lan.state() == ILink::State::Opening)
        m_lan.close();
    m_lan.setIpAndPort(plant, connType);
    m_lan.setReadTimeout(readTimeoutMs);
    m_lan.setConnectPayload(payload);
    // Only a connect with a payload waits for acceptance; with an empty payload any answer is
    // kept.
    m_awaitingAccept = !payload.isEmpty();
    const bool started = m_lan.open();
    if (!started)
        m_awaitingAccept = false;
    return started;
}

bool TPlantLinks::lanDisconnect()
{
    m_awaitingAccept = false;
    // Returns true when there was an open link to close.
    const bool open = m_lan.isOpen();
    m_lan.close();
    return open;
}

bool TPlantLinks::smsDialog(QWidget *parent) { return TFrmSmsDialog::compose(parent); }

bool TPlantLinks::startServer(const TByteArray &payload)
{
    m_server.setIpAndPortSvr();
    m_server.setConnectPayload(payload);
    if (m_server.open())
        return true;
    notifier().showMessage(tr("Impossibile attivare il server della connessione remota."));
    return false;
}

void TPlantLinks::stopServer() { m_server.stopTcpServer(); }

int TPlantLinks::callInPort()
{
    // The port the server takes when it opens (from the settings).
    if (!m_server.isListening())
        m_server.setIpAndPortSvr();
    // While the server is listening, this is the port already in use and the settings are not read
    // again.
    return m_server.port();
}

TPlantEnv::TWaitResult TPlantLinks::waitForPanel(QWidget *parent)
{
    // Any result other than Accepted or LinkClosed counts as cancelled.
    switch (TFrmWaitConn::wait(&m_server, parent)) {
    case QDialog::Accepted: return TWaitResult::Connected;
    case TFrmWaitConn::LinkClosed: return TWaitResult::LinkClosed;
    default: return TWaitResult::Cancelled;
    }
}

void TPlantLinks::stopRemoteTimer() { m_remoteEngine.ticker().stop(); }

int TPlantLinks::monitorDebugLevel() const
{
    // Returns 1 without a monitor, including after the monitor has been deleted, since the
    // QPointer turns null; otherwise it returns the spin box value, rounded.
    return m_monitor ? int(std::lround(m_monitor->spnDebug->value())) : 1;
}

void TPlantLinks::showMonitor()
{
    if (m_monitor)
        m_monitor->showMonitor();
}

void TPlantLinks::closeMonitor()
{
    if (m_monitor)
        m_monitor->close();
}
