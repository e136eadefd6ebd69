#pragma once
// The links of one plant window: the USB HID link and the USB-serial bridge with their
// transfer engines, the LAN client (which also carries the LAN jobs), the call-in server with
// its engine, their dialogs, and the program's monitor window.

#include "links/UHidBackend.h"
#include "links/ULanLink.h"
#include "links/URemoteServer.h"
#include "links/USerialLink.h"
#include "links/UUsbLink.h"
#include "pages/UPlantEnv.h"
#include "transfer/URemoteEngine.h"
#include "transfer/UTickEngine.h"

#include <QPointer>
#include <memory>

class TFrmMonitor;

class TPlantLinks : public TPlantEnv {
    Q_OBJECT
public:
    // hid: the HID access (hidapi when null); ports: the serial port list (the system's when null).
    explicit TPlantLinks(TFrmMonitor *monitor, QObject *parent = nullptr, std::unique_ptr<THidBackend> hid = nullptr,
                         std::unique_ptr<ISerialPortList> ports = nullptr);
    ~TPlantLinks() override;

    TLanLink &lan() { return m_lan; }
    THidController &hid() { return m_hid; }
    TSerialLink &serial() { return m_serial; }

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
    TRemoteServer &server() { return m_server; }
    TTickEngine &usbEngine() { return m_usbEngine; }
    TTickEngine &serialEngine() { return m_serialEngine; }
    TRemoteEngine &remoteEngine() { return m_remoteEngine; }

    int monitorDebugLevel() const override;
    void showMonitor() override;
    void closeMonitor() override;

private:
    THidController m_hid;
    TUsbLink m_usb;
    TTickEngine m_usbEngine;
    TSerialLink m_serial;
    TTickEngine m_serialEngine;
    TLanLink m_lan;
    TRemoteServer m_server;
    TRemoteEngine m_remoteEngine;
    QPointer<TFrmMonitor> m_monitor;
    bool m_awaitingAccept = false; // the LAN connect request waits for the panel's acceptance
    bool m_lanJobRunning = false;
};
