/*
 * Picks the database text, the --db option over the saved setting, and parses it into url.
 */
#include "ChosenDatabase.h"
#include "core/app/AppSettings.h"

bool chosenDatabase(bool optionGiven, const QString &optionText, DatabaseUrl &url, QString *why)
{
    const QString text = optionGiven ? optionText : databasechoice::chosenText(AppSettings().databaseUrl());
    return DatabaseUrl::parse(text, url, why);
}
