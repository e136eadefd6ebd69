/*
 * Gives a column of page buttons keyboard access: shortcuts owned by the window click a numbered
 * button or step on from the checked one, and an event filter on each button moves the focus with
 * the arrow keys. Each of these key actions skips disabled and hidden buttons.
 */
#include "gui/plant/PageButtonKeys.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QToolButton>

namespace {
constexpr int kNumbered = 10;
}

PageButtonKeys::PageButtonKeys(QWidget *window, const QList<QToolButton *> &buttons) : QObject(window), m_buttons(buttons)
{
    for (int i = 0; i < m_buttons.size() && i < kNumbered; ++i) {
        // There is one shortcut for each button, up to the tenth. The button is the connection's
        // context, so the shortcut does nothing once that button is destroyed.
        auto *s = new QShortcut(QKeySequence(keyText(i)), window);
        s->setObjectName(QStringLiteral("pageKey%1").arg(i + 1));
        QToolButton *b = m_buttons[i];
        connect(s, &QShortcut::activated, b, [b] {
            if (b->isEnabled() && b->isVisible())
                b->click();
        });
    }
    auto *next = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown), window);
    connect(next, &QShortcut::activated, this, [this] { step(+1); });
    auto *previous = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp), window);
    connect(previous, &QShortcut::activated, this, [this] { step(-1); });
    for (QToolButton *b : m_buttons) {
        b->setFocusPolicy(Qt::StrongFocus);
        b->installEventFilter(this);
    }
    updateTooltips();
}

QString PageButtonKeys::keyText(int index)
{
    if (index < 0 || index >= kNumbered)
        return {};
    // Index 0 gives Alt+1 and index 8 gives Alt+9; index 9 wraps through the modulo to Alt+0.
    // NativeText spells the key in the platform's own way.
    return QKeySequence(Qt::ALT | Qt::Key(Qt::Key_0 + (index + 1) % kNumbered)).toString(QKeySequence::NativeText);
}

void PageButtonKeys::updateTooltips()
{
    for (int i = 0; i < m_buttons.size(); ++i) {
        const QString key = keyText(i);
        m_buttons[i]->setToolTip(key.isEmpty() ? m_buttons[i]->text() : m_buttons[i]->text() + QStringLiteral(" (") + key + QLatin1Char(')'));
    }
}

bool PageButtonKeys::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Down || key == Qt::Key_Up) {
            const int from = int(m_buttons.indexOf(static_cast<QToolButton *>(watched)));
            // from is -1 when the watched object is not in the list, and the loop then never runs.
            // The arrow is still swallowed below, as it is at either end of the column.
            for (int i = from + (key == Qt::Key_Down ? 1 : -1); from >= 0 && i >= 0 && i < m_buttons.size(); i += key == Qt::Key_Down ? 1 : -1) {
                if (m_buttons[i]->isEnabled() && m_buttons[i]->isVisible()) {
                    m_buttons[i]->setFocus(Qt::TabFocusReason);
                    break;
                }
            }
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

void PageButtonKeys::step(int direction)
{
    int from = -1;
    for (int i = 0; i < m_buttons.size(); ++i)
        if (m_buttons[i]->isChecked())
            from = i;
    const int n = int(m_buttons.size());
    for (int k = 1; k <= n; ++k) {
        // The start plus direction times k is kept non-negative by adding 2n before the modulo.
        // With 5 buttons and none checked, +1 starts at (-1+1+10)%5 = 0 and -1 at (5-1+10)%5 = 4.
        // From button 4, +1 wraps to 0. At k = n the index is the checked button itself, so when
        // that button is the only usable one it is clicked again.
        QToolButton *b = m_buttons[((from < 0 && direction < 0 ? n : from) + direction * k + 2 * n) % n];
        if (b->isEnabled() && b->isVisible()) {
            b->click();
            b->setFocus(Qt::ShortcutFocusReason);
            return;
        }
    }
}
