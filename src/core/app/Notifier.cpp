/*
 * notifier() returns the installed Notifier, or a static RecordingNotifier when none is installed,
 * and wraps either one in the repeat filter while a notice batch is open. The recorder stores
 * every notice with its severity, echoes it to stderr and answers questions and inputs from its
 * scripted queues.
 */
#include "core/app/Notifier.h"
#include "core/app/NoticeBatch.h"

#include <cstdio>

namespace {
RecordingNotifier &fallback()
{
    static RecordingNotifier n;
    return n;
}
Notifier *current = nullptr;
}

void RecordingNotifier::showMessage(const QString &text) { showNotice(Severity::Information, text); }

void RecordingNotifier::showNotice(Severity severity, const QString &text)
{
    messages << text;
    severities << severity;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

Notifier::Answer RecordingNotifier::ask(const QString &text, bool)
{
    questions << text;
    // With the script exhausted every question answers No, including the three-button choice.
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

Notifier::Answer RecordingNotifier::askChoiceOrCancel(const QString &text, const QString &first, const QString &second,
                                                      const QString &cancel)
{
    choiceButtons << QStringList{first, second, cancel};
    // The question also goes through ask(), so it lands in questions and takes its answer from the
    // same queue as plain questions.
    return ask(text, true);
}

Notifier::Answer RecordingNotifier::askWarningWithOption(const QString &text, const QString &, const QString &, bool &checked)
{
    // With no options left, checked keeps whatever the caller set it to.
    if (!options.isEmpty())
        checked = options.takeFirst();
    return ask(text);
}

bool RecordingNotifier::inputText(const QString &, const QString &prompt, QString &value)
{
    questions << prompt;
    if (inputs.isEmpty())
        return false;
    value = inputs.takeFirst();
    return true;
}

Notifier &notifier()
{
    Notifier &target = current ? *current : fallback();
    return NoticeBatch::isOpen() ? NoticeBatch::filter(target) : target;
}

void setNotifier(Notifier *n) { current = n; }
