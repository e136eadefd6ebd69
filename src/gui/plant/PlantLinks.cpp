/*
 * Implements PlantEnv over real links. A HID backend feeds a USB link, and a serial link runs
 * beside it, each with its own UsbSerialEngine driven by a timer ticker. The LAN link runs a job
 * synchronously inside startJob, and a call-in server has its own engine. The links' own signals
 * are forwarded as PlantEnv signals. A LAN connect opened with a payload is watched until the
 * first answer, and the link is closed with a warning unless that answer is an acceptance.
 */
#include "gui/plant/PlantLinks.h"
#include "core/app/Notifier.h"
#include "gui/links/LanAddressDialog.h"
#include "core/links/LinkHub.h"
#include "gui/links/SmsDialog.h"
#include "gui/links/WaitConnectionDialog.h"
#include "gui/transfer/TransferMonitorWindow.h"
#include "core/transfer/TransferState.h"
#include "core/transfer/Ticker.h"
#include "core/transfer/TransferJob.h"
#include "core/protocol/FrameFormat.h"
#include "core/transfer/JobRunner.h"
#include "core/transfer/TransferTrace.h"
#include "core/transfer/TransportPackage.h"

#include <QSpinBox>
#include <cmath>

PlantLinks::PlantLinks(TransferMonitorWindow *monitor, QObject *parent, std::unique_ptr<HidBackend> hid,
                         std::unique_ptr<SerialPortList> ports)
    : PlantEnv(parent),
      m_hid(hid ? std::move(hid) : std::make_unique<HidApiBackend>()),
      m_usb(&m_hid),
      m_usbEngine(UsbSerialEngine::Kind::Usb, &m_usb, std::make_unique<TimerTicker>(UsbSerialEngine::DefaultInterval)),
      m_serial(std::move(ports)),
      m_serialEngine(UsbSerialEngine::Kind::Serial, &m_serial, std::make_unique<TimerTicker>(UsbSerialEngine::DefaultInterval)),
      m_remoteEngine(&m_server, std::make_unique<TimerTicker>(CallInEngine::DefaultInterval)),
      m_monitor(monitor)
{
    // UsbLink reports plugged as a bool; the PlantEnv signal takes 1 or 0.
    connect(&m_usb, &UsbLink::usbDevice, this, [this](bool plugged, int pid) { Q_EMIT usbDevice(plugged ? 1 : 0, pid); });
    connect(&m_usb, &UsbLink::usbState, this, &PlantEnv::usbState);
    // The serial link reports its state through usbState as well, so the window handles both links
    // through one signal.
    connect(&m_serial, &SerialLink::usbState, this, &PlantEnv::usbState);
    // The backend is started only once the signals above are connected.
    m_hid.start();

    // MSG_SPEED_CHANGED: the link profile window chose another profile.
    connect(&transferEvents(), &TransferEvents::speedChanged, this, &PlantEnv::speedChanged);
    connect(&m_lan, &LanLink::lanState, this, &PlantEnv::lanState);
    // A connect that fails (refused, unreachable, timed out) is told to the user.
    connect(&m_lan, &Link::errorOccurred, this, [this](const QString &why) {
        // errorOccurred can arrive in other states; only a failed connect ends the acceptance wait
        // and is reported.
        if (m_lan.state() == Link::State::Failed) {
            m_awaitingAccept = false;
            notifier().showWarning(tr("Connessione alla centrale non riuscita: ") + why);
        }
    });
    // The first exchange tells whether a panel is there: anything but its acceptance (silence,
    // bytes of another protocol, a closed connection) means the device is not a panel, or not
    // one that takes this plant's code. The link is closed and the user told where it was.
    connect(&m_lan, &LanLink::lanState, this, [this](int state) {
        // When lanState reports 2, the acceptance wait ends without a warning.
        if (state == 2)
            m_awaitingAccept = false;
    });
    connect(&m_lan, &LanLink::requestFinished, this, [this](int, const QByteArray &answer) {
        // Only the first answer while the wait is on is checked. An answer is accepted when its
        // second byte is 'A'. An empty or one-byte answer, or any other second byte, closes the
        // link and names the host and port it had before the close.
        if (!m_awaitingAccept || (answer.size() > 1 && answer.at(1) == 'A'))
            return;
        m_awaitingAccept = false;
        const TTcpData peer = m_lan.host();
        m_lan.close();
        notifier().showWarning(tr("Il dispositivo all'indirizzo %1:%2 non risponde come una centrale.")
                                   .arg(peer.ip_addr)
                                   .arg(peer.port));
    });
    attachRemoteServer(&m_server, &m_remoteEngine);
    // The monitor's tick settings reach the engines of every window.
    connect(&transferEvents(), &TransferEvents::engineSettingsChanged, this, [this] {
        const TransferState &ts = transferState();
        // Answer-driven mode reaches only the USB and serial engines. An interval of 0 or less
        // leaves every engine's ticker as it was.
        for (UsbSerialEngine *e : {&m_usbEngine, &m_serialEngine}) {
            e->setAnswerDriven(ts.answerDriven);
            if (ts.tickIntervalMs > 0)
                e->ticker().setInterval(ts.tickIntervalMs);
        }
        if (ts.tickIntervalMs > 0)
            m_remoteEngine.ticker().setInterval(ts.tickIntervalMs);
    });
    connect(&m_server, &CallInServer::remoteState, this, &PlantEnv::remoteState);
}

// Stops the HID backend when the links are destroyed.
PlantLinks::~PlantLinks() { m_hid.stop(); }

int PlantLinks::hidProductId() const { return m_hid.hasDevice() ? m_hid.heldDevice().pid : 0; }

