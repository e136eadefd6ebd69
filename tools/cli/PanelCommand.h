#pragma once
#include "CliCommand.h"

// trevolan-cli receive|send|history: reads a whole panel (or one page) into an image file,
// writes the image to the panel, or fetches the panel's newest events as CSV, over the LAN,
// serial, USB HID or call-in link. Exit 0 only when every package was answered and the image
// (or the CSV) was written; 1 otherwise. It also answers --help, and refuses any other word.
class PanelCommand : public CliCommand {
public:
    QString name() const override { return QStringLiteral("receive|send|history"); }
    // The command of every command line no other command wants.
    bool wanted(const QStringList &) const override { return true; }
    int run(const QStringList &arguments) override;
};
