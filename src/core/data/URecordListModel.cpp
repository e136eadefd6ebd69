/*
 * Holds the rows of one query as records: load and clear reset the whole list, replaceRecord
 * refreshes one row in place, and lookups by id scan the rows in order.
 */
#include "data/URecordListModel.h"
#include "data/USql.h"

TRecordListModel::TRecordListModel(const QString &displayColumn, QObject *parent)
    : QAbstractListModel(parent), m_column(displayColumn)
{
}

void TRecordListModel::load(const QSqlDatabase &database, const TSqlText &query)
{
    beginResetModel();
    m_rows.clear();
    try {
        QSqlQuery q = db::exec(database, query.sql, query.params);
        while (q.next())
            m_rows << q.record();
    } catch (...) {
        // The reset begun above must be ended before the error leaves, or attached views are never
        // told it finished.
        endResetModel();
        throw;
    }
    endResetModel();
}

void TRecordListModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

int TRecordListModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

QVariant TRecordListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const QSqlRecord &r = m_rows[index.row()];
    // Display and tooltip both show the display column; IdRole gives the raw id value.
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return r.value(m_column).toString();
    case IdRole:
        return r.value(QStringLiteral("id"));
    default:
        return {};
    }
}

QSqlRecord TRecordListModel::record(int row) const
{
    // Out of range gives an empty record, so idAt then returns 0.
    return row >= 0 && row < m_rows.size() ? m_rows[row] : QSqlRecord();
}

int TRecordListModel::idAt(int row) const { return record(row).value(QStringLiteral("id")).toInt(); }

int TRecordListModel::rowOfId(int id) const
{
    for (int i = 0; i < m_rows.size(); ++i) {
        // The first row with the id wins; a row without an id column counts as id 0.
        if (m_rows[i].value(QStringLiteral("id")).toInt() == id)
            return i;
    }
    return -1;
}

void TRecordListModel::replaceRecord(const QSqlRecord &record)
{
    const int row = rowOfId(record.value(QStringLiteral("id")).toInt());
    // A record whose id is not listed is ignored; only its row is signalled changed, so order and
    // selection stay.
    if (row < 0)
        return;
    m_rows[row] = record;
    Q_EMIT dataChanged(index(row, 0), index(row, 0));
}
