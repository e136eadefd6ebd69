/*
 * Implements the diff and report commands as free functions with one shared flow. Each parses its
 * options, then passes the model id and language to setUp. setUp fills the application's folders
 * and language, opens the model database and loads the model. Each image is then read through
 * readModelImage, which accepts only a file of the model's image size. diff prints one line per
 * differing setting; report writes the configuration sheet as PDF. Every error goes to standard
 * error through failWith with exit code 2.
 */
#include "SheetCommands.h"
#include "CliChecks.h"
#include "app/UState.h"
#include "data/UModelDb.h"
#include "data/USql.h"
#include "image/ImageFileCheck.h"
#include "image/UImage.h"
#include "pages/FieldLabels.h"
#include "plant/PlantContext.h"
#include "plant/ConfigurationSheet.h"
#include "plant/DifferenceRows.h"
#include "plant/ImageSettings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTranslator>
#include <limits>
#include <memory>
#include <optional>

namespace {

// Kept apart from 0 and 1, which diff uses for its two outcomes.
constexpr int kError = 2;

int failWith(const QString &why)
{
    // The reason may quote option values or file names, so it goes through terminalSafe.
    QTextStream(stderr) << "error: " << clicheck::terminalSafe(why) << Qt::endl;
    return kError;
}

// What both commands share: the model, the language and the model database.
struct SheetSetup {
    // Holds the loaded model only when why is empty.
    TCentrals model;
    // Owns the installed translator, so the translation stays in place for as long as the setup is
    // kept.
    std::unique_ptr<QTranslator> translator;
    QString why;
};

// The checks run in order: id, language, then database and model. The first failure sets why and
// returns at once.
SheetSetup setUp(const QString &modelText, const QString &lang)
{
    SheetSetup s;
    // Accepts only 1 to the int maximum, so "0", "-3" and "abc" fail.
    const std::optional<int> id = clicheck::intIn(modelText, 1, std::numeric_limits<int>::max());
    if (!id) {
        s.why = QStringLiteral("--model needs a model id (a positive whole number), not \"%1\"").arg(modelText);
        return s;
    }
    if (lang != QLatin1String("it") && lang != QLatin1String("en")) {
        s.why = QStringLiteral("--lang is it or en, not \"%1\"").arg(lang);
        return s;
    }
    TCurrentState &state = appState();
    // The folder above the executable's: an executable in /opt/x/bin gives /opt/x/bin/../, and
    // data and defaults are found under it.
    state.rootDir = QCoreApplication::applicationDirPath() + QStringLiteral("/../");
    state.defaultsDir = state.rootDir + QStringLiteral("data/defaults/");
    // For "en" the label suffix is set and the translation is loaded from the executable's folder.
    // If the load fails, the labels stay in the default language and no error is raised.
    if (lang == QLatin1String("en")) {
        state.langSuffix = QStringLiteral("_en");
        s.translator = std::make_unique<QTranslator>();
        if (s.translator->load(QStringLiteral("Trevolan.english.lng"), QCoreApplication::applicationDirPath()))
            QCoreApplication::installTranslator(s.translator.get());
    }
    try {
        // Opens data/memmap.db3 under rootDir as the kMemmap connection.
        db::open(db::kMemmap, state.rootDir + QStringLiteral("data/memmap.db3"), true);
        s.model = loadCentrals(*id);
    } catch (const TDbError &e) {
        s.why = QStringLiteral("model database: ") + e.text;
        return s;
    }
    // A loaded model whose id differs from the one asked for is reported as unknown.
    if (s.model.id != *id)
        s.why = QStringLiteral("unknown model %1").arg(*id);
    return s;
}

// The image at path, refused unless it is exactly as large as the model's images.
std::optional<TByteArray> readModelImage(const TCentrals &model, const QString &path, QString &why)
{
    // A size of zero or less means the model has no default image to measure.
    const qint64 size = modelImageSize(model.id);
    if (size <= 0) {
        why = QStringLiteral("model %1 has no default image to tell its image size").arg(model.id);
        return std::nullopt;
    }
    // The size is checked before reading: for a model size of 4096, a 4000-byte file fails here
    // with the check's text.
    const TImageFileCheck check = checkImageFile(path, size);
    if (!check.ok()) {
        why = imageFileProblemText(path, check);
        return std::nullopt;
    }
    TByteArray content;
    // loadImage writes its own reason into why.
    if (!loadImage(path, content, &why, size))
        return std::nullopt;
    return content;
}

QCommandLineOption modelOption() { return {QStringLiteral("model"), QStringLiteral("Panel model id."), QStringLiteral("N")}; }
QCommandLineOption langOption()
{
    // The default "it" means cli.value(lang) always gives a language.
    return {QStringLiteral("lang"), QStringLiteral("Language of the labels: it (default) or en."), QStringLiteral("LANG"),
            QStringLiteral("it")};
}

} // namespace

