/*
 * Implements the notifier with modal message and input boxes. Each box is parented through
 * frontParent, made application modal by bringToFront and, when another visible window stays on
 * top, given that hint too, so it opens over every window. The boxes with standard buttons go
 * through runBox, which maps the button that closed the box back to a Notifier answer; the boxes
 * with custom buttons compare clickedButton instead. Every public method blocks until its box is
 * closed.
 */
#include "gui/app/GuiNotifier.h"

#include <QApplication>
#include <QCheckBox>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>

namespace {

bool anotherWindowStaysOnTop(const QWidget *self)
{
    // The box itself is already a top-level widget, so it is skipped; hidden windows add no hint.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w != self && w->isVisible() && (w->windowFlags() & Qt::WindowStaysOnTopHint))
            return true;
    return false;
}

Notifier::Answer runBox(QMessageBox::Icon icon, const QString &caption, const QString &text,
                         QMessageBox::StandardButtons buttons, QMessageBox::StandardButton byDefault)
{
    QMessageBox box(icon, caption, text, buttons, GuiNotifier::frontParent());
    // Messages carry names and paths the user typed: shown as they are, never as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(byDefault);
    GuiNotifier::bringToFront(&box);
    switch (box.exec()) {
    case QMessageBox::Yes: return Notifier::Answer::Yes;
    case QMessageBox::No: return Notifier::Answer::No;
    case QMessageBox::Cancel: return Notifier::Answer::Cancel;
    // Ok and every other result of exec map to Ok.
    default: return Notifier::Answer::Ok;
    }
}

QMessageBox::Icon iconOf(Notifier::Severity severity)
{
    switch (severity) {
    case Notifier::Severity::Warning: return QMessageBox::Warning;
    case Notifier::Severity::Error: return QMessageBox::Critical;
    // Any severity other than Warning and Error gets the information icon.
    default: return QMessageBox::Information;
    }
}

} // namespace

QWidget *GuiNotifier::frontParent()
{
    // A modal dialog comes first so a box opened from it stays above it; then the active window,
    // then the first visible main window; null when none exists.
    if (QWidget *w = QApplication::activeModalWidget())
        return w;
    if (QWidget *w = QApplication::activeWindow())
        return w;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (qobject_cast<QMainWindow *>(w) && w->isVisible())
            return w;
    return nullptr;
}

void GuiNotifier::bringToFront(QWidget *box)
{
    box->setWindowModality(Qt::ApplicationModal);
    if (anotherWindowStaysOnTop(box))
        box->setWindowFlag(Qt::WindowStaysOnTopHint, true);
}

void GuiNotifier::showMessage(const QString &text) { showNotice(Severity::Information, text); }

void GuiNotifier::showNotice(Severity severity, const QString &text)
{
    runBox(iconOf(severity), QApplication::applicationName(), text, QMessageBox::Ok, QMessageBox::Ok);
}

Notifier::Answer GuiNotifier::ask(const QString &text, bool withCancel)
{
    const auto buttons = withCancel ? (QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel)
                                    : (QMessageBox::Yes | QMessageBox::No);
    const Answer a = runBox(QMessageBox::Question, QApplication::applicationName(), text, buttons, QMessageBox::Yes);
    // runBox gives Ok only for a result other than Yes, No or Cancel; such a result is read as No.
    return a == Answer::Ok ? Answer::No : a;
}

Notifier::Answer GuiNotifier::askWarning(const QString &text, const QString &caption)
{
    const Answer a = runBox(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    // Only an explicit Yes proceeds; No is also the default, so Enter declines.
    return a == Answer::Yes ? Answer::Yes : Answer::No;
}

Notifier::Answer GuiNotifier::askChoice(const QString &text, const QString &proceed, const QString &keep)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::NoButton, frontParent());
    QPushButton *yes = box.addButton(proceed, QMessageBox::AcceptRole);
    QPushButton *no = box.addButton(keep, QMessageBox::RejectRole);
    // Enter and Esc both pick keep, so only a click on proceed returns Yes; any other way of
    // closing returns No.
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    bringToFront(&box);
    box.exec();
    return box.clickedButton() == yes ? Answer::Yes : Answer::No;
}

Notifier::Answer GuiNotifier::askChoiceOrCancel(const QString &text, const QString &first, const QString &second,
                                                const QString &cancel)
{
    QMessageBox box(QMessageBox::Warning, QApplication::applicationName(), text, QMessageBox::NoButton, frontParent());
    box.setTextFormat(Qt::PlainText);
    QPushButton *one = box.addButton(first, QMessageBox::AcceptRole);
    QPushButton *two = box.addButton(second, QMessageBox::DestructiveRole);
    QPushButton *none = box.addButton(cancel, QMessageBox::RejectRole);
    // A stray Enter or Esc leaves everything as it is.
    box.setDefaultButton(none);
    box.setEscapeButton(none);
    bringToFront(&box);
    box.exec();
    // first maps to Yes, second to No, and anything else, closing the box included, to Cancel.
    if (box.clickedButton() == one)
        return Answer::Yes;
    if (box.clickedButton() == two)
        return Answer::No;
    return Answer::Cancel;
}

Notifier::Answer GuiNotifier::askWarningWithOption(const QString &text, const QString &caption, const QString &option, bool &checked)
{
    QMessageBox box(QMessageBox::Warning, caption, text, QMessageBox::Yes | QMessageBox::No, frontParent());
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // The checkbox belongs to the box and is read before the box is destroyed; checked carries the
    // initial state in and the final state out, whichever button was clicked.
    auto *check = new QCheckBox(option, &box);
    check->setChecked(checked);
    box.setCheckBox(check);
    bringToFront(&box);
    const int answer = box.exec();
    checked = check->isChecked();
    return answer == QMessageBox::Yes ? Answer::Yes : Answer::No;
}

bool GuiNotifier::inputText(const QString &title, const QString &prompt, QString &value)
{
    QInputDialog dialog(frontParent());
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setTextValue(value);
    bringToFront(&dialog);
    // On cancel value is left as it came in.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    value = dialog.textValue();
    return true;
}
