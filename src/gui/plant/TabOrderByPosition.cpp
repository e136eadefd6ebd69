/*
 * Rebuilds a window's Tab chain from screen positions each time the window is shown. The
 * constructor parents the object to the window and installs it as the window's event filter. On
 * Show, apply takes readingOrder's list and chains each control to the next. readingOrder keeps
 * the visible Tab-focusable controls, groups them into lines by top edge and sorts each line by
 * left edge.
 */
#include "gui/plant/TabOrderByPosition.h"

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QEvent>
#include <QWidget>
#include <algorithm>

TabOrderByPosition::TabOrderByPosition(QWidget *window) : QObject(window) { window->installEventFilter(this); }

QList<QWidget *> TabOrderByPosition::readingOrder(QWidget *root)
{
    struct Placed {
        QWidget *w;
        QRect r;
    };
    QList<Placed> placed;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if ((w->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !w->isVisibleTo(root))
            continue;
        // A spin box's or combo box's inner edit is reached through its owner.
        if (qobject_cast<QAbstractSpinBox *>(w->parentWidget()) || qobject_cast<QComboBox *>(w->parentWidget()))
            continue;
        // Rectangles are mapped into root's coordinates, so controls inside different containers
        // compare on one scale.
        placed.push_back({w, QRect(w->mapTo(root, QPoint(0, 0)), w->size())});
    }
    // A stable sort keeps creation order among controls whose tops are equal.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed &a, const Placed &b) { return a.r.top() < b.r.top(); });
    // Lines: a control joins the line when its top is within half the line's first height.
    QList<QList<Placed>> lines;
    for (const Placed &p : placed) {
        // The test compares with the line's first control, not its last. For example, a first
        // control at top 100 with height 24 gives max(4, 12) = 12, so a control at top 110 joins
        // the line and one at 113 starts a new one.
        if (!lines.isEmpty() && p.r.top() - lines.last().first().r.top() <= std::max(4, lines.last().first().r.height() / 2))
            lines.last().push_back(p);
        else
            lines.push_back({p});
    }
    QList<QWidget *> out;
    for (QList<Placed> &line : lines) {
        std::stable_sort(line.begin(), line.end(), [](const Placed &a, const Placed &b) { return a.r.left() < b.r.left(); });
        for (const Placed &p : line)
            out << p.w;
    }
    return out;
}

void TabOrderByPosition::apply(QWidget *root)
{
    const QList<QWidget *> order = readingOrder(root);
    // Starting at 1 links each control to the one before it; with zero or one control nothing is
    // set.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

bool TabOrderByPosition::eventFilter(QObject *watched, QEvent *event)
{
    // Only the watched window's own Show applies the order. The event is always passed on, never
    // consumed.
    if (event->type() == QEvent::Show && watched == parent())
        apply(static_cast<QWidget *>(watched));
    return QObject::eventFilter(watched, event);
}