// Exit codes: 0 when the images hold the same settings, 1 when they differ, 2 on an error.
int diffCommand(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Lists the settings that differ between two images of one model."));
    const QCommandLineOption model = modelOption();
    const QCommandLineOption lang = langOption();
    cli.addOptions({model, lang});
    cli.addPositionalArgument(QStringLiteral("FILE_A"), QStringLiteral("First image."));
    cli.addPositionalArgument(QStringLiteral("FILE_B"), QStringLiteral("Second image."));
    // QCommandLineParser treats the first element as the program's name, so the command word is
    // skipped there.
    if (!cli.parse(arguments))
        return failWith(cli.errorText());
    const QStringList files = cli.positionalArguments();
    // Exactly two files are required, in addition to the model.
    if (!cli.isSet(model) || files.size() != 2)
        return failWith(QStringLiteral("diff needs --model N FILE_A FILE_B"));
    const SheetSetup s = setUp(cli.value(model), cli.value(lang));
    if (!s.why.isEmpty())
        return failWith(s.why);
    QString why;
    // Both images share one why; the first that fails ends the command.
    const std::optional<TByteArray> a = readModelImage(s.model, files.at(0), why);
    if (!a)
        return failWith(why);
    const std::optional<TByteArray> b = readModelImage(s.model, files.at(1), why);
    if (!b)
        return failWith(why);
    try {
        // The labels the plant window shows: captions read from the pages themselves.
        FieldLabels labels(PlantContext::forModel(s.model.id, files.at(0)), nullptr);
        // compareImages finds the differing settings, and differenceRows gives each one the
        // caption the labels hold.
        const QList<DifferenceRow> rows = differenceRows(compareImages(s.model, *a, *b), labels);
        QTextStream out(stdout);
        // A text from the image may hold control characters: never raw to a terminal.
        for (const QString &line : differencesTabText(rows).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            out << clicheck::terminalSafe(line) << '\n';
        out.flush();
        // Any row at all means the images differ.
        return rows.isEmpty() ? 0 : 1;
    } catch (const TDbError &e) {
        return failWith(QStringLiteral("model database: ") + e.text);
    }
}

// Follows the same flow as diff, but with a single image, plus the model's default image for the
// sheet.
int reportCommand(const QStringList &arguments)
{
    QCommandLineParser cli;
    cli.setApplicationDescription(QStringLiteral("Writes the configuration sheet of an image as PDF."));
    const QCommandLineOption model = modelOption();
    const QCommandLineOption lang = langOption();
    const QCommandLineOption image(QStringLiteral("image"), QStringLiteral("Memory image file."), QStringLiteral("FILE"));
    const QCommandLineOption pdf(QStringLiteral("pdf"), QStringLiteral("PDF file to write."), QStringLiteral("OUT"));
    const QCommandLineOption title(QStringLiteral("title"), QStringLiteral("Title of the sheet."), QStringLiteral("TEXT"));
    cli.addOptions({model, lang, image, pdf, title});
    if (!cli.parse(arguments))
        return failWith(cli.errorText());
    if (!cli.isSet(model) || !cli.isSet(image) || !cli.isSet(pdf) || !cli.positionalArguments().isEmpty())
        return failWith(QStringLiteral("report needs --model N --image FILE --pdf OUT"));
    const SheetSetup s = setUp(cli.value(model), cli.value(lang));
    if (!s.why.isEmpty())
        return failWith(s.why);
    QString why;
    const std::optional<TByteArray> content = readModelImage(s.model, cli.value(image), why);
    if (!content)
        return failWith(why);
    TByteArray defaults;
    // The default image sits under defaultsDir as <model id>.map.
    loadImage(appState().defaultsDir + QString::number(s.model.id) + QStringLiteral(".map"), defaults);
    SheetHeading heading;
    heading.title = cli.value(title);
    heading.plant = QFileInfo(cli.value(image)).fileName();
    heading.model = s.model.nome;
    heading.when = QDateTime::currentDateTime();
    try {
        FieldLabels labels(PlantContext::forModel(s.model.id, cli.value(image)), nullptr);
        const QString html = configurationSheetHtml(heading, s.model, *content, defaults, labels);
        if (!writeConfigurationSheetPdf(cli.value(pdf), heading, html, &why))
            return failWith(QStringLiteral("%1 not written: %2").arg(cli.value(pdf), why));
    } catch (const TDbError &e) {
        return failWith(QStringLiteral("model database: ") + e.text);
    }
    return 0;
}
