// The customer search on 10,000 customers with 30,000 plants: one multi-word search over the
// loaded search texts (search_ms, median over several queries and runs) against listing every
// customer the way the customers window does (list_ms: the ids in order and the first screen
// of rows). Also printed: reading the search texts once (index_ms) and copying every row's
// record, as the list did before it read rows on demand (copy_all_ms).
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/data/CustomerSearch.h"
#include "core/data/PlantRows.h"
#include "core/data/RecordListModel.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// 10,000 customers with 3 plants each give the 30,000 plants. 9 runs of 5 queries give 45 search
// samples, whose median is index 22.
constexpr int kCustomers = 10000;
constexpr int kPlantsPerCustomer = 3;
constexpr int kRuns = 9;
constexpr int kScreenRows = 20;

// Sorts a copy and returns the element at size / 2; every caller passes a non-empty vector.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The generated customers and plants draw their words from these lists.
const char *const kSurnames[] = {"Rossi", "Bianchi", "Verdi", "Ferrari", "Esposito", "Romano", "Colombo", "Ricci",
                                 "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa",
                                 "Giordano", "Rizzo", "Lombardi", "Moretti", "Barbieri", "Fontana", "Santoro", "Mariani"};
const char *const kStreets[] = {"Via Roma", "Via Garibaldi", "Corso Italia", "Piazza Duomo", "Via Mazzini", "Viale Europa",
                                "Via Cavour", "Via della Libertà", "Largo Città", "Via Vittorio Veneto"};
const char *const kPlants[] = {"Casa", "Ufficio", "Magazzino", "Negozio", "Villa", "Garage", "Capannone", "Cantina"};

// Adds the customers and plants in one transaction of the user database. On the first failed
// insert it stores that query's error text and returns false; otherwise it returns what the commit
// returns.
bool fill(QString *error)
{
    // A fixed seed gives the same names, addresses and plants on every run of the bench, so match
    // counts can be compared between runs.
    QRandomGenerator rng(42);
    QList<int> models;
    {
        // Plants need existing model ids, which are read from the model database's centrals table.
        // The block ends this query before the inserts start.
        QSqlQuery q = db::exec(db::memmap(), QStringLiteral("SELECT id FROM centrals"));
        while (q.next())
            models << q.value(0).toInt();
    }
    if (models.isEmpty()) {
        *error = QStringLiteral("no models");
        return false;
    }
    QSqlDatabase users = db::trevow();
    // One transaction wraps all 40,000 inserts rather than one per statement; it is committed at
    // the end of fill.
    users.transaction();
    QSqlQuery cust(users), plant(users);
    cust.prepare(QStringLiteral("INSERT INTO customers(cus_name, addr, tel, note) VALUES(?, ?, ?, ?)"));
    plant.prepare(QStringLiteral("INSERT INTO plants(customer_id, central_id, plan_name, note) VALUES(?, ?, ?, ?)"));
    for (int i = 0; i < kCustomers; ++i) {
        // Two random surnames and the running index, e.g. "Rossi Verdi 17"; the index keeps every
        // name distinct.
        const QString name = QString::fromUtf8(kSurnames[rng.bounded(int(std::size(kSurnames)))]) + QLatin1Char(' ')
            + QString::fromUtf8(kSurnames[rng.bounded(int(std::size(kSurnames)))]) + QStringLiteral(" %1").arg(i);
        cust.addBindValue(name);
        cust.addBindValue(QString::fromUtf8(kStreets[rng.bounded(int(std::size(kStreets)))])
                          + QStringLiteral(" %1, Milano").arg(rng.bounded(1, 200)));
        cust.addBindValue(QStringLiteral("0%1 %2").arg(rng.bounded(10, 99)).arg(rng.bounded(100000, 9999999)));
        cust.addBindValue(QStringLiteral("Chiavi in portineria, orario %1-%2").arg(rng.bounded(7, 10)).arg(rng.bounded(17, 20)));
        if (!cust.exec()) {
            *error = cust.lastError().text();
            return false;
        }
        // The customer's generated id, which is bound into each of its plants.
        const int id = cust.lastInsertId().toInt();
        for (int p = 0; p < kPlantsPerCustomer; ++p) {
            plant.addBindValue(id);
            plant.addBindValue(models[rng.bounded(int(models.size()))]);
            plant.addBindValue(QString::fromUtf8(kPlants[rng.bounded(int(std::size(kPlants)))]) + QStringLiteral(" %1").arg(p + 1));
            plant.addBindValue(QString());
            if (!plant.exec()) {
                *error = plant.lastError().text();
                return false;
            }
        }
    }
    return users.commit();
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testenv::Databases databases;
    RecordingNotifier notes;
    setNotifier(&notes);
    QString error;
    if (!fill(&error)) {
        std::fprintf(stderr, "filling the database failed: %s\n", qPrintable(error));
        return 1;
    }

    std::vector<double> index, search, list, copyAll;
    CustomerSearch finder;
    // Mixed-case, multi-word queries built from the generated words and numbers, and "zzz", which
    // none of the generated word lists contains.
    const QStringList queries{QStringLiteral("rossi 0999"), QStringLiteral("via roma magazzino"),
                              QStringLiteral("CITTA bianchi 12"), QStringLiteral("ferrari"), QStringLiteral("zzz")};
    // Summed over all runs; divided by kRuns when printed, it gives the matches of one run.
    qsizetype found = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        // The search texts are reloaded every run, so index_ms has kRuns samples of its own.
        finder.load(db::trevow(), db::memmap());
        index.push_back(t.nsecsElapsed() / 1e6);
        for (const QString &q : queries) {
            // Restarted per query so each sample times a single match call.
            t.restart();
            found += finder.match(q).size();
            search.push_back(t.nsecsElapsed() / 1e6);
        }

        // Lists the way the window does: the ids in order first, then only the first 20 rows read
        // through data().
        RecordListModel lazy(QStringLiteral("cus_name"));
        t.restart();
        lazy.loadIds(db::trevow(), QStringLiteral("customers"), CustomerSearch::listIds(db::trevow()));
        for (int r = 0; r < kScreenRows; ++r)
            lazy.data(lazy.index(r, 0));
        list.push_back(t.nsecsElapsed() / 1e6);

        RecordListModel eager(QStringLiteral("cus_name"));
        t.restart();
        // Copies every customer's record up front, for the copy_all_ms figure.
        eager.load(db::trevow(), customerQuery(QString()));
        copyAll.push_back(t.nsecsElapsed() / 1e6);
        // Both lists must hold all 10,000 customers, or the timings would be of an incomplete
        // list.
        if (lazy.rowCount() != kCustomers || eager.rowCount() != kCustomers) {
            std::fprintf(stderr, "the list is not complete\n");
            return 1;
        }
    }
    if (found == 0 || !notes.messages.isEmpty()) {
        std::fprintf(stderr, "the searches found nothing\n");
        return 1;
    }
    std::printf("customers=%d plants=%d runs=%d queries=%lld matches_per_run=%lld\n", kCustomers,
                kCustomers * kPlantsPerCustomer, kRuns, qlonglong(queries.size()), qlonglong(found / kRuns));
    std::printf("index_ms=%.2f copy_all_ms=%.2f\n", median(index), median(copyAll));
    const double s = median(search), l = median(list);
    // A ratio below 1 means one search costs less than listing the customers.
    std::printf("search_ms=%.2f list_ms=%.2f search_over_list=%.2f\n", s, l, s / l);
    return 0;
}
