#pragma once
// The device window: the alarm state of one bus device, decoded from its status byte into five
// lines, each with a red or grey icon and "KO!" or "Ok".

#include <QDialog>

class QLabel;
class QPushButton;

class DeviceConfigDialog : public QDialog {
    Q_OBJECT
public:
    // status: the device's status byte; hint: its label ("A-03"); at: the window's top left.
    DeviceConfigDialog(QWidget *owner, int status, const QString &hint, const QPoint &at);

    QLabel *lblBinValue = nullptr;
    QLabel *imgDissociato = nullptr;
    QLabel *lblDissociato = nullptr;
    QLabel *img24h = nullptr;
    QLabel *lbl24h = nullptr;
    QLabel *imgRete = nullptr;
    QLabel *lblRete = nullptr;
    QLabel *imgBatteria = nullptr;
    QLabel *lblBatteria = nullptr;
    QLabel *imgGuasto = nullptr;
    QLabel *lblGuasto = nullptr;
    QPushButton *btnClose = nullptr;

    // The picture file an icon shows (under the res folder), for the tests.
    static QString pictureOf(const QLabel *icon);
};
