#include "designer/geometry/uPolygonValidation.h"
#include "designer/modules/neon/uNeonCenterLines.h"
#include "designer/modules/neon/uNeonPhoto.h"
#include "designer/modules/neon/uNeonPolylines.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uTesting.h"

using testing::ElementsAre;

namespace {

/// The rows inside a frame.
TMask MaskOf(const std::vector<std::string>& rows)
{
    TMask mask(rows[0].size() + 2, rows.size() + 2);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x)
            mask(x + 1, y + 1) = rows[y][x] == '#';
    }
    return mask;
}

std::vector<TPolygonD> Trace(const std::vector<std::string>& rows, int spurLength = 0)
{
    TMask mask = MaskOf(rows);
    return TraceMaskCenterLines(mask, {-1, -1}, 1, spurLength);
}

TPolygonD Line(TPointD from, TPointD to)
{
    return {{from, to}, false};
}

/// A letter's tube: strokes between two points, of that half-width.
struct TLetterStrokes {
    std::vector<std::pair<TPointD, TPointD>> Strokes;
    double HalfWidth;

    bool Covers(TPointD point) const
    {
        return std::ranges::any_of(Strokes, [&](const auto& stroke) {
            return PointSegmentDistance(point, stroke.first, stroke.second) <= HalfWidth;
        });
    }
};

/// The letter's mask, with round holes of that radius in it, thinned and its crossings merged.
std::vector<TPolygonD> LetterLines(const TLetterStrokes& letter, const std::vector<TPointD>& holes, double holeRadius,
                                   int width, int height)
{
    TMask mask(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const TPointD point = PointD(x - 1, y - 1);
            mask(x, y) = letter.Covers(point) && std::ranges::none_of(holes, [&](TPointD hole) {
                             return PointDistance(point, hole) <= holeRadius;
                         });
        }
    }
    const TMask shape = mask;
    std::vector<TPolygonD> lines = TraceMaskCenterLines(mask, {-1, -1}, 1, 3);
    MergeCrossings(lines, shape);
    return lines;
}

/// Every stretch of every line runs along the letter's strokes, sampled at tenths.
bool AlongStrokes(const std::vector<TPolygonD>& lines, const TLetterStrokes& letter)
{
    return std::ranges::all_of(lines, [&](const TPolygonD& line) {
        for (std::size_t i = 0; i + 1 < line.Points.size(); ++i) {
            const TPointD from = line.Points[i], to = line.Points[i + 1];
            for (double along = 0; along <= 1; along += 0.1) {
                if (!letter.Covers(from + (to - from) * along))
                    return false;
            }
        }
        return true;
    });
}

} // namespace

TEST(Skeleton, LinesKeepTheirTurningPoints)
{
    EXPECT_THAT(Trace({"#...", "#...", "####"}), ElementsAre(TPolygonD{{{0, 0}, {0, 2}, {3, 2}}}));
    EXPECT_THAT(Trace({"###...", "..####"}), ElementsAre(TPolygonD{{{0, 0}, {2, 0}, {2, 1}, {5, 1}}}));
    EXPECT_THAT(Trace({"####", "#..#", "####"}), ElementsAre(TPolygonD{{{0, 0}, {3, 0}, {3, 2}, {0, 2}}, true}));
    EXPECT_THAT(Trace({"########", "########", "########"}), ElementsAre(Line({1, 1}, {5, 1})));
    TMask narrow(2, 5);
    EXPECT_EQ(ErrorOf([&] { TraceMaskCenterLines(narrow, {}, 1, 0); }), "Neon izleme maskesi geçersiz.");
}

TEST(Skeleton, ALoopFromAJunctionHasBothItsEndsThere)
{
    EXPECT_THAT(Trace({"####", "#..#", "####", "#...", "#..."}),
                ElementsAre(TPolygonD{{{0, 2}, {0, 0}, {3, 0}, {3, 2}, {0, 2}}, false}, Line({0, 2}, {0, 4})));
}

TEST(Skeleton, ADiagonalTwoCellsThickKeepsItsLength)
{
    std::vector<std::string> rows;
    for (int row = 0; row < 40; ++row)
        rows.push_back(std::string(row, '.') + "##" + std::string(39 - row, '.'));
    const std::vector<TPolygonD> lines = Trace(rows);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(PointDistance(lines[0].Points.front(), {0, 0}), 2);
    EXPECT_LT(PointDistance(lines[0].Points.back(), {40, 39}), 2);
}

TEST(Skeleton, OnlyShortSideBranchesAreCut)
{
    const std::vector<std::string> tee{"#######", "...#...", "...#..."};
    EXPECT_THAT(Trace(tee, 1), ElementsAre(Line({0, 0}, {3, 0}), Line({3, 0}, {6, 0}), Line({3, 0}, {3, 2})));
    EXPECT_THAT(Trace(tee, 2), ElementsAre(Line({0, 0}, {6, 0})));
    EXPECT_THAT(Trace({"###"}, 5), ElementsAre(Line({0, 0}, {2, 0})));
}

TEST(CenterLines, ARingMeasuresItsTrueLengthAndAnIslandInItsHoleGetsItsOwnLine)
{
    const TPolygonD bar{{{-50, -5}, {50, -5}, {50, 5}, {-50, 5}}, true};
    const auto lines = RegionCenterLines(BuildRegion({RingPath({}, 200), RingPath({}, 180), bar}));
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_TRUE(lines[0].Closed);
    EXPECT_NEAR(PolygonLength(lines[0]), 1194, 10);
    EXPECT_FALSE(HasTightTurn(lines[0], 50));
    EXPECT_LT(Deviation(lines[1], {Line({-45, 0}, {45, 0})}), 0.5);
    EXPECT_NEAR(PolygonLength(lines[1]), 90, 1);
}

TEST(CenterLines, ASliverGetsItsMiddleSpanOrIsRefused)
{
    const auto sliver = [](double width, double height) {
        return TPolygonRegion{{{{{{0, 0}, {width, 0}, {width, height}, {0, height}}, true}}}};
    };
    EXPECT_THAT(RegionCenterLines(sliver(100, 0.1)), ElementsAre(Line({10, 0.05}, {90, 0.05})));
    EXPECT_TRUE(ErrorOf([&] { RegionCenterLines(sliver(1e-8, 100)); }).startsWith("Bir dolgu adasında merkez hattı"));
}

