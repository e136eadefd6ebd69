#pragma once
// What is the same for the whole program: its title and edition, the folders, the language, the
// debug level and the settings read once at start. What belongs to a plant, a link or a job is
// held by the plant window and its jobs (PlantContext, PlantSession, TransferJob).

#include "core/app/ModelTypes.h"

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

struct AppState {
    QString programTitle = QStringLiteral("Trevolan 2.30o");
    int editionNumber = buildEdition();
    int debugLevel = 0;
    QString rootDir;      // installation folder, trailing "/"
    QString defaultsDir;  // rootDir + "data/defaults/"
    QString mapsDir;      // user data + "/data/maps/"
    QString langSuffix;   // "" or "_en"

    // The link profile the user chose ("Tipo connessione", kept in the user database): what a
    // plant window starts with. A window and its jobs keep their own copy.
    int preferredLinkProfile = 2;
    std::vector<TConnData> connData; // the model database's profiles, indexed by id; entry 0 unused

    // The link profile with that id, or a zero profile when the id is outside the table.
    TConnData connProfile(int id) const;
};

AppState &appState();

// The program was started with a debug level (the "debug" argument).
inline bool debugMode() { return appState().debugLevel > 0; }

// "%.4d" of the plant id followed by ".map".
QString mapFileNameFor(int plantId);
