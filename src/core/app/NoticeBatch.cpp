/*
 * A depth counter tracks nested NoticeBatch objects, and one shared TRepeatFilter remembers the
 * texts shown while any of them is open. Only the outermost destructor clears that memory.
 * notifier() calls isOpen() and routes through filter(), which points the shared filter at the
 * current target on every call.
 */
#include "core/app/NoticeBatch.h"
#include "core/app/Notifier.h"

namespace {
int g_depth = 0;

// Forwards to the installed notifier, each notice text once per batch. Questions and inputs
// always go through: they are not repeats of a cause, the caller needs each answer.
class TRepeatFilter : public Notifier {
public:
    Notifier *target = nullptr;
    QSet<QString> shown;

    void showMessage(const QString &text) override
    {
        // showMessage and showNotice share one set, so a text already shown as a message is
        // dropped when it comes again as a notice of any severity.
        if (first(text))
            target->showMessage(text);
    }
    void showNotice(Severity severity, const QString &text) override
    {
        if (first(text))
            target->showNotice(severity, text);
    }
    Answer ask(const QString &text, bool withCancel) override { return target->ask(text, withCancel); }
    Answer askWarning(const QString &text, const QString &caption) override { return target->askWarning(text, caption); }
    Answer askChoiceOrCancel(const QString &text, const QString &first, const QString &second, const QString &cancel) override
    {
        return target->askChoiceOrCancel(text, first, second, cancel);
    }
    bool inputText(const QString &title, const QString &prompt, QString &value) override
    {
        return target->inputText(title, prompt, value);
    }

private:
    bool first(const QString &text)
    {
        if (shown.contains(text))
            return false;
        shown.insert(text);
        return true;
    }
};

TRepeatFilter &repeatFilter()
{
    static TRepeatFilter f;
    return f;
}
}

NoticeBatch::NoticeBatch() { ++g_depth; }

NoticeBatch::~NoticeBatch()
{
    // An inner batch that ends leaves the remembered texts alone, so repeats stay suppressed until
    // the outermost batch closes.
    if (--g_depth == 0)
        repeatFilter().shown.clear();
}

bool NoticeBatch::isOpen() { return g_depth > 0; }

Notifier &NoticeBatch::filter(Notifier &target)
{
    TRepeatFilter &f = repeatFilter();
    // The target is reset on each call, so a notifier installed in the middle of a batch receives
    // the later notices while the texts already seen stay suppressed.
    f.target = &target;
    return f;
}
