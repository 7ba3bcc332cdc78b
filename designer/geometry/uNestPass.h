#pragma once

#include "designer/geometry/uPreparedParts.h"

class TNestContactCache;

/// Strategies from this one on take their positions from no-fit polygons. Even strategies keep the used height low, and
/// odd ones the used width.
constexpr int FirstContactStrategy = 4;
/// Orders the parts by their boxes and, when improving, keeps the used rectangle small.
constexpr int BoxStrategy = 6;

/// What a pass takes out of the previous layout, to place it again after the parts that were left over. Higher modes
/// act like the last.
enum TImproveMode : int { imFromScratch, imRemoveNone, imRemoveHighest, imRemoveRightmost, imRemoveLowest };

struct TNestPassPlan {
    int Strategy = 0;                          ///< 0 … 6.
    TNestContactCache* ContactCache = nullptr; ///< For the contact strategies; made with the pass's rotation step.
    TImproveMode ImproveMode = imFromScratch;
    bool Improving = false;    ///< Every part already has a place, and the aim is a tighter layout.
    bool KeepPrevious = false; ///< The previous layout stays, and each part left over takes the first gap found.
};

struct TNestCallbacks {
    TNestCancel Cancel;
    TNestProgress Progress;
    TNestStage Stage;

    void EnterStage(TNestStageNumber number) const
    {
        if (Stage)
            Stage(number);
    }
};

/// One greedy, verified pass over the parts on one sheet. The settings' time limit is the budget of this pass alone.
TNestResult CalculateNestPass(TPreparedParts& parts, const TNestSettings& settings, const TNestCallbacks& callbacks,
                              const TNestPassPlan& plan, const TNestResult& previous);
