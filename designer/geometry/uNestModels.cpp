/*
 * Checks the nesting settings, derives margins, tolerances and angle counts from them, and turns,
 * moves and measures regions and placements. The numeric helpers do not check their input, so
 * ValidateNestSettings has to come first. A placement holds two regions, the part and its solid,
 * which must go through the same turn and shift; MakePlacement and ShiftPlacement see to that. The
 * functions share no state.
 */
#include "designer/geometry/uNestModels.h"

#include "designer/geometry/uPolygon.h"

#include <cmath>
#include <numeric>

namespace {

constexpr double FinestTolerance = 0.005;
constexpr double CloseSpacingTolerance = 0.01;

bool Within(double value, double least, double most)
{
    return value >= least && value <= most;
}

void Require(bool rule, const char* message)
{
    if (!rule)
        throw EGeometryError(message);
}

} // namespace

void CheckCancelled(const TNestCancel& cancel, const char* message)
{
    if (cancel && cancel())
        throw ENestCancelled(message);
}

TNestSettings DefaultNestSettings()
{
    return {};
}

void ValidateNestSettings(const TNestSettings& settings)
{
    CheckFinite(settings.SheetWidth, "Levha eni");
    CheckFinite(settings.SheetHeight, "Levha boyu");
    CheckFinite(settings.Clearance, "Parça aralığı");
    CheckFinite(settings.BorderGap, "Kenar boşluğu");
    CheckFinite(settings.RotationStep, "Dönüş adımı");
    CheckFinite(settings.SearchStep, "Arama adımı");
    CheckFinite(settings.TimeLimitSeconds, "Süre");
    CheckFinite(settings.FlattenTolerance, "Eğri toleransı");

    // The finite checks come first because ordering and range comparisons mean nothing for a NaN.
    const auto [shortSide, longSide] = std::minmax(settings.SheetWidth, settings.SheetHeight);
    Require(shortSide > 0 && longSide <= 100'000, "Levha ölçüleri 0..100.000 mm aralığında olmalıdır.");
    // The sheet must be wider than both borders together: a short side of 100 with a gap of 50 is
    // refused.
    Require(Within(settings.Clearance, 0, 10'000) && settings.BorderGap >= 0 && shortSide > 2 * settings.BorderGap,
            "Parça/kenar boşluğu levha için geçersiz.");
    // The lower bound also limits RotationCount to 360 angles and keeps its division away from
    // zero.
    Require(Within(settings.RotationStep, 1, 360), "Dönüş adımı 1..360 derece olmalıdır (360: döndürme kapalı).");
    Require(settings.SearchStep == 0 || Within(settings.SearchStep, 0.01, 1000),
            "Arama adımı 0 (temas adayları) veya 0,01..1000 mm olmalıdır.");
    Require(Within(settings.TimeLimitSeconds, 1, 3600), "Süre 1..3600 saniye olmalıdır.");
    Require(settings.FlattenTolerance == 0 || Within(settings.FlattenTolerance, FinestTolerance, 0.25),
            "Eğri toleransı 0 (otomatik hassas) veya 0,005..0,25 mm olmalıdır.");
}

double EffectiveFlattenTolerance(const TNestSettings& settings)
{
    if (settings.FlattenTolerance == 0)
        return FinestTolerance;
    // Close spacing only ever tightens the setting: 0.1 becomes 0.01, while 0.005 stays.
    if (settings.Clearance <= CloseSpacing)
        return std::min(settings.FlattenTolerance, CloseSpacingTolerance);
    return settings.FlattenTolerance;
}

double ContourAllowance(const TNestSettings& settings, const TNestPart& part, double gap)
{
    // Straight edges need nothing only at a close gap; at a wider one, a linear part gets an
    // allowance like any other.
    if (part.LinearContours && gap <= CloseSpacing)
        return 0;
    if (part.ContourTolerance > 0)
        return part.ContourTolerance;
    // With no recorded tolerance, the setting is used without the cap for close spacing, so a
    // setting of 0.1 gives 0.1 and not 0.01. Only the automatic 0 falls back to the effective
    // tolerance.
    return settings.FlattenTolerance > 0 ? settings.FlattenTolerance : EffectiveFlattenTolerance(settings);
}

double SheetMargin(const TNestSettings& settings, const TNestPart& part)
{
    // The border gap, not the clearance, decides whether the spacing is close. A gap of 9 and an
    // allowance of 0.1 give 9.1.
    return settings.BorderGap + ContourAllowance(settings, part, settings.BorderGap);
}

int RotationCount(double rotationStep)
{
    // Rounds up because angle 0 counts and the last step may be shorter: 90 gives 4, 100 gives 4
    // (0, 100, 200, 300) and 360 gives 1.
    return static_cast<int>(std::ceil(360 / rotationStep));
}

std::vector<int> AllIndices(std::size_t count)
{
    std::vector<int> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

TPolygonRegion TransformRegion(TPolygonRegion region, double angleDeg, TPointD translation)
{
    // The turn must precede the move, or the translation itself would swing about the origin.
    for (TPolygonContour& contour : region.Contours)
        contour.Polygon =
            TranslatePolygon(RotatePolygon(std::move(contour.Polygon), angleDeg, {}), translation.X, translation.Y);
    return region;
}

TBoundsD RegionBounds(const TPolygonRegion& region)
{
    TBoundsD bounds;
    for (const TPolygonContour& contour : region.Contours)
        UnionBounds(bounds, PolygonBounds(contour.Polygon));
    return bounds;
}

TPolygonRegion OuterContours(const TPolygonRegion& region)
{
    TPolygonRegion outer = region;
    // Drops islands inside holes along with the holes, since their depth is above 0 too.
    outer.Contours.removeIf([](const TPolygonContour& contour) { return contour.Depth > 0; });
    return outer;
}

TPolygonRegion SolidRegion(const TNestSettings& settings, const TPolygonRegion& region)
{
    return settings.AllowInsideHoles ? region : OuterContours(region);
}

TNestPlacement MakePlacement(int partIndex, const TPolygonRegion& geometry, const TPolygonRegion& solid,
                             double angleDeg, TPointD translation)
{
    const TPolygonRegion placed = TransformRegion(geometry, angleDeg, translation);
    // A solid equal to the geometry, as for a part without holes, reuses the finished copy and
    // saves a second transformation.
    return {.PartIndex = partIndex,
            .Angle = angleDeg,
            .Translation = translation,
            .Geometry = placed,
            .CollisionGeometry = solid == geometry ? placed : TransformRegion(solid, angleDeg, translation)};
}

void ShiftPlacement(TNestPlacement& placement, TPointD shift)
{
    // The regions are already turned, so angle 0 only moves them. The part index 0 is a dummy:
    // just the two regions are taken over, and the placement keeps its own indices and angle.
    const TNestPlacement moved = MakePlacement(0, placement.Geometry, placement.CollisionGeometry, 0, shift);
    placement.Translation = placement.Translation + shift;
    placement.Geometry = moved.Geometry;
    placement.CollisionGeometry = moved.CollisionGeometry;
}

double LayoutFootprint(const std::vector<TNestPlacement>& placements, double corner)
{
    // Starts as a valid point at the corner, so an empty layout has area 0. With a corner of 9,
    // parts reaching (509, 1009) give 500 × 1000.
    TBoundsD used{corner, corner, corner, corner, true};
    for (const TNestPlacement& placement : placements)
        UnionBounds(used, RegionBounds(placement.Geometry));
    return (used.MaxX - corner) * (used.MaxY - corner);
}
