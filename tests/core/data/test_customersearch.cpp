/*
 * Tests CustomerSearch, its agreement with the customer list, and the id-backed RecordListModel.
 * Each test builds a Fixture for a fresh database, and CustomerSearch::load takes a snapshot of
 * customers and their plants from the two connections. match() splits the query into words and
 * returns customer ids whose folded fields contain every word, ordered like listIds and the SQL
 * list. RecordListModel::loadIds knows every row's id at once and reads records in blocks only
 * when a row's data is asked for.
 */
#include "CustomersFixture.h"
#include "core/app/Notifier.h"
#include "core/data/CustomerSearch.h"
#include "core/program/UserData.h"
#include "core/data/PlantRows.h"
#include "core/data/RecordListModel.h"

#include "SuiteMain.h"

namespace suite_customersearch {

using customersfixture::Fixture;

namespace {
// One customer plus its plants, each given as a plant name and a model id passed to newPlant.
struct Customer {
    const char *name;
    const char *addr;
    const char *tel;
    const char *note;
    QList<QPair<const char *, int>> plants; // name, model
};

// Five customers whose fields overlap in ways a search can get wrong.
void addCustomers(UserData *dm)
{
    const QList<Customer> all{
        {"Rossi Srl", "Via Verdi 3, Città di Castello", "00999 123456", "cliente storico", {{"Magazzino", 2}}},
        {"ROSSANA Bianchi", "Piazza Duomo 1", "333 0999", "", {{"Casa", 1}, {"Garage", 9}}},
        {"Verdi & Figli", "Corso Italia 10", "", "chiave in portineria", {}},
        {"Müller GmbH", "Hauptstraße 5", "+49 89 1234", "", {{"Büro", 5}}},
        {"Niccolò Ferri", "", "", "attenzione: cane", {{"Villa", 6}}},
    };
    for (const Customer &c : all) {
        // newCustomer returns the new row id. The other fields are written with updateRecord, and
        // each plant is created owned by that id.
        const int id = dm->newCustomer(QString::fromUtf8(c.name));
        updateRecord(QStringLiteral("customers"), id,
                     {{QStringLiteral("addr"), QString::fromUtf8(c.addr)},
                      {QStringLiteral("tel"), QString::fromUtf8(c.tel)},
                      {QStringLiteral("note"), QString::fromUtf8(c.note)}});
        for (const auto &[plant, model] : c.plants)
            dm->newPlant(QString::fromUtf8(plant), model, id);
    }
}

// Keeps the order of the ids, so comparing against a list checks the order as well as the names.
QStringList namesOf(const QList<int> &ids)
{
    QStringList out;
    for (int id : ids)
        out << getFieldFromTable_trevow(QStringLiteral("customers"), QStringLiteral("cus_name"), QStringLiteral("id = ?"), {id})
                   .toString();
    return out;
}
}

class TestCustomerSearch : public QObject {
    Q_OBJECT
    RecordingNotifier rec;
private Q_SLOTS:
    // Attached per test and cleared in cleanup, so the notifier never outlives a test.
    void init() { setNotifier(&rec); }
    void cleanup() { setNotifier(nullptr); }

    void fold_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("folded");
        QTest::newRow("ascii lower") << "Rossi SRL" << "rossi srl";
        // Folding lowercases and drops grave, acute, umlaut and cedilla marks, so a plain query
        // matches accented text.
        QTest::newRow("grave accent") << "Città NICCOLÒ" << "citta niccolo";
        QTest::newRow("umlaut") << "Müller Büro" << "muller buro";
        QTest::newRow("acute and cedilla") << "Perché Façade" << "perche facade";
        QTest::newRow("digits and signs kept") << "+39 02/123" << "+39 02/123";
    }
    void fold()
    {
        QFETCH(QString, text);
        QTEST(CustomerSearch::fold(text), "folded");
    }

