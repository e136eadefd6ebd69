// Draws the program's pictures: the link and transfer buttons of the plant window (24x24
// bitmaps), the confirm button of the dialogs (32x32), one 24x24 icon per page button, one
// picture per panel model (240x160) and the program's icon, into the folder given as the only
// argument.

#include <QDir>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

const QColor kFace(0xF0, 0xF0, 0xF0);  // bitmaps have no transparency: the button face
// kOff, kReady and kOn are the off, ready and on states of the link buttons; kBlue and kRed also
// tint the page icons.
const QColor kInk(0x33, 0x3B, 0x45);
const QColor kOff(0x8A, 0x90, 0x98);
const QColor kReady(0xE0, 0xA0, 0x10);
const QColor kOn(0x2E, 0x9E, 0x44);
const QColor kBlue(0x2F, 0x6F, 0xC0);
const QColor kRed(0xC8, 0x3A, 0x32);

using Draw = std::function<void(QPainter &)>;

// Every drawer works in a 24-unit square; the painter is scaled by size / 24, so one drawing fills
// 24, 32, 64 or 256 pixels. Example: size 32 scales by 1.333, so the confirm circle at (2, 2, 20,
// 20) covers about 2.7 to 29.3 pixels.
bool save(const QString &path, int size, bool opaque, const Draw &draw)
{
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(opaque ? kFace : QColor(Qt::transparent));
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(size / 24.0, size / 24.0);
        draw(p);
    }
    // Opaque images start on the button face and are converted to RGB32 before saving, so bitmap
    // files carry no alpha channel.
    if (opaque)
        img = img.convertToFormat(QImage::Format_RGB32);
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Pen widths are in the 24-unit space and grow with the scale.
QPen pen(const QColor &c, double w = 1.8) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

// USB: a trident on a stem.
Draw usb(const QColor &c)
{
    return [c](QPainter &p) {
        p.setPen(pen(c, 2));
        p.drawLine(QPointF(12, 3), QPointF(12, 19));
        p.drawLine(QPointF(12, 14), QPointF(6, 10));
        p.drawLine(QPointF(12, 12), QPointF(18, 8));
        p.setBrush(c);
        p.drawEllipse(QPointF(12, 20), 2.2, 2.2);
        p.drawEllipse(QPointF(6, 9), 1.6, 1.6);
        p.drawRect(QRectF(16.8, 6, 2.6, 2.6));
        // The trident's tip is a filled triangle on top of the stem; the side arms end in a dot
        // and a square.
        p.drawPolygon(QPolygonF({QPointF(12, 1.5), QPointF(9.8, 5), QPointF(14.2, 5)}));
    };
}

// LAN: two computers joined by a cable.
Draw lan(const QColor &c)
{
    return [c](QPainter &p) {
        p.setPen(pen(c));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(2, 4, 8, 6), 1, 1);
        p.drawRoundedRect(QRectF(14, 4, 8, 6), 1, 1);
        p.drawLine(QPointF(6, 10), QPointF(6, 16));
        p.drawLine(QPointF(18, 10), QPointF(18, 16));
        p.drawLine(QPointF(6, 16), QPointF(18, 16));
        // A short drop from the middle of the joining cable ends in a filled dot.
        p.drawLine(QPointF(12, 16), QPointF(12, 21));
        p.setBrush(c);
        p.drawEllipse(QPointF(12, 21), 1.6, 1.6);
    };
}

// Remote: a mast with waves.
Draw remote(const QColor &c)
{
    return [c](QPainter &p) {
        p.setPen(pen(c));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(12, 10), QPointF(8, 22));
        p.drawLine(QPointF(12, 10), QPointF(16, 22));
        p.drawLine(QPointF(9.5, 17), QPointF(14.5, 17));
        // Angles are in sixteenths of a degree: two arcs over the mast top, of 120° and 110°, are
        // the waves.
        p.drawArc(QRectF(7, 5, 10, 10), 30 * 16, 120 * 16);
        p.drawArc(QRectF(3, 1, 18, 18), 35 * 16, 110 * 16);
        p.setBrush(c);
        p.drawEllipse(QPointF(12, 10), 1.8, 1.8);
    };
}

