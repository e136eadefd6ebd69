#include "USimPanelResponder.h"

TSimReply toSimReply(const TPanelReply &answer, int extraDelayMs)
{
    TSimReply reply;
    // A transport delays all its frames alike: an early frame goes with the others.
    if (!answer.early.isEmpty())
        reply.frames << answer.early;
    if (!answer.bytes.isEmpty())
        reply.frames << answer.bytes;
    reply.delayMs = answer.delayMs + extraDelayMs;
    reply.disconnect = answer.disconnect;
    return reply;
}

TSimResponder panelResponder(TPanelSim &sim)
{
    return [&sim](const QByteArray &request) { return toSimReply(sim.respond(request)); };
}
