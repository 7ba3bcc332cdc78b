#pragma once

#include "designer/connectors/shared/uNestingWorker.h"

struct THostSelection {
    QString DocumentName;
    std::vector<TNestPart> Parts;
};

/// The document of an application that parts are read from and that layouts are written into.
class IHostDocument {
public:
    virtual ~IHostDocument() = default;

    virtual THostSelection ReadSelection(double tolerance, const TNestCancel& cancel) = 0;
    /// The parts last read, rebuilt when the tolerance is another one.
    virtual std::vector<TNestPart> PartsForNesting(double tolerance, const TNestCancel& cancel) = 0;
    /// Returns a summary for the status line.
    virtual QString ExportNest(const TNestResult& layout) = 0;
};

struct THostConnection {
    std::unique_ptr<IHostDocument> Document;
    QString Description;
};

/// What the AutoCAD and Illustrator workers do, and keep between requests.
class THostJob {
public:
    /// `notConnected` refuses every step before a successful connect.
    explicit THostJob(QString notConnected) : FNotConnected(std::move(notConnected)) {}

    TNestingOutcome Connect(const std::function<THostConnection()>& connect);
    TNestingOutcome Read(const TNestSettings& settings, const TNestCancel& cancel);
    TNestingOutcome Nest(const TNestSettings& settings, const TNestCancel& cancel, const TNestingProgressEvent& report);
    TNestingOutcome Export();

private:
    IHostDocument& Document() const;

    QString FNotConnected;
    std::unique_ptr<IHostDocument> FDocument;
    bool FHasParts = false;
    TNestResult FLayout;
};

/// The session of a worker that automates an application. Its request has Settings, and an Action whose four values
/// stand in the order of TNestingStep.
template <class TRequest>
class THostSession : public INestingSession<TRequest> {
public:
    using TConnect = std::function<THostConnection(const TRequest&)>;

    THostSession(QString notConnected, TConnect connect) : FJob(std::move(notConnected)), FConnect(std::move(connect))
    {
    }

    TNestingOutcome Perform(const TRequest& request, const TNestCancel& cancel,
                            const TNestingProgressEvent& report) override
    {
        switch (static_cast<TNestingStep>(request.Action)) {
        case TNestingStep::Connect:
            return FJob.Connect([&] { return FConnect(request); });
        case TNestingStep::Read:
            return FJob.Read(request.Settings, cancel);
        case TNestingStep::Nest:
            return FJob.Nest(request.Settings, cancel, report);
        default:
            return FJob.Export();
        }
    }

private:
    THostJob FJob;
    TConnect FConnect;
};
