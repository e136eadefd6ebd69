// What a newcomer meets in the windows: message boxes in front of the monitor with the icon
// their weight calls for, the language menu while a plant is open and pages that survive a
// language change anyway, the link profile the model allows, the model pictures and the
// program's icon, and the customers exported to a CSV file.

#include "CustomersFixture.h"
#include "TestEnv.h"
#include "gui/app/GuiNotifier.h"
#include "gui/app/Language.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "core/app/AppState.h"
#include "gui/app/LinkProfileDialog.h"
#include "gui/customers/CustomersWindow.h"
#include "core/program/UserData.h"
#include "core/data/ModelDatabase.h"
#include "core/data/PlantRows.h"
#include "core/data/Sql.h"
#include "core/image/MemoryImage.h"
#include "gui/plant/PlantPage.h"
#include "gui/plant/PlantWindow.h"
#include "gui/plant/Pictures.h"
#include "gui/plant/PlantEnv.h"
#include "core/data/PlantContext.h"
#include "gui/transfer/TransferMonitorWindow.h"
#include "core/transfer/TransferState.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSqlQuery>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_windowcare {

namespace {

// The model every plant in this suite is created with; the grid-column query below filters its
// rows by this model's token.
constexpr int kModel = 3;

// What inspectNextBox saw of the box. It lives in the caller's frame so the test can read it after
// the blocking call returns, and the defaults mean no box was found.
struct TBoxSeen {
    bool seen = false;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    bool staysOnTop = false;
    bool parented = false;
    bool appModal = false;
};

// Looks at the modal box as soon as it runs, then closes it.
void inspectNextBox(TBoxSeen &seen)
{
    // A zero-delay timer fires only once an event loop runs, and the modal box's own loop is such
    // a loop, so the lambda finds the box already shown. Capturing by reference is sound because
    // the showing call blocks until the box closes.
    QTimer::singleShot(0, [&seen] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        // If no modal box is active when the timer fires, nothing is recorded, and the test fails
        // on seen.seen rather than hanging here.
        if (!box)
            return;
        seen.seen = true;
        seen.icon = box->icon();
        seen.staysOnTop = box->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
        seen.parented = box->parentWidget() != nullptr;
        seen.appModal = box->windowModality() == Qt::ApplicationModal;
        // Closing with No ends the box's loop so the notifier call can return. For the question
        // row, that is why the expected answer is Notifier::Answer::No.
        box->done(QMessageBox::No);
    });
}

} // namespace

// Drives windows and dialogs directly. m_notes stands in for the notifier, so every message and
// severity the code reports can be compared.
class TestWindowCare : public QObject {
    Q_OBJECT
    RecordingNotifier m_notes;

    // A plant of the staged model database with its default image.
    PlantContext usePlant(testenv::Databases &dbs)
    {
        const int customer = dbs.dm()->newCustomer(QStringLiteral("Verdi"));
        const int plant = dbs.dm()->newPlant(QStringLiteral("Magazzino"), kModel, customer);
        // Called after the plant row is created and before its image is copied, in that order.
        getConnData();
        // A failed copy only warns here; the calling tests catch it through
        // PlantContext::isValid() on the loaded plant.
        if (!copyDefaultImage(plant, kModel))
            qWarning("default image of plant %d not copied", plant);
        return PlantContext::load(plant);
    }

private Q_SLOTS:
    void init()
    {
        // A fresh recorder for each test function and data row. Without it, messages from one row
        // would leak into the next, and linkProfileTheModelAllows compares the whole list.
        m_notes = RecordingNotifier();
        setNotifier(&m_notes);
        language::apply(1);
        // Transfer state is shared across the program, so each test starts from a default one.
        transferState() = TransferState();
    }
    void cleanup()
    {
        // Switches back to language 1 because pagesSurviveALanguageChange leaves language 2
        // applied. The notifier is also unhooked so nothing writes into m_notes after the test
        // ends.
        language::apply(1);
        setNotifier(nullptr);
    }

