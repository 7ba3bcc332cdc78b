#pragma once

#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uNestPass.h"
#include "designer/geometry/uSheetOccupancy.h"

/// A part ready to be placed.
struct TPreparedPart {
    TPolygonRegion Region;
    TPolygonRegion Solid;
    double Allowance = 0;
    double Margin = 0;
};

/// What a placement pass shares with the search for each of its parts.
struct TNestPassState {
    const TNestSettings& Settings;
    const TNestPassPlan& Plan;
    TNestClock Clock;

    // These four are parallel, in the order of placing.
    TSheetOccupancy Occupancy;
    std::vector<TNestPlacement> Placements;
    std::vector<std::vector<TBoundsD>> Pockets;
    std::vector<std::vector<TBoundsD>> Holes;

    TPointD UsedExtent; ///< The largest x and y that any part reaches.
    bool TimeLimitReached = false;
    bool PartBudgetReached = false;

    /// Whether the pass's budget is spent. Raises ENestCancelled when the user has cancelled.
    bool Expired()
    {
        TimeLimitReached = Clock.Reached(Settings.TimeLimitSeconds);
        return TimeLimitReached;
    }
};
