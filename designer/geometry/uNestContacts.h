#pragma once

#include "designer/geometry/uNestModels.h"

#include <map>
#include <optional>

/// Finds the positions in which a part just clears those already placed, from no-fit polygons. Parts of one shape share
/// a template, and each pair of templates is worked out once for each relative rotation.
class TNestContactCache {
public:
    /// The parts that are not prepared by the time `expired` says so never get candidates.
    TNestContactCache(const std::vector<TNestPart>& parts, const TNestSettings& settings, double candidateToleranceMM,
                      const TNestCancel& expired);

    int TemplateCount() const { return static_cast<int>(FTemplates.size()); }
    int PairCount() const { return static_cast<int>(FCache.size()); }

    /// The corners of the free area, as lower-left corners of the part's box. The bounds are those of its turned solid.
    /// After `expired` the remaining placed parts are left out; after `hardExpired` there is no answer.
    TPathD Candidates(int partIndex, int angleIndex, const std::vector<TNestPlacement>& placed, const TBoundsD& bounds,
                      const TNestSettings& settings, const TNestCancel& expired, const TNestCancel& hardExpired);

private:
    struct TTemplate {
        TPathsD Pieces; ///< Of the simplified outlines; convex, unless they could not be cut.
        TPathD Outline; ///< The simplified outline, when there is only one and it is still simple.
        double Reserve = 0;
    };

    /// A template in one of the allowed rotations.
    struct TPose {
        int Template = 0;
        int AngleIndex = 0;

        auto operator<=>(const TPose&) const = default;
    };

    /// Where the first placed parts keep a pose's origin from going.
    struct TBlockedArea {
        TPathsD Paths;
        std::size_t PlacedCount = 0;
    };

    bool IsReady(int partIndex) const;
    int ReducedAngleIndex(int angleIndex) const;
    /// Where the moving origin must not go, relative to the fixed one; empty when the time ran out.
    TPathsD PairNoFitPolygon(TPose fixed, TPose moving, const TNestCancel& expired);
    void LimitMemory();
    void FollowLayout(const std::vector<TNestPlacement>& placed);
    std::optional<TPathsD> BlockedArea(TPose moving, const std::vector<TNestPlacement>& placed,
                                       const TNestCancel& expired, const TNestCancel& hardExpired);

    double FStep;
    double FGap;
    std::vector<TTemplate> FTemplates;
    std::vector<int> FTemplateOfPart; ///< Of the prepared parts, like FBorderReserves.
    std::vector<double> FBorderReserves;
    std::map<std::pair<int, TPose>, TPathsD> FCache; ///< By the unturned fixed template and the moving pose.

    std::size_t FCachedPoints = 0;

    // While a layout only grows, the next search for a pose goes on from the blocked area of the last.
    std::vector<std::tuple<int, double, TPointD>> FLayout; ///< Part, angle and translation.
    std::map<TPose, TBlockedArea> FBlockedAreas;
    std::size_t FBlockedPoints = 0;
};

/// The boxes of the bays between each outline and its convex hull.
std::vector<TBoundsD> ConcavityPocketBounds(const TPolygonRegion& region);
std::vector<TBoundsD> HoleBounds(const TPolygonRegion& region);
