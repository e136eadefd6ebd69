/*
 * Implements the notifier interface with Qt's standard message and input boxes. Each box is
 * parented to the active window, and all but the warning take the application name as their title.
 */
#include "app/UGuiNotifier.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>

void TGuiNotifier::showMessage(const QString &text)
{
    QMessageBox::information(QApplication::activeWindow(), QApplication::applicationName(), text);
}

INotifier::Answer TGuiNotifier::ask(const QString &text, bool withCancel)
{
    const auto buttons = withCancel ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                    : (QMessageBox::Yes | QMessageBox::No);
    // Cancel is offered only when asked for; any result other than Yes or Cancel, such as a closed
    // box, counts as No.
    switch (QMessageBox::question(QApplication::activeWindow(), QApplication::applicationName(), text, buttons)) {
    case QMessageBox::Yes: return Answer::Yes;
    case QMessageBox::Cancel: return Answer::Cancel;
    default: return Answer::No;
    }
}

INotifier::Answer TGuiNotifier::askWarning(const QString &text, const QString &caption)
{
    // No is the default button, so Enter alone declines the warning.
    const auto button = QMessageBox::warning(QApplication::activeWindow(), caption, text,
                                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    return button == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

bool TGuiNotifier::inputText(const QString &title, const QString &prompt, QString &value)
{
    bool ok = false;
    const QString v = QInputDialog::getText(QApplication::activeWindow(), title, prompt, QLineEdit::Normal, value, &ok);
    // The caller's value changes only when the user confirms; on cancel it keeps the prefilled
    // text and false is returned.
    if (ok)
        value = v;
    return ok;
}
