#pragma once
// Wires a plant window's links to the transfer engines: the LAN request sender of the job
// loop and the call-in connection of the remote engine.

#include "core/transfer/JobRunner.h"

class LanLink;
class CallInServer;
class CallInEngine;

// A job's requests through the LAN link: the answer is handed back only once the link has
// checked it against the request.
TLanRequest lanRequestSender(LanLink *lan);
// The remote engine writes to the server's panel connection and gets its answers.
void attachRemoteServer(CallInServer *server, CallInEngine *engine);
