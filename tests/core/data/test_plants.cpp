/*
 * Tests plant-related logic: the expansion boxes' text form and captions, customer name search,
 * renaming, RowBuffer editing, PlantContext::load, model icons, and plant conversion with its
 * image file and menu. Each test builds a Fixture for a fresh database and image folders, and
 * init() attaches a cleared RecordingNotifier. convertPlant creates a new plant row and image from
 * a source plant and returns the new id, or -1 on failure. runConversion wraps it with a question
 * and a message through the notifier, and the queued answers in rec decide the reply.
 */
#include "CustomersFixture.h"
#include "core/app/Notifier.h"
#include "core/plant/PlantConversion.h"
#include "core/program/UserData.h"
#include "core/data/PlantRows.h"
#include "core/data/RecordListModel.h"
#include "core/data/RowBuffer.h"
#include "core/plant/ImageBackups.h"
#include "core/data/PlantContext.h"

#include <QSqlQuery>
#include "SuiteMain.h"

namespace suite_plants {

using customersfixture::Fixture;

namespace {
// Boxes are numbered from 1, so box n sets entry n-1 of a list kBoxes long.
QList<bool> ticks(std::initializer_list<int> on)
{
    QList<bool> t(expansions::kBoxes, false);
    for (int i : on)
        t[i - 1] = true;
    return t;
}
int plantCount()
{
    QSqlQuery q = db::exec(db::trevow(), QStringLiteral("select count(*) from plants"));
    // Returns -1 if the count query yields no row.
    return q.next() ? q.value(0).toInt() : -1;
}
QStringList names(const RecordListModel &m)
{
    QStringList out;
    for (int r = 0; r < m.rowCount(); ++r)
        out << m.data(m.index(r, 0)).toString();
    return out;
}
}

class TestPlants : public QObject {
    Q_OBJECT
    RecordingNotifier rec;
private Q_SLOTS:
    void init()
    {
        // The recorder is replaced each test, so answers, questions and messages from an earlier
        // run never add to the single entries expected later.
        rec = RecordingNotifier();
        setNotifier(&rec);
    }
    void cleanup() { setNotifier(nullptr); }

    void chk2db_data()
    {
        QTest::addColumn<QString>("model");
        QTest::addColumn<int>("count");
        QTest::addColumn<QList<bool>>("checked");
        QTest::addColumn<QString>("expected");
        // Each box is written as "-1" when ticked or "0" when not, followed by "|". For Corvia the
        // first two entries are "x" whatever is ticked.
        QTest::newRow("Corvia, 4, all ticked") << "Corvia" << 4 << ticks({1, 2, 3, 4}) << "x|x|-1|-1|";
        QTest::newRow("Corvia, 4, none") << "Corvia" << 4 << ticks({}) << "x|x|0|0|";
        // Other models write boxes 1 and 2 from their ticks like any other box.
        QTest::newRow("other model keeps 1 and 2") << "Corvia2" << 4 << ticks({1, 3}) << "-1|0|-1|0|";
        QTest::newRow("no expansions") << "Tessa" << 0 << ticks({1}) << "";
        // Only the model's count of boxes is written: a count of 0 gives "", and 2 gives two
        // entries.
        QTest::newRow("only the model's count") << "Tessa" << 2 << ticks({2, 3}) << "0|-1|";
        // A count of 40 still stops after box 30.
        QTest::newRow("never past box 30") << "Tessa" << 40 << ticks({30}) << QString(QStringLiteral("0|").repeated(29) + "-1|");
    }
    void chk2db()
    {
        QFETCH(QString, model);
        QFETCH(int, count);
        QFETCH(QList<bool>, checked);
        QTEST(expansions::chk2db(model, count, checked), "expected");
    }

    void db2chk_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<bool>>("expected");
        // Only "-1" ticks a box, and "x", "0", "1" or other text leaves it unticked. A last token
        // without a trailing "|" is still read.
        QTest::newRow("x|-1|0|") << "x|-1|0|" << ticks({2});
        QTest::newRow("empty") << "" << ticks({});
        QTest::newRow("unknown tokens untick") << "1|abc|-1|-1" << ticks({3, 4});
        // Tokens beyond box 30 are ignored.
        QTest::newRow("more tokens than boxes") << QString(QStringLiteral("-1|").repeated(32)) << ticks({1,  2,  3,  4,  5,  6,  7,  8,  9,  10,
                                                                                                         11, 12, 13, 14, 15, 16, 17, 18, 19, 20,
                                                                                                         21, 22, 23, 24, 25, 26, 27, 28, 29, 30});
    }
    void db2chk()
    {
        QFETCH(QString, text);
        QTEST(expansions::db2chk(text), "expected");
    }

