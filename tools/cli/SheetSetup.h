#pragma once
// What the diff and report commands share: the model, the language of the labels and the model
// database, and the images of that model they read.

#include "core/data/ModelDatabase.h"
#include "core/app/ModelTypes.h"

#include <QCommandLineOption>
#include <QString>
#include <QTranslator>
#include <memory>
#include <optional>

struct SheetSetup {
    TCentrals model;
    std::unique_ptr<QTranslator> translator;
    // Why the setup failed; empty when it is ready.
    QString why;

    // Checks modelText and lang ("it" or "en"), installs the English translation for "en",
    // opens the model database and loads the model.
    static SheetSetup make(const QString &modelText, const QString &lang);
};

// The exit code of the sheet commands' errors.
inline constexpr int kSheetError = 2;
// Says "error: why" on standard error; returns kSheetError.
int sheetFailure(const QString &why);

// The image at path, refused unless it is exactly as large as the model's images.
std::optional<TByteArray> readModelImage(const TCentrals &model, const QString &path, QString &why);

QCommandLineOption sheetModelOption();
QCommandLineOption sheetLanguageOption();
