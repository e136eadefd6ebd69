/*
 * Builds the about window around a text browser and fills it with a page chosen by the stored
 * language, with the program title put in place of the version marker.
 */
#include "gui/app/InfoDialog.h"
#include "core/data/ProgramSettingsRow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "core/data/DbError.h"

#include <QFile>
#include <QTextBrowser>
#include <QVBoxLayout>

InfoDialog::InfoDialog(QWidget *parent) : QDialog(parent, Qt::Tool | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("FrmInfo"));
    setWindowTitle(QStringLiteral("Trevolan"));
    resize(560, 420);
    wb1 = new QTextBrowser(this);
    wb1->setObjectName(QStringLiteral("wb1"));
    wb1->setOpenExternalLinks(false);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(wb1);

    // Language 1 is assumed when the settings cannot be read; any value below 2 picks the page
    // without the .en suffix.
    int language = 1;
    try {
        language = ProgramSettingsRow::language();
    } catch (const TDbError &) {
    }
    const QString path = appState().rootDir + (language < 2 ? QStringLiteral("data/info.html") : QStringLiteral("data/info.en.html"));
    QString error;
    m_loaded = loadPage(path, appState().programTitle, m_html, error);
    // The browser stays empty and loaded() reports false, so the opener can discard the window.
    if (!m_loaded) {
        notifier().showMessage(error);
        return;
    }
    wb1->setHtml(m_html);
}

bool InfoDialog::loadPage(const QString &path, const QString &title, QString &html, QString &error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("Cannot open file \"") + path + QStringLiteral("\". ") + f.errorString();
        return false;
    }
    QByteArray bytes = f.readAll();
    for (char &c : bytes)
        if (static_cast<unsigned char>(c) > 127)
            c = '?';
    html = QString::fromLatin1(bytes).replace(QStringLiteral("##version##"), title);
    return true;
}
