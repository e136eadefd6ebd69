// The bus view's pictures: the panel, one picture per device kind, the alarm marker and the
// device window's alarm icons in red and grey. Drawn from simple shapes, like the buttons.

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QTransform>
#include <cstdio>
#include <functional>

namespace {

// The shared palette; kAlarm and kQuiet give the red and grey tones of the device window's icons.
const QColor kCase(0xE8, 0xEA, 0xED);
const QColor kEdge(0x5A, 0x62, 0x6C);
const QColor kBoard(0x2E, 0x7D, 0x4F);
const QColor kTerminal(0x3A, 0x8F, 0xD8);
const QColor kScreen(0x9F, 0xD4, 0xA8);
const QColor kAlarm(0xD0, 0x32, 0x2A);
const QColor kQuiet(0x98, 0x9C, 0xA2);

using Draw = std::function<void(QPainter &)>;

// Draws into a transparent ARGB image of exactly w × h pixels without scaling, so each drawer's
// coordinates are pixels. The painter lives in its own block so it has ended before the image is
// saved. On a failed save the path is printed to stderr and false returned.
bool save(const QString &path, int w, int h, const Draw &draw)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
    }
    if (!img.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

// Round caps and joins soften the ends of every stroke at these small sizes.
QPen pen(const QColor &c, double w = 1.5) { return QPen(c, w, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin); }

void casing(QPainter &p, const QRectF &r)
{
    p.setPen(pen(kEdge, 1.2));
    p.setBrush(kCase);
    p.drawRoundedRect(r, 3, 3);
}

// An expansion board: terminals along the top, a board, a status light; outputs carry relays.
Draw expansion(bool outputs)
{
    // Input boards are drawn 28 wide and output boards 30, matching the image widths
    // drawConfigPictures passes to save.
    return [outputs](QPainter &p) {
        const double w = outputs ? 30 : 28;
        casing(p, QRectF(1, 1, w - 2, 38));
        p.setPen(Qt::NoPen);
        p.setBrush(kTerminal);
        // Terminals are 4 wide on a 5 pitch while they end by w - 3: for w = 28 that is x = 4, 9,
        // 14, 19, and w = 30 gives the same four, since x = 24 would end at 28, past 27.
        for (double x = 4; x + 4 <= w - 3; x += 5)
            p.drawRect(QRectF(x, 4, 4, 5));
        p.setBrush(kBoard);
        p.drawRect(QRectF(4, 12, w - 8, 20));
        p.setBrush(QColor(0xF4, 0xD0, 0x3F));
        // Output boards get four relay blocks in two columns; input boards get four lines instead,
        // and the pen is cleared again afterwards so the status light has no outline.
        if (outputs) {
            p.drawRect(QRectF(6, 15, 7, 6));
            p.drawRect(QRectF(w - 13, 15, 7, 6));
            p.drawRect(QRectF(6, 24, 7, 6));
            p.drawRect(QRectF(w - 13, 24, 7, 6));
        } else {
            p.setPen(pen(QColor(0xF4, 0xD0, 0x3F), 1.2));
            for (int k = 0; k < 4; ++k)
                p.drawLine(QPointF(7, 16 + 4 * k), QPointF(w - 7, 16 + 4 * k));
            p.setPen(Qt::NoPen);
        }
        p.setBrush(QColor(0x3C, 0xC8, 0x5A));
        // The status light sits centred on the board's width near the bottom edge.
        p.drawEllipse(QPointF(w / 2, 35.5), 1.6, 1.6);
    };
}

// An arming device: a slim reader with a tag mark and three lights.
void reader(QPainter &p)
{
    casing(p, QRectF(1, 1, 24, 38));
    p.setPen(pen(kEdge, 1.4));
    p.setBrush(Qt::NoBrush);
    // Angles are in sixteenths of a degree: both arcs run from 30° to 150°, the upper part of
    // their circles, above the dot at (13, 15.5).
    p.drawArc(QRectF(6, 6, 14, 14), 30 * 16, 120 * 16);
    p.drawArc(QRectF(9, 9, 8, 8), 30 * 16, 120 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kEdge);
    p.drawEllipse(QPointF(13, 15.5), 1.5, 1.5);
    // Three lights in a row at x = 7, 13 and 19, green, yellow and the alarm red.
    const QColor lights[3] = {QColor(0x3C, 0xC8, 0x5A), QColor(0xF4, 0xD0, 0x3F), kAlarm};
    for (int k = 0; k < 3; ++k) {
        p.setBrush(lights[k]);
        p.drawEllipse(QPointF(7 + 6 * k, 30), 2, 2);
    }
}

// A keypad: a display on the left, twelve keys on the right.
void keypad(QPainter &p)
{
    // The casing fills the 76 × 40 image with a one-pixel margin.
    casing(p, QRectF(1, 1, 74, 38));
    p.setPen(pen(kEdge, 1));
    p.setBrush(kScreen);
    p.drawRect(QRectF(5, 6, 30, 14));
    p.setPen(pen(QColor(0x2A, 0x5A, 0x34), 1));
    p.drawLine(QPointF(8, 11), QPointF(28, 11));
    p.drawLine(QPointF(8, 15), QPointF(22, 15));
    p.setPen(Qt::NoPen);
    p.setBrush(kEdge);
    // Twelve keys in four rows of three, on a 10 × 8 pitch starting at (42, 5).
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 3; ++c)
            p.drawRoundedRect(QRectF(42 + 10 * c, 5 + 8 * r, 7, 5), 1, 1);
    p.setBrush(QColor(0x3C, 0xC8, 0x5A));
    p.drawEllipse(QPointF(9, 30), 2, 2);
    p.setBrush(kAlarm);
    p.drawEllipse(QPointF(16, 30), 2, 2);
}

