/*
 * Plugs AutoCAD into the shared nesting worker by giving its session a function that creates a
 * document, connects it and returns it with the drawing's name. If Connect raises, the new
 * document is discarded.
 */
#include "designer/connectors/autocad/uAutoCadWorker.h"

#include "designer/connectors/autocad/uAutoCadDocument.h"

namespace {

auto NewSession(IAutomationHost& host)
{
    // Holds the host by reference, so the host must outlive the session.
    const auto connect = [&host](const TAutoCadRequest&) {
        auto document = std::make_unique<TAutoCadDocument>(host);
        const QString drawingName = document->Connect();
        return THostConnection{std::move(document), drawingName};
    };
    return std::make_unique<THostSession<TAutoCadRequest>>("Önce AutoCAD’e bağlanın.", connect);
}

} // namespace

TAutoCadWorker::TAutoCadWorker(IAutomationHost& host, TAutoCadReplyEvent onReply, TAutoCadProgressEvent onProgress)
    : TNestingWorker(NewSession(host), host, std::move(onReply), std::move(onProgress))
{
}
