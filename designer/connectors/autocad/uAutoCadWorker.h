/*
 * Defines what passes between a caller and the AutoCAD worker: an action with its nesting settings
 * goes in, and replies and progress come back through two callbacks.
 */
#pragma once

#include "designer/connectors/shared/uNestingWorker.h"

enum TAutoCadAction { acConnect, acRead, acNest, acExport };

struct TAutoCadRequest {
    TAutoCadAction Action = acConnect;
    TNestSettings Settings;
};

using TAutoCadReply = TNestingReply<TAutoCadAction>;
using TAutoCadReplyEvent = std::function<void(const TAutoCadReply&)>;
using TAutoCadProgressEvent = TNestingProgressEvent;

class TAutoCadWorker : public TNestingWorker<TAutoCadRequest> {
public:
    TAutoCadWorker(IAutomationHost& host, TAutoCadReplyEvent onReply, TAutoCadProgressEvent onProgress);
};
