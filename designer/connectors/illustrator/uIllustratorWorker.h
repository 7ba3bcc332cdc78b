/*
 * Declares the worker for Illustrator and its requests, which carry an action, the choice of
 * installation and the nest settings.
 */
#pragma once

#include "designer/connectors/illustrator/uIllustratorConnection.h"
#include "designer/connectors/shared/uNestingWorker.h"

enum TSelvonAction { saConnect, saRead, saNest, saExport };

struct TSelvonRequest {
    TSelvonAction Action = saConnect;
    /* The automatic choice tries these in order, so keep them newest first. */
    std::vector<TIllustratorInstall> Installs;
    /* Counts within Installs, so both must come from the same scan. */
    int SelectedIndex = AutomaticInstall;
    bool AllowLaunch = false;
    TNestSettings Settings;
};

using TSelvonReply = TNestingReply<TSelvonAction>;
using TSelvonReplyEvent = std::function<void(const TSelvonReply&)>;
using TSelvonProgressEvent = TNestingProgressEvent;

class TIllustratorWorker : public TNestingWorker<TSelvonRequest> {
public:
    TIllustratorWorker(IAutomationHost& host, TSelvonReplyEvent onReply, TSelvonProgressEvent onProgress);
};
