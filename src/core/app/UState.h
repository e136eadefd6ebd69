#pragma once
// The process-wide current state: which plant and model are current, the folders, the language,
// the link and the transfer counters. One object, reached through appState().

#include "image/UTypes.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <vector>

// Active-link numbers of the plant window.
namespace links {
constexpr uint8_t None = 0;
constexpr uint8_t Usb = 1;
constexpr uint8_t Lan = 2;
constexpr uint8_t Remote = 3;
constexpr uint8_t Serial = 4;
}

// The edition number the program was built with (CMake TREVOLAN_EDITION).
int buildEdition();

struct TCurrentState {
    // program
    QString programTitle = QStringLiteral("Trevolan 2.30o");
    int editionNumber = buildEdition();
    int debugLevel = 0;
    QString rootDir;      // installation folder, trailing "/"
    QString defaultsDir;  // rootDir + "data/defaults/"
    QString mapsDir;      // user data + "/data/maps/"
    QString langSuffix;   // "" or "_en"

    // current customer and plant (ids in the user database, 0 when none)
    int currentCustomerId = 0;
    int currentPlantId = 0;

    // active model and the addresses copied from it
    int activeModelId = 0;
    TCentrals activeModel;
    int historyStart = 0;
    int historyEnd = 0;
    int techCodeAddress = 0;
    int gsmAddress = 0;
    int directoryStart = 0;
    int directoryEnd = 0;
    int rangeBreakAddress = -10000;
    QString mapFileName;

    // links and transfers
    uint8_t activeLink = links::None;
    int linkProfileId = 2;
    std::vector<TConnData> connData; // indexed by profile id; entry 0 unused
    bool radioCodes = true;
    uint8_t historyPhase = TSTORICO_DATA;
    int historyReadAddress = 0;

    QList<TExpansion> wiredExpansions;
    QList<TExpansion> radioExpansions;

    int progressMax = 0;       // GLOB_PROGRESS_MAX
    int globProgress = 0;      // iGlobProgress
    int activeChunkTcpSvr = 0; // GLOB_ACTIVECHUNK_TCPSVR

    // Sets the active model and the addresses that follow from it.
    void setActiveModel(int id, const TCentrals &model);
    // Sets the current plant and its map file name.
    void setCurrentPlant(int plantId);
    // The link profile in force, or a zero profile when the id is outside the table.
    TConnData connProfile(int id) const;
    // The image file of the current plant.
    QString currentImagePath() const { return mapsDir + mapFileName; }
};

TCurrentState &appState();

// "%.4d" of the plant id followed by ".map".
QString mapFileNameFor(int plantId);
