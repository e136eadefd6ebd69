#pragma once
// Finds customers by what an installer remembers of them: any words of the name, address,
// phone, note, plant names or plant models, in any order, accents and letter case ignored.
// The searchable text of every customer is read once and kept until invalidated, so a search
// is a scan over memory, not a query.

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class CustomerSearch {
public:
    // Reads every customer (in list order: by name, then id) with its plants and their model
    // names; throws TDbError. models may be closed: plants are then found without model names.
    void load(const QSqlDatabase &users, const QSqlDatabase &models);
    bool isLoaded() const { return m_loaded; }
    // The customers or plants changed: the next search reloads first.
    void invalidate();
    int size() const { return int(m_ids.size()); }

    // Ids, in list order, of the customers where every word of text occurs somewhere; all
    // customers when text has no words.
    QList<int> match(const QString &text) const;

    // Every customer id in list order, read from the database; throws TDbError.
    static QList<int> listIds(const QSqlDatabase &users);

    // Lower case without accents or other combining marks: "Città" and "CITTA" fold alike.
    static QString fold(const QString &text);
    // The folded words of text, split at white space.
    static QStringList words(const QString &text);

private:
    bool m_loaded = false;
    QList<int> m_ids;
    QList<QString> m_texts; // folded, one per customer, fields separated by a line feed
};
