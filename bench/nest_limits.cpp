// Measures what the engine promises at its limits: validating huge contours, keeping to the time limit, and answering a
// cancel. Exits with 1 when a figure is over its limit.

#include "designer/geometry/uNestClock.h"
#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"
#include "tests/support/layout/uSampleShapes.h"

#include <cstdio>

namespace {

constexpr double ValidationSeconds = 1;
constexpr double CancelSeconds = 0.25;

bool Report(const std::string& what, double seconds, double limit)
{
    std::printf("%-64s %7.3f s (limit %.2f)%s\n", what.c_str(), seconds, limit, seconds > limit ? "  OVER" : "");
    std::fflush(stdout);
    return seconds <= limit;
}

/// A circle whose vertices lie by turns on it and a tooth's depth inside it.
TPathD Gear(int vertices, double radius, double toothDepth)
{
    TPathD points;
    for (int i = 0; i < vertices; ++i)
        points.push_back(TTurn(360.0 * i / vertices)({radius - i % 2 * toothDepth, 0}));
    return points;
}

/// A strip, 400 mm long, with teeth of 5 mm along its top.
TPathD Comb(int vertices)
{
    TPathD points{{400, 0}, {0, 0}};
    for (int i = 0; i < vertices - 2; ++i)
        points.push_back({400.0 * i / vertices, 10.0 + i % 2 * 5});
    return points;
}

bool MeasureValidation(const std::string& name, double toothDepth)
{
    const TPolygonD contour = MakePolygon(Gear(MaxPolygonVertices, 500, toothDepth), true);
    const TNestClock clock({});
    ValidateContour(contour);
    return Report("validating " + name + " of 200,000 vertices", clock.Seconds(), ValidationSeconds);
}

/// A cancel waits for the next poll, so the longest time between two polls bounds the answer at any moment. A second
/// run is cancelled half way, which adds the time for freeing everything.
bool MeasureJob(const std::string& name, double limit, const std::function<TNestResult(const TNestCancel&)>& job)
{
    const TNestClock clock({});
    double lastPoll = 0;
    double longestSilence = 0;
    const auto poll = [&] {
        const double now = clock.Seconds();
        longestSilence = std::max(longestSilence, now - std::exchange(lastPoll, now));
        return false;
    };
    const TNestResult result = job(poll);
    poll();
    const double seconds = clock.Seconds();
    std::printf("%s: %zu of %d placed on %d sheet(s)\n", name.c_str(), result.Placements.size(), result.TotalCount,
                result.SheetCount);
    bool kept = Report("  time taken", seconds, limit * 1.1 + 0.5);
    kept &= Report("  longest time between two polls for a cancel", longestSilence, CancelSeconds);

    const double cancelTime = clock.Seconds() + seconds / 2;
    try {
        job(clock.Expiry(cancelTime));
    } catch (const ENestCancelled&) {
        kept &= Report("  answer to a cancel half way", clock.Seconds() - cancelTime, CancelSeconds);
    }
    return kept;
}

bool MeasureSheet(const std::string& name, const std::vector<TNestPart>& parts, const TNestSettings& settings)
{
    return MeasureJob(name, settings.TimeLimitSeconds,
                      [&](const TNestCancel& cancel) { return CalculateSheet(parts, settings, cancel, {}, {}, true); });
}

bool MeasureProduction(const std::string& name, const TNestPart& part, const TNestSettings& settings)
{
    return MeasureJob(name, settings.TimeLimitSeconds, [&](const TNestCancel& cancel) {
        return CalculateProductionNest(part, 100'000, settings, cancel);
    });
}

} // namespace

int main()
{
    const TNestSettings spaced{.Clearance = 2, .TimeLimitSeconds = 10};
    const TNestSettings touching{.Clearance = 0, .RotationStep = 15, .TimeLimitSeconds = 10};
    TRandomShapes random(1);
    std::vector<TNestPart> small;
    while (small.size() < 3000)
        small.push_back(random.Part(random.Between(5, 15)));
    std::vector<TNestPart> detailed;
    while (detailed.size() < 12)
        detailed.push_back(PartOf({Gear(4000, random.Between(80, 200), 2)}));

    bool kept = MeasureValidation("a circle", 0);
    kept &= MeasureValidation("a gear", 2);
    kept &= MeasureSheet("3000 parts", small, spaced);
    kept &= MeasureSheet("3000 touching parts in 24 rotations", small, touching);
    kept &= MeasureSheet("12 gears of 4000 vertices", detailed, spaced);
    const std::vector combs(3, PartOf({Comb(MaxPolygonVertices)}));
    kept &= MeasureSheet("3 combs of 200,000 vertices", combs, spaced);
    kept &= MeasureSheet("3 touching combs of 200,000 vertices", combs, {.Clearance = 0, .TimeLimitSeconds = 10});
    kept &= MeasureProduction("100,000 stars", PartOf({random.Star(40, 60)}), spaced);
    kept &= MeasureProduction("100,000 tiny cups", PartOf({CupPath(4, 4, 1)}), touching);
    return kept ? 0 : 1;
}
