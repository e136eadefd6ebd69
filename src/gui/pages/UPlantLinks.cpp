#include "pages/UPlantLinks.h"
#include "app/UNotifier.h"
#include "transfer/UChecksum.h"
#include "transfer/UMonitor.h"
#include "transfer/UTransferState.h"
#include "transfer/UTransportPackage.h"

#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <cmath>

TPlantLinks::TPlantLinks(TFrmMonitor *monitor, QObject *parent) : TPlantEnv(parent), m_monitor(monitor)
{
    connect(&m_lan, &TLanLink::lanState, this, &TPlantEnv::lanState);
    connect(&m_lan, &TLanLink::progress, &transferEvents(), &TTransferEvents::progressChanged);
    // A connect that fails (refused, unreachable, timed out) is told to the user.
    connect(&m_lan, &ILink::errorOccurred, this, [this](const QString &why) {
        if (m_lan.state() == ILink::State::Failed)
            notifier().showMessage(tr("Connessione alla centrale non riuscita: ") + why);
    });
    // A LAN job's request: the answer, once checked, is kept in its package.
    transferHub().lanSend = [this](const TByteArray &frame, TWriteMode mode, int index) {
        const TByteArray answer = m_lan.SendDataNativeTcp(frame, mode, index);
        TPackageBox *box = currentPackageBox();
        if (answer.isEmpty() || !checkTrame(answer, mode) || !box || index < 0 || index >= box->packageQueue.size())
            return false;
        box->packageQueue[index].tramein = answer;
        return true;
    };
}

TPlantLinks::~TPlantLinks() { transferHub().lanSend = nullptr; }

int TPlantLinks::chooseLanAddress(QWidget *parent)
{
    QMessageBox box(QMessageBox::Question, tr("Connessione"), tr("Quale indirizzo della centrale?"), QMessageBox::NoButton, parent);
    QPushButton *local = box.addButton(tr("Connessione Locale"), QMessageBox::AcceptRole);
    QPushButton *remote = box.addButton(tr("Connessione Remota"), QMessageBox::AcceptRole);
    box.addButton(tr("Annulla"), QMessageBox::RejectRole);
    box.exec();
    if (box.clickedButton() == local)
        return 1;
    if (box.clickedButton() == remote)
        return 4;
    return 0;
}

bool TPlantLinks::lanConnect(int connType, const TByteArray &payload, int readTimeoutMs)
{
    m_lan.setIpAndPort(connType);
    m_lan.setReadTimeout(readTimeoutMs);
    m_lan.setConnectPayload(payload);
    return m_lan.open();
}

bool TPlantLinks::lanDisconnect()
{
    const bool open = m_lan.isOpen();
    m_lan.close();
    return open;
}

int TPlantLinks::monitorDebugLevel() const
{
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
