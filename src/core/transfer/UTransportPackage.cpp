/*
 * Keeps at most one package box in a function-local owner. newPackageBox destroys any previous box
 * before making the new one, so a pointer taken from currentPackageBox must not be used after a
 * new box is made or after freePackageBox.
 */
#include "transfer/UTransportPackage.h"

namespace {
std::unique_ptr<TPackageBox> &box()
{
    static std::unique_ptr<TPackageBox> b;
    return b;
}
}

const char *transportStatusName(TTransportStatus s)
{
    static constexpr const char *names[] = {"INIT", "SEND_DATA", "RECEIVE_DATA", "ERROR_SEND", "ERROR_RECEIVE",
                                            "END_SEND", "END_RECEIVE", "WAIT_RESPONSE", "RECONNECT_STEP1",
                                            "RECONNECT_STEP2", "RESET", "CANCEL_TRANSF", "ERROR_TRANSMISSION"};
    // The names are indexed by status value, so their order must follow the enum; any value past
    // ERROR_TRANSMISSION gives "?".
    return s <= ERROR_TRANSMISSION ? names[s] : "?";
}

TPackageBox *currentPackageBox() { return box().get(); }

TPackageBox &newPackageBox(TWriteMode mode)
{
    box() = std::make_unique<TPackageBox>();
    box()->writeMode = mode;
    return *box();
}

void freePackageBox() { box().reset(); }
