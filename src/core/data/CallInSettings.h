#pragma once
// The call-in settings the SMS composer offers and keeps in the user database: the port the
// panel calls back on and how it reaches the PC (GPRS or internet).

#include <optional>

struct CallInSettings {
    std::optional<int> port; // missing when the database holds none
    int connectionType = 0;
};

// Reads them; throws TDbError.
CallInSettings readCallInSettings();
// Keeps the port (when given) and the connection type; throws TDbError.
void storeCallInSettings(std::optional<int> port, int connectionType);
