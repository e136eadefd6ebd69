#pragma once
// The live view's protocol and decoding, without widgets: the two request frames, the status
// and configuration answers, the look and text of every status tile, the placement of the
// tiles and the bus devices' alarms.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace sinottico {

// A status byte that no answer has set yet.
constexpr uint8_t kNoData = 127;
// Bytes a status answer must hold: everything up to the field strength at offset 533.
constexpr int kStatusMinSize = 534;
// Bytes a configuration answer must hold: its eight device groups.
constexpr int kConfigMinSize = 3 + 8 * 16;
// Bytes kept in, and loaded from, the debug answer files.
constexpr int kStoredAnswerSize = 535;

// F0 49 00 BC F7 and F0 4D 00 80 F7.
TByteArray statusRequest();
TByteArray configRequest();

enum class TTileKind { Input, TechInput, Output, Program };
enum class TTileColour { Face, Grey, Orange, Yellow, LightGreen, White, Red };

// How a tile shows a status byte: its colour, the colour of its lower-right triangle and the
// status text (lines ending with CR).
struct TTileLook {
    TTileColour main = TTileColour::Face;
    TTileColour second = TTileColour::Face;
    QString text;
    bool operator==(const TTileLook &) const = default;
};
TTileLook tileLook(TTileKind kind, uint8_t status);

// Name prefix of a tile kind ("ing_", "tec_", "usc_", "prg_") and its tile name for index i
// (from 0) of its status array.
QString tilePrefix(TTileKind kind);
QString tileName(TTileKind kind, int index);

// One tile of a group box: its number (the name's suffix), caption and place.
struct TTilePlace {
    int number = 0;
    QString caption;
    int left = 0;
    int top = 0;
};
struct TTileLayout {
    QList<TTilePlace> tiles;
    int groupHeight = 0;
};
constexpr int kTileWidth = 25;
constexpr int kTileHeight = 20;
// Blocks of eight tiles, five blocks to a row; a last block holds what is left.
TTileLayout tileLayout(TTileKind kind, int count);

// The model's counts, limited to the room each one has in a status answer.
struct TStatusCounts {
    int inputs = 0;
    int outputs = 0;
    int programs = 0;
};
TStatusCounts statusCounts(const TCentrals &model);

struct TStatus {
    TByteArray inputs;
    TByteArray tech;
    TByteArray outputs;
    TByteArray programs;
    int mains = 0;   // units of 0.2 V
    int battery = 0; // units of 0.2 V
    int field = 0;   // percent
};
// Splits a status answer; an answer that is not one, or too short for its offsets, is
// refused (nullopt) with the reason in why.
std::optional<TStatus> parseStatus(const TByteArray &answer, const TStatusCounts &counts, QString *why = nullptr);

// "13.8V" from 69 (0.2 V units), "80.0%" from 80; the decimal separator is the locale's.
QString voltsText(int units);
QString percentText(int percent);

// The text shown for a click on a tile: kind, number (the caption), its description and its
// status byte.
QString panelInfoText(TTileKind kind, int number, const QString &description, uint8_t status);

// Bus devices.
constexpr int kBusGroups = 8;
constexpr int kGroupSlots = 16;

// Placement of one device group (shape left and top, picture width, tag, picture file).
struct TDispositivoSettings {
    int Left = 0;
    int Top = 0;
    int Width = 0;
    QString tag;
    QString img;
};

struct TBusGroup {
    int offset = 0;
    const char *shape = "";
    const char *tag = "";
    const char *picture = ""; // under the res folder
    int pictureWidth = 0;
    const char *caption = ""; // the box's Italian caption
};
const std::array<TBusGroup, kBusGroups> &busGroups();
// Devices read per group, from the model (0 to 16 each).
std::array<int, kBusGroups> deviceCounts(const TCentrals &model);

using TDeviceArrays = std::array<TByteArray, kBusGroups>;
// Splits a configuration answer into the eight 16-byte device arrays; slots beyond the
// model's count read 0. Refused like parseStatus.
std::optional<TDeviceArrays> parseConfig(const TByteArray &answer, const std::array<int, kBusGroups> &counts,
                                         QString *why = nullptr);

inline bool devicePresent(uint8_t s) { return (s & 0x01) || (s & 0x40); }
inline bool deviceMarker(uint8_t s) { return (s & 0x1E) || !(s & 0x40); }

// "img_01_ing_A_03", and "A-03", for group g and slot k (both from 0).
QString devicePictureName(int g, int k);
QString deviceHint(int g, int k);
// Width of a group's box for j present devices; wide enough for their pictures.
int shapeWidth(int g, int present);
// Left of the j-th present device (from 1) in a box whose left is shapeLeft.
int deviceLeft(int g, int shapeLeft, int j);

// The alarms of one bus device's status byte.
struct TDispositivoAlarms {
    bool h24 = false;
    QString h24Pic;
    bool dissociato = false;
    QString dissociatoPic;
    bool rete = false;
    QString retePic;
    bool guasto = false;
    QString guastoPic;
    bool batteria = false;
    QString batteriaPic;
};
// Picture paths are under the res folder, "xxx" standing for "red" or "gray".
TDispositivoAlarms decodeAlarms(uint8_t status);
// "01000001"
QString binaryText(uint8_t status);

}
