#pragma once
#include "CliCommand.h"

// trevolan-cli db-copy --to URL: copies the local database with its images into a server.
// Exit 0 done, 1 failed, 2 bad arguments.
class DatabaseCopyCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("db-copy"); }
    int run(const QStringList &arguments) override;
};