TEST(Polylines, OnlySmallEnclosedHolesAreFilled)
{
    TMask mask = MaskOf({"##########", "#..#...#..", "##########"});
    FillSmallHoles(mask, 2);
    EXPECT_EQ(mask.Cells, MaskOf({"##########", "####...#..", "##########"}).Cells);

    // A loop's hole stays however small: the tube reaches about as far from it on every side. A dark ring round a lit
    // speck has no middle of its own: it is noise in the tube.
    TMask loop(25, 25);
    for (int y = 0; y < loop.Height; ++y) {
        for (int x = 0; x < loop.Width; ++x) {
            const double fromMiddle = PointDistance(PointD(x, y), {12, 12});
            loop(x, y) = fromMiddle > 1.6 && fromMiddle < 9;
        }
    }
    const TMask holed = loop;
    FillSmallHoles(loop, 20);
    EXPECT_EQ(loop.Cells, holed.Cells);
    TMask speck = holed;
    speck(12, 12) = 1;
    FillSmallHoles(speck, 20);
    EXPECT_EQ(std::ranges::count(speck.Cells, 1), std::ranges::count(holed.Cells, 1) + 9) << "the ring round it fills";
}

TEST(Polylines, LitPocketsJoinTheTubeAtCrossingsFlatMiddlesAndTipsButNotInsideASmallLoop)
{
    // '#' a tube's cells, 's' lit cells whose light curves down in every direction, 'f' lit cells of flat light, 'b'
    // those as bright as the brightest light around them; the rows lie in the corner of a wide dark background.
    const auto filled = [](const std::vector<std::string>& rows) {
        std::vector<std::string> wide(20, std::string(40, '.'));
        for (std::size_t y = 0; y < rows.size(); ++y)
            wide[y].replace(0, rows[y].size(), rows[y]);
        TMask mask = MaskOf(wide), lit(mask.Width, mask.Height);
        for (std::size_t y = 0; y < wide.size(); ++y) {
            for (std::size_t x = 0; x < wide[y].size(); ++x)
                lit(x + 1, y + 1) = wide[y][x] == 's'   ? LitSpot
                                    : wide[y][x] == 'f' ? LitFlat
                                    : wide[y][x] == 'b' ? LitFlat | LitAsBright
                                                        : 0;
        }
        FillLitPockets(mask, lit);
        std::vector<std::string> result = rows;
        for (std::size_t y = 0; y < rows.size(); ++y) {
            for (std::size_t x = 0; x < rows[y].size(); ++x)
                result[y][x] = mask(x + 1, y + 1) ? '#' : rows[y][x];
        }
        return result;
    };
    // A wide tube's flat middle and its ends, enclosed by its rims; beside a dark cell it is no tube's middle.
    EXPECT_THAT(filled({"##########", "#sffffffs#", "##########", "#ffffff.##", "##########"}),
                ElementsAre("##########", "##########", "##########", "#ffffff.##", "##########"));
    // The tip of a tight bend, where the cells with a ridge go on beyond the rim without one.
    EXPECT_THAT(filled({"..ssss....", ".s####s#..", "s######s#.", "##########"}),
                ElementsAre("..####....", ".#######..", "#########.", "##########"));
    // The glow that fills much of a small loop stays out.
    const std::vector<std::string> loop{"#######", "#sssss#", "#s...s#", "#sssss#", "#######"};
    EXPECT_EQ(filled(loop), loop);
    // Where two tubes cross, the light of both fills the middle, which opens on to the background between the arms.
    const std::vector<std::string> crossing{".....###.....", ".....###.....", ".....###.....", "....bbbbb....",
                                            "###bbbbbbb###", "###bbbbbbb###", "###bbbbbbb###", "....bbbbb....",
                                            ".....###.....", ".....###.....", ".....###....."};
    EXPECT_THAT(filled(crossing), ElementsAre(".....###.....", ".....###.....", ".....###.....", "....b###b....",
                                              "#############", "#############", "#############", "....b###b....",
                                              ".....###.....", ".....###.....", ".....###....."));
    // The inner half of a wide tube's tight bend, burnt into one flat area with the light inside the bend, is
    // narrower than the tube beside it.
    const std::vector<std::string> wideBend{"####################", "####################", "####################",
                                            "#######bbbbbb#######", "#######bbbbbb#######", "#######bbbbbb#######",
                                            "########bbbb########", "#########..#########", "#########..#########"};
    std::vector<std::string> wideBendFilled = wideBend;
    for (std::string& row : wideBendFilled)
        std::ranges::replace(row, 'b', '#');
    EXPECT_EQ(filled(wideBend), wideBendFilled);
    // So is it where it opens on to the dark inside the bend as much as it borders the tube, but not where it lies
    // between two tubes, as the glow between close tubes does.
    const std::vector<std::string> openBend{"####################", "####################", "####################",
                                            "####################", "####################", "####################",
                                            "######bbbbbbbb######", "######bbbbbbbb######", "######bbbbbbbb######",
                                            "######........######"};
    std::vector<std::string> openBendFilled = openBend;
    for (std::string& row : openBendFilled)
        std::ranges::replace(row, 'b', '#');
    EXPECT_EQ(filled(openBend), openBendFilled);
    std::vector<std::string> betweenTubes(6, std::string(16, '#'));
    betweenTubes.insert(betweenTubes.end(), 3, "..bbbbbbbbbbbb..");
    betweenTubes.insert(betweenTubes.end(), 6, std::string(16, '#'));
    EXPECT_EQ(filled(betweenTubes), betweenTubes);
    // Light as dim as the glow around tubes stays out, and so does bright light inside a sharp corner, which opens on
    // to the background on one side, and between a tube's end and the side of another, on two.
    std::vector<std::string> glow = crossing;
    for (std::string& row : glow)
        std::ranges::replace(row, 'b', 'f');
    const std::vector<std::string> corner{"#############", "####bbbbb####", ".###bbbbb###.", "..###bbb###..",
                                          "...###.###..."};
    const std::vector<std::string> tubeEnd{"###..........", "###bbb#######", "###bbb#######", "###bbb#######",
                                           "###bbb#######", "###bbb#######", "###.........."};
    for (const std::vector<std::string>& rows : {glow, corner, tubeEnd})
        EXPECT_EQ(filled(rows), rows);
}

TEST(Polylines, FacingEndsAreJoinedOverASmallClearGap)
{
    TMask mask(50, 50);
    const auto join = [&](std::vector<TPolygonD> lines) {
        lines.push_back(Line({0, 10}, {10, 10}));
        return JoinPolylineEnds(lines, mask, {50, 50}, false);
    };
    const TPolygonD near = Line({30, 10}, {13, 10});
    EXPECT_THAT(join({near}), ElementsAre(TPolygonD{{{30, 10}, {13, 10}, {10, 10}, {0, 10}}}));
    EXPECT_EQ(join({Line({11, 10}, {30, 10})}).size(), 2u);
    EXPECT_EQ(join({Line({16, 10}, {30, 10})}).size(), 2u);
    EXPECT_EQ(join({Line({13, 10}, {13, 30})}).size(), 2u) << "it does not face back";
    EXPECT_EQ(join({near, Line({13, 11}, {30, 11})}).size(), 3u) << "two candidates are about as near";
    EXPECT_EQ(join({near, Line({13, 10}, {13, 30})}).size(), 3u) << "a junction is no free end";
    mask(12 + 1, 10 + 1) = 1;
    EXPECT_EQ(join({near}).size(), 2u) << "another line runs through the gap";

    const TPolygonD almostClosed{{{23, 20}, {30, 20}, {30, 30}, {10, 30}, {10, 20}, {20, 20}}, false};
    EXPECT_EQ(join({almostClosed}).at(1), (TPolygonD{almostClosed.Points, true}));
}

