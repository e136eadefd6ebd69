#pragma once
// The start the plant-window suites share: fresh databases with the link settings, the home
// window shown, plants of a model with its default image, plant windows on links whose LAN
// address dialog answers "Connessione Locale" at once, and the way to a simulated panel over LAN.

#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/links/HidBackend.h"
#include "core/data/PlantContext.h"
#include "core/plant/ServerWorkingCopy.h"

#include <QRect>
#include <memory>

class SimulatedLanPanel;
class UserData;
class PlantWindow;
class MainWindow;

class PlantWindowFixture {
public:
    enum class MainWindowStart { Shown, Later };
    enum class PanelAddress { ImageOnly, ImageAndPanel };

    PlantWindowFixture();
    ~PlantWindowFixture();
    PlantWindowFixture(const PlantWindowFixture &) = delete;
    PlantWindowFixture &operator=(const PlantWindowFixture &) = delete;

    // A fresh notifier, debug off, fresh databases, the link settings read, the windows' own LAN
    // read time-out, LAN paced by profile 2; the home window shown at 1280x860 unless it comes
    // later.
    void start(MainWindowStart main = MainWindowStart::Shown);
    // A new home window in place of the one shown (after a language change); an empty geometry
    // keeps the usual size.
    void showMainWindow(const QRect &geometry = {});
    // Lets go of every plant window's unsent changes and closes the home window.
    void closeWindows();
    // Closes the windows and the databases, and the notifier goes.
    void stop();

    MainWindow *mainWindow() const { return m_main.get(); }
    UserData *dataModule() const;
    RecordingNotifier &notes() { return m_notes; }

    // A customer (by default "Cliente " and the plant's name) with a plant of the model, its
    // image the model's default one.
    PlantContext newPlant(const QString &name, int model, const QString &customer = {});
    // The LAN read time-out of the windows opened from now on (0: the window's own). A silent
    // panel costs the LAN link four reads and three quiet waits of this length before it gives up.
    void setLanReadTimeout(int ms) { m_lanReadTimeoutMs = ms; }
    // The plant's window on its own links; the USB devices come from hid (by default none).
    PlantWindow *openWindow(const PlantContext &plant, std::unique_ptr<HidBackend> hid = {},
                         std::unique_ptr<ServerWorkingCopy> serverCopy = {});

    // Writes the panel's loopback address and port into the plant's image; with ImageAndPanel
    // the panel's memory holds the same cells, so a receive leaves the plant's address as it is.
    static void pointAtPanel(const PlantContext &plant, SimulatedLanPanel &panel,
                             PanelAddress where = PanelAddress::ImageAndPanel);
    // The plant's window pointed at the panel (PanelAddress::ImageAndPanel) and connected over
    // LAN; null when it does not connect.
    PlantWindow *openConnected(const PlantContext &plant, SimulatedLanPanel &panel);
    // Connects the window over LAN and waits until "Ricevi" can be pressed.
    static bool connectLan(PlantWindow *w);
    // Runs a whole-panel receive or send in the window; false when it could not start or did not
    // end, else success tells how it ended.
    static bool wholePanel(PlantWindow *w, bool send, bool *success);

protected:
    RecordingNotifier m_notes;
    std::unique_ptr<testenv::Databases> m_dbs;
    std::unique_ptr<MainWindow> m_main;
    int m_lanReadTimeoutMs = 0;
};