// The panel: a cabinet with a board, a transformer and a battery.
void panel(QPainter &p)
{
    p.setPen(pen(kEdge, 2));
    p.setBrush(kCase);
    // The cabinet nearly fills the 105 × 100 image; the board, transformer and battery are placed
    // inside it by absolute coordinates.
    p.drawRoundedRect(QRectF(4, 3, 97, 94), 5, 5);
    p.setBrush(kBoard);
    p.setPen(Qt::NoPen);
    p.drawRect(QRectF(12, 12, 58, 44));
    p.setBrush(kTerminal);
    for (int k = 0; k < 9; ++k)
        p.drawRect(QRectF(14 + 6 * k, 14, 4, 5));
    p.setBrush(QColor(0x22, 0x26, 0x2B));
    p.drawRect(QRectF(24, 28, 18, 14));
    p.setBrush(QColor(0xB0, 0x78, 0x3C));
    p.drawRoundedRect(QRectF(76, 14, 18, 24), 2, 2);
    p.setBrush(QColor(0x44, 0x48, 0x4E));
    p.drawRoundedRect(QRectF(14, 64, 50, 26), 2, 2);
    p.setBrush(kAlarm);
    p.drawRect(QRectF(20, 60, 6, 4));
    p.setBrush(QColor(0x22, 0x26, 0x2B));
    p.drawRect(QRectF(52, 60, 6, 4));
    p.setBrush(QColor(0x3C, 0xC8, 0x5A));
    p.drawEllipse(QPointF(85, 80), 3, 3);
}

// The alarm marker: a red warning triangle with an exclamation mark, 30 wide.
void bang(QPainter &p)
{
    // The triangle spans x = 3 to 27 and y = 1.5 to 21, inside the 30 × 23 image; the white
    // outline separates it from any background.
    QPainterPath t;
    t.moveTo(15, 1.5);
    t.lineTo(27, 21);
    t.lineTo(3, 21);
    t.closeSubpath();
    p.setPen(pen(Qt::white, 1.5));
    p.setBrush(kAlarm);
    p.drawPath(t);
    p.setPen(pen(Qt::white, 2.4));
    // A thicker white stroke and a single point form the exclamation mark.
    p.drawLine(QPointF(15, 8), QPointF(15, 14));
    p.drawPoint(QPointF(15, 17.5));
}

// The device window's icons, 32 × 32.
void scissors(QPainter &p, const QColor &c)
{
    // Each icon takes its colour as an argument, so one drawer gives both the red and the grey
    // version.
    p.setPen(pen(c, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(8, 24), 4, 4);
    p.drawEllipse(QPointF(24, 24), 4, 4);
    p.drawLine(QPointF(11, 21), QPointF(24, 4));
    p.drawLine(QPointF(21, 21), QPointF(8, 4));
}

void linkSlash(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 2.6));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 11, 13, 10), 5, 5);
    p.drawRoundedRect(QRectF(16, 11, 13, 10), 5, 5);
    p.drawLine(QPointF(4, 4), QPointF(28, 28));
}

