#pragma once

#include "common/uJson.h"
#include "designer/connectors/shared/uHostSession.h"
#include "platform/uAutomation.h"

class QJsonObject;

/// Illustrator's active document. All work inside it is done by the bridge script, bridge.jsx.
class TIllustratorDocument : public IHostDocument {
public:
    explicit TIllustratorDocument(TVariant app);

    /// Illustrator's version and build, which proves that scripts run. It needs no document.
    QString Probe();

    THostSelection ReadSelection(double tolerance, const TNestCancel& cancel) override;
    std::vector<TNestPart> PartsForNesting(double tolerance, const TNestCancel& cancel) override;
    QString ExportNest(const TNestResult& layout) override;

private:
    QJsonObject RunBridge(const char* action, const TJson& request = {}) const;
    TVariant ActiveDocument() const;
    void CheckStillActive(const TVariant& document) const;
    void RequireSnapshot() const;
    TJson ExportRequest(const TNestResult& layout) const;

    const TVariant FApp;
    const QString FScript;
    TVariant FDocument; ///< The document that was read; holding it keeps its identity from being reused.
    QString FSnapshot;  ///< As the script wrote it: an export sends it back, to be compared with a fresh one.
    std::vector<TNestPart> FParts;
    double FContourTolerance = 0;
};
