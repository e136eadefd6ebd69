// The shared user database with 10,000 customers and 30,000 plants, on a private PostgreSQL
// cluster and on a SQLite file of the same schema: from opening the database (with its schema
// check) to a filled customers list (the ids in order and the first screen of rows) and one
// search. Prints the medians and the server's ratio to SQLite.
#include "PgCluster.h"
#include "TestEnv.h"
#include "core/app/Notifier.h"
#include "core/data/CustomerSearch.h"
#include "core/data/ServerConnection.h"
#include "core/data/SharedSchema.h"
#include "core/data/SqlDialect.h"
#include "core/data/RecordListModel.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {
// With 7 runs, the median sits at index 3 of each sorted list of timings.
constexpr int kCustomers = 10000;
constexpr int kPlantsPerCustomer = 3;
constexpr int kRuns = 7;
constexpr int kScreenRows = 20;

const char *const kSurnames[] = {"Rossi", "Bianchi", "Verdi", "Ferrari", "Esposito", "Romano", "Colombo", "Ricci",
                                 "Marino", "Greco", "Bruno", "Gallo", "Conti", "De Luca", "Mancini", "Costa"};
const char *const kPlants[] = {"Casa", "Ufficio", "Magazzino", "Negozio", "Villa", "Garage"};

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// Writes the customers and plants into whichever database it is given, inside one write
// transaction. A failed insert throws TDbError, whose text goes to *error. The generator is seeded
// afresh on each call, so both databases receive identical data, and main's check of equal match
// counts relies on this.
bool fill(const QSqlDatabase &d, QString *error)
{
    QRandomGenerator rng(42);
    try {
        sqldialect::beginWrite(d);
        QSqlQuery cust(d), plant(d);
        // Ids are supplied explicitly, 1 to 10,000. A customer then has the same id on the server
        // and in SQLite, and each plant can name it without reading back an inserted id.
        cust.prepare(QStringLiteral("INSERT INTO customers (id, cus_name, addr, tel, note) VALUES (?, ?, ?, ?, ?)"));
        plant.prepare(QStringLiteral("INSERT INTO plants (customer_id, central_id, plan_name, note) VALUES (?, ?, ?, ?)"));
        for (int i = 1; i <= kCustomers; ++i) {
            cust.addBindValue(i);
            cust.addBindValue(QString::fromUtf8(kSurnames[rng.bounded(int(std::size(kSurnames)))]) + QLatin1Char(' ')
                              + QString::fromUtf8(kSurnames[rng.bounded(int(std::size(kSurnames)))]) + QStringLiteral(" %1").arg(i));
            cust.addBindValue(QStringLiteral("Via Roma %1, Milano").arg(rng.bounded(1, 200)));
            cust.addBindValue(QStringLiteral("0%1 %2").arg(rng.bounded(10, 99)).arg(rng.bounded(100000, 9999999)));
            cust.addBindValue(QStringLiteral("Chiavi in portineria"));
            if (!cust.exec())
                throw TDbError(cust.lastError().text());
            for (int p = 0; p < kPlantsPerCustomer; ++p) {
                plant.addBindValue(i);
                // Every plant uses model 12.
                plant.addBindValue(12);
                plant.addBindValue(QString::fromUtf8(kPlants[rng.bounded(int(std::size(kPlants)))]) + QStringLiteral(" %1").arg(p + 1));
                plant.addBindValue(QString());
                if (!plant.exec())
                    throw TDbError(plant.lastError().text());
            }
        }
        sqldialect::commit(d);
        // Called after the commit, for the table whose ids were inserted explicitly.
        sqldialect::followInsertedIds(d, QStringLiteral("customers"));
    } catch (const TDbError &e) {
        *error = e.text;
        return false;
    }
    return true;
}

