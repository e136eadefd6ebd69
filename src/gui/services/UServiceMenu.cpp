/*
 * Registers three menu handlers on the main window, each opening a modal window with exec.
 * "Connessione1" and "Collegamento1" first take the active TFrmBase from plantWindowWithFreeLink.
 * That helper returns null silently when no plant window is found, and returns null with the
 * link-active message when its session link is not links::None. The customers window is held by
 * QPointer, so the customerSaved handler refreshes it only while it exists.
 */
#include "services/UServiceMenu.h"
#include "app/UMain.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UTexts.h"
#include "customers/UCustomers.h"
#include "pages/UFrmBase.h"
#include "plant/PlantSession.h"
#include "services/UCloudConn.h"
#include "services/UQMConf.h"
#include "services/UQMConn.h"

#include <QPointer>

namespace {
// The service windows work on the active plant window's plant, while its link is free.
TFrmBase *plantWindowWithFreeLink(TfrmMain *main)
{
    TFrmBase *plant = findPlantWindow(main);
    if (!plant)
        return nullptr;
    if (plant->session()->link() == links::None)
        return plant;
    notifier().showMessage(texts::linkActive());
    return nullptr;
}
}

void registerServiceWindows(TfrmMain *main, TfrmCustomers *customers)
{
    const QPointer<TfrmCustomers> home(customers);
    main->setHandler(QStringLiteral("Connessione1"), [main] {
        const TFrmBase *plant = plantWindowWithFreeLink(main);
        if (!plant)
            return;
        TFrmCloudConn window(plant->plant(), main);
        window.exec();
    });
    main->setHandler(QStringLiteral("Configurauzione1"), [main] {
        TFrmQmConf window(main);
        window.exec();
    });
    main->setHandler(QStringLiteral("Collegamento1"), [main, home] {
        const TFrmBase *plant = plantWindowWithFreeLink(main);
        if (!plant)
            return;
        TFrmQMConn window(plant->plant(), main);
        // main is the connection's context, and the connection also ends with the window when exec
        // returns.
        QObject::connect(&window, &TFrmQMConn::customerSaved, main, [home](int id) {
            if (home)
                home->refreshCustomers(id);
        });
        window.exec();
    });
}
