/*
 * Holds the single process-wide state object and small helpers derived from it.
 */
#include "app/UState.h"

int buildEdition()
{
#ifdef TREVOLAN_EDITION
    return TREVOLAN_EDITION;
#else
    return 1;
#endif
}

TCurrentState &appState()
{
    static TCurrentState state;
    return state;
}

QString mapFileNameFor(int plantId)
{
    // Zero-padded to four digits: plant 7 gives 0007.map.
    return QString::asprintf("%.4d", plantId) + QStringLiteral(".map");
}

TConnData TCurrentState::connProfile(int id) const
{
    if (id < 0 || id >= static_cast<int>(connData.size()))
        return {};
    return connData[static_cast<size_t>(id)];
}
