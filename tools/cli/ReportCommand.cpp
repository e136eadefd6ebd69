/*
 * Runs the report command: it parses the options, lets SheetSetup::make check the model id and
 * language and load the model, then reads the image, checking its size. It then builds the
 * configuration sheet as HTML from the image, the model's default image and the field labels, and
 * writes that HTML as a PDF. Each failed step returns through sheetFailure, so the command stops
 * at the first problem with its reason on standard error.
 */
#include "ReportCommand.h"
#include "SheetSetup.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/FieldLabels.h"
#include "core/plant/ConfigurationSheet.h"
#include "core/data/PlantContext.h"

#include <QCommandLineParser>
#include <QDateTime>
#include <QFileInfo>

// Returns 0 only once the PDF is written. Otherwise it returns the sheet error code from whichever
// step failed first.
int ReportCommand::run(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Writes the configuration sheet of an image as PDF."));
    const QCommandLineOption model = sheetModelOption();
    const QCommandLineOption lang = sheetLanguageOption();
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Memory image file."), QStringLiteral("FILE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF file to write."), QStringLiteral("OUT"));
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Title of the sheet."), QStringLiteral("TEXT"));
    cli.addOptions({model, lang, image, pdf, title});
    // The command's name stands where the parser expects the program's.
    if (!cli.parse(arguments.mid(1)))
        return sheetFailure(cli.errorText());
    // All three options must be set and no positional argument may remain; otherwise the usage
    // line is the error.
    if (!cli.isSet(model) || !cli.isSet(image) || !cli.isSet(pdf) || !cli.positionalArguments().isEmpty())
        return sheetFailure(QStringLiteral("report needs --model N --image FILE --pdf OUT"));
    // The setup's why is empty only when the id and language are valid and the model was loaded.
    const SheetSetup s = SheetSetup::make(cli.value(model), cli.value(lang));
    if (!s.why.isEmpty())
        return sheetFailure(s.why);
    QString why;
    // A file whose size differs from the size of the model's images is refused here, before
    // anything is built.
    const std::optional<TByteArray> content = readModelImage(s.model, cli.value(image), why);
    if (!content)
        return sheetFailure(why);
    TByteArray defaults;
    // The model's default image is named after its id, so model 12 reads defaultsDir + "12.map".
    loadImage(appState().defaultsDir + QString::number(s.model.id) + QStringLiteral(".map"), defaults);
    SheetHeading heading;
    heading.title = cli.value(title);
    // Only the file name goes into the heading, without its folder.
    heading.plant = QFileInfo(cli.value(image)).fileName();
    heading.model = s.model.nome;
    heading.when = QDateTime::currentDateTime();
    // A TDbError from the labels, the HTML or the PDF step becomes a model database failure rather
    // than leaving run.
    try {
        FieldLabels labels(PlantContext::forModel(s.model.id, cli.value(image)), nullptr);
        const QString html = configurationSheetHtml(heading, s.model, *content, defaults, labels);
        if (!writeConfigurationSheetPdf(cli.value(pdf), heading, html, &why))
            return sheetFailure(QStringLiteral("%1 not written: %2").arg(cli.value(pdf), why));
    } catch (const TDbError &e) {
        return sheetFailure(QStringLiteral("model database: ") + e.text);
    }
    return 0;
}
