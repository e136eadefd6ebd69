/*
 * Builds the main window: a multi-document area and a menu bar whose menus and actions are created
 * by object name and kept in two maps. Menu texts are set only in retranslateUi, looked up by
 * those names, so a language change just rewrites them. An action made by addItem does nothing
 * until setHandler registers a function for its name; the handler runs behind a catch that turns
 * database and standard exceptions into a message. The window also keeps caption and
 * database-in-use text in step, and on close settles pending edits and asks about changes never
 * sent.
 */
#include "gui/app/MainWindow.h"
#include "core/data/ProgramSettingsRow.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/UnsentChanges.h"
#include "core/plant/PlantSession.h"
#include "gui/app/DatabaseDialog.h"
#include "gui/app/InfoDialog.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "gui/app/LinkProfileDialog.h"
#include "core/app/Texts.h"
#include "core/protocol/FrameDump.h"
#include "core/data/DbError.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/PendingEditsPrompt.h"
#include "gui/plant/PlantWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMenuBar>
#include <QStatusBar>

MainWindow::MainWindow(QWidget *parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Trevo"));
    setMinimumWidth(800);
    m_mdi = new QMdiArea(this);
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    menuBar()->setObjectName(QStringLiteral("mm1"));

    QMenu *file = addMenu(QStringLiteral("File1"));
    addItem(file, QStringLiteral("Clienti1"));
    addItem(file, QStringLiteral("Centrale1"));
    addItem(file, QStringLiteral("test1"))->setVisible(false);
    // Hiding the menu action hides the whole File menu with its entries.
    file->menuAction()->setVisible(false);

    QMenu *settings = addMenu(QStringLiteral("Impostazioni1"));
    addItem(settings, QStringLiteral("tipoconnessione1"));
    addItem(settings, QStringLiteral("Database1"));
    addItem(addMenu(QStringLiteral("CLoud1")), QStringLiteral("Connessione1"));
    QMenu *vig = addMenu(QStringLiteral("Vigilanza1"));
    addItem(vig, QStringLiteral("Configurauzione1"));
    addItem(vig, QStringLiteral("Collegamento1"));

    // Info is an action on the menu bar itself, not a menu; it is put in the map by hand so
    // retranslateUi finds it, and wired directly instead of through a handler.
    QAction *info = menuBar()->addAction(QString());
    info->setObjectName(QStringLiteral("Info1"));
    m_actions.insert(info->objectName(), info);
    connect(info, &QAction::triggered, this, &MainWindow::onInfo);

    QMenu *debug = addMenu(QStringLiteral("debug1"));
    connect(addItem(debug, QStringLiteral("idata1")), &QAction::triggered, this, &MainWindow::onIdata);
    addItem(debug, QStringLiteral("test11"));
    addItem(debug, QStringLiteral("TestingConn"));
    // The debug menu shows only with a debug level above 0; onInfo checks the level again.
    debug->menuAction()->setVisible(appState().debugLevel > 0);

    addItem(addMenu(QStringLiteral("Utilit1")), QStringLiteral("ConversioneinCorvia21201"));
    QMenu *lang = addMenu(QStringLiteral("Lingua1"));
    // The language entries are wired directly with the ids chooseLanguage passes on: 1 and 2.
    connect(addItem(lang, QStringLiteral("Italiano1")), &QAction::triggered, this, [this] { chooseLanguage(1); });
    connect(addItem(lang, QStringLiteral("Inglese1")), &QAction::triggered, this, [this] { chooseLanguage(2); });

    // Entries whose windows are not part of the program yet stay disabled; setHandler enables them.
    setHandler(QStringLiteral("tipoconnessione1"), [this] {
        // A job keeps the profile it was planned with; the choice waits until none runs.
        for (PlantWindow *w : plantWindows(this))
            if (w->session()->busy()) {
                // One busy session is enough: the warning is shown once and the dialog is not
                // opened.
                notifier().showWarning(tr("Un trasferimento è in corso: il tipo di connessione si cambia alla sua fine."));
                return;
            }
        const PlantWindow *active = findPlantWindow(this);
        // Without an active plant window an empty model is passed, which means no clamp.
        LinkProfileDialog dialog(this, active ? active->plant().model : TCentrals());
        dialog.exec();
    });
    setHandler(QStringLiteral("Database1"), [this] {
        DatabaseDialog dialog(this);
        dialog.exec();
    });
    setHandler(QStringLiteral("test11"), [this] {
        const PlantWindow *active = findPlantWindow(this);
        // False is shown also when no plant window is active.
        notifier().showMessage(active && firmwareCheck(active->plant()) ? QStringLiteral("True") : QStringLiteral("False"));
    });
    // These names get no handler here and are disabled explicitly, since a fresh action starts
    // enabled.
    for (const char *name : {"Clienti1", "Centrale1", "Connessione1", "Configurauzione1",
                             "Collegamento1", "TestingConn", "ConversioneinCorvia21201"})
        m_actions.value(QLatin1String(name))->setEnabled(false);

    // test1 is hidden and wired directly, so this lambda runs outside the handler catch of
    // addItem.
    connect(m_actions.value(QStringLiteral("test1")), &QAction::triggered, this, [] {
        notifier().showMessage(QStringLiteral("Opzione attiva solo per programmatori capaci.\n(Non sembra sia questo il caso, sorry.)"));
    });
    retranslateUi();
}

