#pragma once
// The links of the running program as the plant window uses them: the LAN client (which also
// carries the LAN jobs of the transfer engine) and the monitor window.

#include "links/ULanLink.h"
#include "pages/UPlantEnv.h"

#include <QPointer>

class TFrmMonitor;

class TPlantLinks : public TPlantEnv {
    Q_OBJECT
public:
    explicit TPlantLinks(TFrmMonitor *monitor, QObject *parent = nullptr);
    ~TPlantLinks() override;

    TLanLink &lan() { return m_lan; }

    int chooseLanAddress(QWidget *parent) override;
    bool lanConnect(int connType, const TByteArray &payload, int readTimeoutMs) override;
    bool lanDisconnect() override;

    int monitorDebugLevel() const override;
    void showMonitor() override;
    void closeMonitor() override;

private:
    TLanLink m_lan;
    QPointer<TFrmMonitor> m_monitor;
};