    void captionAndVisibility_data()
    {
        QTest::addColumn<int>("box");
        QTest::addColumn<int>("perCha");
        QTest::addColumn<QString>("attive");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<bool>("visible");
        // With 8 per channel, the letter comes from (box-1)/8 and the digit from (box-1)%8+1. Box
        // 9 is B1 and box 10 is B2.
        QTest::newRow("8 per channel, first") << 1 << 8 << "01|02" << "A1" << true;
        QTest::newRow("8 per channel, last of A") << 8 << 8 << "08" << "A8" << true;
        QTest::newRow("8 per channel, B1") << 9 << 8 << "09" << "B1" << true;
        QTest::newRow("8 per channel, B2") << 10 << 8 << "01|02" << "B2" << false;
        // With 0 or fewer channels the caption is just the box number.
        QTest::newRow("no channels") << 3 << 0 << "03" << "3" << true;
        QTest::newRow("negative channels") << 12 << -1 << "" << "12" << false;
        // A box is visible only when its two-digit number appears in the list. "01|02" shows box 1
        // but not box 10, and an empty list hides everything.
        QTest::newRow("05 missing hides box 5") << 5 << 0 << "01|02|03|04|06" << "5" << false;
    }
    void captionAndVisibility()
    {
        QFETCH(int, box);
        QFETCH(int, perCha);
        QFETCH(QString, attive);
        QTEST(expansions::caption(box, perCha), "caption");
        QTEST(expansions::visible(box, attive), "visible");
    }

    void customerSearch_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // Names come in byte order, capitals before lowercase, so "ROSSANA" precedes "Rossi Mario"
        // and both precede "a_b".
        QTest::newRow("empty shows all, by name")
            << "" << QStringList{"100% Sicurezza", "O'Brien", "ROSSANA", "Rossi Mario", "a_b", "axb"};
        QTest::newRow("mixed case") << "rOsS" << QStringList{"ROSSANA", "Rossi Mario"};
        // '%' and '_' match themselves, not as SQL wildcards, so "_" finds "a_b" but not "axb".
        QTest::newRow("percent is literal") << "%" << QStringList{"100% Sicurezza"};
        QTest::newRow("underscore is literal") << "_" << QStringList{"a_b"};
        QTest::newRow("single quote") << "o'b" << QStringList{"O'Brien"};
        // A backslash matches no name here.
        QTest::newRow("backslash") << "\\" << QStringList{};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void customerSearch()
    {
        QFETCH(QString, text);
        Fixture f;
        QVERIFY2(f.error().isEmpty(), qPrintable(f.error()));
        for (const char *n : {"Rossi Mario", "ROSSANA", "100% Sicurezza", "a_b", "axb", "O'Brien"})
            f.dm()->newCustomer(QLatin1String(n));
        RecordListModel list(QStringLiteral("cus_name"));
        list.load(db::trevow(), customerQuery(text));
        QTEST(names(list), "expected");
    }

