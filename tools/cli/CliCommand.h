#pragma once
#include <QString>
#include <QStringList>

// One command of trevolan-cli. A command gets the whole command line, the program's name
// first, and returns the process's exit code.
class CliCommand {
public:
    virtual ~CliCommand() = default;
    // The word after the program's name that selects the command ("diff").
    virtual QString name() const = 0;
    // True when the command line asks for this command: by default, when it names it.
    virtual bool wanted(const QStringList &arguments) const { return arguments.value(1) == name(); }
    // The sheet and the comparison build the plant window's pages (never shown) for their field
    // labels: they need a widget application.
    virtual bool needsWidgets() const { return false; }
    virtual int run(const QStringList &arguments) = 0;
};
