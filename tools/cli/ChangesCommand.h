#pragma once
#include "CliCommand.h"

// changes --plant ID [--db URL]: the plant's unsent changes, one line each, tab-separated: page,
// row, field, the value the panel holds, the value in the image (codes masked). Exit 0 when
// there are none, 1 when there are, 2 when they cannot be told (no such plant, an image that
// cannot be read, a plant never received from its panel, wrong arguments).
class ChangesCommand : public CliCommand {
public:
    static constexpr int kNoChanges = 0;
    static constexpr int kChanges = 1;
    static constexpr int kFailure = 2;

    QString name() const override { return QStringLiteral("changes"); }
    int run(const QStringList &arguments) override;
};
