#pragma once
// The links of one plant window: the USB HID link and the USB-serial bridge with their
// transfer engines, the LAN client (which also carries the LAN jobs), the call-in server with
// its engine, their dialogs, and the program's monitor window.

#include "core/links/HidBackend.h"
#include "core/links/LanLink.h"
#include "core/links/CallInServer.h"
#include "core/links/SerialLink.h"
#include "core/links/UsbLink.h"
#include "gui/plant/PlantEnv.h"
#include "core/transfer/CallInEngine.h"
#include "core/transfer/UsbSerialEngine.h"

#include <QPointer>
#include <memory>

class TransferMonitorWindow;

class PlantLinks : public PlantEnv {
    Q_OBJECT
public:
    // hid: the HID access (hidapi when null); ports: the serial port list (the system's when null).
    explicit PlantLinks(TransferMonitorWindow *monitor, QObject *parent = nullptr, std::unique_ptr<HidBackend> hid = nullptr,
                         std::unique_ptr<SerialPortList> ports = nullptr);
    ~PlantLinks() override;

    LanLink &lan() { return m_lan; }
    HidController &hid() { return m_hid; }
    SerialLink &serial() { return m_serial; }

    int hidProductId() const override;
    bool startJob(TransferJob *job) override;
    void setProfile(int profile) override;
    bool sendConnect(uint8_t link, const TByteArray &payload) override;
    void sendDisconnect(uint8_t link) override;
    QString findSerialBridge(int productId) override;
    bool openSerial(const QString &port) override;
    void closeSerial() override;

    int chooseLanAddress(QWidget *parent, const PlantContext &plant) override;
    bool lanConnect(const PlantContext &plant, int connType, const TByteArray &payload, int readTimeoutMs) override;
    bool lanDisconnect() override;

    bool smsDialog(QWidget *parent) override;
    bool startServer(const TByteArray &payload) override;
    int callInPort() override;
    void stopServer() override;
    TWaitResult waitForPanel(QWidget *parent) override;
    void stopRemoteTimer() override;
    CallInServer &server() { return m_server; }
    UsbSerialEngine &usbEngine() { return m_usbEngine; }
    UsbSerialEngine &serialEngine() { return m_serialEngine; }
    CallInEngine &remoteEngine() { return m_remoteEngine; }

    int monitorDebugLevel() const override;
    void showMonitor() override;
    void closeMonitor() override;

private:
    HidController m_hid;
    UsbLink m_usb;
    UsbSerialEngine m_usbEngine;
    SerialLink m_serial;
    UsbSerialEngine m_serialEngine;
    LanLink m_lan;
    CallInServer m_server;
    CallInEngine m_remoteEngine;
    QPointer<TransferMonitorWindow> m_monitor;
    bool m_awaitingAccept = false; // the LAN connect request waits for the panel's acceptance
    bool m_lanJobRunning = false;
};
