/*
 * Registers three menu handlers on the main window, each opening a modal service window with exec
 * and returning once it closes. "Connessione1" and "Collegamento1" first call
 * plantWindowWithFreeLink, which returns null silently when no plant window is found, and returns
 * null after showing the link-active message when that window's session link is anything but
 * links::None. The customers window is held by QPointer, so the customerSaved handler refreshes it
 * only while it still exists.
 */
#include "gui/services/ServiceMenu.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/app/Texts.h"
#include "gui/customers/CustomersWindow.h"
#include "gui/plant/PlantWindow.h"
#include "core/plant/PlantSession.h"
#include "gui/services/CloudWindow.h"
#include "gui/services/GuardSettingsDialog.h"
#include "gui/services/GuardWindow.h"

#include <QPointer>

namespace {
// The service windows work on the active plant window's plant, while its link is free.
PlantWindow *plantWindowWithFreeLink(MainWindow *main)
{
    PlantWindow *plant = findPlantWindow(main);
    if (!plant)
        return nullptr;
    if (plant->session()->link() == links::None)
        return plant;
    notifier().showMessage(texts::linkActive());
    return nullptr;
}
}

void registerServiceWindows(MainWindow *main, CustomersWindow *customers)
{
    const QPointer<CustomersWindow> home(customers);
    main->setHandler(QStringLiteral("Connessione1"), [main] {
        const PlantWindow *plant = plantWindowWithFreeLink(main);
        if (!plant)
            return;
        CloudWindow window(plant->plant(), main);
        window.exec();
    });
    main->setHandler(QStringLiteral("Configurauzione1"), [main] {
        GuardSettingsDialog window(main);
        window.exec();
    });
    main->setHandler(QStringLiteral("Collegamento1"), [main, home] {
        const PlantWindow *plant = plantWindowWithFreeLink(main);
        if (!plant)
            return;
        GuardWindow window(plant->plant(), main);
        // The connection ends when the stack-allocated window is destroyed after exec, so each
        // opening adds exactly one refresh handler.
        QObject::connect(&window, &GuardWindow::customerSaved, main, [home](int id) {
            if (home)
                home->refreshCustomers(id);
        });
        window.exec();
    });
}
