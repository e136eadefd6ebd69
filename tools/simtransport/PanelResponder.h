#pragma once
// The simulated panel core behind a transport: its answers as transport replies.

#include "SimulatedPanel.h"
#include "SimResponder.h"

TSimReply toSimReply(const TPanelReply &answer, int extraDelayMs = 0);
// Hands every request to the panel core and carries its answer, delay and disconnect.
TSimResponder panelResponder(SimulatedPanel &sim);