// A tray with an arrow going in (receive) or out (send).
Draw transfer(bool in)
{
    // Receive draws a green arrow whose head points down at y = 18 into the tray; send draws a
    // blue arrow whose head points up at y = 1, away from it. The pen drops to width 1 for the
    // heads so they stay close to their outline.
    return [in](QPainter &p) {
        p.setPen(pen(kInk));
        p.setBrush(Qt::NoBrush);
        p.drawPolyline(QPolygonF({QPointF(3, 14), QPointF(3, 21), QPointF(21, 21), QPointF(21, 14)}));
        const QColor c = in ? kOn : kBlue;
        p.setPen(pen(c, 2.4));
        p.drawLine(QPointF(12, 2), QPointF(12, 16));
        p.setBrush(c);
        p.setPen(pen(c, 1));
        if (in)
            p.drawPolygon(QPolygonF({QPointF(12, 18), QPointF(7, 12), QPointF(17, 12)}));
        else
            p.drawPolygon(QPolygonF({QPointF(12, 1), QPointF(7, 7), QPointF(17, 7)}));
    };
}

void confirm(QPainter &p)
{
    p.setPen(Qt::NoPen);
    p.setBrush(kOn);
    p.drawEllipse(QRectF(2, 2, 20, 20));
    p.setPen(pen(Qt::white, 2.6));
    // The check mark is a three-point polyline, white on the filled green circle.
    p.drawPolyline(QPolygonF({QPointF(7, 12.5), QPointF(10.5, 16), QPointF(17, 8.5)}));
}

void selectAll(QPainter &p)
{
    p.setPen(pen(kInk, 1.4));
    p.setBrush(Qt::white);
    // Three rows of 5 units on a 6.5 pitch, at y = 3, 9.5 and 16, each with a blue check near its
    // left end.
    for (int r = 0; r < 3; ++r)
        p.drawRect(QRectF(3, 3 + 6.5 * r, 18, 5));
    p.setPen(pen(kBlue, 1.8));
    for (int r = 0; r < 3; ++r)
        p.drawPolyline(QPolygonF({QPointF(5, 5.5 + 6.5 * r), QPointF(6.5, 7 + 6.5 * r), QPointF(9, 4 + 6.5 * r)}));
}

// Page icons: a tinted tile with a glyph.
void tile(QPainter &p, const QColor &c)
{
    p.setPen(Qt::NoPen);
    // The tile is a much lighter tint of the colour and the glyph a darker one, set here as the
    // pen so each case only draws.
    p.setBrush(c.lighter(175));
    p.drawRoundedRect(QRectF(0.5, 0.5, 23, 23), 5, 5);
    p.setPen(pen(c.darker(130), 1.8));
    p.setBrush(Qt::NoBrush);
}

