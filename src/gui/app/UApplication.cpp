/*
 * Names the application and wraps event delivery, so that an exception escaping a handler is
 * logged and shown to the user, and the event counts as unhandled.
 */
#include "app/UApplication.h"
#include "app/ULog.h"
#include "app/UNotifier.h"
#include "data/USql.h"

#include <exception>

TApplication::TApplication(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Trevolan"));
    setApplicationName(QStringLiteral("Trevolan"));
}

bool TApplication::notify(QObject *receiver, QEvent *event)
{
    QString error;
    try {
        return QApplication::notify(receiver, event);
    } catch (const TDbError &e) {
        error = e.text;
    } catch (const std::exception &e) {
        error = QString::fromLocal8Bit(e.what());
    } catch (...) {
        error = QStringLiteral("Errore sconosciuto");
    }
    writeLog(QStringLiteral("Error: ") + error);
    notifier().showMessage(error);
    return false;
}