    void messageBoxesOpenInFront_data()
    {
        // Each row names the notifier call to make, whether the transfer monitor is showing, and
        // the icon the box must carry.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("monitorShown");
        QTest::addColumn<int>("icon");
        QTest::newRow("information over the monitor") << "info" << true << int(QMessageBox::Information);
        QTest::newRow("warning over the monitor") << "warning" << true << int(QMessageBox::Warning);
        QTest::newRow("error over the monitor") << "error" << true << int(QMessageBox::Critical);
        QTest::newRow("question over the monitor") << "ask" << true << int(QMessageBox::Question);
        QTest::newRow("error, no monitor") << "error" << false << int(QMessageBox::Critical);
    }
    void messageBoxesOpenInFront()
    {
        QFETCH(QString, kind);
        QFETCH(bool, monitorShown);
        QFETCH(int, icon);
        GuiNotifier gui;
        MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        // Parented to main, so it is deleted with the window. Every row creates it, but only the
        // monitorShown rows make it visible.
        auto *monitor = new TransferMonitorWindow(&main);
        // debugLevel is global, so it is set here and restored at the end so that other tests are
        // not affected.
        appState().debugLevel = 0;
        if (monitorShown)
            monitor->onShowMonitor();
        TBoxSeen seen;
        inspectNextBox(seen);
        if (kind == QLatin1String("info"))
            gui.showMessage(QStringLiteral("Trasmissione Ok!"));
        else if (kind == QLatin1String("warning"))
            gui.showWarning(QStringLiteral("Nessuna riga selezionata"));
        else if (kind == QLatin1String("error"))
            gui.showError(QStringLiteral("Errore trasmissione!"));
        else
            QCOMPARE(gui.ask(QStringLiteral("Procedo?")), Notifier::Answer::No);
        QVERIFY(seen.seen);
        QCOMPARE(int(seen.icon), icon);
        // The box must have a parent and be application-modal in every row, with or without the
        // monitor.
        QVERIFY(seen.parented);
        QVERIFY(seen.appModal);
        // above the window that stays on top, and only then
        QCOMPARE(seen.staysOnTop, monitorShown);
        // Restores the global debug level touched above.
        appState().debugLevel = 0;
    }