TEST(Polylines, TheJunctionsOfACrossingBecomeItsMiddleAndLineEndsReachTheTubesEnds)
{
    // Two tubes 7 cells wide crossing at a slant, thinned to two junctions and a piece between them.
    TMask shape(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            shape(x, y) = std::abs(y - 50) <= 3 || std::abs(y - 50 - (x - 50) * 0.6) <= 3.5;
    }
    const TPointD left{45, 49}, right{55, 49};
    std::vector<TPolygonD> lines{Line({9, 49}, left), Line({9, 25}, left), Line(left, right), Line(right, {89, 49}),
                                 Line(right, {89, 73})};
    MergeCrossings(lines, shape);
    ASSERT_EQ(lines.size(), 4u) << "the piece between the junctions is gone";
    for (const TPolygonD& line : lines)
        EXPECT_TRUE(line.Points.front() == PointD(50, 49) || line.Points.back() == PointD(50, 49));

    // Two tubes crossing around a dark middle: each runs on from its arm into the piece round the middle.
    TMask plus(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const TPointD point = PointD(x - 1, y - 1);
            plus(x, y) =
                (std::abs(point.X - 50) <= 7 || std::abs(point.Y - 50) <= 7) && PointDistance(point, {50, 50}) > 3;
        }
    }
    std::vector<TPolygonD> around;
    for (const double degrees : {0.0, 90.0, 180.0, 270.0}) {
        const TTurn turn(degrees), next(degrees + 90);
        const TPointD centre{50, 50}, junction = centre + turn({0, -6});
        around.push_back(Line(centre + turn({0, -45}), junction));
        around.push_back({{junction, centre + turn({1, -2}), centre + next({0, -6})}, false});
    }
    MergeCrossings(around, plus);
    ASSERT_EQ(around.size(), 4u) << "the pieces round the middle are gone";
    for (const TPolygonD& line : around)
        EXPECT_EQ(line.Points.back(), PointD(50, 50));

    // An H: its stems run straight on through their junctions, so its crossbar stays.
    std::vector<TPolygonD> letter{Line({20, 0}, {20, 50}), Line({20, 50}, {20, 99}), Line({20, 50}, {40, 50}),
                                  Line({40, 0}, {40, 50}), Line({40, 50}, {40, 99})};
    const std::vector<TPolygonD> before = letter;
    MergeCrossings(letter, shape);
    EXPECT_EQ(letter, before);

    // A line that the thinning wore down from a round end of a tube 9 cells wide.
    TMask bar(60, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x)
            bar(x, y) = PointSegmentDistance(PointD(x - 1, y - 1), {10, 9}, {48, 9}) <= 4.5;
    }
    std::vector<TPolygonD> worn{Line({14, 9}, {44, 9}), Line({20, 9}, {30, 9}), Line({20, 9}, {20, 5})};
    ReachTubeEnds(worn, bar);
    EXPECT_NEAR(worn[0].Points.front().X, 10, 1);
    EXPECT_NEAR(worn[0].Points.back().X, 48, 1);
    EXPECT_EQ(worn[1].Points.front(), PointD(20, 9)) << "an end at a junction stays";

    // A thinner tube, 5 cells wide, whose line stops two cells short of the middle of its round end.
    TMask thin(60, 20);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 60; ++x)
            thin(x, y) = PointSegmentDistance(PointD(x - 1, y - 1), {10, 9}, {48, 9}) <= 2.5;
    }
    std::vector<TPolygonD> stopped{Line({20, 9}, {46, 9})};
    ReachTubeEnds(stopped, thin);
    EXPECT_NEAR(stopped[0].Points.back().X, 48, 0.3);

    // Tubes of three and two cells, whose lines the thinning wore a cell short: the ends' sides are as far from them as
    // their mask's edges, not as the cells beyond, and a line off a two-cell tube's middle is as far from either edge.
    struct TThinEnd {
        double HalfWidth, Middle, CapMiddle;
    };
    for (const auto& [halfWidth, middle, capMiddle] : {TThinEnd{1.5, 9, 48}, TThinEnd{1, 8.5, 47.5}}) {
        TMask narrow(60, 20);
        for (int y = 0; y < 20; ++y) {
            for (int x = 0; x < 60; ++x)
                narrow(x, y) = PointSegmentDistance(PointD(x - 1, y - 1), {10, middle}, {48, middle}) <= halfWidth;
        }
        std::vector<TPolygonD> shortOfEnd{Line({20, 9}, {47, 9})};
        ReachTubeEnds(shortOfEnd, narrow);
        EXPECT_NEAR(shortOfEnd[0].Points.back().X, capMiddle, 0.3) << halfWidth;
    }

    // A tube 24 cells wide whose halo rounds its ends: the thinning's end bends off within the round cap, and the line
    // runs on straight to the cap's middle instead of out along the bend.
    TMask wide(130, 60);
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 130; ++x)
            wide(x, y) = PointSegmentDistance(PointD(x - 1, y - 1), {20, 30}, {110, 30}) <= 12;
    }
    std::vector<TPolygonD> bent{
        {{{28, 22}, {30, 25}, {31, 28}, {34, 30}, {96, 30}, {98, 32}, {99, 35}, {101, 39}}, false}};
    ReachTubeEnds(bent, wide);
    // Within a quarter of the half-width, which a tube's line may stray by.
    EXPECT_LT(PointDistance(bent[0].Points.front(), {20, 30}), 3);
    EXPECT_LT(PointDistance(bent[0].Points.back(), {110, 30}), 3);
    for (const TPointD point : bent[0].Points)
        EXPECT_NEAR(point.Y, 30, 3);
    // A wide tube's line that bends gently to its end keeps its bend.
    TMask arc(130, 130);
    TPolygonD curved{{}, false};
    for (int degrees = 0; degrees <= 90; degrees += 5)
        curved.Points.push_back(PointD(20, 20) + TTurn(degrees)({70, 0}));
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 130; ++x)
            arc(x, y) = PointDistance(PointD(x - 1, y - 1), curved.Points.front()) <= 12 ||
                        PointDistance(PointD(x - 1, y - 1), curved.Points.back()) <= 12 ||
                        (std::abs(PointDistance(PointD(x - 1, y - 1), {20, 20}) - 70) <= 12 && x > 20 && y > 20);
    }
    std::vector<TPolygonD> gentle{curved};
    ReachTubeEnds(gentle, arc);
    for (const TPointD point : curved.Points)
        EXPECT_NE(std::ranges::find(gentle[0].Points, point), gentle[0].Points.end());
}

