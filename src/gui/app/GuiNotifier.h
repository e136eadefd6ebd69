#pragma once
#include "core/app/Notifier.h"

class QWidget;

// Message boxes and the input box for core code. Every box opens in front of every window of
// the program: parented to the window the user works in, and kept above a window that stays on
// top (the monitor) so a modal box is never hidden behind it.
class GuiNotifier : public Notifier {
public:
    void showMessage(const QString &text) override;
    void showNotice(Severity severity, const QString &text) override;
    Answer ask(const QString &text, bool withCancel = false) override;
    Answer askWarning(const QString &text, const QString &caption) override;
    Answer askChoice(const QString &text, const QString &proceed, const QString &keep) override;
    Answer askChoiceOrCancel(const QString &text, const QString &first, const QString &second, const QString &cancel) override;
    Answer askWarningWithOption(const QString &text, const QString &caption, const QString &option, bool &checked) override;
    bool inputText(const QString &title, const QString &prompt, QString &value) override;

    // The window a box is parented to: the modal dialog or active window, else the first
    // visible main window of the program.
    static QWidget *frontParent();
    // Prepares a box to open in front (parent, stay-on-top when another window stays on top).
    static void bringToFront(QWidget *box);
};
