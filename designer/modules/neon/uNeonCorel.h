#pragma once

#include "designer/connectors/corel/uCorelConnection.h"
#include "designer/modules/neon/uNeonGeometry.h"
#include "designer/modules/neon/uNeonSource.h"

#include <QColor>

/// Reads neon sources from CorelDRAW and writes routes into it. It serves only the thread that created it.
class TNeonCorel {
public:
    explicit TNeonCorel(TPlatform platform) : FConnection(platform) {}

    /// The selected shapes, groups taken apart. They are remembered until the next read or a write of photo routes.
    std::vector<TNeonSource> ReadSelection(bool allowStart);

    /// Draws the paths (mm) on a new layer, or leaves none, and returns its name. Photo routes come with one colour
    /// each; without colours the sources of the last read must be unchanged. Béziers replace a path's straight edges.
    QString WritePaths(const std::vector<TPolygonD>& paths, const std::vector<QRgb>& colors, bool allowStart,
                       const std::vector<TNeonCurves>& beziers);

private:
    void UseActivePage(bool allowStart);
    /// Millimetres per document unit.
    double GetUnitScale() const;
    void VerifySources();

    TCorelConnection FConnection;
    TVariant FDocument;
    TVariant FPage;
    int FPageIndex = 0;
    std::vector<TNeonSource> FSources;
};