TEST(Polylines, AHollowTubesJunctionsMakeNoCrossingWiderThanTheTube)
{
    // A ring 17 cells wide whose middle is pierced every 7 cells: a ladder of short pieces between junctions.
    TMask mask(180, 180);
    for (int y = 0; y < 180; ++y) {
        for (int x = 0; x < 180; ++x) {
            const double radius = std::hypot(x - 90, y - 90), arc = std::atan2(y - 90, x - 90) * 70;
            mask(x, y) = std::abs(radius - 70) <= 8 && (std::abs(radius - 70) > 3 || std::fmod(arc + 700, 7) >= 4);
        }
    }
    const TMask shape = mask;
    std::vector<TPolygonD> lines = TraceMaskCenterLines(mask, {-1, -1}, 1, 3);
    MergeCrossings(lines, shape);
    ASSERT_FALSE(lines.empty());
    for (const TPolygonD& line : lines) {
        for (const TPointD point : line.Points)
            EXPECT_NEAR(PointDistance(point, {89, 89}), 70, 9) << "no spoke to the middle of the ring";
    }
}

TEST(Polylines, HolesAlongALettersTubeMakeNoCrossingOfThem)
{
    // An E 19 cells wide whose glow left a hole at each corner and at its bar's joint: the stretches of the upright
    // between them link the holes, and each hole is a joint of its own.
    const TLetterStrokes letter{
        {{{20, 20}, {20, 140}}, {{20, 20}, {100, 20}}, {{20, 80}, {80, 80}}, {{20, 140}, {100, 140}}}, 9.5};
    const std::vector<TPolygonD> lines =
        LetterLines(letter, {PointD(24, 24), PointD(24, 80), PointD(24, 136)}, 3, 130, 170);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(AlongStrokes(lines, letter)) << "no chord from one middle across the letter";
}

TEST(Polylines, HolesAtALettersCornersMakeNoCrossingThroughItsBarsJoint)
{
    // A squat E 25 cells wide whose glow left a hole inside each corner but none at the bar's joint: the upright's
    // stretches from each corner to the joint led from both holes into one crossing, and every stroke became a spoke
    // to its middle.
    const TLetterStrokes letter{
        {{{20, 20}, {20, 128}}, {{20, 20}, {100, 20}}, {{20, 74}, {80, 74}}, {{20, 128}, {100, 128}}}, 12.5};
    const std::vector<TPolygonD> lines = LetterLines(letter, {PointD(27, 27), PointD(27, 121)}, 2.5, 130, 150);
    ASSERT_FALSE(lines.empty());
    EXPECT_TRUE(AlongStrokes(lines, letter)) << "no spoke across the letter";
    const auto reaches = [&](TPointD end) {
        return std::ranges::any_of(lines, [&](const TPolygonD& line) {
            return std::ranges::any_of(line.Points, [&](TPointD point) { return PointDistance(point, end) <= 14; });
        });
    };
    EXPECT_TRUE(reaches({80, 74}) && reaches({20, 50}) && reaches({20, 100})) << "the bar and the upright stay";
}

TEST(Polylines, AHoleNearATubesEndKeepsItsLoopOutOfTheCrossingBeside)
{
    // A bar 7 cells wide that noise wore through twice: near its end, where the thinning runs round the hole in a
    // loop too long for a crossing's piece, and a bar's width further on, where it leaves two pieces. The stretch
    // between them links two holes; joining them made one crossing of three arms, and the loop went to its middle.
    TMask bar(100, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 100; ++x)
            bar(x, y) = PointSegmentDistance(PointD(x - 1, y - 1), {4, 20}, {92, 20}) <= 3.5;
    }
    const TPointD end{60, 20}, hole{48, 20}, on{42, 20};
    const TPolygonD loop{{end, {63, 18}, {72, 18}, {75, 20}, {72, 22}, {63, 22}, end}, false};
    std::vector<TPolygonD> lines{
        loop, Line(hole, end), {{on, {45, 18}, hole}, false}, {{on, {45, 22}, hole}, false}, Line({4, 20}, on)};
    MergeCrossings(lines, bar);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], loop) << "the loop keeps its own junction, beyond the crossing's reach";
    EXPECT_EQ(lines[1].Points.front(), end);
    EXPECT_EQ(lines[1].Points.back(), PointD(4, 20)) << "the bar runs on past the hole";
}

TEST(Polylines, ATubePassingARaggedPatchStaysOneLine)
{
    // A halo's ragged edge leaves two junctions a piece apart on a tube 9 cells wide, each with a burr to a free end:
    // only two of the lines that meet there are tubes, so the burrs go and the tube runs on through.
    TMask band(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            band(x, y) = std::abs(y - 51) <= 4;
    }
    std::vector<TPolygonD> straight{Line({5, 50}, {40, 50}), Line({40, 50}, {46, 50}), Line({46, 50}, {95, 50}),
                                    Line({40, 50}, {43, 54}), Line({46, 50}, {49, 46})};
    MergeCrossings(straight, band);
    ASSERT_EQ(straight.size(), 1u);
    EXPECT_LT(Deviation(straight[0], {Line({5, 50}, {95, 50})}), 1);
    EXPECT_LT(Deviation(Line({5, 50}, {95, 50}), straight), 1) << "from one end of the tube to the other";

    // A hole in the tube, as between an LED tube's dots, leaves two pieces round it: the tube runs along one.
    TMask holed = band;
    for (int y = 49; y <= 53; ++y) {
        for (int x = 44; x <= 48; ++x)
            holed(x, y) = PointDistance(PointD(x - 1, y - 1), {45, 50}) > 1.5;
    }
    std::vector<TPolygonD> round{Line({5, 50}, {40, 50}),
                                 {{{40, 50}, {45, 48}, {50, 50}}, false},
                                 {{{40, 50}, {45, 54}, {50, 50}}, false},
                                 Line({50, 50}, {95, 50})};
    MergeCrossings(round, holed);
    ASSERT_EQ(round.size(), 1u);
    EXPECT_LT(Deviation(round[0], {Line({5, 50}, {95, 50})}), 2.5);
    EXPECT_LT(Deviation(Line({5, 50}, {95, 50}), round), 1);

    // The same patch on a ring: the ring's two ends meet there and close it.
    TMask ring(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x)
            ring(x, y) = std::abs(std::hypot(x - 51, y - 51) - 30) <= 4.5;
    }
    TPolygonD circle{{}, false};
    for (int degrees = -80; degrees <= 260; degrees += 5)
        circle.Points.push_back(PointD(50, 50) + TTurn(degrees)({30, 0}));
    circle.Points.front() = {53, 20};
    circle.Points.back() = {47, 20};
    std::vector<TPolygonD> loop{circle, Line({47, 20}, {53, 20}), Line({47, 20}, {44, 17}), Line({53, 20}, {56, 23})};
    MergeCrossings(loop, ring);
    ASSERT_EQ(loop.size(), 1u);
    EXPECT_TRUE(loop[0].Closed);
    for (const TPointD point : loop[0].Points)
        EXPECT_NEAR(PointDistance(point, {50, 50}), 30, 2);
}

