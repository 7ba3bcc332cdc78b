#pragma once

#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uNestPass.h"
#include "designer/geometry/uSheetOccupancy.h"

#include <set>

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

    TPointD UsedExtent;        ///< The largest x and y that any part reaches.
    std::set<int> MisfitKinds; ///< Of the parts for which a whole search has failed since the last placement.
    bool TimeLimitReached = false;
    bool PartBudgetReached = false;

    /// Whether the pass's budget is spent. Raises ENestCancelled when the user has cancelled.
    bool Expired()
    {
        TimeLimitReached = Clock.Reached(Settings.TimeLimitSeconds);
        return TimeLimitReached;
    }
};
