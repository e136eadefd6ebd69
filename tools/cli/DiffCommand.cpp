/*
 * Compares two images of one panel model and prints one tab-separated line for each setting that
 * differs. The model and language go through SheetSetup, and each file goes through
 * readModelImage. compareImages feeds differenceRows, which names each field with FieldLabels
 * built for the first file. The exit code is 1 when any row differs and 0 when none does; other
 * failures go through sheetFailure.
 */
#include "DiffCommand.h"
#include "CliChecks.h"
#include "SheetSetup.h"
#include "core/data/Sql.h"
#include "gui/plant/FieldLabels.h"
#include "core/plant/DifferenceRows.h"
#include "core/plant/ImageSettings.h"
#include "core/data/PlantContext.h"

#include <QCommandLineParser>
#include <QTextStream>

int DiffCommand::run(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Lists the settings that differ between two images of one model."));
    const QCommandLineOption model = sheetModelOption();
    const QCommandLineOption lang = sheetLanguageOption();
    cli.addOptions({model, lang});
    cli.addPositionalArgument(QStringLiteral("FILE_A"), QStringLiteral("First image."));
    cli.addPositionalArgument(QStringLiteral("FILE_B"), QStringLiteral("Second image."));
    // The command's name stands where the parser expects the program's.
    if (!cli.parse(arguments.mid(1)))
        return sheetFailure(cli.errorText());
    const QStringList files = cli.positionalArguments();
    // Both --model and exactly two files are required, so one file or three files are refused.
    if (!cli.isSet(model) || files.size() != 2)
        return sheetFailure(QStringLiteral("diff needs --model N FILE_A FILE_B"));
    const SheetSetup s = SheetSetup::make(cli.value(model), cli.value(lang));
    if (!s.why.isEmpty())
        return sheetFailure(s.why);
    QString why;
    // why is reused: each failing read leaves its own reason.
    const std::optional<TByteArray> a = readModelImage(s.model, files.at(0), why);
    if (!a)
        return sheetFailure(why);
    const std::optional<TByteArray> b = readModelImage(s.model, files.at(1), why);
    if (!b)
        return sheetFailure(why);
    // A TDbError from building the labels or from comparing is reported as a model database
    // failure.
    try {
        // The labels the plant window shows: captions read from the pages themselves.
        FieldLabels labels(PlantContext::forModel(s.model.id, files.at(0)), nullptr);
        const QList<DifferenceRow> rows = differenceRows(compareImages(s.model, *a, *b), labels);
        QTextStream out(stdout);
        // A text from the image may hold control characters: never raw to a terminal.
        for (const QString &line : differencesTabText(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << clicheck::terminalSafe(line) << '\n';
        out.flush();
        // For example, one changed setting gives one line and exit 1, while identical images give
        // no lines and exit 0.
        return rows.isEmpty() ? 0 : 1;
    } catch (const TDbError &e) {
        return sheetFailure(QStringLiteral("model database: ") + e.text);
    }
}