TEST(Polylines, TubesSideBySideThatTouchRunOnAndALettersCrossbarStays)
{
    // Two tubes 3 cells wide whose middles lie 5 cells apart, and the glow that bridges them at one place: the
    // thinning leaves two junctions and the bridge between them, through each of which one tube runs straight on.
    const auto bands = [](int apart, int bridgeWidth) {
        TMask mask(102, 60);
        for (int y = 1; y < 59; ++y) {
            for (int x = 1; x < 101; ++x) {
                const int row = y - 1, column = x - 1;
                mask(x, y) = std::abs(row - 10) <= 1 || std::abs(row - 10 - apart) <= 1 ||
                             (row > 10 && row < 10 + apart && std::abs(column - 50) * 2 < bridgeWidth);
            }
        }
        return mask;
    };
    for (const int bridgeWidth : {1, 2}) {
        const TMask touching = bands(5, bridgeWidth);
        TMask thinned = touching;
        std::vector<TPolygonD> lines = TraceMaskCenterLines(thinned, {-1, -1}, 1, 0);
        ASSERT_EQ(lines.size(), 5u) << "the bridge and the four halves of the tubes";
        OpenTouchingTubes(lines, touching);
        ASSERT_EQ(lines.size(), 2u) << bridgeWidth;
        for (const TPolygonD& line : lines) {
            const double y = line.Points.front().Y;
            EXPECT_LT(Deviation(line, {Line({1, y}, {97, y})}), 1);
            EXPECT_NEAR(PolygonLength(line), 96, 1) << "the halves that the thinning left, whole";
        }
    }
    // Where they touch over a stretch, the thinning leaves one line along it: both tubes run along that line.
    const TMask merged = bands(5, 20);
    TMask thinnedMerged = merged;
    std::vector<TPolygonD> along = TraceMaskCenterLines(thinnedMerged, {-1, -1}, 1, 0);
    ASSERT_EQ(along.size(), 5u) << "the stretch and the four halves of the tubes";
    ShareMergedStretches(along, merged);
    ASSERT_EQ(along.size(), 2u);
    for (const TPolygonD& line : along) {
        const double y = line.Points.front().Y;
        EXPECT_LE(Deviation(line, {Line({1, y}, {97, y})}), 3) << "beside its own tube, along the stretch";
        EXPECT_NEAR(PolygonLength(line), 96, 5) << "with the thinning's bends to the stretch and back";
    }
    // An H, whose stems lie as far apart as the letter is wide: its crossbar is a tube.
    const TMask letter = bands(20, 3);
    TMask thinned = letter;
    std::vector<TPolygonD> lines = TraceMaskCenterLines(thinned, {-1, -1}, 1, 0);
    const std::vector<TPolygonD> before = lines;
    OpenTouchingTubes(lines, letter);
    ShareMergedStretches(lines, letter);
    EXPECT_EQ(lines, before);
}

