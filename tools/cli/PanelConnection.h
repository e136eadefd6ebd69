#pragma once
// The link of a receive, send or history: opened on the panel the options name, the panel's
// acceptance awaited, the session's jobs carried over it, and the panel left at the end as a
// disconnect leaves it.

#include "core/app/ModelTypes.h"
#include "core/data/ModelDatabase.h"

#include <QString>
#include <memory>

class StatusOutput;
class HidController;
class LanLink;
class CallInEngine;
class CallInServer;
class SerialLink;
class UsbSerialEngine;
class UsbLink;
class TransferJob;
struct PanelOptions;

class PanelConnection {
public:
    // payload is the connect request's; profileId the link profile the jobs use.
    PanelConnection(const PanelOptions &options, const TCentrals &model, int profileId, const TByteArray &payload,
                    const StatusOutput &status);
    ~PanelConnection();

    // Opens the link and waits for the panel to accept the connect; why it failed, or nothing.
    QString open();
    // Starts job on the link: the session's carrier.
    bool carry(TransferJob *job);
    // Leaves the panel as a disconnect leaves it.
    void close();

private:
    QString openLan();
    QString openSerialOrUsb();
    QString openCallIn();

    const PanelOptions &m_options;
    const TCentrals &m_model;
    const int m_profileId;
    const TByteArray m_payload;
    const StatusOutput &m_status;

    // What the links tell: declared before the links, so that it outlives them.
    bool m_accepted = false;
    QString m_lanError;
    bool m_refused = false;
    bool m_serialClosed = false;

    std::unique_ptr<LanLink> m_lanLink;
    std::unique_ptr<SerialLink> m_serialLink;
    std::unique_ptr<HidController> m_hid;
    std::unique_ptr<UsbLink> m_usbLink;
    std::unique_ptr<UsbSerialEngine> m_tick;
    std::unique_ptr<CallInServer> m_server;
    std::unique_ptr<CallInEngine> m_remote;
};
