#pragma once
// A tab order that follows what the eye reads: once a window is laid out and shown, Tab moves
// through its controls line by line, left to right, whatever order the code created them in.

#include <QList>
#include <QObject>

class QWidget;

class TabOrderByPosition : public QObject {
    Q_OBJECT
public:
    // Orders window's controls at each show (the model may have hidden or moved some); owned
    // by window.
    explicit TabOrderByPosition(QWidget *window);

    // The controls of root that take the focus by Tab, in reading order: lines (tops within
    // half a control's height of each other) top to bottom, each left to right.
    static QList<QWidget *> readingOrder(QWidget *root);
    static void apply(QWidget *root);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