TEST(Polylines, StubsWithinTheTubesWidthGoAndSharpCornersAreMended)
{
    // Two tubes 9 cells wide meeting in a point at (50, 20), 40 degrees apart: the thinning ends them in a junction
    // inside the point and leaves a stub towards it.
    TMask vee(100, 100);
    const TPointD tip{50, 20}, left = tip + TTurn(110)({70, 0}), right = tip + TTurn(70)({70, 0});
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            const TPointD point = PointD(x - 1, y - 1);
            vee(x, y) =
                std::min(PointSegmentDistance(point, tip, left), PointSegmentDistance(point, tip, right)) <= 4.5;
        }
    }
    TMask thinned = vee;
    std::vector<TPolygonD> lines = TraceMaskCenterLines(thinned, {-1, -1}, 1, 0);
    ASSERT_EQ(lines.size(), 3u);
    CutStubs(lines, vee, 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_LT(Deviation({{tip}}, lines), 2) << "the corner reaches the point";
    EXPECT_LT(Deviation(lines[0], {{{left, tip, right}}}), 2);

    // Where the thinning left no stub, the line turns short of the point.
    TPolygonD rounded{{tip + PointD(0, 7)}, false};
    for (double along = 15; along <= 70; along += 5) {
        rounded.Points.insert(rounded.Points.begin(), tip + TTurn(110)({along, 0}));
        rounded.Points.push_back(tip + TTurn(70)({along, 0}));
    }
    std::vector<TPolygonD> sharpened{rounded};
    SharpenCutCorners(sharpened, vee);
    EXPECT_LT(Deviation({{tip}}, sharpened), 1);
    EXPECT_LT(Deviation(sharpened[0], {{{left, tip, right}}}), 0.5);
    std::vector<TPolygonD> square{{{{10, 10}, {10, 40}, {40, 40}}}};
    SharpenCutCorners(square, vee);
    EXPECT_EQ(square[0], (TPolygonD{{{10, 10}, {10, 40}, {40, 40}}})) << "a right angle stays";

    // A T whose stem is shorter than the bar is wide: the bar runs on through the junction.
    const std::vector<TPolygonD> tee{Line({10, 20}, {30, 20}), Line({30, 20}, {50, 20}), Line({30, 20}, {30, 24})};
    TMask bar(60, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 60; ++x)
            bar(x, y) = x >= 11 && x <= 51 && y >= 18 && y <= 24;
    }
    std::vector<TPolygonD> cut = tee;
    CutStubs(cut, bar, 2);
    EXPECT_THAT(cut, ElementsAre(TPolygonD{{{10, 20}, {30, 20}, {50, 20}}}));
    std::vector<TPolygonD> kept = {tee[0], tee[1], Line({30, 20}, {30, 36})};
    CutStubs(kept, bar, 2);
    EXPECT_EQ(kept.size(), 3u) << "a stem longer than the tube's width is a tube";
    // A burr from a ragged edge zigzags: it is longer than the tube is wide, but reaches no further than a spur beyond
    // the tube's side.
    std::vector<TPolygonD> ragged = {tee[0], tee[1], {{{30, 20}, {33, 22}, {29, 23}, {31, 24}}}};
    CutStubs(ragged, bar, 2);
    EXPECT_THAT(ragged, ElementsAre(TPolygonD{{{10, 20}, {30, 20}, {50, 20}}}));
    // A strong halo's burr forks: once its twigs are cut, the branch to the fork goes too, and the tube runs on. Left,
    // its junction made the tube's lines there a crossing's.
    std::vector<TPolygonD> branching = {tee[0], tee[1], Line({30, 20}, {31, 22}), Line({31, 22}, {29, 24}),
                                        Line({31, 22}, {33, 24})};
    CutStubs(branching, bar, 2);
    EXPECT_THAT(branching, ElementsAre(TPolygonD{{{10, 20}, {30, 20}, {50, 20}}}));

    // Where the thinning forks towards the corners of the bar's square end, both arms go: cutting one and running
    // the line on into the other left a hook.
    std::vector<TPolygonD> forked{Line({10, 20}, {46, 20}), Line({46, 20}, {50, 18}), Line({46, 20}, {50, 23})};
    CutStubs(forked, bar, 2);
    EXPECT_THAT(forked, ElementsAre(Line({10, 20}, {46, 20})));
    // A burnt-out, noisy end forks with twigs on an arm, and a burr leaves the tube just short of the fork. Once the
    // fork's arms go, the piece left between the fork and the burr runs straight on along the tube: it stays, rather
    // than being cut in the same round, which left the tube's end short or hooked on to the burr.
    std::vector<TPolygonD> twigged{Line({10, 20}, {40, 20}), Line({40, 20}, {41, 24}), Line({48, 18}, {49, 18}),
                                   Line({48, 18}, {48, 17}), Line({44, 20}, {48, 18}), Line({44, 20}, {50, 23}),
                                   Line({40, 20}, {44, 20})};
    CutStubs(twigged, bar, 2);
    EXPECT_THAT(twigged, ElementsAre(TPolygonD{{{10, 20}, {40, 20}, {44, 20}}}));
    // A wide tube's end lies beyond a junction where a burr leaves it for the tube's edge: the burr goes, and the end
    // stays, though it is shorter than the tube is wide. Cut too, the tube ended short at the burr.
    TMask wide(80, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x)
            wide(x, y) = x >= 11 && x <= 71 && y >= 15 && y <= 27;
    }
    std::vector<TPolygonD> spurred{Line({10, 20}, {52, 20}), Line({52, 20}, {56, 26}), Line({52, 20}, {62, 20})};
    CutStubs(spurred, wide, 2);
    EXPECT_THAT(spurred, ElementsAre(TPolygonD{{{10, 20}, {52, 20}, {62, 20}}}));
    // Where the glow round a tube's round cap is wider than the tube, the thinning runs on past the light into it,
    // beyond a burr, by less than a burr reaches from the tube's line: that end goes with the burr.
    TMask capped(80, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 80; ++x)
            capped(x, y) =
                (x >= 11 && x <= 52 && y >= 15 && y <= 27) || (x - 56) * (x - 56) + (y - 21) * (y - 21) <= 100;
    }
    std::vector<TPolygonD> overshot{Line({10, 20}, {52, 20}), Line({52, 20}, {58, 20}), Line({52, 20}, {54, 29})};
    CutStubs(overshot, capped, 2);
    EXPECT_THAT(overshot, ElementsAre(TPolygonD{{{10, 20}, {52, 20}}}));

    // A tube 17 cells wide whose end the glow beside another tube holds at its corners but not between them: the
    // thinning forks round the notch, from a junction far narrower than the tube, and both arms go.
    TMask notched(120, 40);
    for (int y = 0; y < 40; ++y) {
        for (int x = 0; x < 120; ++x) {
            const TPointD point = PointD(x - 1, y - 1);
            notched(x, y) = point.X >= 20 && point.X <= 100 && std::abs(point.Y - 20) <= 8 &&
                            !(point.X <= 26 && std::abs(point.Y - 20) <= 2);
        }
    }
    TPolygonD along{{}, false};
    for (int x = 27; x <= 96; ++x)
        along.Points.push_back(PointD(x, 20));
    std::vector<TPolygonD> fork{along, Line({27, 20}, {21, 13}), Line({27, 20}, {21, 27})};
    CutStubs(fork, notched, 2);
    EXPECT_THAT(fork, ElementsAre(along));

    // A burr cut at a junction on a wide ring's bend: its arms curve away, and the line runs on round the ring rather
    // than through a corner where their chords cross.
    for (const auto& [radius, halfWidth] : {std::pair{60.0, 6.0}, {75.0, 6.0}, {75.0, 10.0}}) {
        TMask ring(200, 200);
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 200; ++x)
                ring(x, y) = std::abs(std::hypot(x - 101, y - 101) - radius) <= halfWidth;
        }
        TPolygonD upper{{}, false}, lower{{}, false};
        for (int degrees = 0; degrees <= 180; degrees += 5) {
            upper.Points.push_back(PointD(100, 100) + TTurn(-degrees)({radius, 0}));
            lower.Points.push_back(PointD(100, 100) + TTurn(-180 - degrees)({radius, 0}));
        }
        const TPointD junction = upper.Points.front();
        std::vector<TPolygonD> round{upper, lower, Line(junction, junction + PointD(4, -2))};
        CutStubs(round, ring, 5);
        ASSERT_EQ(round.size(), 1u);
        for (const TPointD point : round[0].Points)
            EXPECT_NEAR(PointDistance(point, {100, 100}), radius, 1) << radius << " " << halfWidth;
    }
}

TEST(Polylines, ATubeEndingBesideAHoleInTheGlowStopsAtItsCapsCentre)
{
    // A bar 19 cells wide whose round end is centred at (50, 60) ends beside a stem as wide. Glow joins them above
    // and below, and leaves a hole between them into which the crossing's middle drew their junction.
    TMask shape(130, 130);
    for (int y = 0; y < 130; ++y) {
        for (int x = 0; x < 130; ++x) {
            const TPointD point = PointD(x - 1, y - 1);
            const bool bridge = point.X > 29 && point.X <= 41 && std::abs(point.Y - 60) >= 6;
            shape(x, y) = point.Y >= 0 && point.Y <= 119 &&
                          (std::abs(point.X - 20) <= 9 || PointSegmentDistance(point, {50, 60}, {110, 60}) <= 9 ||
                           (bridge && std::abs(point.Y - 60) <= 9));
        }
    }
    const auto dense = [](std::vector<TPointD> corners) {
        TPolygonD line{{corners.front()}, false};
        for (std::size_t i = 1; i < corners.size(); ++i) {
            const double length = PointDistance(corners[i - 1], corners[i]);
            for (double along = 1; along <= length; ++along)
                line.Points.push_back(corners[i - 1] + (corners[i] - corners[i - 1]) * (along / length));
        }
        return line;
    };
    const TPointD junction{30, 60};
    std::vector<TPolygonD> lines{dense({junction, {20, 10}, {20, 0}}), dense({junction, {20, 110}, {20, 119}}),
                                 dense({junction, {110, 60}})};
    EndAgainstPassingTubes(lines, shape);
    ASSERT_EQ(lines.size(), 2u) << "the stem runs on through the junction";
    const auto bar = std::ranges::find_if(lines, [](const TPolygonD& line) { return line.Points.back().X > 100; });
    ASSERT_NE(bar, lines.end());
    EXPECT_NEAR(bar->Points.front().X, 50, 1.5) << "the bar stops at its own end, not in the stem";
}

