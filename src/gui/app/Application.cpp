/*
 * Runs every event dispatch of the program inside a try block, so an exception thrown by any
 * handler is logged and shown to the user instead of unwinding out of the event loop.
 */
#include "gui/app/Application.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/data/DbError.h"

#include <exception>

Application::Application(int &argc, char **argv) : QApplication(argc, argv)
{
    setOrganizationName(QStringLiteral("Trevolan"));
    setApplicationName(QStringLiteral("Trevolan"));
}

bool Application::notify(QObject *receiver, QEvent *event)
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
    // After an exception the event is reported as not handled.
    return false;
}
