/*
 * Draws a clickable status tile. paintEvent fills the contents with the main colour and adds the
 * second colour as a lower-right triangle only when the two differ. It then writes the caption in
 * 6.5-point text and lets QFrame draw the box last, and the colour setters skip repaints when
 * nothing changes.
 */
#include "gui/liveview/ZonePanel.h"

#include <QMouseEvent>
#include <QPainter>

ZonePanel::ZonePanel(QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(1);
    setCursor(Qt::PointingHandCursor);
    // Both colours start equal, so no triangle appears until a second colour is set.
    m_color = m_secondColor = palette().color(QPalette::Button);
}

void ZonePanel::setColor(const QColor &c)
{
    if (c == m_color)
        return;
    m_color = c;
    update();
}

void ZonePanel::setSecondColor(const QColor &c)
{
    if (c == m_secondColor)
        return;
    m_secondColor = c;
    update();
}

void ZonePanel::setCaption(const QString &text)
{
    m_caption = text;
    update();
}

void ZonePanel::paintEvent(QPaintEvent *event)
{
    {
        QPainter p(this);
        const QRect r = contentsRect();
        p.fillRect(r, m_color);
        if (m_secondColor != m_color) {
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(QPen(m_secondColor, 2));
            p.setBrush(m_secondColor);
            p.drawPolygon(QPolygon({QPoint(r.left(), r.bottom() + 1), QPoint(r.right() + 1, r.top()),
                                    QPoint(r.right() + 1, r.bottom() + 1)}));
            p.setRenderHint(QPainter::Antialiasing, false);
        }
        QFont f = font();
        f.setPointSizeF(6.5);
        p.setFont(f);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(r, Qt::AlignCenter, m_caption);
    }
    QFrame::paintEvent(event);
}

void ZonePanel::mouseReleaseEvent(QMouseEvent *event)
{
    // The release must land inside the tile, so pressing and dragging out cancels the click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked();
    QFrame::mouseReleaseEvent(event);
}
