/*
 * Qt Test suite that drives the customers window inside a real main window: adding customers and
 * plants, ticking expansion boxes, renaming, searching, deleting, converting a model 5 plant and
 * switching language. Each test gets a fresh Fixture, MainWindow and CustomersWindow from init,
 * with a RecordingNotifier installed so that every question and message the window raises is
 * recorded and every answer or input it needs is queued beforehand. Modal dialogs are driven by
 * whenShown, which must be called before the click that opens the dialog, because that click does
 * not return until the dialog closes. Assertions read both the widgets and the stored data through
 * the fixture, so a change that updates only one of them fails.
 */
#include "CustomersFixture.h"
#include "gui/app/Language.h"
#include "core/app/LogFile.h"
#include "gui/app/MainWindow.h"
#include "core/app/Notifier.h"
#include "gui/customers/AddPlantDialog.h"
#include "gui/customers/CustomersWindow.h"
#include "gui/customers/NameEditDialog.h"
#include "core/plant/PlantConversion.h"
#include "core/program/UserData.h"
#include "core/data/RecordListModel.h"
#include "core/data/PlantContext.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include "SuiteMain.h"

namespace suite_customers {

using customersfixture::Fixture;

namespace {
// Runs act on the dialog of type D once its modal loop is running.
template <typename D>
void whenShown(std::function<void(D *)> act)
{
    // A zero-delay single shot runs on the next pass of whatever event loop is running, which is
    // the dialog's own modal loop once the opening click has entered it. If no visible top-level D
    // exists when it fires, act is never called.
    QTimer::singleShot(0, [act] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            // The visibility check skips hidden top-level widgets of the same type, so only the
            // dialog actually on screen is acted on.
            if (auto *d = qobject_cast<D *>(w); d && d->isVisible()) {
                act(d);
                return;
            }
        }
    });
}

// Reads the first column of every row in model order, so comparing the result against a list also
// checks the sort order, not just which names are present.
QStringList names(const RecordListModel *m)
{
    QStringList out;
    for (int r = 0; r < m->rowCount(); ++r)
        out << m->data(m->index(r, 0)).toString();
    return out;
}
}

class TestCustomers : public QObject {
    Q_OBJECT
    RecordingNotifier rec;
    // Recreated in init and destroyed in cleanup, so each test starts with its own data.
    std::unique_ptr<Fixture> fix;
    std::unique_ptr<MainWindow> main;
    // Created in init with main as its argument and never deleted here; cleanup only resets main
    // and fix.
    CustomersWindow *w = nullptr;

    // findChild searches recursively by object name. A missing name calls qFatal, which stops the
    // whole run rather than failing a single test, so a renamed widget is reported at once.
    template <typename T>
    T *child(const QString &name) const
    {
        T *c = w->findChild<T *>(name);
        if (!c)
            qFatal("missing child %s", qPrintable(name));
        return c;
    }
    // Boxes are named chk1 upwards; creationAndNothingSelected shows chk30 exists and chk31 does
    // not.
    QCheckBox *box(int i) const { return child<QCheckBox>(QStringLiteral("chk%1").arg(i)); }
    QAction *conversionEntry() const { return main->action(QStringLiteral("ConversioneinCorvia21201")); }

    // The name is queued as the answer to the input box before the click that asks for it. The
    // returned id is whatever is current afterwards, so if the input is empty the previous
    // customer's id comes back.
    int addCustomer(const QString &name)
    {
        rec.inputs << name;
        child<QPushButton>(QStringLiteral("btnCustAdd"))->click();
        return w->currentCustomerId();
    }
    // findData selects the combo entry whose item data equals the model id, not the entry at that
    // index. The plant added this way becomes the current one.
    int addPlant(const QString &name, int model)
    {
        whenShown<AddPlantDialog>([name, model](AddPlantDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtNome"))->setText(name);
            auto *models = d->findChild<QComboBox *>(QStringLiteral("dblkcbbid"));
            models->setCurrentIndex(models->findData(model));
            d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
        });
        child<QPushButton>(QStringLiteral("btnPlantAdd"))->click();
        return w->currentPlantId();
    }
    void rename(QAction *entry, const QString &text)
    {
        whenShown<NameEditDialog>([text](NameEditDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtField"))->setText(text);
            d->findChild<QPushButton *>(QStringLiteral("btnConferma"))->click();
        });
        entry->trigger();
    }

private Q_SLOTS:
    // rec is reset so that lists recorded by the previous test do not leak in, and it is installed
    // before any window exists so that messages raised during construction are recorded too.
    // Language 1 gives the Italian texts the tests compare against.
    void init()
    {
        rec = RecordingNotifier();
        setNotifier(&rec);
        language::apply(1);
        fix = std::make_unique<Fixture>();
        QVERIFY2(fix->error().isEmpty(), qPrintable(fix->error()));
        main = std::make_unique<MainWindow>();
        w = new CustomersWindow(main.get());
        main->resize(1200, 800);
        main->show();
    }
    void cleanup()
    {
        // main goes before fix, so the windows are destroyed while the fixture's data still
        // exists; the notifier is cleared last.
        main.reset();
        fix.reset();
        setNotifier(nullptr);
    }

