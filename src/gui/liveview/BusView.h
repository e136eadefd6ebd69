#pragma once
// The "Config" tab of the live view: the panel's two buses, four boxes each (input expansions,
// output expansions, arming devices, keypads), with a picture, a label and, for a device with
// a problem, an alarm marker for every device the configuration answer reports present.

#include "core/liveview/LiveStatus.h"

#include <QLabel>
#include <QWidget>
#include <array>

class QFrame;
class QPlainTextEdit;

// A picture that reports a click with the pointer's screen position.
class ClickPicture : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;
Q_SIGNALS:
    void clicked(const QPoint &globalPos);
protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
};

class BusView : public QWidget {
    Q_OBJECT
public:
    explicit BusView(QWidget *parent = nullptr);

    // Set-up: every device array back to 127, nothing drawn.
    void reset();
    // A configuration answer's device arrays.
    void ShowConfig(const sinottico::TDeviceArrays &devices);
    const sinottico::TDeviceArrays &devices() const { return m_devices; }

    QFrame *shape(int group) const { return m_shapes[group]; }
    // The device picture, label or marker of group g and slot k; nullptr when not shown.
    ClickPicture *devicePicture(int g, int k) const;
    QLabel *deviceLabel(int g, int k) const;
    ClickPicture *deviceMarker(int g, int k) const;

    QLabel *imgCentralConfig = nullptr;
    QPlainTextEdit *mmoConfig = nullptr;

Q_SIGNALS:
    // A device picture or marker was clicked: its status byte and label ("A-03").
    void deviceClicked(int status, const QString &hint, const QPoint &globalPos);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();
    void placeGroup(int g, bool trace);
    ClickPicture *picture(const QString &name, const QString &file, int status, const QString &hint);
    void removeNamed(const QString &name);
    void fitSize();

    std::array<QFrame *, sinottico::kBusGroups> m_shapes{};
    std::array<QLabel *, sinottico::kBusGroups> m_captions{};
    QLabel *m_busA = nullptr;
    QLabel *m_busB = nullptr;
    sinottico::TDeviceArrays m_devices;
};
