#include "gui/app/Program.h"
#include "core/app/AppSettings.h"

#include "core/app/NoticeBatch.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "gui/app/MainWindow.h"
#include "core/program/Startup.h"
#include "core/app/AppState.h"
#include "gui/customers/CustomersWindow.h"
#include "core/program/UserData.h"
#include "core/data/DatabaseUrl.h"
#include "core/data/UserDatabaseChoice.h"
#include "core/program/UserDatabaseCheck.h"
#include "core/program/Demo.h"
#include "core/links/LanLink.h"
#include "gui/links/LinkTestWindow.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/Pictures.h"
#include "gui/plant/PlantLinks.h"
#include "gui/plant/ModelControls.h"
#include "core/plant/PlantSession.h"
#include "gui/plant/ServerImageSync.h"
#include "gui/services/ServiceMenu.h"
#include "gui/transfer/TransferMonitorWindow.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

Program::Program() = default;

Program::~Program()
{
    m_main.reset();
    m_dm.reset();
}

bool Program::start(const QStringList &arguments, const QString &exeDir)
{
    // A fault met at every step of the start (a data folder that is a file) is told once.
    NoticeBatch oneNoticePerCause;
    language::apply(1);
    // A demonstration works in its own folder: nothing below may touch the installer's.
    const demo::DemoOptions demoRun = demo::parseArguments(arguments, userDataDir());
    if (demoRun.enabled)
        setUserDataDir(demoRun.folder);
    writeLog(QStringLiteral("root: Initialize"), false);

    prepareFolders(arguments, exeDir);
    // Every window of the program carries its own icon.
    QApplication::setWindowIcon(programIcon());
    m_main = std::make_unique<MainWindow>();
    writeLog(QStringLiteral("Main: RegisterClasses"));
    writeLog(QStringLiteral("root: frmMain"));

    // A broken user database is shown and kept as it is, never used.
    if (!userdb::prepare(userDatabasePath(), appState().defaultsDir + QStringLiteral("trevow.db3")))
        return false;
    m_dm = std::make_unique<UserData>();
    QObject::connect(m_dm.get(), &UserData::refreshCaption, m_main.get(), &MainWindow::onCaptionChanged);
    QObject::connect(m_dm.get(), &UserData::setLanguage, m_main.get(), &MainWindow::applyLanguage);
    m_dm->create(QStringLiteral("../data/memmap.db3"), userDatabasePath());
    writeLog(QStringLiteral("root: DMData"));
    // Customers and plants on the chosen server; a server that cannot be used is told and the
    // user may go on with the local database.
    // A demonstration works on its own folder's database, never on a shared server.
    UserDatabaseStart usersStart;
    if (demoRun.enabled)
        usersStart.inUse = DatabaseUrl().describe(userDatabasePath());
    else
        usersStart = userdbchoice::open(AppSettings().databaseUrl(), userDatabasePath(),
                                        [](const QString &question) { return notifier().ask(question) == Notifier::Answer::Yes; });
    if (usersStart.quit)
        return false;
    if (!usersStart.fault.isEmpty())
        writeLog(QStringLiteral("Database: server not used: ") + usersStart.fault);
    m_main->showDatabaseInUse(userdbchoice::caption(usersStart), usersStart.onServer);
    if (demoRun.enabled) {
        QString why;
        if (demo::prepare(*m_dm, demoRun.host, demoRun.port, &why) == 0)
            writeLog(QStringLiteral("Demo: ") + why);
    }

    // The home window belongs to the main window's workspace from here on.
    auto *customers = new CustomersWindow(m_main.get());
    writeLog(QStringLiteral("root: frmCustomers"));

    // Hidden until a job or the "Monitor" entry shows it; closing it leaves debug mode.
    auto *monitor = new TransferMonitorWindow(m_main.get());
    MainWindow *main = m_main.get();
    main->setHandler(QStringLiteral("Clienti1"), [monitor] { monitor->onShowMonitor(); });
    QObject::connect(monitor, &TransferMonitorWindow::closed, main,
                     [main] { main->menu(QStringLiteral("debug1"))->menuAction()->setVisible(false); });
    writeLog(QStringLiteral("root: FrmMonitor"));

    // The live view's connection; the link test window sends its status request on it.
    auto *liveView = new LanLink(LanLink::Role::LiveView, main);
    main->setHandler(QStringLiteral("TestingConn"), [main, liveView] { LinkTestWindow::open(liveView, main); });

    registerServiceWindows(main, customers);

    // Opening a plant in the home window opens its plant window, with links of its own; a plant
    // already open comes to the front.
    QObject::connect(customers, &CustomersWindow::plantOpened, main, [main, monitor](int plantId) {
        PlantContext plant;
        if (!runGuarded([&] { plant = PlantContext::load(plantId); }) || !plant.isValid())
            return;
        if (findPlantWindow(main, plantId)) {
            openPlantWindow(main, nullptr, plant);
            return;
        }
        bool refused = false;
        std::unique_ptr<ServerWorkingCopy> serverCopy = openServerCopy(plant, &refused);
        if (refused)
            return;
        auto *links = new PlantLinks(monitor);
        PlantWindow *window = openPlantWindow(main, links, plant, std::move(serverCopy));
        links->setParent(window);
    });
    // The monitor's test read goes to the active plant window.
    QObject::connect(monitor, &TransferMonitorWindow::testReadRequested, main, [main] {
        if (PlantWindow *active = findPlantWindow(main))
            active->session()->startTestRead();
    });
    return true;
}
