#pragma once

#include "designer/geometry/uNestModels.h"
#include "platform/uAutomation.h"

/// Writes one layout into a drawing, as a row of sheets. It reckons in mm, and converts each point as it hands it over.
class TAutoCadWriter {
public:
    static constexpr double SheetGap = 20;

    /// The origin is the first sheet's lower-left corner. Raises when the row would leave the supported range.
    TAutoCadWriter(TVariant document, double scale, const TNestResult& layout, TPointD origin);

    /// Adds the layer with the frames and the placed copies of the sources, inside one undo mark. A failure removes
    /// all that was added, and its message names whatever could not be.
    void Write(const QString& layerName, const std::vector<TNestPart>& parts, const TVariants& sources);

private:
    TPointD OnSheet(int sheet, TPointD point) const;
    TVariant MakePointArray(TPointD point, double z = 0) const;

    void AddFrame(const TVariant& modelSpace, int sheet);
    void AddFrameLine(const TVariant& modelSpace, TPointD start, TPointD end);
    void AddCopy(const TVariant& source, TPointD partOrigin, const TNestPlacement& placement);
    void Adopt(const TVariant& entity);
    /// The notes on what could not be undone.
    QString RollBack();

    const TVariant FDocument;
    const double FScale; ///< Millimetres per drawing unit.
    const TNestResult& FLayout;
    const TPointD FOrigin;
    TVariant FLayerName;
    TVariant FLayer;
    TVariants FMade;
};
