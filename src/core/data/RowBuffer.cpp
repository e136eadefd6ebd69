#include "core/data/RowBuffer.h"
#include "core/data/PlantRows.h"
#include "core/data/ServerConnection.h"
#include "core/data/Sql.h"

#include <QSqlQuery>

void RowBuffer::reset(const QSqlRecord &record)
{
    m_record = record;
    m_pending.clear();
}

QVariant RowBuffer::value(const QString &column) const
{
    return m_pending.contains(column) ? m_pending.value(column) : m_record.value(column);
}

void RowBuffer::setValue(const QString &column, const QVariant &value)
{
    if (m_record.isEmpty() || m_record.indexOf(column) < 0)
        return;
    const QVariant stored = m_record.value(column);
    // an empty field and a NULL column read the same in the detail fields
    if (stored.toString() == value.toString())
        m_pending.remove(column);
    else
        m_pending.insert(column, value);
}

void RowBuffer::post()
{
    if (m_pending.isEmpty())
        return;
    const int versionColumn = m_record.indexOf(QStringLiteral("row_version"));
    if (versionColumn < 0) {
        updateRecord(m_table, id(), m_pending);
    } else {
        // A row several people edit: written only if nobody changed it since it was read.
        const QSqlDatabase d = db::users();
        const RowEditOutcome r = SharedRows(d).update(m_table, id(), m_pending, m_record.value(versionColumn).toInt(),
                                                      serverdb::currentAuthor());
        if (r.kind == RowEditOutcome::Kind::Conflict) {
            // The other person's row becomes the base, the edits stay pending on top of it: a
            // second store writes only the columns typed here.
            QSqlQuery q = db::exec(d, QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE id = ?"), {id()});
            if (q.next())
                m_record = q.record();
            for (auto it = m_pending.begin(); it != m_pending.end();)
                it = m_record.value(it.key()).toString() == it.value().toString() ? m_pending.erase(it) : std::next(it);
        }
        if (r.kind != RowEditOutcome::Kind::Updated)
            throw RowEditRefused(r);
        m_record.setValue(versionColumn, r.version);
    }
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m_record.setValue(it.key(), it.value());
    m_pending.clear();
}
