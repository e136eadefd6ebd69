/*
 * Draws the Config tab on fixed positions: the panel picture on the left, bordered boxes in rows
 * of four, and blue bus lines that paintEvent draws from the picture to the boxes and between
 * them. ShowConfig stores each group's status bytes and calls placeGroup in group order.
 * placeGroup creates, moves or deletes each device's picture, label and marker, widens the box to
 * fit its devices and pushes the next box in the row to the right. fitSize then sets the minimum
 * size from the rightmost box, plus room for the debug trace. Per-device widgets are looked up
 * again by object name each time, so the names are the only link between a slot and its widgets.
 */
#include "gui/liveview/BusView.h"
#include "core/app/AppState.h"
#include "gui/plant/Pictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFrame>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

using namespace sinottico;

namespace {
constexpr int kShapeHeight = 90;
constexpr int kTopA = 56;
constexpr int kTopB = 304;
// Base x of each column: g % 4 picks it, so group 5 starts at x 258 on the lower row.
constexpr int kLefts[4] = {120, 258, 398, 542};
const QRect kPanelPicture(16, 160, 105, 100);


// Formats a status byte as two hex digits, a space and binaryText's rendering, with the whole
// string upper-cased; for example, 0x0a gives "0A " followed by its binary text.
QString statusTrace(uint8_t s) { return QStringLiteral("%1 %2").arg(s, 2, 16, QLatin1Char('0')).arg(binaryText(s)).toUpper(); }
}

void ClickPicture::mouseReleaseEvent(QMouseEvent *event)
{
    // A click counts only when the left button is released inside the picture, so a press dragged
    // off the picture does not count.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        Q_EMIT clicked(event->globalPosition().toPoint());
    QLabel::mouseReleaseEvent(event);
}

BusView::BusView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("pnlConfig"));
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    imgCentralConfig = new QLabel(this);
    imgCentralConfig->setObjectName(QStringLiteral("imgCentralConfig"));
    imgCentralConfig->setGeometry(kPanelPicture);
    imgCentralConfig->setPixmap(loadPicture(QStringLiteral("config/centrale.png")));
    imgCentralConfig->setScaledContents(true);

    for (int g = 0; g < kBusGroups; ++g) {
        auto *s = new QFrame(this);
        s->setObjectName(QLatin1String(busGroups()[g].shape));
        s->setFrameStyle(QFrame::Box | QFrame::Plain);
        QPalette sp = s->palette();
        sp.setColor(QPalette::WindowText, Qt::gray);
        s->setPalette(sp);
        // Groups below 4 go on the top row and the rest on the lower row; reset uses the same rule
        // to restore these places.
        s->setGeometry(kLefts[g % 4], g < 4 ? kTopA : kTopB, 116, kShapeHeight);
        auto *caption = new QLabel(s);
        caption->setGeometry(6, kShapeHeight - 22, 104, 18);
        m_shapes[g] = s;
        m_captions[g] = caption;
    }
    m_busA = new QLabel(this);
    m_busB = new QLabel(this);
    for (QLabel *l : {m_busA, m_busB}) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }

    mmoConfig = new QPlainTextEdit(this);
    mmoConfig->setObjectName(QStringLiteral("mmoConfig"));
    mmoConfig->setReadOnly(true);
    mmoConfig->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmoConfig->setVisible(false);

    retranslateUi();
    reset();
}

void BusView::retranslateUi()
{
    for (int g = 0; g < kBusGroups; ++g)
        m_captions[g]->setText(QCoreApplication::translate("LiveViewPage", busGroups()[g].caption));
    m_busA->setText(QStringLiteral("Bus A"));
    m_busB->setText(QStringLiteral("Bus B"));
    m_busA->adjustSize();
    m_busB->adjustSize();
    // The bus names sit 5 px right of the panel picture's centre line. For example, with a 16 px
    // high "Bus B", its top is 304 + 90 - 5 - 16 = 373, so its bottom ends 5 px above the lower
    // row's bottom. They are moved here because adjustSize can change their size after a
    // translation.
    const int left = kPanelPicture.center().x() + 5;
    m_busA->move(left, kTopA + 5);
    m_busB->move(left, kTopB + kShapeHeight - 5 - m_busB->height());
}

void BusView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QWidget::changeEvent(event);
}

