#pragma once
// The demonstration set-up: a separate user data folder, and in it a demo customer with a demo
// plant whose image points the LAN link at a simulated panel, so the program can be tried
// without hardware. The installer's own folder is never opened.

#include "core/app/ModelTypes.h"

#include <QString>
#include <QStringList>

class UserData;

namespace demo {
constexpr const char *kCustomerName = "Cliente dimostrativo";
constexpr const char *kPlantName = "Impianto dimostrativo";
// A model with a network page.
constexpr int kModelId = 12;

struct DemoOptions {
    bool enabled = false;
    QString host;
    int port = 0;
    QString folder; // the demo's user data folder
};

// "--demo HOST:PORT" and "--demo-folder DIR" anywhere among the arguments. Without a folder
// the demo uses "Trevolan-demo" beside the user data folder given. enabled stays false when
// the option is absent or its address is not HOST:PORT.
DemoOptions parseArguments(const QStringList &arguments, const QString &userDataFolder);

// The bytes of one text cell of the model (found by its system name) holding value, through the
// cell's coding, and the cell's address; false with the reason when the model has no such cell
// (address then -1) or the value does not fit. Needs the model database open.
bool encodeTextCell(int modelId, const QString &sysfield, const QString &value, int &address, TByteArray &bytes,
                    QString *why = nullptr);

// With both databases open: makes the demo customer and plant unless they exist, gives the
// plant its model's default image if it has none, and writes host and port into the image's
// LAN address cells. Returns the plant id, 0 when the set-up failed (the reason in why).
int prepare(UserData &dm, const QString &host, int port, QString *why = nullptr);
}
