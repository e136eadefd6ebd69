/*
 * Gives each transport status its trace name; a value past ERROR_TRANSMISSION gives "?".
 */
#include "core/transfer/TransportPackage.h"

const char *transportStatusName(TTransportStatus s)
{
    static constexpr const char *names[] = {"INIT", "SEND_DATA", "RECEIVE_DATA", "ERROR_SEND", "ERROR_RECEIVE",
                                            "END_SEND", "END_RECEIVE", "WAIT_RESPONSE", "RECONNECT_STEP1",
                                            "RECONNECT_STEP2", "RESET", "CANCEL_TRANSF", "ERROR_TRANSMISSION"};
    // The array follows the enum order 0 to 12, so the status value indexes it directly.
    return s <= ERROR_TRANSMISSION ? names[s] : "?";
}

