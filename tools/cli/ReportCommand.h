#pragma once
#include "CliCommand.h"

// trevolan-cli report --model N --image FILE --pdf OUT [--lang it|en] [--title TEXT]: writes the
// configuration sheet. Exit 0 when written; on an error a message, exit 2 and no file.
class ReportCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("report"); }
    bool needsWidgets() const override { return true; }
    int run(const QStringList &arguments) override;
};