    // Each search starts from where the previous line was found, so the log lines must appear in
    // this order, not merely somewhere in the file.
    void creationAndNothingSelected()
    {
        QFile log(logFilePath());
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(log.readAll());
        int pos = 0;
        for (const char *line : {"Customers: setLayout", "Customers: createCheckboxes", "Customers: qryCustomers",
                                 "Customers: qryPlants", "Customers: setTotalsCustomers", "Customers: gear", "Customers: csv",
                                 "Customers: FormResize"}) {
            pos = text.indexOf(QLatin1String(line), pos);
            QVERIFY2(pos >= 0, line);
        }
        QCOMPARE(main->mdiArea()->subWindowList().size(), 1);
        QVERIFY(main->mdiArea()->subWindowList().first()->isMaximized());
        QVERIFY(w->findChild<QCheckBox *>(QStringLiteral("chk30")));
        QVERIFY(!w->findChild<QCheckBox *>(QStringLiteral("chk31")));
        QVERIFY(!child<QPushButton>(QStringLiteral("btnPlantAdd"))->isEnabled());

        // With nothing selected the delete button shows a message instead of asking. btnPlantDel
        // is disabled, so its handler is called directly to reach the second message.
        child<QPushButton>(QStringLiteral("btnCustDel"))->click();
        QVERIFY(!child<QPushButton>(QStringLiteral("btnPlantDel"))->isEnabled()); // no plant, no model
        w->btnPlantDelClick();
        QCOMPARE(rec.messages, (QStringList{QStringLiteral("Nessun Cliente selezionato"), QStringLiteral("Nessun Impianto selezionato")}));
        QVERIFY(rec.questions.isEmpty());
    }

    void addCustomerThroughInputBox()
    {
        const int id = addCustomer(QStringLiteral("Rossi Mario"));
        QVERIFY(id > 0);
        QCOMPARE(rec.questions, QStringList{QStringLiteral("Nome Cliente")});
        QCOMPARE(names(w->customersModel()), QStringList{QStringLiteral("Rossi Mario")});
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtCus_name"))->text(), QStringLiteral("Rossi Mario"));
        QCOMPARE(fix->dm()->customersCount(), 1);
        QVERIFY(child<QPushButton>(QStringLiteral("btnPlantAdd"))->isEnabled());

        // cancelled or empty: nothing happens
        child<QPushButton>(QStringLiteral("btnCustAdd"))->click();
        // The click above had no queued input and this one queues an empty name; neither adds a
        // row.
        addCustomer(QString());
        QCOMPARE(w->customersModel()->rowCount(), 1);

        // a second customer becomes the current one; the list stays sorted
        addCustomer(QStringLiteral("Bianchi"));
        QCOMPARE(names(w->customersModel()), (QStringList{QStringLiteral("Bianchi"), QStringLiteral("Rossi Mario")}));
        QCOMPARE(child<QLineEdit>(QStringLiteral("txtCus_name"))->text(), QStringLiteral("Bianchi"));
    }

