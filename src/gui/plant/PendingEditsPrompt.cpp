/*
 * Lets the plant window leave a page only after the page's unconfirmed edits are confirmed or
 * dropped.
 */
#include "gui/plant/PendingEditsPrompt.h"
#include "core/app/Notifier.h"
#include "gui/plant/PlantPage.h"

#include <QCoreApplication>

bool settlePendingEdits(PlantPage *page)
{
    auto *controls = qobject_cast<ControlPage *>(page);
    if (!controls || !controls->hasPendingEdits())
        return true;
    const QString question = QCoreApplication::translate(
        "Trevolan", "Le modifiche di questa pagina non sono state confermate. Confermarle ora?");
    switch (notifier().ask(question, true)) {
    case Notifier::Answer::Yes:
        // confirm's result is passed on, so when it returns false the caller stays on the page.
        return controls->confirm();
    case Notifier::Answer::No:
        controls->discardEdits();
        return true;
    // Cancel, and any other answer, keeps the edits and stops the caller.
    default:
        return false;
    }
}
