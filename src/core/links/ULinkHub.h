#pragma once
// Wires the links to the transfer engines' hub: the LAN request sender and the call-in
// connection of the remote engine.

class TLanLink;
class TRemoteServer;
class TRemoteEngine;

// The monitor's SendData on the LAN link: the request through the link, its answer stored in
// the current job's package.
void attachLanLink(TLanLink *lan);
// The remote engine writes to the server's panel connection and gets its answers.
void attachRemoteServer(TRemoteServer *server, TRemoteEngine *engine);
