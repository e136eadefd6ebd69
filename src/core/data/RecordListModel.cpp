/*
 * Keeps three parallel lists with one entry per row: the ids, the records and a read flag. load
 * fills all three from one query. loadIds fills only the ids and remembers the connection name and
 * table, and record() later reads a block with an IN list the first time an unread row is asked
 * for. Row counts, idAt and rowOfId work from the ids alone, so they never trigger a read.
 * replaceRecord patches one row in place and signals the views.
 */
#include "core/data/RecordListModel.h"
#include "core/app/LogFile.h"
#include "core/data/Sql.h"

#include <QHash>
#include <algorithm>

namespace {
// Rows read at once when a row not yet read is asked for: a screenful and then some.
constexpr int kBlock = 64;
}

RecordListModel::RecordListModel(const QString &displayColumn, QObject *parent)
    : QAbstractListModel(parent), m_column(displayColumn)
{
}

void RecordListModel::load(const QSqlDatabase &database, const SqlText &query)
{
    beginResetModel();
    m_ids.clear();
    m_rows.clear();
    m_fetched.clear();
    // An empty table marks a list read in full; every row is flagged read below, so fetchAround is
    // never reached.
    m_connection.clear();
    m_table.clear();
    try {
        QSqlQuery q = db::exec(database, query.sql, query.params);
        while (q.next()) {
            m_rows << q.record();
            m_ids << q.value(QStringLiteral("id")).toInt();
        }
    } catch (...) {
        m_rows.clear();
        m_ids.clear();
        endResetModel();
        throw;
    }
    m_fetched = QList<bool>(m_rows.size(), true);
    endResetModel();
}

void RecordListModel::loadIds(const QSqlDatabase &database, const QString &table, const QList<int> &ids)
{
    db::requireIdentifier(table);
    beginResetModel();
    m_connection = database.connectionName();
    m_table = table;
    m_ids = ids;
    m_rows = QList<QSqlRecord>(ids.size());
    m_fetched = QList<bool>(ids.size(), false);
    endResetModel();
}

void RecordListModel::clear()
{
    beginResetModel();
    m_ids.clear();
    m_rows.clear();
    m_fetched.clear();
    endResetModel();
}

int RecordListModel::fetchedCount() const { return int(m_fetched.count(true)); }

void RecordListModel::fetchAround(int row) const
{
    // The block starts a quarter block before the asked row, so rows just above are read too.
    // Example: row 100 reads 84 to 147, skipping rows already read; row 5 reads 0 to 63.
    const int first = std::max(0, row - kBlock / 4);
    const int last = std::min(int(m_ids.size()), first + kBlock);
    QVariantList params;
    QHash<int, int> rowOf;
    for (int r = first; r < last; ++r) {
        if (m_fetched[r])
            continue;
        m_fetched[r] = true; // also when the read fails: a broken block is not retried per paint
        params << m_ids[r];
        rowOf.insert(m_ids[r], r);
    }
    if (params.isEmpty())
        return;
    QStringList marks(params.size(), QStringLiteral("?"));
    try {
        // With open set to false, the named connection is looked up and not reopened here.
        QSqlQuery q = db::exec(QSqlDatabase::database(m_connection, false),
                               QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE id IN (")
                                   + marks.join(QLatin1Char(',')) + QLatin1Char(')'),
                               params);
        while (q.next()) {
            // Records come back in any order; the id map puts each one at its row, and an id the
            // table lacks keeps an empty record.
            const auto it = rowOf.constFind(q.value(QStringLiteral("id")).toInt());
            if (it != rowOf.cend())
                m_rows[it.value()] = q.record();
        }
    } catch (const TDbError &e) {
        // A failed read is logged, not thrown, because this runs from const accessors; its rows
        // stay flagged and empty.
        writeLog(e.text);
    }
}

int RecordListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_ids.size()); }

QVariant RecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        // Display text can trigger a block read through record().
        return record(index.row()).value(m_column).toString();
    case IdRole:
        return m_ids[index.row()];
    case DetailRole:
        // Without a detail function the role yields an empty string.
        return m_detail ? m_detail(record(index.row())) : QString();
    default:
        return {};
    }
}

QSqlRecord RecordListModel::record(int row) const
{
    if (row < 0 || row >= m_ids.size())
        return {};
    if (!m_fetched[row])
        fetchAround(row);
    return m_rows[row];
}

int RecordListModel::idAt(int row) const { return row >= 0 && row < m_ids.size() ? m_ids[row] : 0; }

// indexOf gives the first row holding the id.
int RecordListModel::rowOfId(int id) const { return int(m_ids.indexOf(id)); }

void RecordListModel::replaceRecord(const QSqlRecord &record)
{
    const int row = rowOfId(record.value(QStringLiteral("id")).toInt());
    if (row < 0)
        return;
    // Flagging the row as read keeps a later block read from overwriting it.
    m_rows[row] = record;
    m_fetched[row] = true;
    Q_EMIT dataChanged(index(row, 0), index(row, 0));
}
