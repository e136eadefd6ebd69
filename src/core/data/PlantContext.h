#pragma once
// What a plant window, a page or a transfer job knows of its plant: the customer, the plant,
// its panel model and the image file. Filled once when the window opens (or a job is planned)
// and never changed afterwards: nothing another window does can move it to another plant.

#include "core/app/ModelTypes.h"

#include <QList>
#include <QString>

class QSqlDatabase;

struct PlantContext {
    int customerId = 0;
    int plantId = 0;
    int modelId = 0;
    TCentrals model;
    QString imagePath;
    QString customerName;
    QString plantName;
    // The plant's expansion slots ("espansioni" of its row, "0|-1|0|…").
    QString expansionSlots;

    bool isValid() const { return modelId > 0; }
    int historyStart() const { return model.stor_start; }
    int historyEnd() const { return model.stor_end; }
    int techCodeAddress() const { return model.pwd_tec_addr; }
    int gsmAddress() const { return model.gsm_addr; }
    // Addresses at or above this one belong to the second address range of the first generation.
    int rangeBreakAddress() const { return model.gen == 1 ? 22800 : -10000; }

    // The plant's row, its customer and its model from the databases; the image in the user's
    // maps folder. Throws TDbError when the databases cannot be read; an unknown plant gives an
    // invalid context.
    static PlantContext load(int plantId);
    // A plant known only by its model and image file (the companion, tests).
    static PlantContext forModel(int modelId, const QString &imagePath);
};

// The expansions of the plant's slots whose token is kind's (1 wired "-1", 0 radio "0"); start 0
// places them after the model's wired offset.
QList<TExpansion> expansionsOf(const PlantContext &plant, int kind, int start);
// The wired-input count the expansions add (kind 1, with the page's numbering rule) or the radio
// inputs they hold (kind 0), as the input pages number their rows.
int expansionInputs(const PlantContext &plant, const QList<TExpansion> &list, int kind, int rule);
// Whether input n (from 1) is wired: the panel's first eight, or one on a wired expansion.
bool isWiredInput(const QList<TExpansion> &wired, int n);
// Whether item n of a channel-split page (6, 9, 18, 20) exists on the plant's model.
bool isChannelAllowed(const TCentrals &model, int n, int kind);

// <user data folder>/data/server/<host>_<port>_<database>/: the working copies of one server's plants.
QString serverWorkingFolder(const QSqlDatabase &database);
