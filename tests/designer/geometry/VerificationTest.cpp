/*
 * Checks the rules of the nesting engine from three sides: which settings are accepted, which
 * tolerances follow from them, and what is said about a finished layout. The fixture supplies one
 * sound layout. A table row breaks it in one respect and gives the message that must follow, first
 * from VerifyNestResult and then from LayoutFaults, the check the tests use themselves. ErrorOf
 * turns a refusal into its message, and an empty text stands for acceptance.
 */
#include "designer/geometry/uNestEngine.h"
#include "tests/support/layout/uLayoutCheck.h"
#include "tests/support/layout/uSampleShapes.h"
#include "tests/support/uTesting.h"

namespace {

using TChanges = std::vector<std::pair<std::function<void(TNestResult&)>, const char*>>;

constexpr auto TooClose = "Sonuçta çakışma veya yetersiz parça aralığı var.";

class Verification : public testing::Test {
protected:
    /// A frame on the margin with a square in its hole, and a square at the clearance beside it.
    Verification()
    {
        // The frame ends at x = 100, so a square at 100.1 keeps just the clearance of 0.1. In
        // binary 100.1 - 100 comes out slightly below 0.1, and the unchanged layout must pass all
        // the same.
        const TPointD positions[] = {{0, 0}, {45, 45}, {100.1, 0}};
        for (int index = 0; index < 3; ++index)
            Sound.Placements.push_back(
                MakePlacement(index, Parts[index].Geometry, Parts[index].Geometry, 0, positions[index]));
    }

    // Declared before Parts, which copies it: members are initialised in the order of their
    // declaration.
    const TNestPart Square = PartOf({BoxPath(0, 0, 10, 10)});
    const std::vector<TNestPart> Parts{PartOf({BoxPath(0, 0, 100, 100), BoxPath(20, 20, 60, 60)}), Square, Square,
                                       Square, Square};
    // Three placements and the two unplaced indices add up to TotalCount, and between them they
    // name each part from 0 to 4 once.
    TNestResult Sound{
        .Settings = {.Clearance = 0.1, .BorderGap = 0}, .Unplaced = {3, 4}, .TotalCount = 5, .SheetCount = 1};
};

} // namespace