bool PlantLinks::startJob(TransferJob *job)
{
    if (!job)
        return false;
    switch (job->link()) {
    case links::Usb:
        return m_usbEngine.startJob(job);
    case links::Serial:
        return m_serialEngine.startJob(job);
    case links::Remote:
        // A remote job is refused until the server reports it is ready.
        return m_server.isReady() && m_remoteEngine.startJob(job);
    case links::Lan: {
        // The LAN loop runs here until the job ends; a second job is refused meanwhile.
        if (m_lanJobRunning || !m_lan.isOpen()) {
            toTerminal_x(QStringLiteral("Trasferimento già in corso: nuovo lavoro rifiutato"), tracecolour::Red);
            return false;
        }
        // Set before the job runs, so a second call made while the job is running is refused
        // above.
        m_lanJobRunning = true;
        // The object may be destroyed while the job runs; the QPointer keeps the flag from being
        // written through a dangling this. true means the job was run, not that it succeeded.
        const QPointer<PlantLinks> self(this);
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

void PlantLinks::setProfile(int profile)
{
    m_usbEngine.setProfile(profile);
    m_serialEngine.setProfile(profile);
    m_remoteEngine.setProfile(profile);
    m_lan.setProfile(profile);
    m_server.setProfile(profile);
}

bool PlantLinks::sendConnect(uint8_t link, const TByteArray &payload)
{
    // Every link value other than Serial goes to the USB engine.
    UsbSerialEngine &engine = link == links::Serial ? m_serialEngine : m_usbEngine;
    engine.setConnectPayload(payload);
    return engine.sendOverLink(payload, TCONNECT);
}

void PlantLinks::sendDisconnect(uint8_t link)
{
    switch (link) {
    case links::Usb:
        m_usbEngine.sendOverLink(TByteArray(), TDISCONNECT);
        break;
    case links::Serial:
        m_serialEngine.sendOverLink(TByteArray(), TDISCONNECT);
        break;
    case links::Lan:
        // The disconnect is sent only on an open link with no request running; otherwise nothing
        // is sent.
        if (m_lan.isOpen() && !m_lan.requestRunning())
            m_lan.SendDataNativeTcp(prepareSendPacket(TByteArray(), TDISCONNECT, m_lan.profile()), TDISCONNECT,
                                    m_lan.profile(), 0);
        break;
    default:
        break;
    }
}

QString PlantLinks::findSerialBridge(int productId) { return m_serial.CheckCV2Com(productId); }

bool PlantLinks::openSerial(const QString &port)
{
    m_serial.setPortName(port);
    QString why;
    // The lambda writes a local by reference, so it is disconnected right after open, before why
    // goes out of scope. why stays empty if the link reports no error.
    const auto c = connect(&m_serial, &Link::errorOccurred, this, [&why](const QString &e) { why = e; });
    const bool ok = m_serial.open();
    disconnect(c);
    if (!ok)
        notifier().showMessage(port + QStringLiteral(": ") + why);
    return ok;
}

void PlantLinks::closeSerial() { m_serial.close(); }

int PlantLinks::chooseLanAddress(QWidget *parent, const PlantContext &plant) { return LanAddressDialog::choose(parent, plant); }

bool PlantLinks::lanConnect(const PlantContext &plant, int connType, const TByteArray &payload, int readTimeoutMs)
{
    // A connection left from before (or still opening) is closed: the new one starts afresh,
    // with this plant's address and code.
    m_awaitingAccept = false;
    if (m_lan.state() == Link::State::Open || m_lan.state() == Link::State::Opening)
        m_lan.close();
    m_lan.setIpAndPort(plant, connType);
    m_lan.setReadTimeout(readTimeoutMs);
    m_lan.setConnectPayload(payload);
    // With an empty payload, no acceptance is checked.
    m_awaitingAccept = !payload.isEmpty();
    const bool started = m_lan.open();
    if (!started)
        m_awaitingAccept = false;
    return started;
}

bool PlantLinks::lanDisconnect()
{
    // Cleared before the close for the same reason as in lanConnect. The return value tells
    // whether the link was still open before this call.
    m_awaitingAccept = false;
    const bool open = m_lan.isOpen();
    m_lan.close();
    return open;
}

bool PlantLinks::smsDialog(QWidget *parent) { return SmsDialog::compose(parent); }

bool PlantLinks::startServer(const TByteArray &payload)
{
    m_server.setIpAndPortSvr();
    m_server.setConnectPayload(payload);
    if (m_server.open())
        return true;
    notifier().showMessage(tr("Impossibile attivare il server della connessione remota."));
    return false;
}

void PlantLinks::stopServer() { m_server.stopTcpServer(); }

int PlantLinks::callInPort()
{
    // The port the server takes when it opens (from the settings).
    if (!m_server.isListening())
        m_server.setIpAndPortSvr();
    return m_server.port();
}

PlantEnv::TWaitResult PlantLinks::waitForPanel(QWidget *parent)
{
    // Rejected, and any other result of the dialog, counts as Cancelled.
    switch (WaitConnectionDialog::wait(&m_server, parent)) {
    case QDialog::Accepted: return TWaitResult::Connected;
    case WaitConnectionDialog::LinkClosed: return TWaitResult::LinkClosed;
    default: return TWaitResult::Cancelled;
    }
}

void PlantLinks::stopRemoteTimer() { m_remoteEngine.ticker().stop(); }

int PlantLinks::monitorDebugLevel() const
{
    // The spin box's value is rounded to the nearest integer. Without a monitor the level is 1, as
    // in the base class.
    return m_monitor ? int(std::lround(m_monitor->spnDebug->value())) : 1;
}

void PlantLinks::showMonitor()
{
    if (m_monitor)
        m_monitor->onShowMonitor();
}

void PlantLinks::closeMonitor()
{
    if (m_monitor)
        m_monitor->close();
}
