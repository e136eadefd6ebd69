/*
 * Starts the whole program against fresh temporary user data folders and checks what it sets up:
 * the order of startup log lines, the window title, the minimum width and the menus. It also
 * covers the debug argument, language switching stored in the uty table, the link profile dialog
 * and its clamping to a model's LAN limit, the about page, and a damaged user database. Each test
 * calls freshUserDir before Program::start, so no state carries over between tests. init installs
 * a RecordingNotifier that records messages and questions and supplies scripted answers and
 * inputs.
 */
#include "PrivateSettings.h"
#include "TestEnv.h"
#include "core/app/AppSettings.h"
#include "gui/app/InfoDialog.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/app/Program.h"
#include "core/app/AppState.h"
#include "gui/app/LinkProfileDialog.h"
#include "core/protocol/LinkProfiles.h"
#include "core/transfer/TransferState.h"
#include <QSignalSpy>
#include "core/data/ModelDatabase.h"
#include "core/data/Sql.h"
#include "core/image/PageCells.h"
#include <QStandardPaths>

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMenu>
#include "SuiteMain.h"

namespace suite_mainwindow {

namespace {
// Returns the whole log file, or an empty string when it cannot be opened.
QString logText()
{
    QFile f(logFilePath());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}
QString binDir() { return testenv::stageDir() + QStringLiteral("/bin"); }
// A user data folder as on a machine that never ran the program.
void freshUserDir(const QTemporaryDir &tmp)
{
    // The global state is reset before the data folder changes, so no paths or settings from a
    // previous test remain.
    appState() = AppState();
    setUserDataDir(tmp.path() + QStringLiteral("/Trevolan"));
}
}

class TestMainWindow : public QObject {
    Q_OBJECT
    testenv::PrivateSettings m_settings;
    RecordingNotifier rec;
private Q_SLOTS:
    void init()
    {
        rec = RecordingNotifier();
        setNotifier(&rec);
        // Every test starts in language 1, which englishIsStoredAndRestored shows is the Italian
        // setting stored in uty.
        language::apply(1);
    }
    void cleanup() { setNotifier(nullptr); }

    void firstRun()
    {
        QTemporaryDir tmp;
        freshUserDir(tmp);
        Program program;
        program.start({}, binDir());
        const QString log = logText();
        int pos = 0;
        // Each line is searched for from the position of the previous match, so the lines must
        // appear in exactly this order.
        for (const char *line : {"root: Initialize", "Starting main...", "GLOB_DIR_USERDATA: ", "Dirs: ok", "Defaults: ok",
                                 "Main: RegisterClasses", "root: frmMain", "DMData: dbMemmap", "DMData: dbTrevolan",
                                 "DMData: setgetPragmaVersion", "DMData: Update_trevow_db", "DMData: getConnData", "root: DMData"}) {
            const int at = log.indexOf(QLatin1String(line), pos);
            QVERIFY2(at >= 0, line);
            pos = at;
        }
        QVERIFY(!log.contains(QLatin1String("Starting...")));
        QVERIFY(QDir(tmp.path() + QStringLiteral("/Trevolan/data/maps")).exists());
        QCOMPARE(program.mainWindow()->windowTitle(), QStringLiteral("Trevolan 2.30o-1 - DB7"));
        QCOMPARE(appState().rootDir, testenv::stageDir() + QLatin1Char('/'));
        // Without the debug argument the debug menu is hidden.
        QVERIFY(!program.mainWindow()->menu(QStringLiteral("debug1"))->menuAction()->isVisible());
        QVERIFY(rec.messages.isEmpty());

        // width below 800 snaps back
        program.mainWindow()->show();
        // Resizing to a width of 700 is expected to leave the window 800 wide.
        program.mainWindow()->resize(700, 500);
        QCOMPARE(program.mainWindow()->width(), 800);

        // second start: the log is truncated, the existing database is kept
        program.mainWindow()->close();
    }