void plug(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 2.6));
    p.setBrush(c);
    p.drawLine(QPointF(11, 3), QPointF(11, 10));
    p.drawLine(QPointF(21, 3), QPointF(21, 10));
    p.drawRoundedRect(QRectF(7, 10, 18, 9), 2, 2);
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(16, 19), QPointF(16, 24));
    // The lower half of an ellipse, 180° from 180°, forms the cable's bend below the plug.
    p.drawArc(QRectF(16, 22, 10, 8), 180 * 16, 180 * 16);
}

void wrench(QPainter &p, const QColor &c)
{
    // A handle and an open jaw facing up and right.
    p.setPen(pen(c, 4.5));
    // The handle is stroked first with the thick pen; the head is then filled as a path with no
    // pen.
    p.drawLine(QPointF(6, 26), QPointF(17, 15));
    QPainterPath head;
    head.addEllipse(QPointF(20.5, 11.5), 7.5, 7.5);
    QPainterPath jaw;
    jaw.addRect(QRectF(-3, -12, 6, 12));
    QTransform t;
    t.translate(20.5, 11.5);
    t.rotate(45);
    // The jaw is a 6 × 12 rectangle standing above the origin; moved to the head's centre and
    // turned 45 degrees, subtracting it cuts an open slot out of the round head.
    head = head.subtracted(t.map(jaw));
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(head);
}

void batteryBolt(QPainter &p, const QColor &c)
{
    p.setPen(pen(c, 2.4));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(3, 9, 23, 14), 2, 2);
    p.setBrush(c);
    p.drawRect(QRectF(26, 13, 3, 6));
    p.setPen(Qt::NoPen);
    // The bolt is a closed six-point polygon filled in the icon's colour inside the battery
    // outline.
    QPainterPath bolt;
    bolt.moveTo(16, 10);
    bolt.lineTo(9, 17);
    bolt.lineTo(14, 17);
    bolt.lineTo(12, 23);
    bolt.lineTo(20, 15);
    bolt.lineTo(15, 15);
    bolt.closeSubpath();
    p.drawPath(bolt);
}
}

// Creates resDir/config first and fails at once if it cannot; after that every picture is
// attempted even when an earlier save failed, and the result is false if any save failed.
bool drawConfigPictures(const QString &resDir)
{
    const QString dir = resDir + QStringLiteral("/config/");
    if (!QDir().mkpath(dir))
        return false;
    bool ok = true;
    ok &= save(dir + QStringLiteral("espansione_ingressi.png"), 28, 40, expansion(false));
    ok &= save(dir + QStringLiteral("espansione_uscite.png"), 30, 40, expansion(true));
    ok &= save(dir + QStringLiteral("inseritore.png"), 26, 40, reader);
    ok &= save(dir + QStringLiteral("tastiera.png"), 76, 40, keypad);
    ok &= save(dir + QStringLiteral("centrale.png"), 105, 100, panel);
    ok &= save(dir + QStringLiteral("bang.png"), 30, 23, bang);
    // Pairs each icon's file stem with its drawing function.
    const std::pair<const char *, void (*)(QPainter &, const QColor &)> icons[] = {
        {"scissors-solid", scissors}, {"link-slash-solid", linkSlash}, {"plug", plug},
        {"wrench", wrench},           {"battery-bolt", batteryBolt}};
    for (const auto &[name, draw] : icons) {
        // Each of the five icons is saved in both tones, giving ten 32 × 32 files named
        // stem_red.png and stem_gray.png; the lambda binds the function pointer and the colour to
        // match save's one-argument drawer.
        for (const auto &[tone, colour] : {std::pair{"red", kAlarm}, std::pair{"gray", kQuiet}}) {
            ok &= save(dir + QStringLiteral("%1_%2.png").arg(QLatin1String(name), QLatin1String(tone)), 32, 32,
                       [draw, colour](QPainter &p) { draw(p, colour); });
        }
    }
    return ok;
}
