#pragma once
// Opens the current row of a list or grid from the keyboard as a double-click does: Enter,
// Return, F2 and Space (without modifiers) call open with the current row (0-based).

#include <QObject>
#include <functional>

class QAbstractItemView;

class RowKeyOpener : public QObject {
    Q_OBJECT
public:
    // Watches view's key presses; owned by view.
    RowKeyOpener(QAbstractItemView *view, std::function<void(int)> open);

    static bool isOpenKey(int key, Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QAbstractItemView *m_view;
    std::function<void(int)> m_open;
};
