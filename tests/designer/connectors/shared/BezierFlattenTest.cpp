/*
 * Checks how paths of lines and cubic Bézier curves become polygons: how far the polygon strays
 * from the curve, what the final validation changes, and which input is refused. Arch and Base
 * together form the closed path that most checks start from, and PointOnArch supplies exact points
 * of the curve to measure against.
 */
#include "designer/connectors/shared/uBezierFlatten.h"
#include "designer/geometry/uBoxTree.h"
#include "tests/support/uTesting.h"

namespace {

TCurveSegment Line(TPointD from, TPointD to)
{
    return {.Kind = skLine, .P0 = from, .P3 = to};
}

const TCurveSegment Arch{skCubic, {0, 0}, {-20, 80}, {130, 60}, {100, 0}};
const TCurveSegment Base = Line({100, 0}, {0, 0});

TPointD PointOnArch(double t)
{
    const double u = 1 - t;
    // The Bernstein form of the cubic. For t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which
    // gives (53.75, 52.5).
    return Arch.P0 * (u * u * u) + Arch.P1 * (3 * u * u * t) + Arch.P2 * (3 * u * t * t) + Arch.P3 * (t * t * t);
}

} // namespace

TEST(BezierFlatten, ThePolygonKeepsWithinTheToleranceWithoutWastingVertices)
{
    for (const double tolerance : {0.25, 0.005}) {
        const TPolygonD polygon = FlattenBezierPath({Arch, Base}, tolerance, true);
        double worst = 0;
        for (double t = 0; t <= 1; t += 0.001) {
            double nearest = 1e9;
            for (const TEdge& edge : PathEdges(polygon.Points))
                nearest = std::min(nearest, PointSegmentDistance(PointOnArch(t), edge.P, edge.Q));
            worst = std::max(worst, nearest);
        }
        EXPECT_LE(worst, tolerance);
        // The lower bound catches needless refinement. Halving a piece of the curve cuts its error
        // to about a quarter, so a worst error below an eighth of the tolerance would point to
        // more subdivision than was needed.
        EXPECT_GT(worst, tolerance / 8);
    }
}

TEST(BezierFlatten, OnlyValidationDropsTheClosingPointAndRefusesACrossing)
{
    // The control points of this cubic lie on the straight line x + 2y = 100, so it adds no vertex
    // between its ends.
    const std::vector triangle{Line({0, 0}, {0, 50}), {skCubic, {0, 50}, {20, 40}, {80, 10}, {100, 0}}, Base};
    EXPECT_EQ(FlattenBezierPath(triangle, 0.1, false), MakePolygon({{0, 0}, {0, 50}, {100, 0}, {0, 0}}, true));
    EXPECT_EQ(FlattenBezierPath(triangle, 0.1, true), MakePolygon({{0, 0}, {0, 50}, {100, 0}}, true));

    // This S-shaped curve passes through (50, 0) at t = 0.5 and so crosses the base there. Without
    // validation, the self-crossing polygon is returned without an error.
    const std::vector crossing{{skCubic, {0, 0}, {30, 50}, {70, -50}, {100, 0}}, Base};
    EXPECT_EQ(ErrorOf([&] { FlattenBezierPath(crossing, 0.1, false); }), "");
    EXPECT_THROW(FlattenBezierPath(crossing, 0.1, true), EGeometryError);
}

TEST(BezierFlatten, Refusals)
{
    const auto errorOf = [](const std::vector<TCurveSegment>& path, double tolerance) {
        return ErrorOf([&] { FlattenBezierPath(path, tolerance, false); });
    };
    // NaN needs its own check, since comparing it with 0 is false either way.
    EXPECT_EQ(errorOf({Arch, Base}, NAN), "Poligonlaştırma toleransı: sonlu bir sayı gerekiyor.");
    EXPECT_EQ(errorOf({Arch, Base}, 0), "Poligonlaştırma toleransı pozitif olmalıdır.");
    EXPECT_EQ(errorOf({}, 0.1), "Eğri boş.");
    EXPECT_EQ(errorOf({Arch}, 0.1), "Eğri açık veya segmentler birbirine bağlı değil.");
    // A control point out of range is enough for a refusal, although both ends of the curve are at
    // the origin.
    EXPECT_EQ(errorOf({{skCubic, {0, 0}, {2e6, 0}, {1, 1}, {0, 0}}}, 0.1),
              "Koordinat desteklenen ±1.000.000 mm aralığı dışında.");
    // Two separate limits stop the subdivision: at 1e-10 the number of vertices runs out, at 1e-20
    // the depth.
    EXPECT_EQ(errorOf({Arch, Base}, 1e-10), "Poligonlaştırma köşe sınırı aşıldı; toleransı artırın.");
    EXPECT_EQ(errorOf({Arch, Base}, 1e-20), "İstenen Bézier toleransı derinlik sınırında sağlanamadı.");
}
