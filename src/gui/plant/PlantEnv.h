#pragma once
// What a plant window needs from its own links and the monitor window: the engines that carry
// its jobs, finding and opening the USB-serial bridge, the LAN address dialog and connection,
// the remote link's server and dialogs, the monitor's debug level. Each plant window has its
// own; the base class stands for a program without those links: every link is absent. The
// links report their state changes through the signals, which the plant window handles.

#include "core/app/ModelTypes.h"
#include "core/data/PlantContext.h"

#include <QObject>

class QWidget;
class TransferJob;

class PlantEnv : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Product id of the USB HID panel held, 0 when none is plugged.
    virtual int hidProductId() const { return 0; }

    // Starts a planned job on the link it names; false when that link cannot take it (none,
    // or a job already running on it).
    virtual bool startJob(TransferJob * /*job*/) { return false; }
    // The link profile of the frames outside a job (connect, disconnect).
    virtual void setProfile(int /*profile*/) {}
    // Sends the connect request (with the technician code) or the disconnect on the USB or
    // serial link; false when the link cannot write.
    virtual bool sendConnect(uint8_t /*link*/, const TByteArray & /*payload*/) { return false; }
    virtual void sendDisconnect(uint8_t /*link*/) {}

    // Name of the port of the model's USB-serial bridge, empty when absent.
    virtual QString findSerialBridge(int /*productId*/) { return {}; }
    // Opens the port with empty buffers and the frame collector running.
    virtual bool openSerial(const QString & /*port*/) { return false; }
    virtual void closeSerial() {}

    // The LAN address dialog: 0 "Annulla", 1 "Connessione Locale", 4 "Connessione Remota".
    virtual int chooseLanAddress(QWidget * /*parent*/, const PlantContext & /*plant*/) { return 0; }
    // Connects the TCP client to the plant's address chosen; the connect payload goes with
    // TCONNECT once connected. False when the connection cannot be started.
    virtual bool lanConnect(const PlantContext & /*plant*/, int /*connType*/, const TByteArray & /*payload*/,
                            int /*readTimeoutMs*/)
    {
        return false;
    }
    // Empties the client's input and disconnects; false when the peer had already closed.
    virtual bool lanDisconnect() { return true; }

    // Remote link: the SMS composer (true for OK), the call-in server (it checks the calling
    // panel with the connect payload) and the wait window.
    enum class TWaitResult { Connected, Cancelled, LinkClosed };
    virtual bool smsDialog(QWidget * /*parent*/) { return false; }
    virtual bool startServer(const TByteArray & /*payload*/) { return false; }
    // The port the call-in server listens on.
    virtual int callInPort() { return 0; }
    virtual void stopServer() {}
    virtual TWaitResult waitForPanel(QWidget * /*parent*/) { return TWaitResult::Cancelled; }
    // Stops the remote link's transfer timer.
    virtual void stopRemoteTimer() {}

    // The monitor window: its debug level setting, showing and closing it.
    virtual int monitorDebugLevel() const { return 1; }
    virtual void showMonitor() {}
    virtual void closeMonitor() {}

Q_SIGNALS:
    // MSG_USB_DEVICE: 1 plugged, 0 unplugged, with the device's product id.
    void usbDevice(int plugged, int productId);
    // MSG_USB_STATE, MSG_LAN_STATE, MSG_REMOTE_STATE, MSG_SPEED_CHANGED.
    void usbState(int state);
    void lanState(int state);
    void remoteState(int state);
    void speedChanged();
};
