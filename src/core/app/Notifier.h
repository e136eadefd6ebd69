#pragma once
#include <QString>
#include <QStringList>

// How core code talks to the user: the GUI shows message boxes, tests script the answers.
class Notifier {
public:
    enum class Answer { Yes, No, Cancel, Ok };
    // How a notice is shown: a fault the user must act on is a warning, a failed operation an error.
    enum class Severity { Information, Warning, Error };
    virtual ~Notifier() = default;
    // An information notice.
    virtual void showMessage(const QString &text) = 0;
    virtual void showNotice(Severity severity, const QString &text)
    {
        (void)severity;
        showMessage(text);
    }
    void showWarning(const QString &text) { showNotice(Severity::Warning, text); }
    void showError(const QString &text) { showNotice(Severity::Error, text); }
    // A question with Yes and No (and Cancel when withCancel).
    virtual Answer ask(const QString &text, bool withCancel = false) = 0;
    // A warning with Yes and No under its own caption, No being the default (a destructive
    // step must not run on a stray Enter). Scripted like ask().
    virtual Answer askWarning(const QString &text, const QString &caption)
    {
        (void)caption;
        return ask(text);
    }
    // A warning whose two buttons say what they do (proceed first, the default the second,
    // which keeps things as they are): Yes for the first. Scripted like ask().
    virtual Answer askChoice(const QString &text, const QString &proceed, const QString &keep)
    {
        (void)proceed;
        (void)keep;
        return ask(text);
    }
    // A warning with three buttons that say what they do: Yes for the first, No for the second,
    // Cancel for the third, which is the default and changes nothing. Scripted like
    // ask(text, true).
    virtual Answer askChoiceOrCancel(const QString &text, const QString &first, const QString &second, const QString &cancel)
    {
        (void)first;
        (void)second;
        (void)cancel;
        return ask(text, true);
    }
    // askWarning() with a check box below the text (option, shown as checked says); checked
    // tells what the user left it at. Scripted: the next of the recorder's options.
    virtual Answer askWarningWithOption(const QString &text, const QString &caption, const QString &option, bool &checked)
    {
        (void)option;
        (void)checked;
        return askWarning(text, caption);
    }
    // An input box; returns false when the user cancels.
    virtual bool inputText(const QString &title, const QString &prompt, QString &value) = 0;
};

// Records everything and answers from a script; the default until the GUI installs its own.
class RecordingNotifier : public Notifier {
public:
    QStringList messages;
    QList<Severity> severities; // one for each message
    QStringList questions;
    QList<Answer> answers;      // consumed in order; No when empty
    QStringList inputs;         // consumed in order; cancel when empty
    QList<bool> options;        // check boxes of askWarningWithOption, consumed in order; left as shown when empty
    QList<QStringList> choiceButtons; // the three buttons of each askChoiceOrCancel, in order
    void showMessage(const QString &text) override;
    void showNotice(Severity severity, const QString &text) override;
    Answer ask(const QString &text, bool withCancel = false) override;
    Answer askChoiceOrCancel(const QString &text, const QString &first, const QString &second, const QString &cancel) override;
    Answer askWarningWithOption(const QString &text, const QString &caption, const QString &option, bool &checked) override;
    bool inputText(const QString &title, const QString &prompt, QString &value) override;
};

Notifier &notifier();
// Installs n (not owned); nullptr restores the built-in recorder.
void setNotifier(Notifier *n);
