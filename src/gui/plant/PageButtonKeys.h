#pragma once
// Keyboard access to the plant window's page buttons: Alt+1 … Alt+9 and Alt+0 press the first
// ten, Ctrl+Page Down and Ctrl+Page Up the next and previous enabled one; the up and down
// arrows move the focus along the column. Each button's tooltip names its keys.

#include <QList>
#include <QObject>

class QToolButton;
class QWidget;

class PageButtonKeys : public QObject {
    Q_OBJECT
public:
    // buttons in their column order; the shortcuts work anywhere in window.
    PageButtonKeys(QWidget *window, const QList<QToolButton *> &buttons);

    // The key of the button at index, empty past the tenth.
    static QString keyText(int index);
    // Puts the key into every button's tooltip after its caption (call again when the
    // captions change).
    void updateTooltips();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Presses the next enabled, visible button from the checked one in direction (+1 / -1).
    void step(int direction);

    QList<QToolButton *> m_buttons;
};
