#pragma once
#include "CliCommand.h"

// trevolan-cli customers [--db URL] [--csv FILE]: the customers and plants as "Esporta CSV"
// writes them, from the local database or a server. Exit 0 done, 1 failed, 2 bad arguments.
class CustomersCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("customers"); }
    int run(const QStringList &arguments) override;
};