    void rename_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("stored");
        QTest::newRow("customer, quotes and semicolon")
            << "customers" << "cus_name" << "Bar \"Sport\"; l'angolo" << "Bar \"Sport\"; l'angolo";
        // Plant names are trimmed of spaces and tabs. Quotes, semicolons and statement text are
        // otherwise stored as typed.
        QTest::newRow("plant, trimmed") << "plants" << "plan_name" << "  Casa al mare \t" << "Casa al mare";
        QTest::newRow("plant, statement text") << "plants" << "plan_name" << "x\"; DROP TABLE plants; --"
                                               << "x\"; DROP TABLE plants; --";
    }
    void rename()
    {
        QFETCH(QString, table);
        QFETCH(QString, column);
        QFETCH(QString, typed);
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        const int plant = f.dm()->newPlant(QStringLiteral("Casa"), 1, customer);
        const int id = table == QLatin1String("plants") ? plant : customer;
        // Returns the number of rows changed, 1 for an existing id.
        QCOMPARE(renameRecord(table, column, id, typed), 1);
        QTEST(getFieldFromTable_trevow(table, column, QStringLiteral("id = ?"), {id}).toString(), "stored");
        QCOMPARE(renameRecord(table, column, id + 100, typed), 0); // row gone: nothing changed
    }

    void renameRefusesOtherColumns()
    {
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        // Only some table and column pairs may be renamed, and any other pair throws TDbError.
        QVERIFY_THROWS_EXCEPTION(TDbError, renameRecord(QStringLiteral("customers"), QStringLiteral("note"), customer, QStringLiteral("x")));
        QVERIFY_THROWS_EXCEPTION(TDbError, renameRecord(QStringLiteral("uty"), QStringLiteral("cus_name"), 1, QStringLiteral("x")));
        // The refused call left the note exactly as newCustomer wrote it.
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("note"), QStringLiteral("id = ?"), {customer})
                     .toString(),
                 QStringLiteral("----Dati cliente----\r"));
    }

    void rowBufferKeepsEditsUntilPosted()
    {
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        RecordListModel list(QStringLiteral("cus_name"));
        list.load(db::trevow(), customerQuery(QString()));
        RowBuffer row(QStringLiteral("customers"));
        // The buffer starts from the record the list holds for this customer's row.
        row.reset(list.record(list.rowOfId(customer)));
        // Setting the value already there, or an empty string on a NULL column, does not count as
        // an edit.
        row.setValue(QStringLiteral("cus_name"), QStringLiteral("Rossi"));
        row.setValue(QStringLiteral("addr"), QString()); // NULL column, empty field: no edit
        QVERIFY(!row.isEditing());
        row.setValue(QStringLiteral("addr"), QStringLiteral("Via Roma 1; \"interno\" 2"));
        // A column the record lacks does not throw. The real change to addr is what starts
        // editing.
        row.setValue(QStringLiteral("no_such_column"), QStringLiteral("x"));
        QVERIFY(row.isEditing());
        QCOMPARE(row.value(QStringLiteral("addr")).toString(), QStringLiteral("Via Roma 1; \"interno\" 2"));
        // Edits live only in the buffer. The database still has NULL until post().
        QVERIFY(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("addr"), QStringLiteral("id = ?"), {customer}).isNull());
        row.post();
        QVERIFY(!row.isEditing());
        QCOMPARE(getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("addr"), QStringLiteral("id = ?"), {customer}).toString(),
                 QStringLiteral("Via Roma 1; \"interno\" 2"));
        row.setValue(QStringLiteral("tel"), QStringLiteral("555"));
        // cancel() drops the unposted tel edit, but the posted addr stays in the buffer's record.
        row.cancel();
        QVERIFY(row.value(QStringLiteral("tel")).toString().isEmpty());
        QCOMPARE(row.record().value(QStringLiteral("addr")).toString(), QStringLiteral("Via Roma 1; \"interno\" 2"));
    }

    void plantContextOfAPlant_data()
    {
        QTest::addColumn<int>("model");
        QTest::addColumn<QString>("nome");
        QTest::addColumn<int>("rangeBreak");
        QTest::newRow("generation 1") << 1 << "Tessa" << 22800;
        QTest::newRow("generation 2") << 5 << "Corvia2" << -10000;
        QTest::newRow("no plant") << 0 << "" << -10000;
    }
    void plantContextOfAPlant()
    {
        QFETCH(int, model);
        Fixture f;
        // With no matching row, load gives an invalid context with model 0, an empty name,
        // rangeBreak -10000 and no image path.
        int plantId = 4242; // no such row
        int customer = 0;
        if (model > 0) {
            customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
            plantId = f.dm()->newPlant(QStringLiteral("Casa"), model, customer);
            QVERIFY(plantId > 0);
        }
        const PlantContext plant = PlantContext::load(plantId);
        QCOMPARE(plant.isValid(), model > 0);
        QCOMPARE(plant.modelId, model);
        QTEST(plant.model.nome, "nome");
        QTEST(plant.rangeBreakAddress(), "rangeBreak");
        if (model > 0) {
            QCOMPARE(plant.plantId, plantId);
            QCOMPARE(plant.customerId, customer);
            QCOMPARE(plant.plantName, QStringLiteral("Casa"));
            // The image path is the maps folder followed by the padded file name of the plant id.
            QCOMPARE(plant.imagePath, appState().mapsDir + mapFileNameFor(plantId));
        } else {
            QCOMPARE(plant.plantId, 0);
            QVERIFY(plant.imagePath.isEmpty());
        }
    }

    void modelIcon()
    {
        Fixture f;
        QVERIFY(modelIconPath(1).isEmpty()); // named but missing under res/
        QVERIFY(modelIconPath(2).isEmpty()); // no picture
        QVERIFY(modelIconPath(77).isEmpty());
    }

    void conversion()
    {
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        const int source = f.dm()->newPlant(QStringLiteral("Casa"), 5, customer);
        QVERIFY(updateRecord(QStringLiteral("plants"), source, {{QStringLiteral("p1_descr"), QStringLiteral("Notte")}}) == 1);
        // Gives the source plant an image file, taken from model 5's default.
        QVERIFY(QFile::copy(f.defaultsDir() + QStringLiteral("5.map"), f.imagePath(source)));
        const QByteArray before = customersfixture::bytesOf(f.imagePath(source), 0, customersfixture::kImageSize);

        const int first = convertPlant(source);
        // Each conversion makes a new plant, so two calls give consecutive new ids and leave the
        // source in place.
        const int second = convertPlant(source);
        QVERIFY(first > source);
        QCOMPARE(second, first + 1);
        for (int id : {first, second}) {
            // The copy gets " - 120 NEW" appended, model 6, the same customer and the same
            // descriptions.
            QCOMPARE(f.plantValue(id, QStringLiteral("plan_name")).toString(), QStringLiteral("Casa - 120 NEW"));
            QCOMPARE(f.plantValue(id, QStringLiteral("central_id")).toInt(), 6);
            QCOMPARE(f.plantValue(id, QStringLiteral("customer_id")).toInt(), customer);
            QCOMPARE(f.plantValue(id, QStringLiteral("p1_descr")).toString(), QStringLiteral("Notte"));
            const QString image = f.imagePath(id);
            const int b = customersfixture::kOutputsBase, n = conversion::kOutputsSize;
            // Only the outputs region [b, b+n) comes from model 6's default image. The bytes
            // before and after it are the source image's own.
            QCOMPARE(customersfixture::bytesOf(image, b, n), customersfixture::bytesOf(f.defaultsDir() + QStringLiteral("6.map"), b, n));
            QCOMPARE(customersfixture::bytesOf(image, 0, b), before.left(b));
            QCOMPARE(customersfixture::bytesOf(image, b + n, customersfixture::kImageSize), before.mid(b + n));
            // The image as copied from the source is the new plant's first backup.
            const QList<ImageBackup> backups = listBackups(image);
            QCOMPARE(backups.size(), 1);
            QCOMPARE(backups.first().reason, TBackupReason::Conversion);
            QCOMPARE(customersfixture::bytesOf(backups.first().file, 0, customersfixture::kImageSize), before);
        }
        // the source stays as it was
        QCOMPARE(f.plantValue(source, QStringLiteral("central_id")).toInt(), 5);
        QCOMPARE(customersfixture::bytesOf(f.imagePath(source), 0, customersfixture::kImageSize), before);
    }

    void conversionFailures()
    {
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        const int source = f.dm()->newPlant(QStringLiteral("Casa"), 5, customer);
        const int rows = plantCount();
        // an image that cannot be copied (a folder in its place): nothing is left behind, however
        // often tried
        QVERIFY(QDir().mkdir(f.imagePath(source)));
        QCOMPARE(convertPlant(source), -1);
        QCOMPARE(convertPlant(source), -1);
        QCOMPARE(plantCount(), rows);
        QVERIFY(!QFile::exists(f.imagePath(source + 1)));
        QVERIFY(QDir().rmdir(f.imagePath(source)));

        // a stray image under the next id is never overwritten, and no row is left either
        QVERIFY(QFile::copy(f.defaultsDir() + QStringLiteral("5.map"), f.imagePath(source)));
        QVERIFY(QFile::copy(f.defaultsDir() + QStringLiteral("1.map"), f.imagePath(source + 1)));
        QCOMPARE(convertPlant(source), -1);
        QCOMPARE(plantCount(), rows);
        QCOMPARE(customersfixture::bytesOf(f.imagePath(source + 1), 0, 64),
                 customersfixture::bytesOf(f.defaultsDir() + QStringLiteral("1.map"), 0, 64));

        // a plant that does not exist converts into nothing
        QCOMPARE(convertPlant(999), -1);
        QCOMPARE(plantCount(), rows);

        // once the way is clear the conversion takes the id the failures gave back
        QVERIFY(QFile::remove(f.imagePath(source + 1)));
        // The expected id is source + 1, so none of the failed attempts left a row holding it.
        QCOMPARE(convertPlant(source), source + 1);
        QCOMPARE(plantCount(), rows + 1);
    }

    // A plant never opened has no image yet: it converts from its model's default image.
    void conversionOfPlantNeverOpened()
    {
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        const int source = f.dm()->newPlant(QStringLiteral("Casa"), 5, customer);
        QVERIFY(!QFile::exists(f.imagePath(source)));
        const int converted = convertPlant(source);
        QCOMPARE(converted, source + 1);
        const QByteArray sourceDefault = customersfixture::bytesOf(f.defaultsDir() + QStringLiteral("5.map"), 0, customersfixture::kImageSize);
        // Converting a never-opened plant also gives the source its model's default image. The new
        // image is built from that, with the outputs taken from model 6.
        QCOMPARE(customersfixture::bytesOf(f.imagePath(source), 0, customersfixture::kImageSize), sourceDefault);
        const int b = customersfixture::kOutputsBase, n = conversion::kOutputsSize;
        QCOMPARE(customersfixture::bytesOf(f.imagePath(converted), 0, b), sourceDefault.left(b));
        QCOMPARE(customersfixture::bytesOf(f.imagePath(converted), b, n),
                 customersfixture::bytesOf(f.defaultsDir() + QStringLiteral("6.map"), b, n));
    }

    void conversionMenu_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("withImage");
        QTest::addColumn<bool>("refresh");
        QTest::addColumn<QString>("message");
        // The no, yes and never-opened yes answers post information, and only the missing default
        // image posts an error.
        QTest::newRow("no") << false << true << false << "Conversione NON effettuata.";
        QTest::newRow("yes") << true << true << true << "Impianto convertito con successo.\r\nCreato nuovo impianto: \"Casa - 120 NEW\"";
        QTest::newRow("yes, never opened") << true << false << true << "Impianto convertito con successo.\r\nCreato nuovo impianto: \"Casa - 120 NEW\"";
        QTest::newRow("yes, never opened, no default image")
            << true << false << true
            << "L'impianto non è mai stato aperto e il suo modello non ha un'immagine predefinita: conversione non effettuata.";
    }
    void conversionMenu()
    {
        QFETCH(bool, yes);
        QFETCH(bool, withImage);
        Fixture f;
        const int customer = f.dm()->newCustomer(QStringLiteral("Rossi"));
        const int source = f.dm()->newPlant(QStringLiteral("Casa"), 5, customer);
        if (withImage)
            QVERIFY(QFile::copy(f.defaultsDir() + QStringLiteral("5.map"), f.imagePath(source)));
        QFETCH(QString, message);
        // That row removes model 5's default image, so a never-opened plant has nothing to convert
        // from.
        const bool fails = message.startsWith(QLatin1String("L'impianto"));
        if (fails)
            QVERIFY(QFile::remove(f.defaultsDir() + QStringLiteral("5.map")));
        // The queued answer replies to the single question runConversion asks.
        rec.answers << (yes ? Notifier::Answer::Yes : Notifier::Answer::No);
        // The return value says whether the caller should refresh: true after a yes, even when the
        // conversion fails, and false after a no.
        QTEST(runConversion(source), "refresh");
        QCOMPARE(rec.questions, QStringList{QStringLiteral("Procedo con la conversione?")});
        QCOMPARE(rec.messages, QStringList{message});
        // a failed conversion is an error; a refusal and a success are information
        QCOMPARE(rec.severities.first() == Notifier::Severity::Error, fails);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestPlants)
} // namespace suite_plants
#include "test_plants.moc"
