/*
 * Prepares the parts of a nesting job on demand and keeps the results. The first request for an
 * index validates the geometry, derives its solid form and areas, and gives it a kind number by
 * comparing it with the first part of each known kind. Later requests return the stored part.
 */
#include "designer/geometry/uPreparedParts.h"

#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"

#include <cmath>

namespace {

/// Copies read from different places of a drawing differ by rounding: in mm, and as a share of their area.
constexpr double CopyTolerance = ContactTolerance / 100;

bool ContoursMatch(const TPolygonContour& first, const TPolygonContour& second)
{
    // Points are compared in order and in place, so the same shape moved, or started at another
    // corner, does not match.
    return std::ranges::equal(first.Polygon.Points, second.Polygon.Points, [](TPointD a, TPointD b) {
        return std::max(std::abs(a.X - b.X), std::abs(a.Y - b.Y)) <= CopyTolerance;
    });
}

bool AreCopies(const TPreparedPart& a, const TPreparedPart& b)
{
    return a.Allowance == b.Allowance && a.Margin == b.Margin &&
           (a.Solid == b.Solid || std::ranges::equal(a.Solid.Contours, b.Solid.Contours, ContoursMatch));
}

} // namespace

TPreparedParts::TPreparedParts(std::vector<TNestPart> parts, const TNestSettings& settings)
    : FSettings(settings), FSources(std::move(parts)), FPrepared(FSources.size())
{
}

const TPreparedPart& TPreparedParts::Prepared(int index, const TNestCancel& cancel)
{
    // If preparing raises, the slot stays empty and the next request tries again.
    if (!FPrepared[index])
        FPrepared[index] = Prepare(index, cancel);
    return *FPrepared[index];
}

void TPreparedParts::KeepOnly(const std::vector<int>& indices)
{
    std::vector<TNestPart> sources;
    std::vector<std::optional<TPreparedPart>> prepared;
    for (const int index : indices) {
        sources.push_back(FSources[index]);
        prepared.push_back(FPrepared[index]);
    }
    // References returned by Prepared end here. FKinds is left alone, so the kind numbers stay
    // valid.
    FSources = std::move(sources);
    FPrepared = std::move(prepared);
}

TPreparedPart TPreparedParts::Prepare(int index, const TNestCancel& cancel)
{
    const TNestPart& source = FSources[index];
    TPreparedPart part;
    // Equal parts often come in a row, so the measured geometry of the one before is reused.
    // Allowance and margin depend on more than the geometry and are worked out again below.
    if (index > 0 && FPrepared[index - 1] && FSources[index - 1].Geometry == source.Geometry) {
        part = *FPrepared[index - 1];
    } else {
        part.Region = BuildRegion(PathsToPolygons(source.Geometry), [&] { CheckCancelled(cancel); });
        CheckPartNotEmpty(part.Region);
        part.Solid = SolidRegion(FSettings, part.Region);
        part.NetArea = RegionArea(part.Region);
        part.OuterArea = RegionArea(OuterContours(part.Region));
        const TBoundsD box = RegionBounds(part.Region);
        part.BoxArea = box.Width() * box.Height();
    }
    part.Allowance = ContourAllowance(FSettings, source, FSettings.Clearance);
    part.Margin = SheetMargin(FSettings, source);
    // Must come last, because KindOf compares the allowance, the margin and the solid, and
    // searches by the net area.
    part.Kind = KindOf(part);
    return part;
}

int TPreparedParts::KindOf(const TPreparedPart& part)
{
    // Areas of copies may differ by rounding, so a narrow range is searched rather than one key.
    const auto end = FKinds.upper_bound(part.NetArea * (1 + CopyTolerance));
    for (auto known = FKinds.lower_bound(part.NetArea * (1 - CopyTolerance)); known != end; ++known)
        if (AreCopies(known->second, part))
            return known->second.Kind;
    // Kinds are numbered 0, 1, 2 … in the order they are first met.
    const int kind = static_cast<int>(FKinds.size());
    FKinds.emplace(part.NetArea, part)->second.Kind = kind;
    return kind;
}

void CheckPartNotEmpty(const TPolygonRegion& geometry)
{
    if (RegionArea(geometry) <= 0)
        throw EGeometryError("Boş parça yerleştirilemez.");
}
