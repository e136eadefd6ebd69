#pragma once
// A list model over the rows of one query: shows one column, keeps every row's record so that
// views and detail fields read from the same snapshot. A long list can be given as ids only:
// records are then read in blocks as rows are shown or asked for.

#include "core/data/PlantRows.h"

#include <QAbstractListModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>
#include <functional>

class RecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    // A second, smaller text for the row (see setDetail); empty without one.
    static constexpr int DetailRole = Qt::UserRole + 2;

    explicit RecordListModel(const QString &displayColumn, QObject *parent = nullptr);

    // Runs the query and replaces the rows; throws TDbError (the rows are then empty).
    void load(const QSqlDatabase &database, const SqlText &query);
    // Takes the rows as ids of table, in their order; reads nothing yet. A block that cannot
    // be read later shows as empty rows (logged).
    void loadIds(const QSqlDatabase &database, const QString &table, const QList<int> &ids);
    void clear();
    // Rows whose record has been read (for checks that the list stays lazy).
    int fetchedCount() const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    // The row's detail text, made from its record.
    void setDetail(std::function<QString(const QSqlRecord &)> detail) { m_detail = std::move(detail); }

    QSqlRecord record(int row) const;
    int idAt(int row) const;
    // Puts a row written elsewhere back into the list (same id), without reordering.
    void replaceRecord(const QSqlRecord &record);
    // -1 when no row has that id.
    int rowOfId(int id) const;

private:
    void fetchAround(int row) const;

    QString m_column;
    std::function<QString(const QSqlRecord &)> m_detail;
    QList<int> m_ids;
    // Read records; empty where not read yet. Filled on demand from const accessors.
    mutable QList<QSqlRecord> m_rows;
    mutable QList<bool> m_fetched;
    QString m_connection;
    QString m_table;
};