QMenu *MainWindow::addMenu(const QString &name)
{
    QMenu *m = menuBar()->addMenu(QString());
    m->setObjectName(name);
    m->menuAction()->setObjectName(name);
    m_menus.insert(name, m);
    return m;
}

QAction *MainWindow::addItem(QMenu *menu, const QString &name)
{
    QAction *a = menu->addAction(QString());
    a->setObjectName(name);
    m_actions.insert(name, a);
    // The handler is looked up at trigger time, so setHandler may come after addItem; an action
    // with no handler does nothing.
    connect(a, &QAction::triggered, this, [this, name] {
        auto h = m_handlers.value(name);
        if (!h)
            return;
        // a failing window must not take the program down through the menu
        try {
            h();
        } catch (const TDbError &e) {
            notifier().showMessage(e.text);
        } catch (const std::exception &e) {
            // Other exception types pass through here and reach Application::notify.
            notifier().showMessage(QString::fromLocal8Bit(e.what()));
        }
    });
    return a;
}

void MainWindow::setHandler(const QString &actionName, std::function<void()> handler)
{
    // A later call with the same name replaces the earlier handler.
    m_handlers.insert(actionName, std::move(handler));
    if (QAction *a = m_actions.value(actionName))
        a->setEnabled(actionName != QLatin1String("Connessione1") && actionName != QLatin1String("Collegamento1")
                      && actionName != QLatin1String("ConversioneinCorvia21201"));
}

void MainWindow::retranslateUi()
{
    // Menus are tried first, then actions; a name in neither map is skipped. The QT_TR_NOOP texts
    // are only marked for extraction and translated here through tr.
    auto setText = [this](const char *name, const char *text) {
        if (QMenu *m = m_menus.value(QLatin1String(name)))
            m->setTitle(tr(text));
        else if (QAction *a = m_actions.value(QLatin1String(name)))
            a->setText(tr(text));
    };
    setText("File1", QT_TR_NOOP("File"));
    setText("Clienti1", QT_TR_NOOP("Monitor"));
    setText("Centrale1", QT_TR_NOOP("Centrale"));
    setText("test1", QT_TR_NOOP("test"));
    setText("Impostazioni1", QT_TR_NOOP("Impostazioni"));
    setText("tipoconnessione1", QT_TR_NOOP("Tipo connessione"));
    setText("Database1", QT_TR_NOOP("Database"));
    setText("CLoud1", QT_TR_NOOP("Cloud"));
    setText("Connessione1", QT_TR_NOOP("Connessione"));
    setText("Vigilanza1", QT_TR_NOOP("Vigilanza"));
    setText("Configurauzione1", QT_TR_NOOP("Configurazione"));
    setText("Collegamento1", QT_TR_NOOP("Collegamento"));
    setText("Info1", QT_TR_NOOP("Info"));
    setText("debug1", QT_TR_NOOP("debug"));
    setText("idata1", QT_TR_NOOP("idata"));
    setText("test11", QT_TR_NOOP("test1"));
    setText("TestingConn", QT_TR_NOOP("TestingConn"));
    setText("Utilit1", QT_TR_NOOP("Utilità"));
    setText("ConversioneinCorvia21201", QT_TR_NOOP("Conversione in Corvia2 120"));
    setText("Lingua1", QT_TR_NOOP("Lingua"));
    setText("Italiano1", QT_TR_NOOP("Italiano"));
    setText("Inglese1", QT_TR_NOOP("Inglese"));
}

void MainWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QMainWindow::changeEvent(event);
}

