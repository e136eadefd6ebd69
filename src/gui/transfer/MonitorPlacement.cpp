/*
 * Picks where the debug monitor's frame opens. place keeps a saved corner when the clamped frame
 * fits inside the available area there. Otherwise it tries the four screen corners in order and
 * takes the first whose frame overlaps no button, else the one with the least overlapped area.
 * buttonsOf supplies those button rectangles in global coordinates, and saved and save keep the
 * corner in AppSettings.
 */
#include "gui/transfer/MonitorPlacement.h"
#include "core/app/AppSettings.h"

#include <QAbstractButton>
#include <QWidget>

namespace {
qint64 coveredArea(const QRect &frame, const QList<QRect> &buttons)
{
    qint64 area = 0;
    for (const QRect &b : buttons) {
        const QRect common = frame.intersected(b);
        if (!common.isEmpty())
            area += qint64(common.width()) * common.height();
    }
    return area;
}
}

QPoint MonitorPlacement::place(const QRect &available, const QSize &frame, const std::optional<QPoint> &saved,
                               const QList<QRect> &buttons)
{
    // A frame bigger than the screen is clamped to it, e.g. 900x700 on an 800x600 area gives
    // 800x600, and then all four corners are the area's top-left.
    const QSize size = frame.boundedTo(available.size());
    if (saved && available.contains(QRect(*saved, size)))
        return *saved;
    const QList<QPoint> corners{
        {available.right() - size.width() + 1, available.bottom() - size.height() + 1},
        {available.left(), available.bottom() - size.height() + 1},
        {available.right() - size.width() + 1, available.top()},
        available.topLeft(),
    };
    QPoint best = corners.first();
    qint64 least = -1;
    for (const QPoint &c : corners) {
        const qint64 covered = coveredArea(QRect(c, size), buttons);
        if (least < 0 || covered < least) {
            least = covered;
            best = c;
        }
        if (covered == 0)
            break;
    }
    return best;
}

QList<QRect> MonitorPlacement::buttonsOf(const QWidget *window)
{
    QList<QRect> out;
    if (!window || !window->isVisible())
        return out;
    for (const QAbstractButton *b : window->findChildren<QAbstractButton *>()) {
        if (b->isVisible() && b->window() == window)
            out << QRect(b->mapToGlobal(QPoint(0, 0)), b->size());
    }
    return out;
}

std::optional<QPoint> MonitorPlacement::saved() { return AppSettings().monitorPosition(); }

void MonitorPlacement::save(const QPoint &corner) { AppSettings().setMonitorPosition(corner); }
