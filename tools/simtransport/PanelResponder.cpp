#include "PanelResponder.h"

TSimReply toSimReply(const TPanelReply &answer, int extraDelayMs)
{
    TSimReply reply;
    // An early frame (a repeat of the previous answer) goes ahead of the delayed answer.
    if (!answer.early.isEmpty())
        reply.atOnce << answer.early;
    if (!answer.bytes.isEmpty())
        reply.frames << answer.bytes;
    reply.delayMs = answer.delayMs + extraDelayMs;
    reply.disconnect = answer.disconnect;
    return reply;
}

TSimResponder panelResponder(SimulatedPanel &sim)
{
    return [&sim](const QByteArray &request) { return toSimReply(sim.respond(request)); };
}
