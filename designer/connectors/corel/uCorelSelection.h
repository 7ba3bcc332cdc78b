#pragma once

#include "designer/connectors/corel/uCorelConnection.h"
#include "designer/connectors/corel/uCorelModels.h"

struct TCorelExport {
    QString LayerName;
    int CopiedCount = 0;
};

/// The shapes that the user selected: it remembers them, turns them into parts, and writes a layout of those parts
/// back as copies. Before each of the last two it proves that the shapes are still what was read.
class TCorelSelection {
public:
    explicit TCorelSelection(TCorelConnection& connection) : FConnection(connection) {}

    void Clear();
    bool HasSelection() const;

    /// A group counts as one shape. A failure leaves nothing read.
    TCorelSelectionInfo ReadSelection();
    /// Part i is shape i, in millimetres and moved so that its bounds begin at the origin. `cancel` may be empty.
    std::vector<TNestPart> ImportParts(double tolerance, const TNestCancel& cancel,
                                       const TGroupPlacementModes& groupModes);
    /// Writes a layout of the parts last imported onto a new layer beside the page, as one undo step.
    TCorelExport ExportNest(const TNestResult& layout);

private:
    void RememberSelection();
    void VerifySelectionUnchanged() const;
    void VerifyShapeUnchanged(int index) const;
    std::vector<TNestPart> ReadParts(double tolerance, const TNestCancel& cancel,
                                     const TGroupPlacementModes& groupModes) const;
    TNestPart ReadPart(int index, double scale, double tolerance, const TNestCancel& cancel,
                       TGroupPlacementMode mode) const;
    TCorelShapeInfo ReadShapeInfo(const TVariant& shape) const;
    TVariant Source(int index) const;

    TCorelConnection& FConnection;
    TVariant FDocument;
    TVariant FPage;
    TVariant FRange; ///< Our own range of the shapes, which stays when the user selects something else.
    TCorelSelectionInfo FInfo;
    std::vector<TNestPart> FParts;
    TGroupPlacementModes FGroupModes;
    double FTolerance = 0;
};
