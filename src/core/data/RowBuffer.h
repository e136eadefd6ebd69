#pragma once
// The current row of a list with the edits typed into its detail fields: edits stay pending
// until they are posted (written to the user database) or cancelled.

#include "core/data/SharedRows.h"
#include "core/data/Sql.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <QVariantMap>

// A row edit the shared database did not take: another person changed or deleted the row, or the
// server could not be reached. The text says which and who; the edits stay pending.
class RowEditRefused : public TDbError {
public:
    explicit RowEditRefused(const RowEditOutcome &o) : TDbError(o.describe()), outcome(o) {}
    RowEditOutcome outcome;
};

class RowBuffer {
public:
    explicit RowBuffer(const QString &table) : m_table(table) {}

    // A new current row; pending edits of the previous one are dropped.
    void reset(const QSqlRecord &record);
    bool isEmpty() const { return m_record.isEmpty(); }
    int id() const { return m_record.value(QStringLiteral("id")).toInt(); }
    // The row as stored (posted edits included, pending ones not).
    QSqlRecord record() const { return m_record; }

    QVariant value(const QString &column) const;
    // A value equal to the stored one is not an edit.
    void setValue(const QString &column, const QVariant &value);
    bool isEditing() const { return !m_pending.isEmpty(); }

    void cancel() { m_pending.clear(); }
    // Writes the pending columns; throws TDbError and keeps them pending on failure. A row with a
    // version (a shared database) is written only on the version it was read with, else
    // RowEditRefused; on a conflict the newer row becomes the base and the edits stay on it.
    void post();

private:
    QString m_table;
    QSqlRecord m_record;
    QVariantMap m_pending;
};