TEST(Polylines, RoutesOfOneColourRunStraightThroughACrossing)
{
    const auto star = [](TPointD centre, std::initializer_list<double> angles) {
        TNeonPhotoRoutes arms;
        for (const double angle : angles)
            arms.push_back({Line(centre, centre + TTurn(angle)({10, 0}))});
        return arms;
    };
    // A ridge offset can put an end outside the photo.
    for (const TPointD centre : {PointD(20, 20), PointD(-7, -90), PointD(45, 4000)}) {
        const TNeonPhotoRoutes joined = JoinAtCrossings(star(centre, {0, 90, 180, 270}), {40, 40});
        ASSERT_EQ(joined.size(), 2u);
        EXPECT_EQ(joined[0].Path.Points, (TPathD{centre + PointD(10, 0), centre, centre + TTurn(180)({10, 0})}));
    }
    EXPECT_EQ(JoinAtCrossings(star({20, 20}, {0, 180, 170}), {40, 40}).size(), 3u);
    TNeonPhotoRoutes twoColours = star({20, 20}, {0, 180});
    twoColours[0].Color = qRgb(255, 0, 0);
    EXPECT_EQ(JoinAtCrossings(twoColours, {40, 40}).size(), 2u);

    const TNeonPhotoRoutes loop =
        JoinAtCrossings({{{{{9, 0}, {0, 0}, {0, 9}, {9, 9}}}}, {{{{9, 0}, {20, 0}, {20, 9}, {9, 9}}}}}, {40, 40});
    EXPECT_EQ(loop.at(0).Path, (TPolygonD{{{9, 0}, {0, 0}, {0, 9}, {9, 9}, {20, 9}, {20, 0}}, true}));
}

TEST(Polylines, RoutesOfOneColourPassThroughACrossingWhereTheyBend)
{
    // A tube that crosses itself at a slant and bends there: the loop's ends and the arms meet in the crossing's
    // middle, none of them straight opposite another.
    const TPointD middle{20, 20};
    const TNeonPhotoRoutes crossed{
        {{{middle, {15, 10}, {20, 4}, {25, 10}, middle}}}, {Line(middle, {8, 25})}, {Line(middle, {32, 25})}};
    const TNeonPhotoRoutes joined = JoinAtCrossings(crossed, {40, 40});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_FALSE(joined[0].Path.Closed);
    EXPECT_EQ(joined[0].Path.Points, (TPathD{{8, 25}, middle, {25, 10}, {20, 4}, {15, 10}, middle, {32, 25}}));
    // The loop comes back straight on into one arm, and only the other pass bends.
    const TNeonPhotoRoutes halfStraight{
        {{{middle, {15, 10}, {20, 4}, {28, 12}, middle}}}, {Line(middle, {10, 30})}, {Line(middle, {32, 25})}};
    const TNeonPhotoRoutes oneRoute = JoinAtCrossings(halfStraight, {40, 40});
    ASSERT_EQ(oneRoute.size(), 1u);
    EXPECT_EQ(oneRoute[0].Path.Points, (TPathD{{10, 30}, middle, {28, 12}, {20, 4}, {15, 10}, middle, {32, 25}}));

    // A loop that the thinning pressed flat leaves the crossing and comes back the same way: running round it either
    // way is one and the same route.
    const TNeonPhotoRoutes pressed{{{{middle, {4, 21}, middle}}}, {Line(middle, {30, 10})}, {Line(middle, {30, 30})}};
    const TNeonPhotoRoutes throughThePress = JoinAtCrossings(pressed, {40, 40});
    ASSERT_EQ(throughThePress.size(), 1u);
    EXPECT_EQ(throughThePress[0].Path.Points, (TPathD{{30, 10}, middle, {4, 21}, middle, {30, 30}}));

    // Four lines that all leave to one side: every pairing turns by more than a right angle.
    TNeonPhotoRoutes fan;
    for (const double angle : {0, 45, 90, 135})
        fan.push_back({Line(middle, middle + TTurn(angle)({10, 0}))});
    EXPECT_EQ(JoinAtCrossings(fan, {40, 40}).size(), 4u);
}

TEST(Polylines, ALoopPressedIntoALineBetweenTwoArmsIsRunOutAndBack)
{
    // A B's middle: the upper bowl comes down into the junction, the lower one leaves it, and between them the tube
    // ran out to a small loop and back, which the thinning pressed into one line with a free end.
    const TPointD middle{20, 20};
    const TPolygonD upper{{{4, 4}, {24, 4}, {24, 12}, middle}}, lower{{middle, {24, 28}, {24, 36}, {4, 36}}};
    const TNeonPhotoRoutes pressed{{upper}, {Line(middle, {10, 20})}, {lower}};
    const TNeonPhotoRoutes joined = JoinAtCrossings(pressed, {40, 40});
    ASSERT_EQ(joined.size(), 1u);
    EXPECT_EQ(joined[0].Path.Points,
              (TPathD{{4, 4}, {24, 4}, {24, 12}, middle, {10, 20}, middle, {24, 28}, {24, 36}, {4, 36}}));

    // The shared stretch of two tubes side by side, whose prongs leave their fork the same way; a line as long as
    // the arms; a line that runs on into neither arm by less than a right angle; arms unlike, one of them joined to
    // another tube that runs on from its end.
    const TPolygonD upperAndUpright{{{4, 40}, {4, 4}, {24, 4}, {24, 12}, middle}};
    for (const TNeonPhotoRoutes& apart :
         {TNeonPhotoRoutes{{Line({40, 17}, middle)}, {Line(middle, {10, 20})}, {Line(middle, {40, 23})}},
          TNeonPhotoRoutes{{upper}, {Line(middle, {-20, 20})}, {lower}},
          TNeonPhotoRoutes{{upper}, {Line(middle, {20, 10})}, {lower}},
          TNeonPhotoRoutes{{upperAndUpright}, {Line(middle, {10, 20})}, {lower}}})
        EXPECT_EQ(JoinAtCrossings(apart, {40, 40}).size(), 3u);
}

