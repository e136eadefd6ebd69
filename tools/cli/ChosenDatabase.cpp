#include "ChosenDatabase.h"

#include <QSettings>

bool chosenDatabase(bool optionGiven, const QString &optionText, DatabaseUrl &url, QString *why)
{
    const QString text = optionGiven ? optionText
                                     : databasechoice::chosenText(QSettings(QStringLiteral("Trevolan"), QStringLiteral("Trevolan"))
                                                                      .value(QLatin1String(databasechoice::kSettingKey))
                                                                      .toString());
    return DatabaseUrl::parse(text, url, why);
}
