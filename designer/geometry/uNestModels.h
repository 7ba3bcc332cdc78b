#pragma once

#include "designer/geometry/uNestTypes.h"

#include <cstdint>
#include <functional>

/// A gap of at most this is close spacing: curves are flattened finely, and straight edges need no allowance.
constexpr double CloseSpacing = 0.1;

struct TNestPart {
    int SourceIndex = 0;   ///< In the connector's own list.
    int SourceShapeID = 0; ///< The host application's identifier.
    QString Name;
    TPointD OriginMM;            ///< Where the local origin lies in the source document.
    TPolygonRegion Geometry;     ///< In the part's local frame.
    bool LinearContours = false; ///< No contour came from a flattened curve.
    double ContourTolerance = 0; ///< With which the curves were flattened; 0 when not recorded.
};

struct TNestSettings {
    double SheetWidth = 1000;
    double SheetHeight = 2000;
    double Clearance = 9;          ///< The least distance between two parts.
    double BorderGap = 9;          ///< The least distance between a part and the sheet's edge.
    double RotationStep = 90;      ///< 360 turns rotation off.
    double SearchStep = 10;        ///< Of the raster of trial positions; 0 for contact candidates only.
    double TimeLimitSeconds = 30;  ///< For each sheet.
    double FlattenTolerance = 0.1; ///< 0 for the automatic fine tolerance.
    bool AllowInsideHoles = true;

    bool operator==(const TNestSettings&) const = default;
};

/// A part turned about its local origin and then moved. The sheet's lower-left corner is (0, 0).
struct TNestPlacement {
    int PartIndex = 0; ///< In a production result: the copy number.
    int SheetIndex = 0;
    double Angle = 0;
    TPointD Translation;
    TPolygonRegion Geometry;
    TPolygonRegion CollisionGeometry; ///< Geometry, with its holes filled unless parts may lie in them.
};

struct TNestResult {
    TNestSettings Settings;
    std::vector<TNestPlacement> Placements; ///< Sheet by sheet.
    std::vector<int> Unplaced;
    int TotalCount = 0;
    int SheetCount = 0;
    bool IsProduction = false;
    double UsagePercent = 0; ///< The mean of the sheets.
    double ElapsedSeconds = 0;
    bool TimeLimitReached = false;  ///< A sheet ran out of time with parts left over.
    bool PartBudgetReached = false; ///< A part ran out of its share of the time, and parts are left over.
};

enum TNestStageNumber : std::uint8_t { nsFirstPlacement, nsContours, nsGaps, nsImprovement, nsVerification };

// Any of the three may be empty.

/// True means stop.
using TNestCancel = std::function<bool()>;
using TNestProgress = std::function<void(int done, int total)>;
using TNestStage = std::function<void(TNestStageNumber)>;

class ENestCancelled : public EError {
public:
    static constexpr auto UsualMessage = "Nesting iptal edildi.";

    explicit ENestCancelled(const QString& message = UsualMessage) : EError(message) {}
};

/// Raises ENestCancelled when there is a callable and it answers true.
void CheckCancelled(const TNestCancel& cancel, const char* message = ENestCancelled::UsualMessage);

TNestSettings DefaultNestSettings();
/// Raises EGeometryError for the first rule that the settings break.
void ValidateNestSettings(const TNestSettings& settings);

/// The tolerance with which the readers flatten curves: close spacing forces fine curves.
double EffectiveFlattenTolerance(const TNestSettings& settings);
/// What to add to a gap, the clearance or the border gap, to cover the error of the part's flattened curves.
double ContourAllowance(const TNestSettings& settings, const TNestPart& part, double gap);
/// The distance that the part keeps from the sheet's edge: the border gap with its allowance.
double SheetMargin(const TNestSettings& settings, const TNestPart& part);
/// The allowed angles are 0, RotationStep, … below 360.
int RotationCount(double rotationStep);
/// 0 … count − 1.
std::vector<int> AllIndices(std::size_t count);

/// Turns the region about the origin and then moves it.
TPolygonRegion TransformRegion(TPolygonRegion region, double angleDeg, TPointD translation);
TBoundsD RegionBounds(const TPolygonRegion& region);
/// The silhouette of a region that BuildRegion made: its outermost contours alone.
TPolygonRegion OuterContours(const TPolygonRegion& region);
/// What other parts must keep clear of: the region, or its silhouette when its holes may not be used.
TPolygonRegion SolidRegion(const TNestSettings& settings, const TPolygonRegion& region);
/// Places a part's geometry and its SolidRegion on the first sheet.
TNestPlacement MakePlacement(int partIndex, const TPolygonRegion& geometry, const TPolygonRegion& solid,
                             double angleDeg, TPointD translation);
/// Moves the placement with both its regions.
void ShiftPlacement(TNestPlacement& placement, TPointD shift);
/// The area of the rectangle from (corner, corner) to the farthest x and y that the placements reach.
double LayoutFootprint(const std::vector<TNestPlacement>& placements, double corner);
