/*
 * Chooses the notifier the program talks to, falling back to a recording one when none is set. The
 * recording notifier prints each message to stderr and replays queued answers, options and inputs
 * in order. While a NoticeBatch is open, notifier() routes through its filter.
 */
#include "app/UNotifier.h"
#include "app/NoticeBatch.h"

#include <cstdio>

namespace {
TRecordingNotifier &fallback()
{
    static TRecordingNotifier n;
    return n;
}
INotifier *current = nullptr;
}

void TRecordingNotifier::showMessage(const QString &text) { showNotice(Severity::Information, text); }

void TRecordingNotifier::showNotice(Severity severity, const QString &text)
{
    messages << text;
    severities << severity;
    std::fprintf(stderr, "%s\n", qPrintable(text));
}

INotifier::Answer TRecordingNotifier::ask(const QString &text, bool)
{
    questions << text;
    // With no scripted answers left, every question is answered No.
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

INotifier::Answer TRecordingNotifier::askWarningWithOption(const QString &text, const QString &, const QString &, bool &checked)
{
    if (!options.isEmpty())
        checked = options.takeFirst();
    return ask(text);
}

bool TRecordingNotifier::inputText(const QString &, const QString &prompt, QString &value)
{
    questions << prompt;
    // No queued input acts like a cancelled dialog: value is left untouched and false is returned.
    if (inputs.isEmpty())
        return false;
    value = inputs.takeFirst();
    return true;
}

INotifier &notifier()
{
    INotifier &target = current ? *current : fallback();
    return NoticeBatch::isOpen() ? NoticeBatch::filter(target) : target;
}

void setNotifier(INotifier *n) { current = n; }
