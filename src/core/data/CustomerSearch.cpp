/*
 * Builds one folded text per customer in load() and keeps it with the ids in two parallel lists,
 * which match() then scans. The texts are in list order, so each index of m_texts belongs to the
 * same index of m_ids. words() and fold() treat the search text the same way as the stored text,
 * so letter case and accents cancel out.
 */
#include "core/data/CustomerSearch.h"
#include "core/data/Sql.h"

#include <QHash>
#include <QRegularExpression>
#include <QSqlQuery>

void CustomerSearch::load(const QSqlDatabase &users, const QSqlDatabase &models)
{
    // Clearing first means that a TDbError from a query leaves the search unloaded, not holding
    // the previous customers.
    invalidate();
    QHash<int, QString> modelNames;
    if (models.isOpen()) {
        QSqlQuery q = db::exec(models, QStringLiteral("SELECT id, nome FROM centrals"));
        while (q.next())
            modelNames.insert(q.value(0).toInt(), q.value(1).toString());
    }
    QHash<int, QString> plantTexts;
    {
        QSqlQuery q = db::exec(users, QStringLiteral("SELECT customer_id, plan_name, central_id FROM plants"));
        q.setForwardOnly(true);
        while (q.next()) {
            // Texts are keyed by customer id; each plant adds its name and its model name, which
            // is empty when models is closed or the id is unknown.
            QString &t = plantTexts[q.value(0).toInt()];
            t += QLatin1Char('\n') + q.value(1).toString() + QLatin1Char('\n') + modelNames.value(q.value(2).toInt());
        }
    }
    QSqlQuery q = db::exec(users, QStringLiteral("SELECT id, cus_name, addr, tel, note FROM customers ORDER BY cus_name, id"));
    while (q.next()) {
        const int id = q.value(0).toInt();
        // Fields are joined with line feeds, and needles never hold white space, so a match cannot
        // span two fields: "rossivia" does not match name "Rossi" with address "Via".
        const QString text = q.value(1).toString() + QLatin1Char('\n') + q.value(2).toString() + QLatin1Char('\n')
            + q.value(3).toString() + QLatin1Char('\n') + q.value(4).toString() + plantTexts.value(id);
        m_ids << id;
        m_texts << fold(text);
    }
    m_loaded = true;
}

void CustomerSearch::invalidate()
{
    m_loaded = false;
    m_ids.clear();
    m_texts.clear();
}

QList<int> CustomerSearch::match(const QString &text) const
{
    const QStringList needles = words(text);
    if (needles.isEmpty())
        return m_ids;
    QList<int> out;
    for (qsizetype i = 0; i < m_texts.size(); ++i) {
        const QString &hay = m_texts[i];
        bool all = true;
        for (const QString &n : needles) {
            // The match is on substrings and every needle must occur: "ross via" matches "Rossi"
            // at "Via Roma", while "ross milano" does not.
            if (!hay.contains(n)) {
                all = false;
                break;
            }
        }
        if (all)
            out << m_ids[i];
    }
    return out;
}

QList<int> CustomerSearch::listIds(const QSqlDatabase &users)
{
    // This is the same order as load(), so ids from match() line up with the list.
    QSqlQuery q = db::exec(users, QStringLiteral("SELECT id FROM customers ORDER BY cus_name, id"));
    QList<int> ids;
    while (q.next())
        ids << q.value(0).toInt();
    return ids;
}

QString CustomerSearch::fold(const QString &text)
{
    // Plain ASCII, the common case, needs no decomposition.
    bool ascii = true;
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    }
    if (ascii)
        return text.toLower();
    // NFKD splits "à" into "a" plus a combining grave accent; the marks are dropped and the rest
    // is case folded, so "Città" gives "citta".
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    QString out;
    out.reserve(decomposed.size());
    for (QChar c : decomposed) {
        const auto cat = c.category();
        if (cat != QChar::Mark_NonSpacing && cat != QChar::Mark_SpacingCombining && cat != QChar::Mark_Enclosing)
            out += c;
    }
    return out.toCaseFolded();
}

QStringList CustomerSearch::words(const QString &text)
{
    // "  Via  Roma " gives ["via", "roma"]; text that is only blanks gives no words.
    return fold(text).split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
}
