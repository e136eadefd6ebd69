/*
 * Exports the customers with their plants as CSV. The whole text is built in memory before
 * anything is written, so a query failure leaves the file at path untouched. Model names come from
 * db::memmap(), while customers and plants come from the given user database.
 */
#include "core/data/CustomersCsv.h"
#include "core/app/WholeFileWriter.h"
#include "core/data/SqlDialect.h"
#include "core/data/Sql.h"

#include <QCoreApplication>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>

// This overload uses db::users(), the user database the program works on now.
CsvExportResult exportCustomersCsv(const QString &path) { return exportCustomersCsv(path, db::users()); }

CsvExportResult exportCustomersCsv(const QString &path, const QSqlDatabase &users)
{
    CsvExportResult r;
    QString text;
    text += csv::line({QCoreApplication::translate("Trevolan", "Cliente"), QCoreApplication::translate("Trevolan", "Indirizzo"),
                 QCoreApplication::translate("Trevolan", "Telefono"), QCoreApplication::translate("Trevolan", "Impianto"),
                 QCoreApplication::translate("Trevolan", "Modello"), QCoreApplication::translate("Trevolan", "Note")});
    try {
        QHash<int, QString> models;
        // Model names are read into a map first, so each plant row needs no separate lookup.
        QSqlQuery m = db::exec(db::memmap(), QStringLiteral("SELECT id, nome FROM centrals"));
        while (m.next())
            models.insert(m.value(0).toInt(), m.value(1).toString());
        // The LEFT JOIN gives a customer without plants one row with a NULL p.id. Ordering by c.id
        // after the name keeps each customer's rows together even when two customers share a name,
        // and the customer count relies on that.
        QSqlQuery q = db::exec(users,
                               QStringLiteral("SELECT c.id, c.cus_name, c.addr, c.tel, c.note, p.id, p.plan_name, p.central_id, p.note "
                                              "FROM customers c LEFT JOIN plants p ON p.customer_id = c.id "
                                              "ORDER BY %1, c.id, %2, p.id")
                                   .arg(sqldialect::caseless(users, QStringLiteral("c.cus_name")),
                                        sqldialect::caseless(users, QStringLiteral("p.plan_name"))));
        int lastCustomer = -1;
        while (q.next()) {
            const int customer = q.value(0).toInt();
            if (customer != lastCustomer) {
                ++r.customers;
                lastCustomer = customer;
            }
            const bool hasPlant = !q.value(5).isNull();
            if (hasPlant)
                ++r.plants;
            // A central_id that is not in centrals is shown as its number, so 7 is written as "7".
            const int model = q.value(7).toInt();
            text += csv::line({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         hasPlant ? q.value(6).toString() : QString(),
                         hasPlant ? models.value(model, QString::number(model)) : QString(),
                         hasPlant ? q.value(8).toString() : q.value(4).toString()});
        }
    } catch (const TDbError &e) {
        // The error is returned with ok false, before WholeFileWriter is called.
        r.error = e.text;
        return r;
    }
    // write() fills r.error when it fails, and ok stays false.
    if (!WholeFileWriter::write(path, csv::fileBytes(text), &r.error))
        return r;
    r.ok = true;
    return r;
}
