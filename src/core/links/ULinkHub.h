#pragma once
// Wires a plant window's links to the transfer engines: the LAN request sender of the job
// loop and the call-in connection of the remote engine.

#include "transfer/UJobRunner.h"

class TLanLink;
class TRemoteServer;
class TRemoteEngine;

// A job's requests through the LAN link: the answer is handed back only once the link has
// checked it against the request.
TLanRequest lanRequestSender(TLanLink *lan);
// The remote engine writes to the server's panel connection and gets its answers.
void attachRemoteServer(TRemoteServer *server, TRemoteEngine *engine);
