#pragma once
// The status tile of the live view: a small flat panel with a number, its main colour and a
// second colour filling its lower-right triangle. A click reports itself.

#include <QColor>
#include <QFrame>

class ZonePanel : public QFrame {
    Q_OBJECT
public:
    explicit ZonePanel(QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    void setColor(const QColor &c);
    QColor SecondColor() const { return m_secondColor; }
    void setSecondColor(const QColor &c);
    QString caption() const { return m_caption; }
    void setCaption(const QString &text);

Q_SIGNALS:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QColor m_color;
    QColor m_secondColor;
    QString m_caption;
};
