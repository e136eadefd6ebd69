/*
 * Gathers the steps the diff and report commands share: checking the model id and language and
 * loading the model, reading an image of that model, and printing an error with the sheet exit
 * code. SheetSetup::make stops at the first failed check and leaves the reason in why, so a caller
 * tests why before using model.
 */
#include "SheetSetup.h"
#include "CliChecks.h"
#include "ModelDatabaseSetup.h"
#include "core/app/AppState.h"
#include "core/data/Sql.h"
#include "core/image/ImageFileCheck.h"
#include "core/image/MemoryImage.h"

#include <QCoreApplication>
#include <QTextStream>
#include <limits>

SheetSetup SheetSetup::make(const QString &modelText, const QString &lang)
{
    SheetSetup s;
    // Only 1 up to the int maximum is accepted, so "0" or "x" fails.
    const std::optional<int> id = clicheck::intIn(modelText, 1, std::numeric_limits<int>::max());
    if (!id) {
        s.why = QStringLiteral("--model needs a model id (a positive whole number), not \"%1\"").arg(modelText);
        return s;
    }
    if (lang != QLatin1String("it") && lang != QLatin1String("en")) {
        s.why = QStringLiteral("--lang is it or en, not \"%1\"").arg(lang);
        return s;
    }
    // For "en" the label suffix is set and the translation is loaded from the executable's folder.
    // A translation that fails to load leaves the default language in place without an error.
    if (lang == QLatin1String("en")) {
        appState().langSuffix = QStringLiteral("_en");
        s.translator = std::make_unique<QTranslator>();
        if (s.translator->load(QStringLiteral("Trevolan.english.lng"), QCoreApplication::applicationDirPath()))
            QCoreApplication::installTranslator(s.translator.get());
    }
    try {
        // The model database must be open before the model is loaded from it. A TDbError from
        // either step becomes the reason.
        setUpModelDatabase();
        s.model = loadCentrals(*id);
    } catch (const TDbError &e) {
        s.why = QStringLiteral("model database: ") + e.text;
        return s;
    }
    // A loaded model whose id differs from the requested one is reported as unknown.
    if (s.model.id != *id)
        s.why = QStringLiteral("unknown model %1").arg(*id);
    return s;
}

int sheetFailure(const QString &why)
{
    // terminalSafe keeps control characters in quoted values off the terminal.
    QTextStream(stderr) << "error: " << clicheck::terminalSafe(why) << Qt::endl;
    return kSheetError;
}

std::optional<TByteArray> readModelImage(const TCentrals &model, const QString &path, QString &why)
{
    const qint64 size = modelImageSize(model.id);
    // A size of zero or less means the model has no default image to measure.
    if (size <= 0) {
        why = QStringLiteral("model %1 has no default image to tell its image size").arg(model.id);
        return std::nullopt;
    }
    // A file of any size other than the model's is refused before it is read.
    const ImageFileCheck check = checkImageFile(path, size);
    if (!check.ok()) {
        why = imageFileProblemText(path, check);
        return std::nullopt;
    }
    TByteArray content;
    // loadImage sets why itself on failure.
    if (!loadImage(path, content, &why, size))
        return std::nullopt;
    return content;
}

QCommandLineOption sheetModelOption() { return {QStringLiteral("model"), QStringLiteral("Panel model id."), QStringLiteral("N")}; }

QCommandLineOption sheetLanguageOption()
{
    // The default "it" means the value is always set.
    return {QStringLiteral("lang"), QStringLiteral("Language of the labels: it (default) or en."), QStringLiteral("LANG"),
            QStringLiteral("it")};
}
