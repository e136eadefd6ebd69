#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "core/app/AppState.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>

namespace {
std::unique_ptr<QTranslator> g_translator;
std::unique_ptr<QTranslator> g_qtTranslator;
int g_current = 1;

// Qt's own texts (the Yes/No buttons of the message boxes, the input box) follow the language
// too; where Qt's translations are not installed they simply stay English.
void applyQtTexts(bool english)
{
    if (g_qtTranslator)
        QCoreApplication::removeTranslator(g_qtTranslator.get());
    g_qtTranslator.reset();
    if (english)
        return;
    auto t = std::make_unique<QTranslator>();
    if (t->load(QStringLiteral("qtbase_it"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(t.get());
        g_qtTranslator = std::move(t);
    }
}
}

namespace language {

bool apply(int n)
{
    const bool english = n == 2;
    auto t = std::make_unique<QTranslator>();
    const QString file = english ? QStringLiteral("Trevolan.english.lng") : QStringLiteral("Trevolan.lng");
    const bool loaded = t->load(file, QDir::currentPath());
    // The Italian file carries no translations, so loading it may report nothing to load.
    if (!QFile::exists(QDir::current().filePath(file)))
        writeLog(QStringLiteral("Language file missing: ") + file);
    if (g_translator)
        QCoreApplication::removeTranslator(g_translator.get());
    g_translator = std::move(t);
    if (loaded)
        QCoreApplication::installTranslator(g_translator.get());
    applyQtTexts(english);
    // Windows retranslate on the language-change event and read the model database's texts in
    // the new language: the suffix is set first, then the event delivered now rather than later.
    appState().langSuffix = english ? QStringLiteral("_en") : QString();
    g_current = english ? 2 : 1;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    return loaded;
}

int current() { return g_current; }

}
