/*
 * Filters the view's key presses and turns an unmodified open key into a call of open with the
 * view's current row, consuming the key.
 */
#include "gui/plant/RowKeyOpener.h"

#include <QAbstractItemView>
#include <QKeyEvent>

RowKeyOpener::RowKeyOpener(QAbstractItemView *view, std::function<void(int)> open)
    : QObject(view), m_view(view), m_open(std::move(open))
{
    view->installEventFilter(this);
}

bool RowKeyOpener::isOpenKey(int key, Qt::KeyboardModifiers modifiers)
{
    // The keypad's Enter carries KeypadModifier: it is still the Enter key.
    if ((modifiers & ~Qt::KeyboardModifiers(Qt::KeypadModifier)).toInt() != 0)
        return false;
    return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_F2 || key == Qt::Key_Space;
}

bool RowKeyOpener::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_view && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const int row = m_view->currentIndex().row();
        // With no current index the row is -1, so the key goes on to the view. It also goes on
        // when the view is disabled.
        if (isOpenKey(key->key(), key->modifiers()) && row >= 0 && m_view->isEnabled()) {
            m_open(row);
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
