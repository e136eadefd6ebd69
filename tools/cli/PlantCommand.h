#pragma once
#include "CliCommand.h"

// receive|send|history --plant ID [--db URL]: the plant's model, image and LAN address come
// from the user database (local, or a server); a link option on the command line overrides the
// stored address. A receive stores the image back under the version rule, keeping a backup; a
// store that lost to another user's exits with kConflictExit. A send --changes works on the
// plant's own image file (local database only), so what the panel holds is recorded beside it.
// The transfer itself is the panel command's, run on the command line completed from the plant.
class PlantCommand : public CliCommand {
public:
    static constexpr int kConflictExit = 3;

    explicit PlantCommand(CliCommand &panelCommand) : m_panelCommand(panelCommand) {}
    QString name() const override { return QStringLiteral("receive|send|history --plant"); }
    bool wanted(const QStringList &arguments) const override;
    int run(const QStringList &arguments) override;

private:
    CliCommand &m_panelCommand;
};
