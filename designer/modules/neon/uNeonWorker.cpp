/*
 * Moves requests onto the worker thread and their answers back: Submit queues Execute, which reads
 * or writes through FCorel, and Deliver posts its reply or the caught error's text to FCompleted.
 */
#include "designer/modules/neon/uNeonWorker.h"

// FThread is declared last, so it is built after and destroyed before the members that its jobs
// use.
TNeonWorker::TNeonWorker(TPlatform platform, TNeonCompleted completed)
    : FPlatform(platform), FCompleted(std::move(completed)), FThread(platform.Automation, [this] { FCorel.reset(); })
{
}

void TNeonWorker::Submit(TNeonRequest request)
{
    const auto fail = [this, command = request.Command](const std::exception& error) {
        Deliver({.Command = command, .ErrorText = ErrorMessage(error)});
    };
    if (!FThread.TrySubmit({[this, request = std::move(request)] { Deliver(Execute(request)); }, fail}))
        throw ECorelError("CorelDRAW işlem kuyruğu meşgul.");
}

TNeonReply TNeonWorker::Execute(const TNeonRequest& request)
{
    // If this raises, FCorel stays empty and the next request tries again.
    if (!FCorel)
        FCorel.emplace(FPlatform);
    TNeonReply reply{request.Command};
    if (request.Command == ncWrite)
        reply.LayerName = FCorel->WritePaths(request.Paths, request.Colors, request.AllowStart, request.Beziers);
    else
        reply.Sources = FCorel->ReadSelection(request.AllowStart);
    return reply;
}

void TNeonWorker::Deliver(TNeonReply reply)
{
    FThread.Post([this, reply = std::move(reply)] { FCompleted(reply); });
}
