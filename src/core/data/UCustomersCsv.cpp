/*
 * Writes every customer and their plants as a semicolon-separated UTF-8 file, one line per plant,
 * under a header line of translated column titles. Model names come from the centrals table of the
 * model database, and customers and plants from the plant database. The whole text is built in
 * memory before anything is written, so a database error leaves the target file as it was.
 */
#include "data/UCustomersCsv.h"
#include "data/USql.h"

#include <QCoreApplication>
#include <QHash>
#include <QSaveFile>
#include <QSqlQuery>
#include <QStringList>

namespace {
constexpr QChar kSeparator = QLatin1Char(';');

QString row(const QStringList &fields)
{
    QStringList out;
    out.reserve(fields.size());
    for (const QString &f : fields)
        out << csv::field(f);
    return out.join(kSeparator) + QStringLiteral("\r\n");
}
}

namespace csv {
QString field(const QString &text)
{
    QString t = text;
    // A field starting with =, +, - or @ gets a leading apostrophe so a spreadsheet shows it as
    // text rather than evaluating it; quoting comes after, so the apostrophe ends up inside the
    // quotes.
    if (!t.isEmpty() && QStringLiteral("=+-@").contains(t.front()))
        t.prepend(QLatin1Char('\''));
    if (t.contains(kSeparator) || t.contains(QLatin1Char('"')) || t.contains(QLatin1Char('\n')) || t.contains(QLatin1Char('\r'))) {
        t.replace(QLatin1Char('"'), QStringLiteral("\"\""));
        return QLatin1Char('"') + t + QLatin1Char('"');
    }
    return t;
}
}

TCsvExportResult exportCustomersCsv(const QString &path)
{
    TCsvExportResult r;
    // The byte order mark lets spreadsheet programs recognise the file as UTF-8.
    QString text = QChar(0xFEFF);
    text += row({QCoreApplication::translate("Trevolan", "Cliente"), QCoreApplication::translate("Trevolan", "Indirizzo"),
                 QCoreApplication::translate("Trevolan", "Telefono"), QCoreApplication::translate("Trevolan", "Impianto"),
                 QCoreApplication::translate("Trevolan", "Modello"), QCoreApplication::translate("Trevolan", "Note")});
    try {
        QHash<int, QString> models;
        QSqlQuery m = db::exec(db::memmap(), QStringLiteral("SELECT id, nome FROM centrals"));
        while (m.next())
            models.insert(m.value(0).toInt(), m.value(1).toString());
        QSqlQuery q = db::exec(db::trevow(),
                               QStringLiteral("SELECT c.id, c.cus_name, c.addr, c.tel, c.note, p.id, p.plan_name, p.central_id, p.note "
                                              "FROM customers c LEFT JOIN plants p ON p.customer_id = c.id "
                                              "ORDER BY c.cus_name COLLATE NOCASE, c.id, p.plan_name COLLATE NOCASE, p.id"));
        // The LEFT JOIN gives one row per plant, and ordering by name then id keeps a customer's
        // rows together, so each customer is counted once when the id changes; a customer without
        // plants still yields one row.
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
            const int model = q.value(7).toInt();
            // Without a plant the last column carries the customer's note; a model id missing from
            // centrals is written as its number.
            text += row({q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                         hasPlant ? q.value(6).toString() : QString(),
                         hasPlant ? models.value(model, QString::number(model)) : QString(),
                         hasPlant ? q.value(8).toString() : q.value(4).toString()});
        }
    } catch (const TDbError &e) {
        r.error = e.text;
        return r;
    }
    // QSaveFile replaces the file only on commit, so a failed write keeps the previous file.
    QSaveFile file(path);
    const QByteArray bytes = text.toUtf8();
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        r.error = file.errorString();
        return r;
    }
    r.ok = true;
    return r;
}
