/*
 * Supplies the worker with a session whose connect step attaches to an installation, wraps it in a
 * document and probes it.
 */
#include "designer/connectors/illustrator/uIllustratorWorker.h"

#include "designer/connectors/illustrator/uIllustratorDocument.h"

namespace {

auto NewSession(IAutomationHost& host)
{
    // Holds the host by reference, so the host must outlive the session.
    const auto connect = [&host](const TSelvonRequest& request) {
        auto document = std::make_unique<TIllustratorDocument>(
            ConnectIllustrator(host, request.Installs, request.SelectedIndex, request.AllowLaunch).App);
        // Probing here makes an Illustrator that cannot run scripts fail at connecting, not at the
        // first read.
        const QString version = document->Probe();
        return THostConnection{std::move(document), version};
    };
    return std::make_unique<THostSession<TSelvonRequest>>("Önce Illustrator’a bağlanın.", connect);
}

} // namespace

TIllustratorWorker::TIllustratorWorker(IAutomationHost& host, TSelvonReplyEvent onReply,
                                       TSelvonProgressEvent onProgress)
    : TNestingWorker(NewSession(host), host, std::move(onReply), std::move(onProgress))
{
}
