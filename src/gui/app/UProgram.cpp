#include "app/UProgram.h"
#include "app/AppSettings.h"

#include "app/NoticeBatch.h"
#include "app/ULanguage.h"
#include "app/ULog.h"
#include "app/UNotifier.h"
#include "app/UMain.h"
#include "app/UStartup.h"
#include "app/UState.h"
#include "customers/UCustomers.h"
#include "data/UDMData.h"
#include "data/DatabaseUrl.h"
#include "data/UserDatabaseChoice.h"
#include "data/UUserDbCheck.h"
#include "links/UDemo.h"
#include "links/ULanLink.h"
#include "links/UTestingConn.h"
#include "pages/UFrmBase.h"
#include "pages/UPictures.h"
#include "pages/UPlantLinks.h"
#include "pages/UWidgetUty.h"
#include "plant/PlantSession.h"
#include "pages/ServerImageSync.h"
#include "services/UServiceMenu.h"
#include "transfer/UMonitor.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

TProgram::TProgram() = default;

TProgram::~TProgram()
{
    m_main.reset();
    m_dm.reset();
}

bool TProgram::start(const QStringList &arguments, const QString &exeDir)
{
    // A fault met at every step of the start (a data folder that is a file) is told once.
    NoticeBatch oneNoticePerCause;
    language::apply(1);
    // A demonstration works in its own folder: nothing below may touch the installer's.
    const demo::TDemoOptions demoRun = demo::parseArguments(arguments, userDataDir());
    if (demoRun.enabled)
        setUserDataDir(demoRun.folder);
    writeLog(QStringLiteral("root: Initialize"), false);

    prepareFolders(arguments, exeDir);
    // Every window of the program carries its own icon.
    QApplication::setWindowIcon(programIcon());
    m_main = std::make_unique<TfrmMain>();
    writeLog(QStringLiteral("Main: RegisterClasses"));
    writeLog(QStringLiteral("root: frmMain"));

    // A broken user database is shown and kept as it is, never used.
    if (!userdb::prepare(userDatabasePath(), appState().defaultsDir + QStringLiteral("trevow.db3")))
        return false;
    m_dm = std::make_unique<TDMData>();
    QObject::connect(m_dm.get(), &TDMData::refreshCaption, m_main.get(), &TfrmMain::refreshCaption);
    QObject::connect(m_dm.get(), &TDMData::setLanguage, m_main.get(), &TfrmMain::applyLanguage);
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
                                        [](const QString &question) { return notifier().ask(question) == INotifier::Answer::Yes; });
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
    auto *customers = new TfrmCustomers(m_main.get());
    writeLog(QStringLiteral("root: frmCustomers"));

    // Hidden until a job or the "Monitor" entry shows it; closing it leaves debug mode.
    auto *monitor = new TFrmMonitor(m_main.get());
    TfrmMain *main = m_main.get();
    main->setHandler(QStringLiteral("Clienti1"), [monitor] { monitor->showMonitor(); });
    QObject::connect(monitor, &TFrmMonitor::closed, main,
                     [main] { main->menu(QStringLiteral("debug1"))->menuAction()->setVisible(false); });
    writeLog(QStringLiteral("root: FrmMonitor"));

    // The live view's connection; the link test window sends its status request on it.
    auto *liveView = new TLanLink(TLanLink::Role::LiveView, main);
    main->setHandler(QStringLiteral("TestingConn"), [main, liveView] { TFrmTestingConn::open(liveView, main); });

    registerServiceWindows(main, customers);

    // Opening a plant in the home window opens its plant window, with links of its own; a plant
    // already open comes to the front.
    QObject::connect(customers, &TfrmCustomers::plantOpened, main, [main, monitor](int plantId) {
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
        auto *links = new TPlantLinks(monitor);
        TFrmBase *window = openPlantWindow(main, links, plant, std::move(serverCopy));
        links->setParent(window);
    });
    // The monitor's test read goes to the active plant window.
    QObject::connect(monitor, &TFrmMonitor::testReadRequested, main, [main] {
        if (TFrmBase *active = findPlantWindow(main))
            active->session()->startTestRead();
    });
    return true;
}
