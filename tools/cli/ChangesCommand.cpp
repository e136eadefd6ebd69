/*
 * Lists a plant's unsent changes for the changes command. It finds the user's plant, loads its
 * image with PlantData for the plant's model, and prints one tab-separated line per change: page,
 * row and field labels from CellLabels, then the panel and image values with secrets masked. Every
 * failure goes through changesFailure to stderr with exit 2, including model database errors
 * thrown as TDbError. Otherwise the exit code is 1 when any change is listed and 0 when none is.
 */
#include "ChangesCommand.h"
#include "CliChecks.h"
#include "UserPlant.h"
#include "core/data/PlantContext.h"
#include "core/data/Sql.h"
#include "core/plant/CellLabels.h"
#include "core/plant/PlantData.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

namespace {

const QString kChangesUsers = QStringLiteral("cli-changes-users");
const QString kMaskedValue = QStringLiteral("******");

// Reports why on stderr with control characters escaped, and gives exit code 2 so each caller can
// return it directly.
int changesFailure(const QString &why)
{
    QTextStream(stderr) << "error: " << clicheck::terminalSafe(why) << Qt::endl;
    return ChangesCommand::kFailure;
}

// One column of a line: no control character reaches the terminal, and no tab splits a column.
QString changesColumn(const QString &text) { return clicheck::terminalSafe(text).replace(QLatin1Char('\t'), QStringLiteral("\\x09")); }

} // namespace

int ChangesCommand::run(const QStringList &arguments)
{
    QStringList args = arguments;
    if (args.contains(QStringLiteral("--help")) || args.contains(QStringLiteral("-h"))) {
        QTextStream(stdout) << "Usage: trevolan-cli changes --plant ID [--db URL]\n"
                               "Lists the plant's changes the panel does not hold yet, one tab-separated line each:\n"
                               "page, row, field, value in the panel, value in the image (codes masked).\n"
                               "Exit 0: none; 1: some; 2: they cannot be told.\n";
        return kNoChanges;
    }
    // The folder whose path findUserPlant is given is removed when work goes out of scope, on
    // every return path of run.
    QTemporaryDir work;
    UserPlant plant;
    if (const QString why = findUserPlant(args, kChangesUsers, work.path(), true, plant); !why.isEmpty())
        return changesFailure(why);
    // Any argument past the first two that is still in args is refused, and the leftovers are
    // quoted in the message.
    if (args.size() > 2)
        return changesFailure(QStringLiteral("changes takes --plant ID and --db URL only, not \"%1\"").arg(args.mid(2).join(QLatin1Char(' '))));
    if (!QFile::exists(plant.image))
        return changesFailure(QStringLiteral("plant %1 has no image yet: it was never received from its panel").arg(plant.id));

    try {
        PlantData data(PlantContext::forModel(plant.modelId, plant.image));
        // A load that fails gives its own reason; a load that succeeds but leaves the data
        // unusable gives unusableReason instead.
        if (const PlantData::Outcome o = data.load(); !o.ok || !data.usable())
            return changesFailure(o.ok ? data.unusableReason() : o.why);
        const PlantChanges &changes = data.changes();
        if (!data.changesError().isEmpty())
            return changesFailure(QStringLiteral("model database: ") + data.changesError());
        // Without a baseline nothing can be compared, so the command fails with exit 2 rather than
        // print an empty list that would read as no changes.
        if (!changes.hasBaseline)
            return changesFailure(QStringLiteral("plant %1 was never received from its panel, so what changed is not known: receive it whole first").arg(plant.id));
        CellLabels labels(data.plant().model);
        QTextStream out(stdout);
        for (const CellChange &c : changes.changes) {
            // A value sent without its read-back is not a code: it says the panel's is unknown.
            const QString panelValue = c.secret && !c.unverified ? kMaskedValue : c.panelValue;
            // Example: a verified secret change shows ****** in both value columns, while one
            // marked unverified shows its panel value as it is and ****** for the image value.
            const QString imageValue = c.secret ? kMaskedValue : c.newValue;
            out << changesColumn(labels.pageCaption(c.pageToken)) << '\t' << changesColumn(labels.rowLabel(c.pageToken, c.item)) << '\t'
                << changesColumn(labels.fieldLabel(c.pageToken, c.cell)) << '\t' << changesColumn(panelValue) << '\t' << changesColumn(imageValue) << '\n';
        }
        out.flush();
        return changes.count() > 0 ? kChanges : kNoChanges;
    } catch (const TDbError &e) {
        return changesFailure(QStringLiteral("model database: ") + e.text);
    }
}