void pageGlyph(QPainter &p, int index)
{
    // The colour follows index % 6, so consecutive pages differ. Example: index 20 gives 20 % 6 =
    // 2, kReady; index 21 gives kRed.
    const QColor colours[] = {kBlue, kOn, kReady, kRed, QColor(0x7A, 0x4C, 0xB0), QColor(0x1C, 0x8C, 0x96)};
    const QColor c = colours[index % 6];
    tile(p, c);
    const QColor ink = c.darker(130);
    // Every index from 20 to 42 has a glyph; 39 shares the chip with 24 and adds a bar, and any
    // other index would get a plain circle.
    switch (index) {
    case 20: // network: three joined nodes
        p.drawLine(QPointF(6, 17), QPointF(12, 6));
        p.drawLine(QPointF(12, 6), QPointF(18, 17));
        p.drawLine(QPointF(6, 17), QPointF(18, 17));
        p.setBrush(ink);
        for (QPointF n : {QPointF(6, 17), QPointF(12, 6), QPointF(18, 17)})
            p.drawEllipse(n, 2.5, 2.5);
        break;
    case 21: // panel: a box with a keypad
        p.drawRoundedRect(QRectF(5, 4, 14, 16), 2, 2);
        p.setBrush(ink);
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                p.drawEllipse(QPointF(8.5 + 3.5 * k, 10 + 3.2 * r), 0.9, 0.9);
        p.drawLine(QPointF(8, 7), QPointF(16, 7));
        break;
    case 22: // remote control fob
        p.drawRoundedRect(QRectF(8, 3, 8, 18), 4, 4);
        p.setBrush(ink);
        p.drawEllipse(QPointF(12, 9), 1.6, 1.6);
        p.drawEllipse(QPointF(12, 14), 1.6, 1.6);
        break;
    case 23: // events: a lightning bolt
        p.setBrush(ink);
        p.drawPolygon(QPolygonF({QPointF(13, 3), QPointF(6, 13), QPointF(11, 13), QPointF(10, 21), QPointF(18, 10), QPointF(13, 10)}));
        break;
    case 24: // peripherals: a chip
    case 39:
        p.drawRect(QRectF(7, 7, 10, 10));
        for (int k = 0; k < 3; ++k) {
            p.drawLine(QPointF(9 + 3 * k, 7), QPointF(9 + 3 * k, 4));
            p.drawLine(QPointF(9 + 3 * k, 17), QPointF(9 + 3 * k, 20));
        }
        if (index == 39)
            p.drawLine(QPointF(10, 12), QPointF(15, 12));
        break;
    case 25: // radio inputs: waves
        p.setBrush(ink);
        p.drawEllipse(QPointF(6, 18), 2, 2);
        p.setBrush(Qt::NoBrush);
        // Both quarter arcs are centred on the dot at (6, 18), with radii 6 and 12, and span 0° to
        // 90°, toward the upper right.
        p.drawArc(QRectF(0, 12, 12, 12), 0, 90 * 16);
        p.drawArc(QRectF(-6, 6, 24, 24), 0, 90 * 16);
        break;
    case 26: // timer programmer: a clock
        p.drawEllipse(QPointF(12, 12), 8, 8);
        p.drawLine(QPointF(12, 12), QPointF(12, 7));
        p.drawLine(QPointF(12, 12), QPointF(16, 14));
        break;
    case 27: // wired inputs: a plug and its wire
        p.drawRect(QRectF(4, 9, 7, 6));
        p.drawLine(QPointF(11, 12), QPointF(14, 12));
        p.drawPolyline(QPolygonF({QPointF(14, 12), QPointF(16, 8), QPointF(18, 16), QPointF(20, 12)}));
        break;
    case 28: // key codes: a key
        p.drawEllipse(QPointF(8, 12), 4, 4);
        p.drawLine(QPointF(12, 12), QPointF(20, 12));
        p.drawLine(QPointF(17, 12), QPointF(17, 15));
        p.drawLine(QPointF(20, 12), QPointF(20, 15));
        break;
    case 29: // LCD keypads: a screen over keys
        p.drawRoundedRect(QRectF(5, 3, 14, 18), 2, 2);
        p.drawRect(QRectF(7.5, 5.5, 9, 4));
        p.setBrush(ink);
        for (int r = 0; r < 2; ++r)
            for (int k = 0; k < 3; ++k)
                p.drawEllipse(QPointF(9 + 3 * k, 13.5 + 3.5 * r), 0.9, 0.9);
        break;
    case 30: // outputs: an arrow leaving a box
        p.drawRect(QRectF(4, 6, 10, 12));
        p.drawLine(QPointF(10, 12), QPointF(20, 12));
        p.drawPolyline(QPolygonF({QPointF(17, 9), QPointF(20, 12), QPointF(17, 15)}));
        break;
    case 31: // phone book
        p.drawRect(QRectF(6, 4, 12, 16));
        p.drawLine(QPointF(9, 4), QPointF(9, 20));
        p.drawLine(QPointF(11, 9), QPointF(16, 9));
        p.drawLine(QPointF(11, 12), QPointF(16, 12));
        break;
    case 32: // passwords: asterisks in a field
        p.drawRoundedRect(QRectF(3, 8, 18, 8), 2, 2);
        for (int k = 0; k < 3; ++k) {
            const QPointF o(7.5 + 4.5 * k, 12);
            p.drawLine(o + QPointF(-1.6, 0), o + QPointF(1.6, 0));
            p.drawLine(o + QPointF(-0.8, -1.4), o + QPointF(0.8, 1.4));
            p.drawLine(o + QPointF(-0.8, 1.4), o + QPointF(0.8, -1.4));
        }
        break;
    case 33: // activators: a tag in front of a reader
        p.drawRoundedRect(QRectF(4, 6, 9, 12), 2, 2);
        p.drawArc(QRectF(12, 7, 8, 10), -60 * 16, 120 * 16);
        p.drawArc(QRectF(12, 4, 10, 16), -60 * 16, 120 * 16);
        break;
    case 34: // telephony: a handset
        // The handset alone overrides the tile's pen with a thicker one.
        p.setPen(pen(ink, 3));
        p.drawArc(QRectF(5, 5, 14, 16), 20 * 16, 140 * 16);
        p.drawLine(QPointF(5.5, 10), QPointF(8.5, 12));
        p.drawLine(QPointF(18.5, 10), QPointF(15.5, 12));
        break;
    case 35: // time bands: a calendar
        p.drawRect(QRectF(4, 6, 16, 14));
        p.drawLine(QPointF(4, 10), QPointF(20, 10));
        p.drawLine(QPointF(8, 4), QPointF(8, 7));
        p.drawLine(QPointF(16, 4), QPointF(16, 7));
        p.setBrush(ink);
        p.drawRect(QRectF(7, 13, 3, 3));
        break;
    case 36: // technical inputs: a drop
        // The drop's outline is built in a lambda called on the spot.
        p.drawPath([] {
            QPainterPath d;
            d.moveTo(12, 3);
            d.cubicTo(12, 3, 5, 12, 5, 15);
            // Sweeps the lower half of a circle centred at (12, 15), from its left point through
            // the bottom to its right point, before curving back to the tip.
            d.arcTo(QRectF(5, 8, 14, 14), 180, 180);
            d.cubicTo(19, 12, 12, 3, 12, 3);
            return d;
        }());
        break;
    case 37: // history: lines of a log
        for (int r = 0; r < 4; ++r)
            p.drawLine(QPointF(5, 6 + 4 * r), QPointF(r % 2 ? 15 : 19, 6 + 4 * r));
        break;
    case 38: // input associations: two rings
        p.drawEllipse(QPointF(9, 12), 4.5, 4.5);
        p.drawEllipse(QPointF(15, 12), 4.5, 4.5);
        break;
    case 40: // fog generator: a cloud
        p.drawPath([] {
            QPainterPath c;
            c.addEllipse(QPointF(9, 13), 4.5, 4);
            c.addEllipse(QPointF(14, 11), 5, 5);
            c.addEllipse(QPointF(17, 14), 3.5, 3);
            // simplified() merges the three overlapping ellipses into one outline, so the arcs
            // inside the cloud are not stroked.
            return c.simplified();
        }());
        break;
    case 41: // scenarios: stacked sheets
        for (int k = 0; k < 3; ++k)
            p.drawRoundedRect(QRectF(4 + 2.5 * k, 4 + 2.5 * k, 12, 10), 1.5, 1.5);
        break;
    case 42: // programs: a checklist
        for (int r = 0; r < 3; ++r) {
            p.drawRect(QRectF(4, 4 + 6 * r, 4, 4));
            p.drawLine(QPointF(11, 6 + 6 * r), QPointF(20, 6 + 6 * r));
        }
        break;
    default:
        p.drawEllipse(QPointF(12, 12), 6, 6);
        break;
    }
}