    void plantsAndExpansionBoxes()
    {
        addCustomer(QStringLiteral("Rossi"));
        const int zeta = addPlant(QStringLiteral("Zeta"), 1);
        const int corvia = addPlant(QStringLiteral("Allarme"), 2);
        // The plant list is sorted by name, while the plant added last stays current.
        QCOMPARE(names(w->plantsModel()), (QStringList{QStringLiteral("Allarme"), QStringLiteral("Zeta")}));
        QCOMPARE(w->currentPlantId(), corvia);

        // the Corvia: channels of 2, first two boxes fixed
        const PlantContext corviaPlant = PlantContext::load(corvia);
        QCOMPARE(corviaPlant.modelId, 2);
        QCOMPARE(corviaPlant.imagePath, fix->imagePath(corvia));
        QCOMPARE(child<QLabel>(QStringLiteral("lblCentralName"))->text(), QStringLiteral("Corvia"));
        QCOMPARE(box(1)->text(), QStringLiteral("A1"));
        QCOMPARE(box(3)->text(), QStringLiteral("B1"));
        QVERIFY(!box(4)->isHidden());
        QVERIFY(box(5)->isHidden());
        QVERIFY(!box(1)->isChecked());
        box(3)->click();
        box(4)->click();
        QVERIFY(child<QToolButton>(QStringLiteral("dbnvgr2Post"))->isEnabled());
        // Ticks stay unsaved until dbnvgr2Post is clicked: the first two fields are the fixed
        // boxes, and the clicked boxes 3 and 4 turn from 0 to -1 only after posting.
        QCOMPARE(fix->plantValue(corvia, QStringLiteral("espansioni")).toString(), QStringLiteral("x|x|0|0|"));
        child<QToolButton>(QStringLiteral("dbnvgr2Post"))->click();
        QCOMPARE(fix->plantValue(corvia, QStringLiteral("espansioni")).toString(), QStringLiteral("x|x|-1|-1|"));
        // The conversion entry stays disabled for a model 2 plant; convertModel5Plant shows it
        // enabled only for model 5.
        QVERIFY(!conversionEntry()->isEnabled());

        // the other model: plain captions, its own ticks and three program rows
        QVERIFY(w->selectPlant(zeta));
        const PlantContext zetaPlant = PlantContext::load(zeta);
        QCOMPARE(zetaPlant.modelId, 1);
        QCOMPARE(zetaPlant.rangeBreakAddress(), 22800);
        QCOMPARE(box(1)->text(), QStringLiteral("1"));
        QCOMPARE(box(4)->text(), QStringLiteral("4"));
        // These ticks differ from the ones just clicked on the Corvia, showing that the boxes are
        // reloaded from each plant's own record.
        QCOMPARE(box(2)->isChecked(), true);
        QCOMPARE(box(3)->isChecked(), false);
        QVERIFY(!child<QLineEdit>(QStringLiteral("txtP3"))->isHidden());
        QVERIFY(child<QLineEdit>(QStringLiteral("txtP4"))->isHidden());
        auto *tabs = child<QTabWidget>(QStringLiteral("pgcEspansioni"));
        QVERIFY(!tabs->isHidden());
        QVERIFY(tabs->isTabVisible(0));
        QVERIFY(!tabs->isTabVisible(1));

        // an edit left pending is saved when another plant is selected
        box(1)->click();
        child<QLineEdit>(QStringLiteral("txtP1"))->setText(QString());
        QTest::keyClicks(child<QLineEdit>(QStringLiteral("txtP1")), QStringLiteral("Notte; \"perimetrale\""));
        QVERIFY(w->selectPlant(corvia));
        QCOMPARE(fix->plantValue(zeta, QStringLiteral("espansioni")).toString(), QStringLiteral("-1|-1|0|0|"));
        QCOMPARE(fix->plantValue(zeta, QStringLiteral("p1_descr")).toString(), QStringLiteral("Notte; \"perimetrale\""));
        QVERIFY(w->selectPlant(zeta));
        QVERIFY(box(1)->isChecked());

        // a model from 8 on hides the descriptions
        addPlant(QStringLiteral("Grande"), 9);
        QVERIFY(tabs->isHidden());
        QVERIFY(child<QLabel>(QStringLiteral("lblDescProg"))->isHidden());
        QCOMPARE(box(9)->text(), QStringLiteral("B1"));
    }

