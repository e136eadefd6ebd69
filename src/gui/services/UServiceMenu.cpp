#include "services/UServiceMenu.h"
#include "app/UMain.h"
#include "app/UNotifier.h"
#include "app/UState.h"
#include "app/UTexts.h"
#include "customers/UCustomers.h"
#include "services/UCloudConn.h"
#include "services/UQMConf.h"
#include "services/UQMConn.h"

#include <QPointer>

namespace {
bool linkFree()
{
    if (appState().activeLink == links::None)
        return true;
    notifier().showMessage(texts::linkActive());
    return false;
}
}

void registerServiceWindows(TfrmMain *main, TfrmCustomers *customers)
{
    const QPointer<TfrmCustomers> home(customers);
    main->setHandler(QStringLiteral("Connessione1"), [main] {
        if (!linkFree())
            return;
        TFrmCloudConn window(main);
        window.exec();
    });
    main->setHandler(QStringLiteral("Configurauzione1"), [main] {
        TFrmQmConf window(main);
        window.exec();
    });
    main->setHandler(QStringLiteral("Collegamento1"), [main, home] {
        if (!linkFree())
            return;
        TFrmQMConn window(main);
        QObject::connect(&window, &TFrmQMConn::customerSaved, main, [home](int id) {
            if (home)
                home->refreshCustomers(id);
        });
        window.exec();
    });
}
