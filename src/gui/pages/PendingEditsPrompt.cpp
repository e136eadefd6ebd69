/*
 * Before another page opens, offers to confirm or discard a control page's unconfirmed edits. It
 * returns true when the caller may go on and false when the user cancels.
 */
#include "pages/PendingEditsPrompt.h"
#include "app/UNotifier.h"
#include "pages/UFmeBase.h"

#include <QCoreApplication>

bool settlePendingEdits(TFmeBase *page)
{
    auto *controls = qobject_cast<TFmeControlPage *>(page);
    // Grid pages, and control pages with nothing pending, pass straight through.
    if (!controls || !controls->hasPendingEdits())
        return true;
    const QString question = QCoreApplication::translate(
        "Trevolan", "Le modifiche di questa pagina non sono state confermate. Confermarle ora?");
    switch (notifier().ask(question, true)) {
    case INotifier::Answer::Yes:
        // The caller goes on only if the confirmation succeeds.
        return controls->confirm();
    case INotifier::Answer::No:
        controls->discardEdits();
        return true;
    default:
        return false;
    }
}
