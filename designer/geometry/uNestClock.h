#pragma once

#include "designer/geometry/uNestModels.h"

#include <chrono>

/// The stopwatch of a pass, a sheet or a whole job. It starts when it is made; deadlines are seconds on it.
class TNestClock {
public:
    explicit TNestClock(TNestCancel cancel) : FCancel(std::move(cancel)) {}

    double Seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - FStart).count(); }

    /// Raises ENestCancelled first, when the user has cancelled.
    bool Reached(double deadline) const
    {
        CheckCancelled(FCancel);
        return Seconds() >= deadline;
    }

    /// Reached as a callable, which must not outlive the clock.
    TNestCancel Expiry(double deadline) const
    {
        return [this, deadline] { return Reached(deadline); };
    }

private:
    TNestCancel FCancel;
    std::chrono::steady_clock::time_point FStart = std::chrono::steady_clock::now();
};

inline bool HasExpired(const TNestCancel& expired)
{
    return expired && expired();
}