TEST(Polylines, SimplifyingAndRounding)
{
    EXPECT_EQ(SimplifyPolyline({{{0, 0}, {1, 0.8}, {2, 0}, {3, -0.8}, {4, 0}}}), Line({0, 0}, {4, 0}));
    const TPolygonD thinLoop{{{0, 0}, {1, 0}, {2, 0}, {2, 0.5}, {1, 0.5}}, true};
    EXPECT_EQ(SimplifyPolyline(thinLoop), thinLoop);
    TPolygonD staircase;
    for (int step = 0; step <= 40; ++step)
        staircase.Points.insert(staircase.Points.end(), {PointD(2 * step, step), PointD(2 * step + 2, step)});
    staircase.Points.pop_back();
    EXPECT_EQ(SimplifyPolyline(staircase), Line({0, 0}, {80, 40})) << "its corners lie 0.89 from the stroke's axis";

    const auto turn = [](double leg, double angle) {
        return RoundGentleCorners({{{-leg, 0}, {0, 0}, TTurn(angle)({leg, 0})}}).Points;
    };
    EXPECT_EQ(turn(10, 90).size(), 3u);
    EXPECT_EQ(turn(10, 2).size(), 3u);
    EXPECT_EQ(turn(10, 30).size(), 7u);
    EXPECT_EQ(turn(10, 30)[1], PointD(-3.5, 0));
    EXPECT_EQ(turn(100, 30)[1], PointD(-4, 0));
    EXPECT_LT(PointDistance(turn(10, 30)[3], {}), 1e-9) << "the arc passes through the corner";

    // The pixels of a loop of 10 lie on one side of the chords that the staircase tolerance would cut.
    TPolygonD loop{{}, true};
    for (int degrees = 0; degrees < 360; degrees += 8) {
        const QPoint pixel = NearestPixel(TTurn(degrees)({10, 0}));
        loop.Points.push_back(PointD(pixel.x(), pixel.y()));
    }
    const TPolygonD simplified = SimplifyPolyline(loop);
    EXPECT_LE(Deviation(loop, {simplified}), 1);
    EXPECT_NEAR(PolygonLength(RoundGentleCorners(simplified)), 2 * std::numbers::pi * 10,
                0.02 * 2 * std::numbers::pi * 10);
}

TEST(Polylines, ALineWanderingInARaggedTubeIsEvenedOutButKeepsItsEndsAndCorner)
{
    // In a photo's ragged mask the thinning's line wandered 2 pixels to either side over 16, which the simplification
    // kept: a tube of 8 came out 3-5 % long.
    TMask mask(140, 140);
    for (int y = 21; y <= 29; ++y) {
        for (int x = 1; x <= 129; ++x)
            mask(x, y) = 1;
    }
    for (int y = 21; y <= 131; ++y) {
        for (int x = 121; x <= 129; ++x)
            mask(x, y) = 1;
    }
    const auto wave = [](double along) { return 2 * std::sin(2 * std::numbers::pi * along / 16); };
    TPolygonD wandering;
    for (int x = 4; x < 124; ++x)
        wandering.Points.push_back(PointD(x, 24 + wave(x - 4)));
    for (int y = 24; y <= 120; ++y)
        wandering.Points.push_back(PointD(124 + wave(y - 24), y));
    ASSERT_GT(PolygonLength(wandering), 1.1 * 216);

    const TPolygonD smoothed = SmoothedAlongTube(wandering, mask);
    ASSERT_EQ(smoothed.Points.size(), wandering.Points.size());
    EXPECT_NEAR(PolygonLength(smoothed), 216, 0.06 * 216);
    double farthest = 0;
    for (const TPointD point : smoothed.Points) {
        if (point.X > 20 && point.X < 108)
            farthest = std::max(farthest, std::abs(point.Y - 24));
    }
    EXPECT_LT(farthest, 1) << "it keeps within a pixel of the tube's middle away from its ends and corner";
    EXPECT_EQ(smoothed.Points.front(), wandering.Points.front());
    EXPECT_EQ(smoothed.Points.back(), wandering.Points.back());
    EXPECT_LT(PointDistance(smoothed.Points[120], {124, 24}), 1) << "the corner stays sharp";

    // A line that keeps to its tube's middle within a staircase of pixels stays as it is.
    TPolygonD staircase;
    for (int x = 4; x < 124; ++x)
        staircase.Points.push_back(PointD(x, 24 + (x / 6) % 2));
    EXPECT_EQ(SmoothedAlongTube(staircase, mask), staircase);
}

TEST(Polylines, AStarsTipsGoBackOnToTheTubeWhereTheLightBetweenTheirArmsIsLeftOut)
{
    // A star whose tube bends round each corner on an arc of 12, its mask 11 cells either side of the centre line.
    // Within 30 cells of each tip the light between the arms was left out to 5 cells inside the line, so that the
    // mask's middle, and the thinning's line, ran 2-3 cells beyond the tube's bend: the arms were as thin there as the
    // mask ahead of the tip, and the tip stayed where it was.
    const TPointD middle{160, 160};
    const TPolygonD sharp = StarPath(middle, 150, 65);
    const std::size_t count = sharp.Points.size();
    TPolygonD star{{}, true};
    std::vector<TPointD> tips;
    for (std::size_t i = 0; i < count; ++i) {
        const TPointD corner = sharp.Points[i];
        const TPointD before = UnitDirection(corner, sharp.Points[(i + count - 1) % count]);
        const TPointD after = UnitDirection(corner, sharp.Points[(i + 1) % count]);
        const double opening = std::acos(DotProduct(before, after)), radius = 12;
        const TPointD bend = corner + UnitDirection({}, before + after) * (radius / std::sin(opening / 2));
        const TPointD from = corner + before * (radius / std::tan(opening / 2)) - bend;
        const TPointD to = corner + after * (radius / std::tan(opening / 2)) - bend;
        const double start = std::atan2(from.Y, from.X);
        const double turn = std::remainder(std::atan2(to.Y, to.X) - start, 2 * std::numbers::pi);
        for (int step = 0; step <= 16; ++step)
            star.Points.push_back(bend + TTurn((start + turn * step / 16) / RadiansPerDegree)({radius, 0}));
        if (i % 2 == 0)
            tips.push_back(bend + UnitDirection(bend, corner) * radius);
    }
    const auto traced = [&](bool leftOut) {
        TMask mask(322, 322);
        for (int y = 0; y < mask.Height; ++y) {
            for (int x = 0; x < mask.Width; ++x) {
                const TPointD point = PointD(x - 1, y - 1);
                const double distance = Deviation({{point}}, {star});
                const bool betweenArms = std::ranges::any_of(tips, [&](TPointD tip) {
                    return PointDistance(point, tip) < 30 && PointInPolygon(point, star) == plInside;
                });
                mask(x, y) = distance <= 11 && !(leftOut && betweenArms && distance > 5);
            }
        }
        const TMask shape = mask;
        std::vector<TPolygonD> lines = TraceMaskCenterLines(mask, {-1, -1}, 1, 0);
        CutStubs(lines, shape, 5);
        ReachTubeCorners(lines, shape, true);
        return lines;
    };
    for (const bool leftOut : {false, true}) {
        SCOPED_TRACE(leftOut ? "the light between the arms left out" : "a whole tube");
        const std::vector<TPolygonD> lines = traced(leftOut);
        ASSERT_EQ(lines.size(), 1u);
        ASSERT_TRUE(lines[0].Closed);
        for (const TPointD tip : tips)
            EXPECT_LT(Deviation({{tip}}, lines), 1.5) << "the tip at " << tip.X << ", " << tip.Y;
    }
}
