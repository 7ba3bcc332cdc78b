/*
 * Checks how drawing entities become nesting parts: closed outlines, open pieces joined at their
 * ends, and holes and islands grouped with the outline around them. The small builders make the
 * entities in memory, so no file is read. Build sends them through BuildDxfParts with a tolerance
 * of 0.1, and RefusalOf turns the exception from that same path into its message. PartEntities
 * counts entities from 0, whereas the messages count from 1.
 */
#include "designer/connectors/dxf/uDxfContours.h"
#include "designer/geometry/uPolygon.h"
#include "designer/geometry/uPolygonValidation.h"
#include "tests/support/uTesting.h"

using testing::ElementsAre;

namespace {

// Gives every vertex the same bulge. An open polyline has no segment after its last vertex, so
// that bulge is cleared; points must therefore not be empty unless the polyline is closed.
TDxfEntity Polyline(const TPathD& points, bool closed = false, double bulge = 0)
{
    TDxfEntity entity{.Closed = closed, .Points = points, .Bulges = std::vector(points.size(), bulge)};
    if (!closed)
        entity.Bulges.back() = 0;
    return entity;
}

TDxfEntity Square(double left, double bottom, double side)
{
    return Polyline({{left, bottom}, {left, bottom + side}, {left + side, bottom + side}, {left + side, bottom}}, true);
}

TDxfEntity Circle(TPointD centre, double radius)
{
    return {.Kind = dkCircle, .Closed = true, .Points = {centre}, .Radius = radius};
}

TDxfEntity Spline(const TPathD& controls, const std::vector<double>& knots, bool closed = false)
{
    return {.Kind = dkSpline, .Closed = closed, .Points = controls, .Knots = knots};
}

/// Large arcs from left to right, of about 3000 vertices each.
TDxfEntity Arcs(int count, double left = 0)
{
    TPathD points;
    for (int index = 0; index <= count; ++index)
        points.push_back({left + index, 0});
    // A bulge is the tangent of a quarter of the arc's angle, so this one makes almost a full
    // circle. On a chord of 1 the radius is about 800,000 / 4 = 200,000, where a deviation of 0.1
    // allows steps of about 0.002 radians, hence some 3,140 vertices.
    return Polyline(points, false, 800'000);
}

TDxfParts Build(const std::vector<TDxfEntity>& entities)
{
    return BuildDxfParts({entities}, 0.1);
}

QString RefusalOf(const std::vector<TDxfEntity>& entities)
{
    return ErrorOf([&] { Build(entities); });
}

// Along this curve y = 60t(1 - t) and x' = 300t(1 - t), so the area above the axis is 18,000 / 30
// = 600. Lens adds the mirror image and encloses 1,200.
const TPathD Arch{{0, 0}, {0, 20}, {50, 20}, {50, 0}};
const TPathD Lens{{0, 0}, {0, 20}, {50, 20}, {50, 0}, {50, -20}, {0, -20}, {0, 0}};
// A cubic has four knots more than control points: 8 for the 4 of Arch, 11 for the 7 of Lens. The
// threefold inner knot lets the curve be split into Bézier segments there.
const std::vector<double> OneSpan{0, 0, 0, 0, 1, 1, 1, 1};
const std::vector<double> TwoSpans{0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 2};

} // namespace

TEST(DxfContours, HolesAndIslandsStayWithTheirOutlineInAnyOrder)
{
    // The island (entity 0) comes before the plate (2) and the hole (3) around it, so grouping
    // cannot lean on the order in the drawing.
    const auto [parts, entities] =
        Build({Square(145, 245, 10), Square(-30, 5, 20), Square(100, 200, 100), Circle({150, 250}, 30)});
    EXPECT_THAT(entities, ElementsAre(ElementsAre(1), ElementsAre(0, 2, 3)));
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_TRUE(parts[0].LinearContours);

    const TNestPart& plate = parts[1];
    EXPECT_EQ(plate.Name, "DXF parçası 2");
    EXPECT_EQ(std::pair(plate.SourceIndex, plate.SourceShapeID), std::pair(1, 2));
    EXPECT_EQ(plate.OriginMM, PointD(100, 200));
    EXPECT_EQ(RegionBounds(plate.Geometry), (TBoundsD{0, 0, 100, 100, true}));
    // The plate, less a hole of π · 30², plus the island of 10 × 10. The margin is there because
    // the circle is flattened to chords.
    EXPECT_NEAR(RegionArea(plate.Geometry), 10'000 - 2827.4 + 100, 15);
    EXPECT_EQ(plate.Geometry, BuildRegion(PathsToPolygons(plate.Geometry)));
    EXPECT_FALSE(plate.LinearContours);
    EXPECT_EQ(plate.ContourTolerance, 0.1);
}

TEST(DxfContours, OpenPiecesChainInEitherDirection)
{
    // From the end of entity 0 the chain takes 2 backwards, then 3 and 1 forwards. The gap of 5e-8
    // at (10, 0) still counts as a joint, while the refusals below show that 2e-7 does not. Entity
    // 4 is not flagged as closed but ends where it starts, so it is a part by itself.
    const auto square =
        Build({Polyline({{0, 0}, {10, 0}}), Polyline({{0, 10}, {0, 0}}), Polyline({{10, 10}, {10, 5e-8}}),
               Polyline({{10, 10}, {0, 10}}), Polyline({{20, 0}, {30, 0}, {30, 10}, {20, 0}})});
    EXPECT_THAT(square.PartEntities, ElementsAre(ElementsAre(0, 2, 3, 1), ElementsAre(4)));
    EXPECT_EQ(square.Parts.at(0).Geometry.Contours[0].Polygon.Points, TPathD({{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
    EXPECT_TRUE(square.Parts.at(0).LinearContours);

    // Under this arch lies exactly 600 mm².
    const TNestPart arch = Build({Polyline({{0, 0}, {50, 0}}), Spline(Arch, OneSpan)}).Parts.at(0);
    EXPECT_NEAR(RegionArea(arch.Geometry), 600, 4);
    EXPECT_FALSE(arch.LinearContours);
    EXPECT_NEAR(RegionArea(Build({Spline(Lens, TwoSpans)}).Parts.at(0).Geometry), 1200, 8);
}

TEST(DxfContours, Refusals)
{
    const QString openAtTwo = "Nesne 2 çevresinde açık veya dallanan kontur var. Uçları kontrol edin.";
    const TDxfEntity far = Square(500, 500, 10), corner = Polyline({{0, 0}, {10, 0}, {10, 10}});
    // The first three cases leave a gap, let three ends meet at one point, and offer a closed
    // polyline, which cannot serve as a link. Five control points with nine knots have the right
    // count, but Bézier segments need 3n + 1 controls. Inner knots equal to the first or last knot
    // would leave a span of zero length.
    const std::pair<std::vector<TDxfEntity>, QString> cases[] = {
        {{far, corner, Polyline({{10, 10}, {0, 2e-7}})}, openAtTwo},
        {{far, corner, Polyline({{10, 10}, {0, 0}}), Polyline({{10, 10}, {0, 10}, {0, 0}})}, openAtTwo},
        {{far, corner, Polyline({{10, 10}, {0, 10}, {0, 0}}, true)}, openAtTwo},
        {{Square(0, 0, 10), far, Square(10, 0, 10)}, "DXF konturları kesişiyor veya temas ediyor (1 / 3)."},
        {{far, Circle({0, 0}, 5), Circle({0, 0}, 5)}, "DXF konturları kesişiyor veya temas ediyor (2 / 3)."},
        {{Polyline({{0, 0}, {10, 0}}, true), corner}, "Kontur en az üç köşe içermelidir."},
        {{Circle({0, 0}, 0)}, "Yarıçap ve eğri toleransı pozitif olmalıdır."},
        {{far, Spline(TPathD(4), OneSpan)}, "DXF nesnesi 2 yeterli nokta içermiyor."},
        {{Spline(Arch, TwoSpans)}, "Spline, kübik Bézier segmentlerine ayrılabilen yapıda olmalıdır."},
        {{Spline(TPathD(5), std::vector<double>(9))},
         "Spline, kübik Bézier segmentlerine ayrılabilen yapıda olmalıdır."},
        {{Spline(Arch, {0, 0, 0, 0.5, 1, 1, 1, 1})}, "Spline uç knot dizisi desteklenmiyor."},
        {{Spline(Arch, {0, 0, 0, 0, 0.5, 1, 1, 1})}, "Spline uç knot dizisi desteklenmiyor."},
        {{Spline(Lens, {0, 0, 0, 0, 1, 1, 2, 3, 3, 3, 3})}, "Spline iç knot dizisi desteklenmiyor."},
        {{Spline(Lens, {0, 0, 0, 0, 0, 0, 0, 3, 3, 3, 3})}, "Spline iç knot dizisi desteklenmiyor."},
        {{Spline(Lens, {0, 0, 0, 0, 3, 3, 3, 3, 3, 3, 3})}, "Spline son knot aralığı geçersiz."},
        {{Spline(Arch, OneSpan, true)}, "Kapalı spline uçları eşleşmiyor."},
    };
    for (const auto& [entities, message] : cases)
        EXPECT_EQ(RefusalOf(entities), message);
}

TEST(DxfContours, ACancelIsHeardInTheMiddleOfOneTangledContour)
{
    // The strokes run side by side between y = 0 and y = 5000, so their bounds all overlap and
    // comparing them is long work within a single entity.
    TPathD zigzag{{9000, -10}, {0, -10}};
    for (int index = 0; index < 20'000; ++index)
        zigzag.push_back({index * 0.01 + index % 2 * 5000, index % 2 * 5000.0});
    int polls = 0;
    // The callback first agrees to stop at its eleventh call, so polling just once per entity
    // would not be enough.
    EXPECT_EQ(ErrorOf([&] { BuildDxfParts({{Polyline(zigzag, true)}}, 0.1, [&] { return ++polls > 10; }); }),
              "DXF işlemi iptal edildi.");
}

TEST(DxfContours, TheVertexLimitCoversAPolylineAChainAndTheWholeDrawing)
{
    const QString tooMany = "Poligonlaştırma köşe sınırı aşıldı; toleransı artırın.";
    // Fifty arcs, about 157,000 vertices, stay below the limit and fail for another reason. Two
    // such polylines in one chain exceed it, as do many that are acceptable singly.
    EXPECT_NE(RefusalOf({Arcs(50)}), tooMany);
    EXPECT_EQ(RefusalOf({Arcs(20'000)}), tooMany);
    EXPECT_EQ(RefusalOf({Arcs(50), Arcs(50, 50), Polyline({{100, 0}, {0, 0}})}), tooMany);
    EXPECT_EQ(RefusalOf(std::vector(3000, Arcs(50))), tooMany);
}
