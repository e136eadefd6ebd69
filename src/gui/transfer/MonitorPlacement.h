#pragma once
// Where the debug monitor opens: it stays on top of the main window, so it must open whole on
// the screen with its title bar reachable, and away from the main window's buttons.

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

class QWidget;

class MonitorPlacement {
public:
    // The top-left corner of the window's frame (title bar included), frame being its outer
    // size. A saved corner is kept when the frame fits the screen there; otherwise the first
    // of the corners bottom right, bottom left, top right, top left whose frame covers none of
    // the buttons, else the one covering the least of them.
    static QPoint place(const QRect &available, const QSize &frame, const std::optional<QPoint> &saved,
                        const QList<QRect> &buttons);

    // The screen rectangles of the visible buttons of window.
    static QList<QRect> buttonsOf(const QWidget *window);

    // The corner the user last left the monitor at, kept in the settings.
    static std::optional<QPoint> saved();
    static void save(const QPoint &corner);
};
