#include "app/ULanguage.h"
#include "app/ULog.h"
#include "app/UState.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QTranslator>
#include <memory>

namespace {
std::unique_ptr<QTranslator> g_translator;
int g_current = 1;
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
    // Windows retranslate on the language-change event; deliver it now rather than later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
    appState().langSuffix = english ? QStringLiteral("_en") : QString();
    g_current = english ? 2 : 1;
    return loaded;
}

int current() { return g_current; }

}