void BusView::reset()
{
    for (int g = 0; g < kBusGroups; ++g) {
        for (int k = 0; k < kGroupSlots; ++k) {
            const QString name = devicePictureName(g, k);
            // Each slot's three possible widgets are deleted by name whether they exist or not,
            // since removeNamed ignores a name it does not find. The label's name is the picture
            // name with its first three characters replaced by "lbl".
            removeNamed(name);
            removeNamed(name + QStringLiteral("_bang"));
            removeNamed(QString(name).replace(0, 3, QStringLiteral("lbl")));
        }
        // Filled with kNoData, which placeGroup treats as an empty slot.
        m_devices[g] = TByteArray(kGroupSlots, char(kNoData));
        // Restores each box's base place and width, undoing any widening and shifting from
        // placeGroup.
        m_shapes[g]->setGeometry(kLefts[g % 4], g < 4 ? kTopA : kTopB, 116, kShapeHeight);
    }
    fitSize();
    update();
}

void BusView::showEvent(QShowEvent *event)
{
    // The trace of the answers is for the debug mode only; it spans the right edge.
    mmoConfig->setVisible(debugMode());
    // Runs after the trace's visibility is set, so fitSize counts the trace's width only when it
    // is visible.
    fitSize();
    QWidget::showEvent(event);
}

void BusView::ShowConfig(const TDeviceArrays &devices)
{
    if (debugMode())
        mmoConfig->clear();
    for (int g = 0; g < kBusGroups; ++g) {
        const bool changed = devices[g] != m_devices[g];
        m_devices[g] = devices[g];
        // Every group is placed again from its box's place: a box moved by the one before it
        // takes its pictures along. Pictures are reused, so nothing changes for the same answer.
        placeGroup(g, changed);
    }
    fitSize();
    update();
}

void BusView::placeGroup(int g, bool traced)
{
    const TBusGroup &grp = busGroups()[g];
    QFrame *shape = m_shapes[g];
    // Traced only when the group changed and debug mode is on.
    const bool tracing = traced && debugMode();
    // j counts the devices present so far, and positions follow this count, not the slot number.
    // For example, with only slots 0 and 3 present, they take positions 1 and 2 and leave no gap.
    int j = 0;
    for (int k = 0; k < kGroupSlots; ++k) {
        const uint8_t status = uint8_t(m_devices[g][k]);
        const QString name = devicePictureName(g, k);
        const QString labelName = QString(name).replace(0, 3, QStringLiteral("lbl"));
        const QString markerName = name + QStringLiteral("_bang");
        // An empty or absent slot loses its picture, its label and its marker.
        if (status == kNoData || !devicePresent(status)) {
            removeNamed(name);
            removeNamed(labelName);
            removeNamed(markerName);
            continue;
        }
        ++j;
        // Computed from the box's present x, so a box pushed right by the group before it takes
        // its devices along.
        const int left = deviceLeft(g, shape->x(), j);
        // Pictures sit 16 px above the box's top edge, and their labels 15 px above the pictures.
        const int top = shape->y() - 16;
        if (tracing) {
            mmoConfig->appendPlainText(QStringLiteral("%1 - %2 - %3").arg(g).arg(k).arg(statusTrace(status)));
            mmoConfig->appendPlainText(QStringLiteral("iLeft: %1 - iCount: %2").arg(left).arg(j));
            mmoConfig->appendPlainText(QStringLiteral("---->%1 - %2 - %3").arg(g).arg(k).arg(statusTrace(status)));
        }
        ClickPicture *pic = picture(name, QLatin1String(grp.picture), status, deviceHint(g, k));
        pic->move(left, top);
        pic->raise();
        // A label is created on first use; show() is needed because a child added to a widget that
        // is already visible stays hidden until shown.
        auto *label = findChild<QLabel *>(labelName, Qt::FindDirectChildrenOnly);
        if (!label) {
            label = new QLabel(this);
            label->setObjectName(labelName);
            QFont f = label->font();
            f.setPointSize(7);
            label->setFont(f);
            label->show();
        }
        label->setText(deviceHint(g, k));
        label->adjustSize();
        label->move(left, top - 15);
        if (sinottico::deviceMarker(status)) {
            ClickPicture *bang = picture(markerName, QStringLiteral("config/bang.png"), status, deviceHint(g, k));
            // The marker is offset by half of (pictureWidth - 30); for example, a pictureWidth of
            // 60 puts it 15 px right of the picture.
            bang->move(left + (grp.pictureWidth - 30) / 2, top + 10);
            bang->raise();
        } else {
            removeNamed(markerName);
        }
    }
    // The box is resized even when j is 0, so a group with no devices gets shapeWidth's width for
    // zero.
    shape->resize(shapeWidth(g, j), kShapeHeight);
    // The last box of a row has no next box. Every other box pushes its neighbour to 20 px past
    // its own right edge, and because ShowConfig works in group order, the shift carries along the
    // whole row.
    if (g % 4 != 3)
        m_shapes[g + 1]->move(shape->x() + shape->width() + 20, m_shapes[g + 1]->y());
}