void MainWindow::viewLanguageMenu(bool visible) { m_menus.value(QStringLiteral("Lingua1"))->menuAction()->setVisible(visible); }

void MainWindow::convertiCV2(int currentModelId)
{
    // Enabled only for model id 5 and only when a handler is registered; the constructor registers
    // none for it, so it stays disabled until one is set.
    m_actions.value(QStringLiteral("ConversioneinCorvia21201"))
        ->setEnabled(currentModelId == 5 && m_handlers.contains(QStringLiteral("ConversioneinCorvia21201")));
}

void MainWindow::onCaptionChanged(int version)
{
    const AppState &s = appState();
    // Example: title T, edition 3, version 12 give "T-3 - DB12"; a server text, when set, follows
    // after " - ".
    m_caption = s.programTitle + QLatin1Char('-') + QString::number(s.editionNumber) + QStringLiteral(" - DB") + QString::number(version);
    setWindowTitle(m_serverInTitle.isEmpty() ? m_caption : m_caption + QStringLiteral(" - ") + m_serverInTitle);
}

void MainWindow::showDatabaseInUse(const QString &text, bool inTitle)
{
    // With inTitle false the title loses the server part, but the status-bar label still shows the
    // text.
    m_serverInTitle = inTitle ? text : QString();
    // The label is created on first use and then reused.
    if (!m_databaseLabel) {
        m_databaseLabel = new QLabel(this);
        m_databaseLabel->setObjectName(QStringLiteral("databaseInUse"));
        statusBar()->addPermanentWidget(m_databaseLabel);
    }
    m_databaseLabel->setText(text);
    // Before the first onCaptionChanged there is no caption to extend; that call adds the server
    // part later.
    if (!m_caption.isEmpty())
        setWindowTitle(m_serverInTitle.isEmpty() ? m_caption : m_caption + QStringLiteral(" - ") + m_serverInTitle);
}

void MainWindow::applyLanguage(int n) { language::apply(n); }

void MainWindow::chooseLanguage(int n)
{
    // The language is applied first; if storing it fails, the error is shown and the new language
    // is not saved.
    applyLanguage(n);
    try {
        ProgramSettingsRow::setLanguage(n);
    } catch (const TDbError &e) {
        notifier().showMessage(e.text);
    }
}

void MainWindow::onIdata()
{
    QString text;
    // Cancel or empty input shows nothing.
    if (!notifier().inputText(QStringLiteral("Data"), QStringLiteral("Data"), text) || text.isEmpty())
        return;
    notifier().showMessage(decodeTraceLine(text));
}

void MainWindow::onInfo()
{
    // With WA_DeleteOnClose the dialog deletes itself once closed; when its page did not load it
    // is never shown and is deleted here instead.
    auto *info = new InfoDialog(this);
    info->setAttribute(Qt::WA_DeleteOnClose);
    if (info->loaded())
        info->exec();
    else
        delete info;
    // Visibility of the debug menu is refreshed from the current debug level after the window
    // closes.
    m_menus.value(QStringLiteral("debug1"))->menuAction()->setVisible(appState().debugLevel > 0);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // The plant window's page settles its unconfirmed edits before the program ends.
    if (PlantWindow *plant = findPlantWindow(this); plant && !settlePendingEdits(plant->activePage())) {
        // The active window's page refused to settle, so the close is cancelled before any
        // question about unsent changes.
        event->ignore();
        return;
    }
    // Changes the panels never received: one question for every open plant.
    int unsent = 0;
    for (PlantWindow *w : plantWindows(this))
        if (UnsentChanges *u = w->unsentChanges()) {
            // Each count is refreshed first so the total is current; two windows with 2 and 3
            // unsent give one question about 5.
            u->refresh();
            unsent += u->count();
        }
    if (unsent > 0) {
        const QString question = unsent == 1 ? tr("C'è 1 modifica non inviata alla centrale.")
                                             : tr("Ci sono %1 modifiche non inviate alla centrale.").arg(unsent);
        // Enter and Esc pick Annulla, which keeps the program open; only Chiudi comunque goes on.
        if (notifier().askChoice(question, tr("Chiudi comunque"), tr("Annulla")) != Notifier::Answer::Yes) {
            event->ignore();
            return;
        }
        // Once the user agrees, every open plant window acknowledges its unsent changes before the
        // close proceeds.
        for (PlantWindow *w : plantWindows(this))
            if (UnsentChanges *u = w->unsentChanges())
                u->acknowledge();
    }
    QMainWindow::closeEvent(event);
}
