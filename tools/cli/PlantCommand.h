#pragma once
#include <QStringList>
#include <functional>

// receive|send|history --plant ID [--db URL]: the plant's model, image and LAN address come
// from the user database (local, or a server); a link option on the command line overrides the
// stored address. A receive stores the image back under the version rule, keeping a backup; a
// store that lost to another user's exits with kConflictExit.
namespace plantcommand {
inline constexpr int kConflictExit = 3;

bool wanted(const QStringList &arguments);
// runPanel runs the ordinary command on the arguments given (--model, --image, a link option).
int run(const QStringList &arguments, const std::function<int(const QStringList &)> &runPanel);
}