// A panel model as its picture shows it.
struct TModelLook {
    // The file name written into the output folder.
    const char *file;
    const char *badge;  // the name on the front
    bool dark;          // the dark front of the later families
    int keyRows;        // keypad rows (0: none)
    bool display;       // a text display above the keypad
    bool lan;           // a network socket on the side
};

// The enclosure of a panel seen from the front, in a 240x160 frame.
void modelPicture(QPainter &p, const TModelLook &m)
{
    const QColor body = m.dark ? QColor(0x3A, 0x40, 0x48) : QColor(0xE4, 0xE7, 0xEA);
    const QColor edge = m.dark ? QColor(0x22, 0x26, 0x2B) : QColor(0x9A, 0xA1, 0xA9);
    const QColor text = m.dark ? QColor(0xF2, 0xF2, 0xF2) : kInk;
    // shadow, then the box with a lighter lid
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    // The shadow is the same rounded box moved 6 units right and down, drawn first and
    // translucent.
    p.drawRoundedRect(QRectF(30, 14, 186, 140), 14, 14);
    // A vertical gradient over the box's height, slightly lighter at the top and darker at the
    // bottom.
    QLinearGradient face(0, 8, 0, 150);
    face.setColorAt(0, body.lighter(112));
    face.setColorAt(1, body.darker(108));
    p.setBrush(face);
    p.setPen(QPen(edge, 2));
    p.drawRoundedRect(QRectF(24, 8, 186, 140), 14, 14);
    // status lights: power, armed, fault
    const QColor lights[] = {kOn, kReady, kRed};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(edge, 1));
        p.setBrush(lights[i]);
        p.drawEllipse(QPointF(46 + 16 * i, 26), 4.5, 4.5);
    }
    // the badge
    const QString badge = QString::fromLatin1(m.badge);
    const QRectF badgeRoom(96, 14, 106, 24);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setBold(true);
    // Shrinks the bold badge font from 17 px down to 9 px until the name fits the 106-unit room; a
    // name still too wide at 9 px is drawn at 9 px.
    for (int px = 17; px >= 9; --px) {
        f.setPixelSize(px);
        if (QFontMetricsF(f).horizontalAdvance(badge) <= badgeRoom.width())
            break;
    }
    p.setFont(f);
    p.setPen(text);
    p.drawText(badgeRoom, Qt::AlignRight | Qt::AlignVCenter, badge);
    double top = 46;
    // A display takes 38 units from the front and pushes the keypad down from y = 46 to 84.
    if (m.display) {
        p.setPen(QPen(edge.darker(120), 2));
        p.setBrush(QColor(0x9C, 0xC8, 0x8A));
        p.drawRoundedRect(QRectF(44, top, 146, 28), 4, 4);
        p.setPen(QPen(QColor(0x2A, 0x45, 0x22), 3));
        p.drawLine(QPointF(54, top + 10), QPointF(130, top + 10));
        p.drawLine(QPointF(54, top + 19), QPointF(104, top + 19));
        top += 38;
    }
    // keypad: rows of three keys and a column of function keys
    const double rowsRoom = 140 + 8 - 12 - top;
    // The zero check avoids dividing by keyRows when the model has no keypad.
    const double pitch = m.keyRows > 0 ? std::min(22.0, rowsRoom / m.keyRows) : 0;
    for (int r = 0; r < m.keyRows; ++r)
        for (int c = 0; c < 4; ++c) {
            p.setPen(QPen(edge, 1.2));
            // The fourth column is the blue function keys; the other keys are white on light
            // fronts and a lighter body colour on dark ones.
            p.setBrush(c == 3 ? kBlue.lighter(m.dark ? 100 : 140) : (m.dark ? body.lighter(150) : QColor(Qt::white)));
            // Each key is pitch - 5 high, leaving a 5-unit gap between rows.
            p.drawRoundedRect(QRectF(60 + 30 * c, top + pitch * r, 24, pitch - 5), 3, 3);
        }
    if (m.keyRows == 0) {
        // a plain lid with ventilation slots
        p.setPen(QPen(edge, 3, Qt::SolidLine, Qt::RoundCap));
        // Five slots 14 units apart starting at top: from 46 to 102 without a display, from 84 to
        // 140 with one.
        for (int r = 0; r < 5; ++r)
            p.drawLine(QPointF(60, top + 14 * r), QPointF(176, top + 14 * r));
    }
    if (m.lan) {
        // a network socket on the right side
        p.setPen(QPen(edge.darker(130), 1.5));
        p.setBrush(QColor(0x20, 0x20, 0x20));
        // The socket starts at x = 210, where the box ends, so it juts out from the right side.
        p.drawRect(QRectF(210, 96, 16, 14));
        p.setBrush(kOn);
        p.drawRect(QRectF(213, 98, 3, 3));
        p.setBrush(kReady);
        p.drawRect(QRectF(220, 98, 3, 3));
    }
}

