#pragma once

#include "designer/connectors/dxf/uDxfContours.h"
#include "designer/connectors/shared/uNestingWorker.h"

enum TDxfAction { daRead, daNest, daSave };

struct TDxfRequest {
    TDxfAction Action = daRead;
    QString FileName; ///< To read, or to save as.
    TNestSettings Settings;
};

using TDxfReply = TNestingReply<TDxfAction>;
using TDxfReplyEvent = std::function<void(const TDxfReply&)>;

/// Reads a drawing, nests it and saves the result, on the calling thread. A failed read or nest keeps nothing of the
/// one before it.
class TDxfSession : public INestingSession<TDxfRequest> {
public:
    TNestingOutcome Perform(const TDxfRequest& request, const TNestCancel& cancel,
                            const TNestingProgressEvent& report) override;

    TNestingOutcome Read(const QString& fileName, const TNestSettings& settings, const TNestCancel& cancel = {});
    TNestingOutcome Nest(const TNestSettings& settings, const TNestCancel& cancel = {});
    TNestingOutcome Save(const QString& fileName) const;

private:
    void RequireSource() const;

    QString FSourceName; ///< The full path; empty until a read has succeeded.
    TDxfDrawing FDrawing;
    TDxfParts FBuilt;
    TNestResult FLayout;
};

class TDxfWorker : public TNestingWorker<TDxfRequest> {
public:
    explicit TDxfWorker(TDxfReplyEvent onReply) : TNestingWorker(std::make_unique<TDxfSession>(), std::move(onReply)) {}
};