    void renameWithQuotes_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        // Leading and trailing spaces are trimmed, while the quotes, semicolon and apostrophe are
        // kept as typed.
        QTest::newRow("double quote, semicolon, apostrophe") << "  Bar \"Sport\"; l'angolo  " << "Bar \"Sport\"; l'angolo";
        // Statement-like text must end up stored literally as the name, with no other table
        // affected.
        QTest::newRow("statement text") << "a\"; DELETE FROM plants; --" << "a\"; DELETE FROM plants; --";
    }
    void renameWithQuotes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, stored);
        const int customer = addCustomer(QStringLiteral("Rossi"));
        const int plant = addPlant(QStringLiteral("Casa"), 1);
        rename(w->findChild<QAction *>(QStringLiteral("ModificaClienti")), typed);
        // Read straight from the customers table with the id bound to the placeholder, so this
        // checks the stored value, not just the list model.
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("cus_name"), QStringLiteral("id = ?"), {customer})
                     .toString(),
                 stored);
        QCOMPARE(names(w->customersModel()), QStringList{stored});
        rename(w->findChild<QAction *>(QStringLiteral("ModificaImpianto")), typed);
        QCOMPARE(fix->plantValue(plant, QStringLiteral("plan_name")).toString(), stored);
        QCOMPARE(names(w->plantsModel()), QStringList{stored});
        // Renaming a plant keeps it selected.
        QCOMPARE(w->currentPlantId(), plant);
        QVERIFY(rec.messages.isEmpty());

        // cancelled: nothing changes
        whenShown<NameEditDialog>([](NameEditDialog *d) {
            d->findChild<QLineEdit *>(QStringLiteral("txtField"))->setText(QStringLiteral("Altro"));
            d->findChild<QPushButton *>(QStringLiteral("btnAnnnulla"))->click();
        });
        w->findChild<QAction *>(QStringLiteral("ModificaImpianto"))->trigger();
        QCOMPARE(fix->plantValue(plant, QStringLiteral("plan_name")).toString(), stored);
    }

    void searchWithMixedCase()
    {
        for (const char *n : {"Rossi Mario", "ROSSANA", "Bianchi", "50%_off"})
            addCustomer(QLatin1String(n));
        auto *search = child<QLineEdit>(QStringLiteral("txtSearchCust"));
        search->setText(QStringLiteral("rOsS"));
        QCOMPARE(w->customersModel()->rowCount(), 4); // a programmatic text is not typing
        QTest::keyClick(search, Qt::Key_Return);
        // The match ignores letter case, and the filtered list is still sorted.
        QCOMPARE(names(w->customersModel()), (QStringList{QStringLiteral("ROSSANA"), QStringLiteral("Rossi Mario")}));
        QTest::keyClick(search, Qt::Key_Escape);
        QVERIFY(search->text().isEmpty());
        QCOMPARE(w->customersModel()->rowCount(), 4);
        // A bare percent sign matches only the name that contains one, so it is not treated as a
        // wildcard; Enter triggers the search just as Return does.
        search->setText(QStringLiteral("%"));
        QTest::keyClick(search, Qt::Key_Enter);
        QCOMPARE(names(w->customersModel()), QStringList{QStringLiteral("50%_off")});
        child<QToolButton>(QStringLiteral("btnCustFilterClear"))->click();
        QCOMPARE(w->customersModel()->rowCount(), 4);
    }

    // Typing filters after a pause, word by word over the customer's fields and plants; an
    // edit made meanwhile is found by the next search.
    void searchAsYouType()
    {
        const int rossi = addCustomer(QStringLiteral("Rossi Srl"));
        addPlant(QStringLiteral("Magazzino"), 2);
        addCustomer(QStringLiteral("Rossana"));
        addCustomer(QStringLiteral("Bianchi"));
        QVERIFY(w->selectCustomer(rossi));
        // The phone number is typed but never posted; the search below still finds 0999 inside it,
        // which is the edit made meanwhile.
        auto *tel = child<QLineEdit>(QStringLiteral("txttel"));
        tel->setFocus();
        QTest::keyClicks(tel, QStringLiteral("00999 1234"));
        auto *search = child<QLineEdit>(QStringLiteral("txtSearchCust"));
        auto *timer = w->findChild<QTimer *>(QStringLiteral("searchTimer"));
        QVERIFY(timer);
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("ROSSI 0999"));
        // Typing only starts the timer; the list is filtered when it fires.
        QVERIFY(timer->isActive());
        QCOMPARE(w->customersModel()->rowCount(), 3); // not yet: the pause has not passed
        // QTRY_COMPARE keeps processing events until the timer has fired and the list matches, or
        // its timeout runs out.
        QTRY_COMPARE(names(w->customersModel()), QStringList{QStringLiteral("Rossi Srl")});
        QCOMPARE(w->currentCustomerId(), rossi);

        // the plant's model, letter case ignored
        search->clear();
        QTest::keyClicks(search, QStringLiteral("CORVIA"));
        QTRY_COMPARE(names(w->customersModel()), QStringList{QStringLiteral("Rossi Srl")});
        // every word must match somewhere
        QTest::keyClicks(search, QStringLiteral(" bianchi"));
        QTRY_VERIFY(w->customersModel()->rowCount() == 0);
        // With no rows left there is no current customer, reported as id 0.
        QCOMPARE(w->currentCustomerId(), 0);
        QTest::keyClick(search, Qt::Key_Escape);
        QCOMPARE(w->customersModel()->rowCount(), 3);
        // Escape clears the filter immediately and also stops a pending timer, so no late search
        // reapplies the old text.
        QVERIFY(!timer->isActive());

        // a customer added after a search is found by the next one
        const int verdi = addCustomer(QStringLiteral("Verdi"));
        search->setFocus();
        QTest::keyClicks(search, QStringLiteral("verdi"));
        // Return searches at once and cancels the timer the typing started.
        QTest::keyClick(search, Qt::Key_Return);
        QVERIFY(!timer->isActive());
        QCOMPARE(names(w->customersModel()), QStringList{QStringLiteral("Verdi")});
        QCOMPARE(w->currentCustomerId(), verdi);
        QVERIFY(rec.messages.isEmpty());
    }

    void deletePlantAndCustomer()
    {
        const int keep = addCustomer(QStringLiteral("Bianchi"));
        const int gone = addCustomer(QStringLiteral("Rossi"));
        const int p1 = addPlant(QStringLiteral("Casa"), 1);
        const int p2 = addPlant(QStringLiteral("Ufficio"), 2);

        // opening prepares the image from the model's default, never overwriting it
        QSignalSpy opened(w, &CustomersWindow::plantOpened);
        // The first open creates the plant's image as a copy of model 1's default file.
        QVERIFY(w->selectPlant(p1));
        child<QPushButton>(QStringLiteral("btnProgramma"))->click();
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toInt(), p1);
        QCOMPARE(customersfixture::bytesOf(fix->imagePath(p1), 0, customersfixture::kImageSize),
                 customersfixture::bytesOf(fix->defaultsDir() + QStringLiteral("1.map"), 0, customersfixture::kImageSize));
        {
            QFile f(fix->imagePath(p1));
            QVERIFY(f.open(QIODevice::ReadWrite));
            // Overwriting the first six bytes marks the image, so the second open can show that an
            // existing image is left alone.
            QVERIFY(f.write("edited") == 6);
        }
        child<QPushButton>(QStringLiteral("btnProgramma"))->click();
        QCOMPARE(customersfixture::bytesOf(fix->imagePath(p1), 0, 6), QByteArray("edited"));

        // Answering no keeps both the record and the image file.
        rec.answers << Notifier::Answer::No;
        child<QPushButton>(QStringLiteral("btnPlantDel"))->click();
        QCOMPARE(rec.questions.last(), QStringLiteral("Attenzione, sei sicuro di voler eliminare l'impianto selezionato?"));
        QVERIFY(QFile::exists(fix->imagePath(p1)));
        rec.answers << Notifier::Answer::Yes;
        child<QPushButton>(QStringLiteral("btnPlantDel"))->click();
        QVERIFY(!QFile::exists(fix->imagePath(p1)));
        QVERIFY(fix->plantValue(p1, QStringLiteral("id")).isNull());
        QCOMPARE(names(w->plantsModel()), QStringList{QStringLiteral("Ufficio")});
        // After the deletion the remaining plant becomes current.
        QCOMPARE(w->currentPlantId(), p2);

        // the customer goes with its plants and their images
        child<QPushButton>(QStringLiteral("btnProgramma"))->click();
        // Opening the second plant creates its image, so the customer deletion below can be seen
        // to remove image files too.
        QVERIFY(QFile::exists(fix->imagePath(p2)));
        rec.answers << Notifier::Answer::Yes;
        child<QPushButton>(QStringLiteral("btnCustDel"))->click();
        QCOMPARE(rec.questions.last(),
                 QStringLiteral("Attenzione, procedendo si eliminerà il Cliente selezionato con tutti gli impianti ad esso "
                                "associati, sei sicuro di voler continuare?"));
        QVERIFY(!QFile::exists(fix->imagePath(p2)));
        QVERIFY(fix->plantValue(p2, QStringLiteral("id")).isNull());
        QVERIFY(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("id"), QStringLiteral("id = ?"), {gone}).isNull());
        QCOMPARE(names(w->customersModel()), QStringList{QStringLiteral("Bianchi")});
        // The remaining customer becomes current, and it has no plants.
        QCOMPARE(w->currentCustomerId(), keep);
        QCOMPARE(w->plantsModel()->rowCount(), 0);
        QVERIFY(rec.messages.isEmpty());
    }

    void convertModel5Plant()
    {
        addCustomer(QStringLiteral("Rossi"));
        const int other = addPlant(QStringLiteral("Altro"), 6);
        // A model 6 plant does not enable conversion; only selecting the model 5 plant does.
        QVERIFY(!conversionEntry()->isEnabled());
        const int casa = addPlant(QStringLiteral("Casa"), 5);
        QVERIFY(conversionEntry()->isEnabled());
        // Opening creates the source image before the conversion reads it.
        child<QPushButton>(QStringLiteral("btnProgramma"))->click();

        rec.answers << Notifier::Answer::Yes;
        conversionEntry()->trigger();
        QCOMPARE(rec.questions.last(), QStringLiteral("Procedo con la conversione?"));
        QCOMPARE(rec.messages,
                 QStringList{QStringLiteral("Impianto convertito con successo.\r\nCreato nuovo impianto: \"Casa - 120 NEW\"")});
        QCOMPARE(names(w->plantsModel()),
                 (QStringList{QStringLiteral("Altro"), QStringLiteral("Casa"), QStringLiteral("Casa - 120 NEW")}));
        // The source plant stays current, and the new plant is the third entry in the name-sorted
        // list.
        QCOMPARE(w->currentPlantId(), casa);
        const int converted = w->plantsModel()->idAt(2);
        QVERIFY(converted != other && converted != casa);
        QCOMPARE(fix->plantValue(converted, QStringLiteral("central_id")).toInt(), 6);
        // The converted image's output area must equal model 6's default and differ from the
        // source image, so this area comes from the target model's default rather than from the
        // source.
        const int b = customersfixture::kOutputsBase, n = conversion::kOutputsSize;
        const QByteArray outputs = customersfixture::bytesOf(fix->imagePath(converted), b, n);
        QCOMPARE(outputs.size(), n);
        QCOMPARE(outputs, customersfixture::bytesOf(fix->defaultsDir() + QStringLiteral("6.map"), b, n));
        QVERIFY(outputs != customersfixture::bytesOf(fix->imagePath(casa), b, n));

        // Answering no shows a message and adds no plant.
        rec.answers << Notifier::Answer::No;
        conversionEntry()->trigger();
        QCOMPARE(rec.messages.last(), QStringLiteral("Conversione NON effettuata."));
        QCOMPARE(w->plantsModel()->rowCount(), 3);

        QVERIFY(w->selectPlant(converted));
        // The converted plant is model 6, so the entry is disabled again.
        QVERIFY(!conversionEntry()->isEnabled());
    }

    void retranslates()
    {
        // The language is switched on the open window, which must update its existing texts
        // without being reopened; switching back restores the Italian captions.
        QVERIFY(language::apply(2));
        QCOMPARE(child<QPushButton>(QStringLiteral("btnCustAdd"))->text(), QStringLiteral("Add customer"));
        QCOMPARE(child<QLabel>(QStringLiteral("lblDescProg"))->text(), QStringLiteral("Program descriptions:"));
        QVERIFY(language::apply(1));
        QCOMPARE(child<QPushButton>(QStringLiteral("btnCustAdd"))->text(), QStringLiteral("Aggiungi Cliente"));
    }
};

TREVOLAN_TEST_MAIN(TestCustomers)
} // namespace suite_customers
#include "test_customers.moc"