// The program's icon: a shield with a keyhole and an armed light.
void programIcon(QPainter &p)
{
    // The shield fills most of the 24-unit square from the top point at (12, 1.5) down to (12,
    // 22.5).
    QPainterPath shield;
    shield.moveTo(12, 1.5);
    shield.cubicTo(15.5, 3.2, 18.5, 3.8, 21, 3.8);
    shield.cubicTo(21, 13, 18, 19, 12, 22.5);
    shield.cubicTo(6, 19, 3, 13, 3, 3.8);
    shield.cubicTo(5.5, 3.8, 8.5, 3.2, 12, 1.5);
    QLinearGradient fill(0, 0, 0, 24);
    fill.setColorAt(0, kBlue.lighter(125));
    fill.setColorAt(1, kBlue.darker(135));
    p.setPen(QPen(kInk, 0.9));
    p.setBrush(fill);
    p.drawPath(shield);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(12, 9.5), 2.6, 2.6);
    p.drawPolygon(QPolygonF({QPointF(10.6, 10.5), QPointF(13.4, 10.5), QPointF(14.3, 16.5), QPointF(9.7, 16.5)}));
    // the armed light
    p.setBrush(kOn);
    p.setPen(QPen(Qt::white, 0.6));
    p.drawEllipse(QPointF(17.2, 6.6), 1.5, 1.5);
}

