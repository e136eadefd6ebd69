#pragma once
// The links of the running program as the plant window uses them: the USB HID link and the
// USB-serial bridge with their transfer engines, the LAN client (which also carries the LAN
// jobs), the call-in server with its engine, their dialogs and the monitor window.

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
    QString findSerialBridge() override;
    bool openSerial(const QString &port) override;
    void closeSerial() override;

    int chooseLanAddress(QWidget *parent) override;
    bool lanConnect(int connType, const TByteArray &payload, int readTimeoutMs) override;
    bool lanDisconnect() override;

    bool smsDialog(QWidget *parent) override;
    bool startServer(const TByteArray &payload) override;
    void stopServer() override;
    TWaitResult waitForPanel(QWidget *parent) override;
    void stopRemoteTimer() override;
    TRemoteServer &server() { return m_server; }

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
};