TEST(Settings, AreCheckedRuleByRule)
{
    constexpr auto sheet = "Levha ölçüleri 0..100.000 mm aralığında olmalıdır.";
    constexpr auto gaps = "Parça/kenar boşluğu levha için geçersiz.";
    // The second and third rows sit on the limits and must pass: a border gap of 24.9 on both
    // sides of a 50 mm sheet leaves 0.2 mm, whereas 25 leaves nothing and is refused. NAN next to
    // a zero width must give the message about the number, so finiteness comes before the ranges.
    const std::pair<TNestSettings, const char*> cases[] = {
        {DefaultNestSettings(), ""},
        {{100'000, 50, 10'000, 24.9, 1, 0.01, 3600, 0.005}, ""},
        {{1, 1, 0, 0, 360, 0, 1, 0}, ""},
        {{.SheetWidth = 0, .Clearance = NAN}, "Parça aralığı: sonlu bir sayı gerekiyor."},
        {{.SheetWidth = 0}, sheet},
        {{.SheetHeight = 100'000.5}, sheet},
        {{.SheetHeight = 50, .BorderGap = 25}, gaps},
        {{.Clearance = -1}, gaps},
        {{.RotationStep = 0.5}, "Dönüş adımı 1..360 derece olmalıdır (360: döndürme kapalı)."},
        {{.SearchStep = 0.005}, "Arama adımı 0 (temas adayları) veya 0,01..1000 mm olmalıdır."},
        {{.TimeLimitSeconds = 0.5}, "Süre 1..3600 saniye olmalıdır."},
        {{.FlattenTolerance = 0.004}, "Eğri toleransı 0 (otomatik hassas) veya 0,005..0,25 mm olmalıdır."},
    };
    for (const auto& example : cases)
        EXPECT_EQ(ErrorOf([&] { ValidateNestSettings(example.first); }), example.second);
}

TEST(Settings, CloseSpacingAsksForFineCurvesAndNoAllowanceOnStraightEdges)
{
    EXPECT_EQ(EffectiveFlattenTolerance({.FlattenTolerance = 0}), 0.005);
    // A clearance of 0.1 pulls the default tolerance down from 0.1 to 0.01. In the next line the
    // typed 0.008 is finer still and stays as it is.
    EXPECT_EQ(EffectiveFlattenTolerance({.Clearance = 0.1}), 0.01);
    EXPECT_EQ(EffectiveFlattenTolerance({.Clearance = 0, .FlattenTolerance = 0.008}), 0.008);
    EXPECT_EQ(EffectiveFlattenTolerance({}), 0.1);
    // With straight edges the default tolerance of 0.1 costs nothing, and a last argument of 0.2
    // leaves the 0.1 above it. The two calls after these have no straight edges: the contour's own
    // tolerance counts if it has one, otherwise the effective one from the settings.
    EXPECT_EQ(ContourAllowance({}, {.LinearContours = true}, 0.1), 0);
    EXPECT_EQ(ContourAllowance({}, {.LinearContours = true}, 0.2), 0.1);
    EXPECT_EQ(ContourAllowance({}, {.ContourTolerance = 0.02}, 0), 0.02);
    EXPECT_EQ(ContourAllowance({.FlattenTolerance = 0}, {}, 0), 0.005);
}

TEST_F(Verification, NamesEachFault)
{
    // Four sheets are too many for three placements and are refused as a count, while two get past
    // that check and fail because the second is empty. Part 2 given as unplaced is a duplicate
    // since it is already placed. A geometry without contours is reported as leaving the sheet.
    const TChanges cases = {
        {[](auto&) {}, ""},
        {[](auto& r) { r.Settings.TimeLimitSeconds = 0.5; }, "Süre 1..3600 saniye olmalıdır."},
        {[](auto& r) { r.SheetCount = 4; }, "Sonuç levha sayısı geçersiz."},
        {[](auto& r) { r.IsProduction = true; }, "Üretim sonucu için tek bir kaynak ve pozitif adet gerekir."},
        {[](auto& r) { r.Unplaced.pop_back(); }, "Sonuç parça sayısı geçersiz."},
        {[](auto& r) { r.Placements[1].SheetIndex = 1; }, "Sonuç levha indeksi geçersiz."},
        {[](auto& r) { r.Placements[1].PartIndex = 5; }, "Sonuç parça indeksi geçersiz."},
        {[](auto& r) { r.Placements[2].PartIndex = 1; }, "Parça iki kez yerleştirilmiş."},
        {[](auto& r) { r.Placements[2].Geometry.Contours[0].Polygon.Points.resize(2); },
         "Kontur en az üç köşe içermelidir."},
        {[](auto& r) { r.Placements[2].Geometry = {}; }, "Parça levha sınırını aşıyor."},
        {[](auto& r) {
             // The square stands at y = 0 with no border gap, so even 0.0000002 below the edge has
             // to be noticed.
             ShiftPlacement(r.Placements[2], {0, -2e-7});
         },
         "Parça levha sınırını aşıyor."},
        {[](auto& r) {
             // Cuts the gap of 0.1 by a millionth, which must already exceed the slack for
             // rounding.
             ShiftPlacement(r.Placements[2], {-1e-6, 0});
         },
         TooClose},
        {[](auto& r) { r.Settings.AllowInsideHoles = false; }, TooClose},
        {[](auto& r) { r.SheetCount = 2; }, "Sonuçta boş levha var."},
        {[](auto& r) { r.Unplaced[0] = -1; }, "Yerleşmeyen parça indeksi geçersiz."},
        {[](auto& r) { r.Unplaced[0] = 2; }, "Sonuçta yinelenen parça var."},
    };
    for (const auto& [change, message] : cases) {
        // A fresh copy for each row keeps one change from leaking into the next.
        TNestResult result = Sound;
        change(result);
        EXPECT_EQ(ErrorOf([&] { VerifyNestResult(Parts, result); }), message);
    }
    EXPECT_EQ(ErrorOf([] { VerifyNestResult({}, {}); }), "");
}

TEST_F(Verification, ReportsTheEarliestPlacementWhateverItsSheet)
{
    Sound.SheetCount = 2;
    // The frame and its inner square move to the second sheet and placement 2 stays alone on the
    // first. Going sheet by sheet would meet placement 2 first, but the overlap of placement 1 has
    // to be reported.
    Sound.Placements[0].SheetIndex = Sound.Placements[1].SheetIndex = 1;
    ShiftPlacement(Sound.Placements[1], {30, 0});
    ShiftPlacement(Sound.Placements[2], {0, -1});
    EXPECT_EQ(ErrorOf([&] { VerifyNestResult(Parts, Sound); }), TooClose);
    // An index out of range in a later placement must not get ahead of the earlier overlap either.
    Sound.Placements[2].PartIndex = 9;
    EXPECT_EQ(ErrorOf([&] { VerifyNestResult(Parts, Sound); }), TooClose);
}

TEST_F(Verification, TheTestsOwnCheckSeesFaultsToo)
{
    const TChanges cases = {
        {[](auto&) {}, ""},
        {[](auto& r) {
             ShiftPlacement(r.Placements[2], {-0.01, 0});
         },
         "part 2 is too close to part 0"},
        {[](auto& r) {
             // Moves the square from x = 45 to x = 5, into the solid border of the frame, whose
             // hole begins at 20.
             ShiftPlacement(r.Placements[1], {-40, 0});
         },
         "part 1 is too close to part 0"},
        {[](auto& r) { r.Settings.AllowInsideHoles = false; }, "part 1 is too close to part 0"},
        {[](auto& r) {
             ShiftPlacement(r.Placements[2], {0, -0.01});
         },
         "part 2 breaks the border gap"},
        {[](auto& r) { r.Placements[2].Angle = 90; }, "part 2 is not its part, turned and moved"},
        {[](auto& r) { r.Unplaced.pop_back(); }, "part 4 is listed 0 times"},
    };
    for (const auto& [change, fault] : cases) {
        TNestResult result = Sound;
        change(result);
        // Joining the faults makes the comparison cover the whole list, so a second, unexpected
        // fault fails the row.
        EXPECT_EQ(LayoutFaults(Parts, result).join("; "), fault);
    }
}