// Like save, but scaled from a 240 × 160 design frame to the given size, always transparent, and
// with text antialiasing for the badge.
bool saveSized(const QString &path, QSize size, const Draw &draw)
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(size.width() / 240.0, size.height() / 160.0);
        draw(p);
    }
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

} // namespace

// The bus view's pictures (DevicePictures.cpp).
bool drawConfigPictures(const QString &resDir);

// A QGuiApplication is created because fonts and font metrics are used for the model badges.
int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: trevolan-respaint <res folder>\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    // mkpath creates the output folder and its buttons subfolder in one call; failure ends with
    // status 1.
    if (!QDir().mkpath(dir + QStringLiteral("/buttons")))
        return 1;
    auto at = [&](const QString &name) { return dir + QLatin1Char('/') + name; };
    // ok collects every result; later pictures are still drawn after a failed save, and the exit
    // status is 1 if any failed.
    bool ok = true;
    // The USB button has two states, off and on; the LAN and remote buttons three, off, ready and
    // on.
    ok &= save(at("usbok.bmp"), 24, true, usb(kOff));
    ok &= save(at("usbon.bmp"), 24, true, usb(kOn));
    ok &= save(at("tcp.bmp"), 24, true, lan(kOff));
    ok &= save(at("tcpok.bmp"), 24, true, lan(kReady));
    ok &= save(at("tcpon.bmp"), 24, true, lan(kOn));
    ok &= save(at("gprs.bmp"), 24, true, remote(kOff));
    ok &= save(at("gprsok.bmp"), 24, true, remote(kReady));
    ok &= save(at("gprson.bmp"), 24, true, remote(kOn));
    ok &= save(at("ricevi.bmp"), 24, true, transfer(true));
    ok &= save(at("invia.bmp"), 24, true, transfer(false));
    ok &= save(at("confirm-32.bmp"), 32, true, confirm);
    ok &= save(at("seleziona.bmp"), 24, true, selectAll);
    // One transparent 24 × 24 PNG per page button, numbered 20 to 42, in the buttons subfolder.
    for (int i = 20; i <= 42; ++i)
        ok &= save(at(QStringLiteral("buttons/%1.png").arg(i)), 24, false, [i](QPainter &p) { pageGlyph(p, i); });
    // One picture per model, named as the model database names it.
    static const TModelLook models[] = {
        {"tessa5.png", "Tessa 5", false, 0, false, false},      {"tessa5plus.png", "Tessa 5+", false, 0, true, false},
        {"tessa8.png", "Tessa 8", false, 3, false, false},      {"tessa80.png", "Tessa 80", false, 4, true, false},
        {"corvia.png", "Corvia", true, 4, false, false},        {"corvia2.png", "Corvia 2", true, 3, true, false},
        {"corvia2_120.png", "Corvia 2 120", true, 3, true, false}, {"corvia3.png", "Corvia 3", true, 4, true, false},
        {"corvia4.png", "Corvia 4", true, 3, true, true},       {"corvia4lan.png", "Corvia 4 LAN", true, 0, true, true},
    };
    // Each model is drawn at its 240 × 160 design size, so the scale in saveSized is 1.
    for (const TModelLook &m : models)
        ok &= saveSized(at(QString::fromLatin1(m.file)), QSize(240, 160), [&m](QPainter &p) { modelPicture(p, m); });
    // The program icon is drawn three times from the same 24-unit shield, scaled to 32, 64 and 256
    // pixels.
    for (int size : {32, 64, 256})
        ok &= save(at(QStringLiteral("trevolan-%1.png").arg(size)), size, false, programIcon);
    // The bus view's pictures go under the config subfolder of the same output folder.
    ok &= drawConfigPictures(dir);
    return ok ? 0 : 1;
}
