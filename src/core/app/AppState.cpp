/*
 * Holds the single program-wide AppState, built on first use by appState(), along with the edition
 * and map-name helpers.
 */
#include "core/app/AppState.h"

int buildEdition()
{
#ifdef TREVOLAN_EDITION
    return TREVOLAN_EDITION;
#else
    return 1;
#endif
}

AppState &appState()
{
    static AppState state;
    return state;
}

QString mapFileNameFor(int plantId)
{
    // Plant 7 gives "0007.map".
    return QString::asprintf("%.4d", plantId) + QStringLiteral(".map");
}

TConnData AppState::connProfile(int id) const
{
    if (id < 0 || id >= static_cast<int>(connData.size()))
        return {};
    return connData[static_cast<size_t>(id)];
}