    // The box with three named buttons: each button gives its answer, the third is the default
    // and Esc gives it too, so a stray key never proceeds.
    void threeChoiceBox_data()
    {
        QTest::addColumn<QString>("press");
        QTest::addColumn<int>("answer");
        QTest::newRow("first") << "Invia modifiche" << int(Notifier::Answer::Yes);
        QTest::newRow("second") << "Ricevi comunque" << int(Notifier::Answer::No);
        QTest::newRow("third") << "Annulla" << int(Notifier::Answer::Cancel);
        // An empty press means Esc. Esc must give Cancel, the same answer as the third button.
        QTest::newRow("Esc") << QString() << int(Notifier::Answer::Cancel);
        // Return triggers the default button, which is Annulla, so Enter also gives Cancel.
        QTest::newRow("Enter") << "\n" << int(Notifier::Answer::Cancel);
    }
    void threeChoiceBox()
    {
        QFETCH(QString, press);
        QFETCH(int, answer);
        GuiNotifier gui;
        MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QStringList buttons;
        QString defaultButton;
        // Runs inside the box's modal loop; the button texts and default button are read before
        // any key or click closes it.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            for (QAbstractButton *b : box->buttons())
                buttons << b->text();
            // A box with no default button records an empty string, which fails the comparison
            // with "Annulla".
            defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
            if (press.isEmpty())
                QTest::keyClick(box, Qt::Key_Escape);
            else if (press == QLatin1String("\n"))
                QTest::keyClick(box, Qt::Key_Return);
            else
                for (QAbstractButton *b : box->buttons())
                    if (b->text() == press)
                        b->click();
        });
        const Notifier::Answer got = gui.askChoiceOrCancel(QStringLiteral("Ci sono 2 modifiche non inviate alla centrale."),
                                                           QStringLiteral("Invia modifiche"), QStringLiteral("Ricevi comunque"),
                                                           QStringLiteral("Annulla"));
        // Sorted so the comparison checks only which buttons exist, not the order the box lays
        // them out in.
        buttons.sort();
        QCOMPARE(buttons, (QStringList{QStringLiteral("Annulla"), QStringLiteral("Invia modifiche"), QStringLiteral("Ricevi comunque")}));
        QCOMPARE(defaultButton, QStringLiteral("Annulla"));
        QCOMPARE(int(got), answer);
    }

    // The language menu is hidden while a plant window is open; the service entries are enabled
    // with it where their windows exist, and never without.
    void menusWhileAPlantIsOpen()
    {
        testenv::Databases dbs;
        const PlantContext plant = usePlant(dbs);
        QVERIFY(plant.isValid());
        MainWindow main;
        PlantEnv env;
        // the cloud entry has its window, the vigilance link none (yet)
        main.setHandler(QStringLiteral("Connessione1"), [] {});
        QVERIFY(!main.action(QStringLiteral("Connessione1"))->isEnabled());
        QVERIFY(main.menu(QStringLiteral("Lingua1"))->menuAction()->isVisible());
        // Opening the plant hides the language menu and enables only the entry that has a handler.
        PlantWindow *w = openPlantWindow(&main, &env, plant);
        QVERIFY(!main.menu(QStringLiteral("Lingua1"))->menuAction()->isVisible());
        QVERIFY(main.action(QStringLiteral("Connessione1"))->isEnabled());
        QVERIFY(!main.action(QStringLiteral("Collegamento1"))->isEnabled());
        w->btnChiudi->click();
        // QTRY because the plant window goes away only after events are processed, not within the
        // click.
        QTRY_VERIFY(!findPlantWindow(&main));
        QVERIFY(main.menu(QStringLiteral("Lingua1"))->menuAction()->isVisible());
        // After closing, both service entries must be disabled again, whether or not they have a
        // handler.
        for (const char *entry : {"Connessione1", "Collegamento1"})
            QVERIFY2(!main.action(QLatin1String(entry))->isEnabled(), entry);
    }

    // A language change under an open plant rebuilds its pages in the new language, headers
    // readable whole and lists filled, the values still those of the image.
    void pagesSurviveALanguageChange()
    {
        testenv::Databases dbs;
        const PlantContext plant = usePlant(dbs);
        QVERIFY(plant.isValid());
        MainWindow main;
        main.resize(1366, 768);
        PlantEnv env;
        PlantWindow *w = openPlantWindow(&main, &env, plant);
        // Records the current index of each named combo on the first page shown; unnamed combos
        // are skipped because they cannot be found again by name after the rebuild.
        QList<QPair<int, QString>> combos;
        for (QComboBox *c : w->activePage()->findChildren<QComboBox *>())
            if (!c->objectName().isEmpty())
                combos << qMakePair(c->currentIndex(), c->objectName());
        QVERIFY(!combos.isEmpty());
        // The bands page is made active before the switch, so the test can check that the rebuilt
        // active page is still a GridPage.
        w->pageButton(QStringLiteral("btnFasceOrarie"))->click();
        const QString italianCaption = w->pageButton(QStringLiteral("btnFasceOrarie"))->text();

        // Language 2 is the one whose column titles are stored in coltitle_en, the column the
        // query below reads.
        language::apply(2);
        auto *bands = qobject_cast<GridPage *>(w->activePage());
        QVERIFY(bands);
        QVERIFY(w->pageButton(QStringLiteral("btnFasceOrarie"))->text() != italianCaption);
        // Selects this grid's columns numbered 1 to 999 whose central_ids contain the model's
        // token. colidx is 1-based, hence the -1 when it is used as a grid column.
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT colidx, coltitle_en FROM dettgrids WHERE grid_id = ? AND colidx >= 1 "
                                                            "AND colidx < 1000 AND central_ids LIKE ? ORDER BY colidx"),
                               {bands->desc().gridId, QStringLiteral("%") + modelToken(kModel) + QStringLiteral("%")});
        int checked = 0;
        QHeaderView *header = bands->grid()->horizontalHeader();
        while (q.next()) {
            const int col = q.value(0).toInt() - 1;
            const QString title = q.value(1).toString();
            // Database columns beyond the grid's actual column count are skipped rather than
            // failed.
            if (col >= bands->grid()->columnCount())
                continue;
            QCOMPARE(bands->grid()->horizontalHeaderItem(col)->text(), title);
            // The header section must be wider than the title's pixel width, so the title shows
            // whole rather than cut off.
            QVERIFY2(header->sectionSize(col) > header->fontMetrics().horizontalAdvance(title), qPrintable(title));
            ++checked;
        }
        // Guards against the loop passing with no column compared at all.
        QVERIFY(checked > 0);

        // The combos recorded at opening are looked up by name on this page. Each must keep its
        // index, and must show text whenever something is selected.
        w->pageButton(QStringLiteral("btnCentraleVarie"))->click();
        for (const auto &[index, name] : std::as_const(combos)) {
            auto *c = w->activePage()->findChild<QComboBox *>(name);
            QVERIFY2(c, qPrintable(name));
            QCOMPARE(c->currentIndex(), index);
            // An index of -1 means nothing is selected, so empty text is allowed in that case.
            if (index >= 0)
                QVERIFY2(!c->currentText().isEmpty(), qPrintable(name));
        }
    }

    void linkProfileTheModelAllows_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("used");
        QTest::addColumn<QStringList>("messages");
        // A profile the model does not allow on this link is replaced by another, and exactly one
        // message says so; an allowed profile is kept with no message.
        QTest::newRow("1024 on a LAN model")
            << 4 << 2 << QStringList{"Il profilo di collegamento 1024 non è ammesso da Tessa5 su questo collegamento: si usa il profilo 43."};
        QTest::newRow("allowed") << 1 << 1 << QStringList{};
    }
    void linkProfileTheModelAllows()
    {
        QFETCH(int, chosen);
        QFETCH(int, used);
        QFETCH(QStringList, messages);
        testenv::Databases dbs;
        const PlantContext plant = usePlant(dbs);
        QVERIFY(plant.isValid());
        LinkProfileDialog dialog(nullptr, plant.model);
        dialog.choose(chosen);
        dialog.confirm();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        // The profile actually used goes both to the app state and to row 1 of the uty table.
        QCOMPARE(appState().preferredLinkProfile, used);
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("uty"), QStringLiteral("conndata_id"), QStringLiteral("id=1")).toInt(), used);
        // The whole message list is compared, so an allowed choice must report nothing at all.
        QCOMPARE(m_notes.messages, messages);
    }

    // Every model of the database has its picture, and the program its icon.
    void modelPicturesAndProgramIcon()
    {
        testenv::Databases dbs;
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id FROM centrals ORDER BY id"));
        int models = 0;
        while (q.next()) {
            const int id = q.value(0).toInt();
            const QString path = modelIconPath(id);
            QVERIFY2(!path.isEmpty(), qPrintable(QString::number(id)));
            // Every model picture must load and be exactly 240 by 160 pixels.
            QCOMPARE(QImage(path).size(), QSize(240, 160));
            ++models;
        }
        // A lower bound on the number of models, so an empty or partial database cannot pass the
        // loop vacuously.
        QVERIFY(models >= 10);
        const QList<QSize> sizes = programIcon().availableSizes();
        // The program icon must offer at least the 32, 64 and 256 pixel sizes.
        for (int s : {32, 64, 256})
            QVERIFY(sizes.contains(QSize(s, s)));
    }

    void exportCsv_data()
    {
        QTest::addColumn<bool>("writable");
        QTest::newRow("written") << true;
        QTest::newRow("folder missing") << false;
    }
    void exportCsv()
    {
        QFETCH(bool, writable);
        customersfixture::Fixture fix;
        QVERIFY2(fix.error().isEmpty(), qPrintable(fix.error()));
        UserData *dm = fix.dm();
        // The name with ';', the quoted address and the phone number starting with '+' exercise
        // quoting and formula guarding. The expected text shows quotes doubled, fields quoted, and
        // an apostrophe put before '+', '=' and '-'.
        const int bianchi = dm->newCustomer(QStringLiteral("Bianchi; Anna"));
        QVERIFY(updateRecord(QStringLiteral("customers"), bianchi,
                             {{QStringLiteral("addr"), QStringLiteral("Via \"Roma\" 1")}, {QStringLiteral("tel"), QStringLiteral("+39 02 123")}})
                == 1);
        const int casa = dm->newPlant(QStringLiteral("Casa"), 2, bianchi);
        QVERIFY(updateRecord(QStringLiteral("plants"), casa, {{QStringLiteral("note"), QStringLiteral("riga1\nriga2")}}) == 1);
        // A plant name that reads as a formula; it must come out prefixed with an apostrophe.
        dm->newPlant(QStringLiteral("=1+1"), 1, bianchi);
        const int rossi = dm->newCustomer(QStringLiteral("Rossi"));
        // Rossi has no plants, so the export gives one line with the plant and model columns
        // empty.
        QVERIFY(updateRecord(QStringLiteral("customers"), rossi, {{QStringLiteral("note"), QStringLiteral("cliente storico")}}) == 1);

        MainWindow main;
        auto *w = new CustomersWindow(&main);
        QTemporaryDir dir;
        const QString path = writable ? dir.filePath(QStringLiteral("clienti.csv")) : dir.filePath(QStringLiteral("missing/clienti.csv"));
        QString suggested;
        // Stands in for the file dialog: it keeps the suggested name and returns the test's path,
        // which in the failing row lies in a folder that does not exist.
        w->chooseCsvPath = [&](const QString &s) {
            suggested = s;
            return path;
        };
        QPushButton *button = w->findChild<QPushButton *>(QStringLiteral("btnExportCsv"));
        QVERIFY(button && !button->isHidden());
        button->click();
        QVERIFY(suggested.endsWith(QStringLiteral(".csv")));
        QCOMPARE(m_notes.messages.size(), 1);
        // When the file cannot be written, there is one error message and no file is left behind.
        if (!writable) {
            QVERIFY(m_notes.messages.first().startsWith(QStringLiteral("Esportazione non riuscita: ")));
            QCOMPARE(m_notes.severities.first(), Notifier::Severity::Error);
            QVERIFY(!QFile::exists(path));
            return;
        }
        // The counts cover the two customers and the two plants of Bianchi, and the path is shown
        // with native separators.
        QCOMPARE(m_notes.messages.first(), QStringLiteral("Esportati 2 clienti e 2 impianti in\n") + QDir::toNativeSeparators(path));
        QFile f(path);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // A new plant carries the program's note heading, which starts with '-' like a formula.
        const QString expected = QStringLiteral("Cliente;Indirizzo;Telefono;Impianto;Modello;Note\r\n"
                                                "\"Bianchi; Anna\";\"Via \"\"Roma\"\" 1\";'+39 02 123;'=1+1;Tessa;'----Dati centrale----\r\n"
                                                "\"Bianchi; Anna\";\"Via \"\"Roma\"\" 1\";'+39 02 123;Casa;Corvia;\"riga1\nriga2\"\r\n"
                                                "Rossi;;;;;cliente storico\r\n");
        const QByteArray bytes = f.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF")); // the byte-order mark spreadsheets look for
        // mid(3) skips the three-byte mark, so the rest can be compared as UTF-8 text.
        QCOMPARE(QString::fromUtf8(bytes.mid(3)), expected);
    }
};

// Provides the entry point that runs this suite's test object.
TREVOLAN_TEST_MAIN(TestWindowCare)
} // namespace suite_windowcare
#include "test_windowcare.moc"