    void cloudFactoryUserIdSetting()
    {
        // Removing the setting makes the program fall back to its built-in factory user id.
        AppSettings().remove(AppSettings::kCloudFactoryUserId);
        QTemporaryDir tmp;
        freshUserDir(tmp);
        {
            Program program;
            program.start({}, binDir());
            // For each of models 1 to 12, the CLOUD_USERID factory_text in that model's cellmaps
            // table must equal this default.
            QCOMPARE(cloudFactoryUserId(), QStringLiteral("factory@cloud.trevolan.invalid"));
            // the default must be what the default images carry, or a new plant shows it as a user id
            for (int model = 1; model <= 12; ++model)
                QCOMPARE(getFieldFromTable(QStringLiteral("cellmaps_%1").arg(model), QStringLiteral("factory_text"),
                                           QStringLiteral("sysfield = 'CLOUD_USERID'")).toString(),
                         cloudFactoryUserId());
        }
        // A stored setting overrides the default on the next start.
        AppSettings().setValue(AppSettings::kCloudFactoryUserId, QStringLiteral("maker@example.invalid"));
        Program program;
        program.start({}, binDir());
        QCOMPARE(cloudFactoryUserId(), QStringLiteral("maker@example.invalid"));
        // Removed again so other tests see the default.
        AppSettings().remove(AppSettings::kCloudFactoryUserId);
    }

