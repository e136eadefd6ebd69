#pragma once
#include "CliCommand.h"

// trevolan-cli cloud-upload: sends the cloud service the names held in an image file, as the
// cloud window does. Exit 0 only when the service answered "TXTOK"; 1 when it refused or did
// not answer; 2 for bad arguments.
class CloudUploadCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("cloud-upload"); }
    int run(const QStringList &arguments) override;
};
