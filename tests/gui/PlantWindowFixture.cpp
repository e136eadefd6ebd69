/*
 * Builds the test environment for plant-window tests. start installs a recording notifier, fresh
 * databases, the link profiles and preferred profile 2, and optionally the main window. Plant
 * windows are opened with TestLinks, which always pick LAN address 1 and can replace the LAN read
 * timeout. pointAtPanel writes the loopback address and the simulated panel's port into the plant
 * image, and optionally into the panel's memory. start must come before newPlant or openWindow,
 * which use the databases and main window it creates; the destructor calls stop.
 */
#include "PlantWindowFixture.h"

#include "SimulatedLanPanel.h"
#include "SimulatedHidBackend.h"
#include "gui/app/MainWindow.h"
#include "core/app/AppState.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/image/MemoryImage.h"
#include "core/transfer/Link.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/PlantLinks.h"
#include "gui/plant/UnsentChanges.h"
#include "core/plant/PlantSession.h"
#include "core/plant/ServerWorkingCopy.h"
#include "core/protocol/ConnectPayload.h"

#include <QCheckBox>
#include <QPushButton>
#include <QtTest>

namespace {

class TestLinks : public PlantLinks {
public:
    TestLinks(std::unique_ptr<HidBackend> hid, int lanReadTimeoutMs)
        : PlantLinks(nullptr, nullptr, std::move(hid)), m_lanReadTimeoutMs(lanReadTimeoutMs)
    {
    }
    // Returns address 1 without asking, so no dialog is shown.
    int chooseLanAddress(QWidget *, const PlantContext &) override { return 1; }
    bool lanConnect(const PlantContext &plant, int connType, const TByteArray &payload, int readTimeoutMs) override
    {
        // A positive fixture timeout replaces the one the window asks for; 0 keeps the caller's
        // value.
        return PlantLinks::lanConnect(plant, connType, payload, m_lanReadTimeoutMs > 0 ? m_lanReadTimeoutMs : readTimeoutMs);
    }

private:
    int m_lanReadTimeoutMs;
};

} // namespace

PlantWindowFixture::PlantWindowFixture() = default;
PlantWindowFixture::~PlantWindowFixture() { stop(); }

void PlantWindowFixture::start(MainWindowStart main)
{
    m_notes = RecordingNotifier();
    setNotifier(&m_notes);
    // Reset to 0 so each start begins with the windows' own LAN timeout.
    m_lanReadTimeoutMs = 0;
    appState().debugLevel = 0;
    m_dbs = std::make_unique<testenv::Databases>();
    getConnData();
    appState().preferredLinkProfile = 2;
    if (main == MainWindowStart::Shown)
        showMainWindow();
}

void PlantWindowFixture::showMainWindow(const QRect &geometry)
{
    closeWindows();
    m_main = std::make_unique<MainWindow>();
    if (geometry.isEmpty())
        m_main->resize(1280, 860);
    else
        m_main->setGeometry(geometry);
    m_main->show();
}

void PlantWindowFixture::closeWindows()
{
    // Each plant window's unsent changes are acknowledged while the main window still exists,
    // because the windows are found through it.
    if (m_main)
        for (PlantWindow *w : plantWindows(m_main.get()))
            w->unsentChanges()->acknowledge();
    m_main.reset();
}

void PlantWindowFixture::stop()
{
    closeWindows();
    // The databases are dropped only after the windows are gone.
    m_dbs.reset();
    setNotifier(nullptr);
}

UserData *PlantWindowFixture::dataModule() const { return m_dbs ? m_dbs->dm() : nullptr; }

PlantContext PlantWindowFixture::newPlant(const QString &name, int model, const QString &customer)
{
    UserData *dm = m_dbs->dm();
    const int customerId = dm->newCustomer(customer.isEmpty() ? QStringLiteral("Cliente ") + name : customer);
    const int id = dm->newPlant(name, model, customerId);
    // The model's default image is copied before the plant is loaded.
    copyDefaultImage(id, model);
    return PlantContext::load(id);
}

PlantWindow *PlantWindowFixture::openWindow(const PlantContext &plant, std::unique_ptr<HidBackend> hid,
                                         std::unique_ptr<ServerWorkingCopy> serverCopy)
{
    if (!hid)
        hid = std::make_unique<SimulatedHidBackend>([](const QByteArray &) { return TSimReply(); });
    auto *links = new TestLinks(std::move(hid), m_lanReadTimeoutMs);
    PlantWindow *w = openPlantWindow(m_main.get(), links, plant, std::move(serverCopy));
    // The links are created with a raw new and given to the window, which then owns them and
    // deletes them with itself.
    links->setParent(w);
    return w;
}

void PlantWindowFixture::pointAtPanel(const PlantContext &plant, SimulatedLanPanel &panel, PanelAddress where)
{
    const TGrid_cellmap ip = getNamedCell(plant.modelId, QStringLiteral("IP_ADDRESS_ETH_TESTUALE"));
    const TGrid_cellmap port = getNamedCell(plant.modelId, QStringLiteral("IP_PORT_ETH_TESTUALE"));
    // Both values are padded with spaces to the cell's size, so nothing left over from an earlier
    // value remains.
    writeImage(QByteArray("127.0.0.1").leftJustified(ip.datasize, ' '), ip.preciseaddress, plant.imagePath);
    writeImage(QByteArray::number(panel.port()).leftJustified(port.datasize, ' '), port.preciseaddress, plant.imagePath);
    if (where == PanelAddress::ImageOnly)
        return;
    QByteArray mem = panel.sim.memory();
    // The same bytes are copied into the simulated panel's memory, so panel and image agree on its
    // address.
    mem.replace(ip.preciseaddress, ip.datasize, readImage(ip.preciseaddress, ip.datasize, plant.imagePath));
    mem.replace(port.preciseaddress, port.datasize, readImage(port.preciseaddress, port.datasize, plant.imagePath));
    panel.sim.setMemory(mem);
}

PlantWindow *PlantWindowFixture::openConnected(const PlantContext &plant, SimulatedLanPanel &panel)
{
    PlantWindow *w = openWindow(plant);
    pointAtPanel(plant, panel);
    // Returns null if the connection is not made within connectLan's wait.
    return connectLan(w) ? w : nullptr;
}

bool PlantWindowFixture::connectLan(PlantWindow *w)
{
    w->btnTcpConnect->click();
    // Connected means the session's link is LAN and the receive button is enabled. The wait lasts
    // up to 10 s.
    return QTest::qWaitFor([w] { return w->session()->link() == links::Lan && w->btnRicevi->isEnabled(); }, 10000);
}

bool PlantWindowFixture::wholePanel(PlantWindow *w, bool send, bool *success)
{
    QSignalSpy ends(w->session(), &PlantSession::finished);
    w->chkTutto->setChecked(true);
    QPushButton *command = send ? w->btnInvia : w->btnRicevi;
    // A disabled command returns false without clicking and leaves *success untouched.
    if (!command->isEnabled())
        return false;
    command->click();
    if (!QTest::qWaitFor([&] { return !ends.isEmpty(); }, 120000))
        return false;
    *success = ends.last().value(1).toBool();
    return true;
}