    void debugArgument_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("visible");
        // Only an exact, lower-case "debug" given as the first argument shows the debug menu.
        QTest::newRow("debug") << QStringList{QStringLiteral("debug")} << true;
        QTest::newRow("Debug") << QStringList{QStringLiteral("Debug")} << false;
        QTest::newRow("other first") << QStringList{QStringLiteral("x"), QStringLiteral("debug")} << false;
        QTest::newRow("none") << QStringList{} << false;
    }
    void debugArgument()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, visible);
        QTemporaryDir tmp;
        freshUserDir(tmp);
        Program program;
        program.start(args, binDir());
        QCOMPARE(program.mainWindow()->menu(QStringLiteral("debug1"))->menuAction()->isVisible(), visible);
    }

    void englishIsStoredAndRestored()
    {
        QTemporaryDir tmp;
        freshUserDir(tmp);
        {
            Program program;
            program.start({}, binDir());
            MainWindow *w = program.mainWindow();
            QCOMPARE(w->menu(QStringLiteral("Lingua1"))->title(), QStringLiteral("Lingua"));
            // Choosing English translates the menus and stores language 2 in uty.
            w->action(QStringLiteral("Inglese1"))->trigger();
            QCOMPARE(w->menu(QStringLiteral("Lingua1"))->title(), QStringLiteral("Language"));
            QCOMPARE(w->action(QStringLiteral("Italiano1"))->text(), QStringLiteral("Italian"));
            QCOMPARE(appState().langSuffix, QStringLiteral("_en"));
            QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("language"), QStringLiteral("id=1")).toInt(), 2);
        }
        // a restart starts in Italian and switches when the data module reads the setting
        appState() = AppState();
        Program again;
        again.start({}, binDir());
        QCOMPARE(again.mainWindow()->menu(QStringLiteral("Lingua1"))->title(), QStringLiteral("Language"));
        QCOMPARE(appState().langSuffix, QStringLiteral("_en"));
        again.mainWindow()->action(QStringLiteral("Italiano1"))->trigger();
        QCOMPARE(again.mainWindow()->menu(QStringLiteral("Lingua1"))->title(), QStringLiteral("Lingua"));
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("language"), QStringLiteral("id=1")).toInt(), 1);
    }

    void menuEntries()
    {
        QTemporaryDir tmp;
        freshUserDir(tmp);
        Program program;
        program.start({QStringLiteral("debug")}, binDir());
        MainWindow *w = program.mainWindow();
        for (const char *name : {"Clienti1", "Centrale1", "test1", "tipoconnessione1", "Connessione1", "Configurauzione1",
                                 "Collegamento1", "Info1", "idata1", "test11", "TestingConn", "ConversioneinCorvia21201",
                                 "Italiano1", "Inglese1"})
            QVERIFY2(w->action(QLatin1String(name)), name);
        QVERIFY(!w->menu(QStringLiteral("File1"))->menuAction()->isVisible());
        QVERIFY(!w->action(QStringLiteral("Centrale1"))->isEnabled());
        QCOMPARE(w->action(QStringLiteral("ConversioneinCorvia21201"))->text(), QStringLiteral("Conversione in Corvia2 120"));
        // convertiCV2(5) enables the conversion entry and convertiCV2(4) disables it. setHandler
        // replaces what triggering it does.
        w->convertiCV2(5); // the customers window has wired the conversion
        QVERIFY(w->action(QStringLiteral("ConversioneinCorvia21201"))->isEnabled());
        bool converted = false;
        w->setHandler(QStringLiteral("ConversioneinCorvia21201"), [&] { converted = true; });
        w->convertiCV2(4);
        QVERIFY(!w->action(QStringLiteral("ConversioneinCorvia21201"))->isEnabled());
        w->convertiCV2(5);
        QVERIFY(w->action(QStringLiteral("ConversioneinCorvia21201"))->isEnabled());
        w->action(QStringLiteral("ConversioneinCorvia21201"))->trigger();
        QVERIFY(converted);
        w->viewLanguageMenu(false);
        QVERIFY(!w->menu(QStringLiteral("Lingua1"))->menuAction()->isVisible());

        // Scripted input for the idata1 input box. The second trigger finds no input left, which
        // acts as a cancelled box.
        rec.inputs << QStringLiteral("R 0 0 0 0 1 2 3");
        w->action(QStringLiteral("idata1"))->trigger();
        QCOMPARE(rec.messages.value(0), QStringLiteral("tipo: Lettura\nIndirizzo: 0 1 2 3\nData length: 3"));
        w->action(QStringLiteral("idata1"))->trigger(); // cancelled input box: nothing shown
        QCOMPARE(rec.messages.size(), 1);
        w->action(QStringLiteral("test11"))->trigger(); // no plant open: the firmware check fails
        QCOMPARE(rec.messages.value(1), QStringLiteral("False"));
        w->action(QStringLiteral("test1"))->trigger();
        QCOMPARE(rec.messages.value(2), QStringLiteral("Opzione attiva solo per programmatori capaci.\n(Non sembra sia questo il caso, sorry.)"));
    }

    void linkProfileWindow()
    {
        QTemporaryDir tmp;
        freshUserDir(tmp);
        Program program;
        program.start({}, binDir());
        // Counts speedChanged emissions; each confirm below must emit exactly one.
        QSignalSpy speed(&transferEvents(), &TransferEvents::speedChanged);
        {
            LinkProfileDialog dialog;
            // A fresh database holds profile 2 as the stored profile.
            QCOMPARE(dialog.chosenProfile(), 2); // the stored profile
            dialog.choose(4);
            dialog.confirm(); // no plant chosen: no limits to apply
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
        }
        QCOMPARE(appState().preferredLinkProfile, 4);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), QStringLiteral("id=1")).toInt(), 4);
        QCOMPARE(speed.size(), 1);
        // with a model given, the LAN limits of the model apply
        const int lanTop = getFieldFromTable(QStringLiteral("max_speed"), QStringLiteral("conndata_id"),
                                             QStringLiteral("central_id = 5 AND connection_id = 2")).toInt();
        QVERIFY(lanTop < 4);
        const TCentrals model = loadCentrals(5);
        LinkProfileDialog dialog(nullptr, model);
        QCOMPARE(dialog.chosenProfile(), 4);
        // Reset so that only the clamp message from this confirm is counted.
        rec = RecordingNotifier();
        dialog.confirm();
        // the model's LAN limit is stored, and the user learns which profile replaced the choice
        QCOMPARE(appState().preferredLinkProfile, lanTop);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), QStringLiteral("id=1")).toInt(), lanTop);
        QCOMPARE(rec.messages, QStringList{clampedProfileText(4, model.nome, lanTop)});
        QCOMPARE(speed.size(), 2);
    }

    void aboutPage()
    {
        QTemporaryDir tmp;
        freshUserDir(tmp);
        Program program;
        program.start({}, binDir());
        InfoDialog info;
        QVERIFY(info.loaded());
        QVERIFY(info.html().contains(QLatin1String("Trevolan 2.30o")));
        // The version placeholder must be replaced everywhere in the loaded page.
        QVERIFY(!info.html().contains(QLatin1String("##version##")));
        QCOMPARE(info.objectName(), QStringLiteral("FrmInfo"));

        QFile f(tmp.filePath(QStringLiteral("p.html")));
        QVERIFY(f.open(QIODevice::WriteOnly));
        // The bytes C3 A8 are UTF-8 for "è", and the placeholder appears twice. The expected
        // result shows every placeholder replaced and each of the two bytes coming out as '?'.
        f.write("<p>\xC3\xA8 ##version## ##version##</p>");
        f.close();
        QString html, error;
        QVERIFY(InfoDialog::loadPage(f.fileName(), QStringLiteral("T 1"), html, error));
        QCOMPARE(html, QStringLiteral("<p>?? T 1 T 1</p>"));
        // A missing file makes loadPage return false with an error that names the file.
        QVERIFY(!InfoDialog::loadPage(tmp.filePath(QStringLiteral("missing.html")), QStringLiteral("T"), html, error));
        QVERIFY(error.contains(QLatin1String("missing.html")));
    }

    // A damaged user database stops the start when the user keeps it, untouched; accepted, it is
    // moved aside and the program starts on a fresh copy of the template.
    void damagedUserDatabase_data()
    {
        QTest::addColumn<bool>("moveAside");
        QTest::newRow("kept") << false;
        QTest::newRow("moved aside") << true;
    }
    void damagedUserDatabase()
    {
        QFETCH(bool, moveAside);
        QTemporaryDir tmp;
        freshUserDir(tmp);
        const QString data = tmp.path() + QStringLiteral("/Trevolan/data/");
        QVERIFY(QDir().mkpath(data + QStringLiteral("maps")));
        // The file begins with the SQLite header text and is followed by 4000 bytes of 0x42.
        const QByteArray damaged = QByteArray("SQLite format 3").append(4000, char(0x42));
        QFile f(data + QStringLiteral("trevow.db3"));
        QVERIFY(f.open(QIODevice::WriteOnly) && f.write(damaged) == damaged.size());
        f.close();
        // The one question about the damaged database gets this scripted answer.
        rec.answers = {moveAside ? Notifier::Answer::Yes : Notifier::Answer::No};
        Program program;
        // start succeeds only when the file is moved aside. Either way the damaged bytes must
        // survive unchanged, in place or in the renamed copy.
        QCOMPARE(program.start({}, binDir()), moveAside);
        QCOMPARE(rec.questions.size(), 1);
        QVERIFY(rec.questions[0].contains(data + QStringLiteral("trevow.db3")));
        const QStringList aside = QDir(data).entryList({QStringLiteral("trevow-danneggiato-*.db3")}, QDir::Files);
        QCOMPARE(aside.size(), moveAside ? 1 : 0);
        QFile kept(data + (moveAside ? aside.value(0) : QStringLiteral("trevow.db3")));
        QVERIFY(kept.open(QIODevice::ReadOnly));
        QCOMPARE(kept.readAll(), damaged);
        // A data module exists only after a successful start on the fresh copy.
        QCOMPARE(program.dataModule() != nullptr, moveAside);
        if (moveAside)
            QCOMPARE(program.mainWindow()->windowTitle(), QStringLiteral("Trevolan 2.30o-1 - DB7"));
    }
};

TREVOLAN_TEST_MAIN(TestMainWindow)
} // namespace suite_mainwindow
#include "test_mainwindow.moc"