ClickPicture *BusView::picture(const QString &name, const QString &file, int status, const QString &hint)
{
    auto *pic = findChild<ClickPicture *>(name, Qt::FindDirectChildrenOnly);
    if (!pic) {
        pic = new ClickPicture(this);
        pic->setObjectName(name);
        pic->setPixmap(loadPicture(file));
        pic->adjustSize();
        pic->setCursor(Qt::PointingHandCursor);
        // The tag and tooltip are read at click time, so a click reports the latest status, not
        // the status at creation.
        connect(pic, &ClickPicture::clicked, this, [this, pic](const QPoint &at) {
            Q_EMIT deviceClicked(pic->property("tag").toInt(), pic->toolTip(), at);
        });
        pic->show();
    }
    // Updated on every call, including when the picture is reused.
    pic->setProperty("tag", status);
    pic->setToolTip(hint);
    return pic;
}

void BusView::removeNamed(const QString &name)
{
    if (QWidget *w = findChild<QWidget *>(name, Qt::FindDirectChildrenOnly))
        delete w;
}

ClickPicture *BusView::devicePicture(int g, int k) const
{
    return findChild<ClickPicture *>(devicePictureName(g, k), Qt::FindDirectChildrenOnly);
}

QLabel *BusView::deviceLabel(int g, int k) const
{
    return findChild<QLabel *>(devicePictureName(g, k).replace(0, 3, QStringLiteral("lbl")), Qt::FindDirectChildrenOnly);
}

ClickPicture *BusView::deviceMarker(int g, int k) const
{
    return findChild<ClickPicture *>(devicePictureName(g, k) + QStringLiteral("_bang"), Qt::FindDirectChildrenOnly);
}

// For example, if the rightmost box spans x 542 to 657, the width is 657 + 30 = 687, or 837 with
// the trace; the height is always 304 + 90 + 30 = 424.
void BusView::fitSize()
{
    int right = 0;
    for (QFrame *s : m_shapes)
        right = std::max(right, s->geometry().right());
    // isVisibleTo(this) rather than isVisible(), so the answer is right even before the view
    // itself is shown.
    const int memo = mmoConfig->isVisibleTo(this) ? 150 : 0;
    const int width = right + 30 + memo;
    const int height = kTopB + kShapeHeight + 30;
    setMinimumSize(width, height);
    if (memo)
        mmoConfig->setGeometry(std::max(width, this->width()) - memo, 0, memo, std::max(height, this->height()));
}

void BusView::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    // The buses are drawn from the boxes' present places, so they follow a widened box.
    QPainter p(this);
    p.setPen(QPen(QColor(0x00, 0x00, 0xFF), 3));
    for (int bus = 0; bus < 2; ++bus) {
        const QFrame *first = m_shapes[bus * 4];
        const int x = kPanelPicture.center().x();
        const int fromY = bus == 0 ? kPanelPicture.top() : kPanelPicture.bottom();
        const int midY = first->geometry().center().y();
        p.drawLine(x, fromY, x, midY);
        p.drawLine(x, midY, first->x(), midY);
        // Three joins per row link each box's right edge (right() + 1, just past its frame) to the
        // next box's left edge, at the first box's middle height.
        for (int g = bus * 4; g < bus * 4 + 3; ++g) {
            const QRect a = m_shapes[g]->geometry();
            p.drawLine(a.right() + 1, a.center().y(), m_shapes[g + 1]->x(), a.center().y());
        }
    }
}
