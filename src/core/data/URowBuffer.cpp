/*
 * Buffers edits to one row: reads prefer a pending edit over the stored value, and post writes
 * only the changed columns through updateRecord, then folds them into the record.
 */
#include "data/URowBuffer.h"
#include "data/UPlants.h"

void TRowBuffer::reset(const QSqlRecord &record)
{
    m_record = record;
    m_pending.clear();
}

QVariant TRowBuffer::value(const QString &column) const
{
    return m_pending.contains(column) ? m_pending.value(column) : m_record.value(column);
}

void TRowBuffer::setValue(const QString &column, const QVariant &value)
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

void TRowBuffer::post()
{
    if (m_pending.isEmpty())
        return;
    updateRecord(m_table, id(), m_pending);
    // Edits fold into the record only after updateRecord returns, so if it throws they stay
    // pending.
    for (auto it = m_pending.cbegin(); it != m_pending.cend(); ++it)
        m_record.setValue(it.key(), it.value());
    m_pending.clear();
}
