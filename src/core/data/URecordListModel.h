#pragma once
// A list model over the rows of one query: shows one column, keeps every row's record so that
// views and detail fields read from the same snapshot.

#include "data/UPlants.h"

#include <QAbstractListModel>
#include <QList>
#include <QSqlDatabase>
#include <QSqlRecord>

class TRecordListModel : public QAbstractListModel {
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;

    explicit TRecordListModel(const QString &displayColumn, QObject *parent = nullptr);

    // Runs the query and replaces the rows; throws TDbError (the rows are then empty).
    void load(const QSqlDatabase &database, const TSqlText &query);
    void clear();

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    QSqlRecord record(int row) const;
    int idAt(int row) const;
    // Puts a row written elsewhere back into the list (same id), without reordering.
    void replaceRecord(const QSqlRecord &record);
    // -1 when no row has that id.
    int rowOfId(int id) const;

private:
    QString m_column;
    QList<QSqlRecord> m_rows;
};
