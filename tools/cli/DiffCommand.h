#pragma once
#include "CliCommand.h"

// trevolan-cli diff --model N FILE_A FILE_B [--lang it|en]: one tab-separated line per setting
// that differs. Exit 0: the images hold the same settings; 1: they differ; 2: an error (said on
// standard error).
class DiffCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("diff"); }
    bool needsWidgets() const override { return true; }
    int run(const QStringList &arguments) override;
};
