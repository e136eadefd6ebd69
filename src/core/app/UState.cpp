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
    return QString::asprintf("%.4d", plantId) + QStringLiteral(".map");
}

void TCurrentState::setActiveModel(int id, const TCentrals &model)
{
    activeModelId = id;
    activeModel = model;
    historyStart = model.stor_start;
    historyEnd = model.stor_end;
    techCodeAddress = model.pwd_tec_addr;
    gsmAddress = model.gsm_addr;
    directoryStart = model.rubr_start_addr;
    directoryEnd = model.rubr_end_addr;
    rangeBreakAddress = model.gen == 1 ? 22800 : -10000;
}

void TCurrentState::setCurrentPlant(int plantId)
{
    currentPlantId = plantId;
    mapFileName = mapFileNameFor(plantId);
}

TConnData TCurrentState::connProfile(int id) const
{
    if (id < 0 || id >= static_cast<int>(connData.size()))
        return {};
    return connData[static_cast<size_t>(id)];
}