// One start: open, check the schema, list the customers, show a screen, search once.
bool start(const std::function<bool()> &open, const QString &connection, qsizetype *found)
{
    // Opening, with its schema check, is part of the timed start. *found is overwritten on each
    // call, so after the loop it holds the last run's count.
    if (!open())
        return false;
    // Passing false fetches the connection that open() just made, without opening it again.
    const QSqlDatabase d = QSqlDatabase::database(connection, false);
    RecordListModel list(QStringLiteral("cus_name"));
    list.loadIds(d, QStringLiteral("customers"), CustomerSearch::listIds(d));
    for (int r = 0; r < kScreenRows; ++r)
        list.data(list.index(r, 0));
    CustomerSearch finder;
    // The search texts also read the model database, which is the same local one for both
    // backends.
    finder.load(d, db::memmap());
    *found = finder.match(QStringLiteral("rossi via roma")).size();
    // A start counts only when all 10,000 customers are listed.
    return list.rowCount() == kCustomers;
}
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    testenv::Databases databases; // the model database
    RecordingNotifier notes;
    setNotifier(&notes);
    // A private cluster; when it cannot start or cannot create the database, its reason is
    // printed.
    PgCluster cluster;
    if (!cluster.ok() || !cluster.createDatabase(QStringLiteral("bench"))) {
        std::fprintf(stderr, "no PostgreSQL cluster: %s\n", qPrintable(cluster.why()));
        return 1;
    }
    // libpq reads PGPASSFILE when connecting, so the server connections made after this find the
    // cluster's password.
    qputenv("PGPASSFILE", cluster.passFile().toLocal8Bit());
    const DatabaseUrl url = cluster.url(QStringLiteral("bench"));
    QTemporaryDir scratch;
    const QString file = scratch.filePath(QStringLiteral("shared.db3"));
    const QString pg = QStringLiteral("bench-pg"), lite = QStringLiteral("bench-lite");
    auto openServer = [&] { return serverdb::open(pg, url).ok(); };
    // Closes the previous connection of this name first, so each start reopens the file, prepares
    // the connection and runs the schema upgrade. Any outcome other than Failed counts as opened.
    auto openFile = [&] {
        db::close(lite);
        QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), lite);
        d.setDatabaseName(file);
        if (!d.open())
            return false;
        sqldialect::prepareConnection(d);
        return sharedschema::upgrade(d).outcome != sharedschema::UpgradeResult::Outcome::Failed;
    };
    QString error;
    // Short-circuits in order: the server opens, the file opens, then each is filled. If an open
    // fails, error stays empty.
    if (!openServer() || !openFile() || !fill(QSqlDatabase::database(pg, false), &error)
        || !fill(QSqlDatabase::database(lite, false), &error)) {
        std::fprintf(stderr, "filling failed: %s\n", qPrintable(error));
        return 1;
    }
    std::vector<double> server, local;
    qsizetype foundServer = 0, foundLocal = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        // The server and the file are timed alternately within each run.
        if (!start(openServer, pg, &foundServer))
            return 1;
        server.push_back(t.nsecsElapsed() / 1e6);
        t.restart();
        if (!start(openFile, lite, &foundLocal))
            return 1;
        local.push_back(t.nsecsElapsed() / 1e6);
    }
    db::close(pg);
    db::close(lite);
    // Both backends must find the same nonzero number of matches for the timings to compare like
    // with like.
    if (foundServer != foundLocal || foundServer == 0) {
        std::fprintf(stderr, "the searches differ: %lld on the server, %lld locally\n", qlonglong(foundServer), qlonglong(foundLocal));
        return 1;
    }
    std::printf("customers=%d plants=%d runs=%d matches=%lld\n", kCustomers, kCustomers * kPlantsPerCustomer, kRuns, qlonglong(foundServer));
    const double s = median(server), l = median(local);
    // A ratio above 1 means the server start is slower than SQLite's.
    std::printf("server_start_ms=%.1f sqlite_start_ms=%.1f server_over_sqlite=%.2f\n", s, l, s / l);
    return 0;
}
