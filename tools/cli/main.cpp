// trevolan-cli: the program's companion without a window. Each command is a CliCommand; the first
// one in the table that wants the command line runs it, and receive, send and history take what
// no other command wants.

#include "ChangesCommand.h"
#include "CloudUploadCommand.h"
#include "CustomersCommand.h"
#include "DatabaseCopyCommand.h"
#include "DiffCommand.h"
#include "PanelCommand.h"
#include "PlantCommand.h"
#include "ReportCommand.h"
#include "core/app/LogFile.h"
#include "core/app/PrivateFolder.h"

#include <QApplication>
#include <QCoreApplication>
#include <array>

int main(int argc, char *argv[])
{
    // The companion works on the program's plants and database: an earlier version's readable
    // folders and files are made private before any command touches them.
    tightenUserFolder(userDataDir());
    DiffCommand diff;
    ReportCommand report;
    CustomersCommand customers;
    DatabaseCopyCommand databaseCopy;
    CloudUploadCommand cloudUpload;
    ChangesCommand changes;
    PanelCommand panel;
    PlantCommand plant(panel);
    // The changes command takes --plant too: it comes before the plant command.
    const std::array<CliCommand *, 7> commands{&diff, &report, &customers, &databaseCopy, &cloudUpload, &changes, &plant};

    // A command that needs widgets is chosen before the application is made. It needs fonts,
    // but no display.
    QStringList given;
    for (int i = 0; i < argc; ++i)
        given << QString::fromLocal8Bit(argv[i]);
    for (CliCommand *command : commands) {
        if (command->needsWidgets() && command->wanted(given)) {
            if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
                qputenv("QT_QPA_PLATFORM", "offscreen");
            QApplication app(argc, argv);
            QCoreApplication::setApplicationName(QStringLiteral("trevolan-cli"));
            return command->run(app.arguments());
        }
    }
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("trevolan-cli"));
    for (CliCommand *command : commands) {
        if (!command->needsWidgets() && command->wanted(app.arguments()))
            return command->run(app.arguments());
    }
    return panel.run(app.arguments());
}