    void match_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        const QStringList all{"Müller GmbH", "Niccolò Ferri", "ROSSANA Bianchi", "Rossi Srl", "Verdi & Figli"};
        // A blank query returns all five customers in byte order of the name: "Müller" before
        // "Niccolò", and "ROSSANA" before "Rossi", because 'O' sorts before 'o'.
        QTest::newRow("no words: everyone, by name") << "  \t " << all;
        // Words are ANDed, and each may match any field. "0999" alone hits both phone numbers as a
        // substring.
        QTest::newRow("name and phone piece") << "rossi 0999" << QStringList{"Rossi Srl"};
        QTest::newRow("phone piece alone") << "0999" << QStringList{"ROSSANA Bianchi", "Rossi Srl"};
        QTest::newRow("words in any order") << "0999 srl" << QStringList{"Rossi Srl"};
        QTest::newRow("every word must match") << "rossi portineria" << QStringList{};
        QTest::newRow("address, accent typed plain") << "citta castello" << QStringList{"Rossi Srl"};
        // "verdi" matches Rossi Srl through "Via Verdi" as well as the customer named Verdi.
        QTest::newRow("address word also a name") << "verdi" << QStringList{"Rossi Srl", "Verdi & Figli"};
        QTest::newRow("note") << "PORTINERIA" << QStringList{"Verdi & Figli"};
        QTest::newRow("plant name") << "garage" << QStringList{"ROSSANA Bianchi"};
        // Model names are searchable too. "corvia" hits the customers whose plants use models 2, 5
        // and 6, while the whole name "corvia2 120" narrows it to the model-6 owner.
        QTest::newRow("plant model") << "corvia" << QStringList{"Müller GmbH", "Niccolò Ferri", "Rossi Srl"};
        QTest::newRow("plant model, whole name") << "corvia2 120" << QStringList{"Niccolò Ferri"};
        // The query is folded as well, so "gràndé" is searched as "grande".
        QTest::newRow("accented search of plain text") << "gràndé" << QStringList{"ROSSANA Bianchi"};
        QTest::newRow("umlaut typed plain") << "muller buro" << QStringList{"Müller GmbH"};
        QTest::newRow("words from two fields") << "srl via" << QStringList{"Rossi Srl"};
        // "Castello" ends the address and "00999" starts the phone, but each field is searched on
        // its own, so the joined word finds nothing.
        QTest::newRow("one word never spans two fields") << "castello00999" << QStringList{};
        QTest::newRow("no match") << "zzz" << QStringList{};
    }
    void match()
    {
        QFETCH(QString, text);
        Fixture f;
        QVERIFY2(f.error().isEmpty(), qPrintable(f.error()));
        addCustomers(f.dm());
        CustomerSearch search;
        // The search reads the database once here and keeps a snapshot. Later inserts are not seen
        // until invalidate() and load().
        search.load(db::trevow(), db::memmap());
        QVERIFY(search.isLoaded());
        QCOMPARE(search.size(), 5);
        QTEST(namesOf(search.match(text)), "expected");
    }

    // The list order of a search and of the plain list agree, ties included.
    void listOrderMatchesSearchOrder()
    {
        Fixture f;
        // Two equal "Alfa" names and a lowercase "alfa" create ties, and the order among those
        // ties must agree as well.
        for (const char *n : {"Zeta", "alfa", "Alfa", "Beta", "Alfa"})
            f.dm()->newCustomer(QLatin1String(n));
        CustomerSearch search;
        search.load(db::trevow(), db::memmap());
        QCOMPARE(search.match(QString()), CustomerSearch::listIds(db::trevow()));
        RecordListModel list(QStringLiteral("cus_name"));
        list.load(db::trevow(), customerQuery(QString()));
        QList<int> sqlOrder;
        for (int r = 0; r < list.rowCount(); ++r)
            sqlOrder << list.idAt(r);
        // The order of match(""), of listIds and of the SQL list from customerQuery("") must all
        // be the same.
        QCOMPARE(search.match(QString()), sqlOrder);
    }

    void invalidateForgetsUntilReloaded()
    {
        Fixture f;
        f.dm()->newCustomer(QStringLiteral("Rossi"));
        CustomerSearch search;
        search.load(db::trevow(), db::memmap());
        const int added = f.dm()->newCustomer(QStringLiteral("Rossini"));
        QCOMPARE(search.match(QStringLiteral("rossini")), QList<int>{}); // a snapshot until told
        search.invalidate();
        QVERIFY(!search.isLoaded());
        // After invalidate() the search holds nothing, so even the older "Rossi" is not found
        // until the next load.
        QCOMPARE(search.match(QStringLiteral("rossi")), QList<int>{});
        search.load(db::trevow(), db::memmap());
        QCOMPARE(search.match(QStringLiteral("rossini")), QList<int>{added});
    }

    // A long list given as ids reads only the blocks that are shown or asked for.
    void lazyListReadsBlocksOnDemand()
    {
        Fixture f;
        // A single transaction keeps the 500 inserts fast. The zero-padded names make name order
        // equal to insertion order, so row 400 is "Cliente 400".
        QVERIFY(db::trevow().transaction());
        for (int i = 0; i < 500; ++i)
            f.dm()->newCustomer(QStringLiteral("Cliente %1").arg(i, 3, 10, QLatin1Char('0')));
        QVERIFY(db::trevow().commit());
        const QList<int> ids = CustomerSearch::listIds(db::trevow());
        RecordListModel list(QStringLiteral("cus_name"));
        QSignalSpy resets(&list, &QAbstractItemModel::modelReset);
        // loadIds resets the model once and makes all 500 ids known, but reads no record yet.
        list.loadIds(db::trevow(), QStringLiteral("customers"), ids);
        QCOMPARE(resets.size(), 1);
        QCOMPARE(list.rowCount(), 500);
        QCOMPARE(list.fetchedCount(), 0);
        QCOMPARE(list.rowOfId(ids[400]), 400);
        QCOMPARE(list.idAt(400), ids[400]);
        QCOMPARE(list.fetchedCount(), 0); // ids are known without reading records
        // Asking for data of row 400 reads one block around it, which the next check expects to be
        // between 2 and 99 records.
        QCOMPARE(list.data(list.index(400, 0)).toString(), QStringLiteral("Cliente 400"));
        const int block = list.fetchedCount();
        QVERIFY(block > 1 && block < 100);
        QCOMPARE(list.record(401).value(QStringLiteral("cus_name")).toString(), QStringLiteral("Cliente 401"));
        QCOMPARE(list.fetchedCount(), block); // a neighbour comes from the same block
        // Row 0 lies in a different block, so reading it raises the fetched count.
        QCOMPARE(list.record(0).value(QStringLiteral("cus_name")).toString(), QStringLiteral("Cliente 000"));
        QVERIFY(list.fetchedCount() > block);
        // Rows outside 0..499 give an empty record instead of reading anything.
        QCOMPARE(list.record(-1), QSqlRecord());
        QCOMPARE(list.record(500), QSqlRecord());

        // a row written elsewhere replaces the read record, unread rows stay unread
        QSqlRecord r = list.record(0);
        r.setValue(QStringLiteral("cus_name"), QStringLiteral("Nuovo"));
        QSignalSpy changed(&list, &QAbstractItemModel::dataChanged);
        // The record's id picks the row to update. The test expects one dataChanged signal, the
        // new name in place, and the id role unchanged.
        list.replaceRecord(r);
        QCOMPARE(changed.size(), 1);
        QCOMPARE(list.data(list.index(0, 0)).toString(), QStringLiteral("Nuovo"));
        QCOMPARE(list.data(list.index(0, 0), RecordListModel::IdRole).toInt(), ids[0]);
    }
};

TREVOLAN_TEST_GUILESS_MAIN(TestCustomerSearch)
} // namespace suite_customersearch
#include "test_customersearch.moc"
