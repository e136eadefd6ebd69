// Draws the README's pictures at 1366x768 without a display: the customers window with a few
// plants of different models, the plant window connected to the simulated panel, and the monitor
// with its debug settings; in Italian and English, three grid pages, the debug monitor over the
// plant window and the customers window in the middle of a search. Not a test; run by hand:
//   build/tests/bin/docshots docs/
// (QT_QPA_PLATFORM=offscreen is set when not given).

#include "PictureProgram.h"
#include "SimulatedLanPanel.h"
#include "TestEnv.h"
#include "gui/app/GuiNotifier.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "gui/customers/CustomersWindow.h"
#include "core/program/UserData.h"
#include "core/program/Demo.h"
#include "gui/links/LanAddressDialog.h"
#include "gui/plant/PlantWindow.h"
#include "gui/transfer/TransferMonitorWindow.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QTextEdit>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace {
constexpr int kDemoModel = 12;

// The main window with the monitor drawn on it where it opened (without the window system's
// frame, which a display without a window manager does not draw).
bool saveWithMonitor(QWidget *main, QWidget *monitor, const QString &path)
{
    QCoreApplication::processEvents();
    QPixmap shot = main->grab();
    QPainter p(&shot);
    const QPoint at = monitor->geometry().topLeft() - main->geometry().topLeft();
    p.drawPixmap(at, monitor->grab());
    p.setPen(Qt::black);
    p.drawRect(QRect(at, monitor->size()).adjusted(-1, -1, 0, 0));
    p.end();
    return pictures::told(shot.save(path), path);
}
}

int main(int argc, char **argv)
{
    pictures::drawOffscreenUnlessTold();
    QApplication app(argc, argv);
    const QString out = pictures::folderFromArguments(argc, argv, "docshots");
    if (out.isEmpty())
        return 2;
    RecordingNotifier notes;
    setNotifier(&notes);
    QDir::setCurrent(testenv::stageDir() + QStringLiteral("/bin"));

    SimulatedLanPanel panel;
    if (!panel.listening())
        return 1;

    QTemporaryDir home;
    appState() = AppState();
    setUserDataDir(home.path() + QStringLiteral("/Trevolan"));
    Program program;
    program.start({QStringLiteral("--demo"), QStringLiteral("127.0.0.1:%1").arg(panel.port()), QStringLiteral("--demo-folder"),
                   home.path() + QStringLiteral("/demo")},
                  testenv::stageDir() + QStringLiteral("/bin"));
    MainWindow *main = program.mainWindow();
    // The panel's memory comes from the model database the program has opened.
    QString why;
    if (!panel.loadModel(kDemoModel, &why)) {
        std::fprintf(stderr, "%s\n", qPrintable(why));
        return 1;
    }
    auto *customers = main->findChild<CustomersWindow *>();
    if (!customers)
        return 1;
    // The demonstration starts on its own customer and plant.
    const int demoCustomer = customers->currentCustomerId();
    const int demoPlant = customers->currentPlantId();
    main->setGeometry(0, 0, 1366, 768);
    main->show();

    // A few more plants of other models beside the demonstration's.
    UserData *dm = program.dataModule();
    const int customer = dm->newCustomer(QStringLiteral("Bianchi Anna"));
    const int villa = dm->newPlant(QStringLiteral("Casa al mare, villetta con giardino e box auto"), 8, customer);
    dm->newPlant(QStringLiteral("Negozio"), 3, customer);
    customers->applyCustomerFilter(QString());
    customers->selectCustomer(customer);
    customers->selectPlant(villa);
    bool ok = pictures::save(main, out + QStringLiteral("/screenshot.png"));

    // The demonstration's plant, opened and connected.
    customers->selectCustomer(demoCustomer);
    customers->selectPlant(demoPlant);
    customers->btnProgrammaClick();
    PlantWindow *plant = findPlantWindow(main);
    if (!plant)
        return 1;
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *d = qobject_cast<LanAddressDialog *>(w); d && d->isVisible())
                d->btnOk->click();
    });
    plant->btnTcpConnect->click();
    if (!QTest::qWaitFor([&] { return plant->btnRicevi->isEnabled(); }, 10000))
        std::fprintf(stderr, "not connected: %s\n", qPrintable(notes.messages.join(QLatin1Char('|'))));
    ok &= pictures::save(main, out + QStringLiteral("/plant-window.png"));

    auto *monitor = main->findChild<TransferMonitorWindow *>();
    appState().debugLevel = 1;
    monitor->onShowMonitor();
    monitor->redtMonitor->append(QStringLiteral("<span style=\"color:#ff5050\">Client connesso...</span>"));
    ok &= pictures::save(monitor, out + QStringLiteral("/monitor-settings.png"));
    monitor->close();
    appState().debugLevel = 0;

    // In each language: three grid pages, the monitor in debug mode where it opens over the
    // plant window, then the customers window in the middle of a search.
    for (const auto &[lang, suffix] : {std::pair{1, QStringLiteral("it")}, std::pair{2, QStringLiteral("en")}}) {
        language::apply(lang);
        for (const auto &[page, name] : {std::pair{QStringLiteral("FmeCodiciChiave"), QStringLiteral("keys")},
                                         std::pair{QStringLiteral("FmeTastiereLCD"), QStringLiteral("keypads")},
                                         std::pair{QStringLiteral("FmeAssociazioneEventi"), QStringLiteral("event-associations")}}) {
            plant->OpenPage(page);
            ok &= pictures::save(main, out + QStringLiteral("/grid-%1-%2.png").arg(name, suffix));
        }
        appState().debugLevel = 1;
        monitor->onShowMonitor();
        monitor->redtMonitor->clear();
        monitor->redtMonitor->append(QStringLiteral("<span style=\"color:#ff5050\">%1</span>")
                                         .arg(QCoreApplication::translate("Trevolan", "Client connesso...")));
        ok &= saveWithMonitor(main, monitor, out + QStringLiteral("/monitor-debug-%1.png").arg(suffix));
        monitor->close();
        appState().debugLevel = 0;
    }
    plant->btnChiudi->click();
    for (const auto &[lang, suffix] : {std::pair{1, QStringLiteral("it")}, std::pair{2, QStringLiteral("en")}}) {
        language::apply(lang);
        auto *search = customers->findChild<QLineEdit *>(QStringLiteral("txtSearchCust"));
        search->clear();
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("bianchi casa villetta"));
        QTest::qWait(400); // the list follows after the typing pause
        ok &= pictures::save(main, out + QStringLiteral("/customers-search-%1.png").arg(suffix));
    }
    language::apply(1);
    setNotifier(nullptr);
    return ok ? 0 : 1;
}
