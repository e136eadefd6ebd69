/*
 * Builds a fixed-size tool window that decodes one device status byte into five alarm rows, each
 * an icon next to a coloured caption. decodeAlarms gives each row a flag and a picture template.
 * The template's "xxx" becomes "red" or "gray", and the caption's "xxx" becomes " KO!" or " Ok".
 * The window deletes itself when closed, and pictureOf reads back the file chosen for an icon.
 */
#include "gui/liveview/DeviceConfigDialog.h"
#include "core/app/AppState.h"
#include "gui/plant/Pictures.h"
#include "core/liveview/LiveStatus.h"

#include <QLabel>
#include <QPushButton>

namespace {
QLabel *label(QWidget *parent, const char *name, const QRect &place)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QLatin1String(name));
    l->setGeometry(place);
    return l;
}
}

DeviceConfigDialog::DeviceConfigDialog(QWidget *owner, int status, const QString &hint, const QPoint &at)
    : QDialog(owner, Qt::Tool)
{
    setObjectName(QStringLiteral("FrmDispositivoConfig"));
    // The window frees itself on close, so a caller must not use its pointer after closing it.
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(234, 290);
    // at is used directly as the window's position, in the same coordinates the caller passes.
    move(at);

    lblBinValue = label(this, "lblBinValue", QRect(16, 2, 200, 18));
    lblBinValue->setText(sinottico::binaryText(uint8_t(status)));
    // The binary form of the status is shown only when the debug level is above 0.
    lblBinValue->setVisible(appState().debugLevel > 0);

    const sinottico::TDispositivoAlarms a = sinottico::decodeAlarms(uint8_t(status));
    struct Row {
        QLabel **icon;
        QLabel **text;
        const char *iconName;
        const char *textName;
        QString caption;
        bool active;
        QString picture;
    };
    // The array's order sets the rows' vertical order: 42 px apart starting at y 22, the tops fall
    // at 22, 64, 106, 148 and 190.
    const Row rows[] = {
        {&imgDissociato, &lblDissociato, "imgDissociato", "lblDissociato", tr("Associato xxx"), a.dissociato, a.dissociatoPic},
        {&img24h, &lbl24h, "img24h", "lbl24h", tr("Allarme 24h xxx"), a.h24, a.h24Pic},
        {&imgRete, &lblRete, "imgRete", "lblRete", tr("Rete xxx"), a.rete, a.retePic},
        {&imgBatteria, &lblBatteria, "imgBatteria", "lblBatteria", tr("Batteria xxx"), a.batteria, a.batteriaPic},
        {&imgGuasto, &lblGuasto, "imgGuasto", "lblGuasto", tr("Guasto xxx"), a.guasto, a.guastoPic},
    };
    QFont big(QStringLiteral("Tahoma"));
    big.setPixelSize(18);
    int top = 22;
    for (const Row &r : rows) {
        QLabel *icon = label(this, r.iconName, QRect(14, top, 32, 32));
        const QString picture = QString(r.picture).replace(QLatin1String("xxx"), r.active ? QLatin1String("red") : QLatin1String("gray"));
        icon->setPixmap(loadPicture(picture));
        // The resolved file name is kept on the icon so that pictureOf can return it later.
        icon->setProperty("picture", picture);
        QLabel *text = label(this, r.textName, QRect(54, top, 176, 32));
        text->setFont(big);
        // The caption is translated before "xxx" is replaced, so a translation must keep "xxx" for
        // the state text to appear.
        text->setText(QString(r.caption).replace(QLatin1String("xxx"), r.active ? QLatin1String(" KO!") : QLatin1String(" Ok")));
        text->setStyleSheet(r.active ? QStringLiteral("color: #FF0000;") : QStringLiteral("color: #008000;"));
        *r.icon = icon;
        *r.text = text;
        top += 42;
    }

    btnClose = new QPushButton(QStringLiteral("OK"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(79, 244, 76, 30);
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);

    setWindowTitle(tr("Dispositivo: ") + hint);
}

QString DeviceConfigDialog::pictureOf(const QLabel *icon) { return icon->property("picture").toString(); }
