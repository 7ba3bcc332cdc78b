/*
 * Tests the nesting engine: free layouts of mixed parts, the repeated pattern used for many copies
 * of one part, and the trace output. Layouts are judged by LayoutFaults and by counts worked out
 * by hand for simple shapes. A cancel function that turns true after a chosen number of polls
 * makes the moment of a stop repeatable. Trace switches are given on the command line, so their
 * test runs this program again as a child process and reads what it prints.
 */
#include "common/uNumbers.h"
#include "designer/geometry/uNestEngine.h"
#include "designer/geometry/uNestRepeats.h"
#include "designer/geometry/uPolygon.h"
#include "tests/support/layout/uLayoutCheck.h"
#include "tests/support/layout/uSampleShapes.h"
#include "tests/support/uTesting.h"

#include <QCoreApplication>
#include <QProcess>

using namespace testing;

namespace {

/// Small jobs end long before this, so that the machine's speed does not matter.
constexpr double AmpleTime = 3600;
// One orientation, no clearance and no border, so that expected counts follow from plain division.
const TNestSettings Tight{100, 100, 0, 0, 360, 0, AmpleTime};

/// Answers true from its n-th call on.
TNestCancel AfterPolls(int count)
{
    // The counter is shared so that copies of the function count together. AfterPolls(2) answers
    // false twice and true from the third call on.
    return [left = std::make_shared<int>(count)] { return --*left < 0; };
}

/// What another test of this program prints when it is started with the switch.
std::string TraceOf(const QString& test, const QString& traceSwitch)
{
    QProcess process;
    process.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=" + test, traceSwitch});
    // Waits without a time limit, because the output is read in one go after the child has ended.
    process.waitForFinished(-1);
    return process.readAllStandardOutput().toStdString();
}

class RandomJob : public TestWithParam<std::tuple<double, double, bool>> {
protected:
    // BorderGap can read Settings.Clearance within the same initialiser because members are set in
    // order and Clearance comes first.
    const TNestSettings Settings{.SheetWidth = 230,
                                 .SheetHeight = 170,
                                 .Clearance = std::get<0>(GetParam()),
                                 .BorderGap = Settings.Clearance,
                                 .RotationStep = std::get<1>(GetParam()),
                                 .TimeLimitSeconds = 10,
                                 .AllowInsideHoles = std::get<2>(GetParam())};
    // The seed comes from the parameters, for example 90 + 3 + 1 = 94. It differs for each of the
    // sixteen combinations and stays the same from run to run.
    TRandomShapes Random{static_cast<unsigned>(Settings.RotationStep + Settings.Clearance + Settings.AllowInsideHoles)};
};

} // namespace

TEST_P(RandomJob, GivesALegalLayout)
{
    std::vector<TNestPart> parts;
    // The shape is made once per radius and inserted twice, so the eight parts form four equal
    // pairs.
    for (const double radius : {60, 45, 30, 10})
        parts.insert(parts.end(), 2, Random.Part(radius));
    parts[0].LinearContours = Settings.AllowInsideHoles;
    const TNestResult result = CalculateNest(parts, Settings);
    EXPECT_THAT(result.Placements, Not(IsEmpty()));
    EXPECT_THAT(LayoutFaults(parts, result), IsEmpty());
}

TEST_P(RandomJob, GivesLegalRepeatedRows)
{
    const TNestPart part = Random.Part(22);
    for (const int polls : {3'000, 60'000}) {
        // A cancel during this search raises nothing: the rows found by then are returned and must
        // be legal.
        TNestResult result{Settings, BuildRepeatedRows(part, 30, Settings, AfterPolls(polls))};
        result.TotalCount = static_cast<int>(result.Placements.size());
        result.SheetCount = 1;
        result.IsProduction = true;
        EXPECT_GE(result.TotalCount, 12);
        EXPECT_THAT(LayoutFaults({part}, result), IsEmpty());
        EXPECT_EQ(ErrorOf([&] { VerifyNestResult({part}, result); }), "");
    }
}

INSTANTIATE_TEST_SUITE_P(GapsStepsAndHoles, RandomJob, Combine(Values(0, 3), Values(360, 90, 50, 15), Bool()));

TEST(Nest, OpensSheetsUntilOneTakesNothing)
{
    std::vector parts(7, PartOf({BoxPath(0, 0, 50, 50)}));
    parts[2] = PartOf({BoxPath(0, 0, 101, 5)});
    const TNestResult result = CalculateNest(parts, Tight);
    EXPECT_THAT(LayoutFaults(parts, result), IsEmpty());
    EXPECT_THAT(result.Unplaced, ElementsAre(2));
    EXPECT_EQ(result.SheetCount, 2);
    // Six squares of 2500 on two sheets of 10000 give 15000 / 20000. The bar of 101 fits on no
    // sheet and is reported by its index 2.
    EXPECT_DOUBLE_EQ(result.UsagePercent, 75);
    EXPECT_EQ(result.Settings, Tight);
    EXPECT_FALSE(result.TimeLimitReached);

    EXPECT_EQ(CalculateNest({parts[2]}, Tight).UsagePercent, 0);
    EXPECT_EQ(CalculateNest({}, Tight).SheetCount, 0);
    EXPECT_EQ(ErrorOf([] { CalculateNest({{}}, Tight); }), "Boş parça yerleştirilemez.");
}

TEST(Nest, RunsThePassesThatTheJobCallsFor)
{
    const TNestPart half = PartOf({BoxPath(0, 0, 100, 50)});
    const std::pair<std::size_t, const char*> cases[] = {
        {1, "04"},
        {2, "04 34 34 34 34 34"},          // Four improvements and the compaction.
        {3, "04 14 14 24 34 34 34 24 34"}, // Seven passes, the gaps and the compaction.
    };
    for (const auto& [count, expected] : cases) {
        QString stages;
        // Each verification closes a group of digits, so a group stands for one finished run of
        // stages.
        const auto note = [&](int stage) { stages += QString::number(stage) + (stage == nsVerification ? " " : ""); };
        CalculateSheet(std::vector(count, half), Tight, {}, {}, note, true);
        EXPECT_EQ(stages.trimmed(), expected);
    }
}

TEST(Nest, TriesSmallRotationStepsAfterTheCoarseOnes)
{
    TNestSettings settings = Tight;
    settings.RotationStep = 15;
    // At 45 degrees the bar spans (135 + 4) / √2 = 98.3 both ways. At 30 or 60 degrees one side
    // still needs 118.9, more than the sheet's 100.
    EXPECT_THAT(CalculateNest({PartOf({BoxPath(0, 0, 135, 4)})}, settings).Placements,
                ElementsAre(Field(&TNestPlacement::Angle, 45)));
}

TEST(Nest, AClearanceWithinTheContactToleranceStillKeepsPartsFromTouching)
{
    TNestSettings settings = Tight;
    settings.Clearance = 1e-8;
    const TNestResult result = CalculateNest(std::vector(2, PartOf({BoxPath(0, 0, 30, 30)})), settings);
    ASSERT_THAT(result.Placements, SizeIs(2));
    EXPECT_GT(BruteDistance(result.Placements[0].Geometry, result.Placements[1].Geometry), ContactTolerance);
}

TEST(Nest, ACancelAtAnyMomentRaises)
{
    const TNestPart cup = PartOf({CupPath(35, 35, 5)});
    // The counts grow by about half, as 0, 1, 2, 4, 7, 11 up to 40963, to reach early and late
    // phases in few runs. Each must throw; no partial layout is returned.
    for (int polls = 0; polls < 60'000; polls = polls * 3 / 2 + 1)
        EXPECT_THROW(CalculateProductionNest(cup, 9, Tight, AfterPolls(polls)), ENestCancelled) << polls;
    EXPECT_EQ(ErrorOf([&] { CalculateNest({cup}, Tight, AfterPolls(0)); }), "Nesting iptal edildi.");
}

TEST(Nest, PollsForACancelWhileItPreparesAndSorts)
{
    const std::vector parts(500, PartOf({BoxPath(0, 0, 1, 1)}));
    bool placing = false;
    // 990 polls are fewer than two for each of the 500 parts, and the cancel must still come
    // before the first progress call.
    EXPECT_THROW(CalculateNest(parts, Tight, AfterPolls(990), [&](int, int) { placing = true; }), ENestCancelled);
    EXPECT_FALSE(placing);
}

TEST(Production, RepeatsOnePatternOverTheSheets)
{
    const TNestPart part = PartOf({BoxPath(0, 0, 20, 50)});
    const TNestResult result = CalculateProductionNest(part, 25, Tight);
    EXPECT_THAT(LayoutFaults({part}, result), IsEmpty());
    ASSERT_THAT(result.Placements, SizeIs(25));
    EXPECT_EQ(result.SheetCount, 3);
    EXPECT_NEAR(result.UsagePercent, 250.0 / 3, 1e-9);
    EXPECT_EQ(result.Placements[24].SheetIndex, 2);
    // Ten parts fill a sheet, so index 24 is place 4 on the third sheet. Sharing its contours with
    // placement 4 keeps large quantities cheap in memory.
    EXPECT_EQ(result.Placements[24].Translation, result.Placements[4].Translation);
    EXPECT_TRUE(result.Placements[24].Geometry.Contours.isSharedWith(result.Placements[4].Geometry.Contours));
}

TEST(Production, GivesLegalLayoutsOfRandomParts)
{
    TRandomShapes random(8);
    for (const double clearance : {0, 2}) {
        const TNestPart part = random.Part(20);
        // The limit of two seconds may shorten the search, but all 70 copies must be placed even
        // so.
        const TNestResult result = CalculateProductionNest(part, 70, {150, 120, clearance, clearance, 180, 10, 2});
        EXPECT_THAT(result.Placements, SizeIs(70));
        EXPECT_THAT(LayoutFaults({part}, result), IsEmpty());
    }
}

TEST(Production, RowsInterlockHalfTurnedCopies)
{
    // Eight of these fit by their boxes; turned against each other they go in twice as close.
    const TNestPart triangle = PartOf({{{0, 0}, {50, 0}, {25, 50}}});
    // Each further triangle in a row takes only 25 more: seven span 25 × 8 = 200 of 201, and two
    // rows give 14.
    EXPECT_THAT(BuildRepeatedRows(triangle, 99, {201, 101, 0, 0, 180}, {}), SizeIs(14));
    EXPECT_THAT(BuildRepeatedRows(triangle, 5, {201, 101, 0, 0, 180}, {}), SizeIs(5));
}

TEST(Production, RefusesWhatCannotBeMade)
{
    const TNestPart part = PartOf({BoxPath(0, 0, 200, 50)});
    EXPECT_EQ(ErrorOf([&] { CalculateProductionNest(part, 0, {}); }), "Üretim adedi pozitif bir tam sayı olmalıdır.");
    EXPECT_EQ(ErrorOf([&] { CalculateProductionNest({}, 2, {}); }), "Boş parça yerleştirilemez.");
    EXPECT_EQ(ErrorOf([&] { CalculateProductionNest(part, std::numeric_limits<int>::max(), {}); }),
              "Üretim adedi belleğe sığmayacak kadar büyük. Adedi azaltın.");
    const TNestResult tooLarge = CalculateProductionNest(part, 3, Tight);
    EXPECT_THAT(tooLarge.Unplaced, ElementsAre(0, 1, 2));
    EXPECT_EQ(tooLarge.SheetCount, 0);
}

TEST(Trace, EachSwitchPrintsItsOwnLines)
{
    const QString tests = "Production.RepeatsOnePatternOverTheSheets:Compaction.TurnsAPartIntoAPocket";
    const std::string job = TraceOf(tests, "/JOB-test");
    // The decimal mark stands in brackets so that a point matches only itself in the pattern. The
    // footprint 10000 below is the full sheet of 100 × 100.
    EXPECT_THAT(
        job, ContainsRegex("Search 1: 10/11; seconds [0-9]+[" + QString(DecimalMark()).toStdString() + "][0-9]{3}\n"));
    EXPECT_THAT(job, HasSubstr("NFP templates: 1; pairs: 1\n"));
    EXPECT_THAT(job, HasSubstr("Repeated rows candidate: 10; footprint: " + Regional("10000,00").toStdString() +
                               "\nRepeated rows selected.\n"));
    EXPECT_THAT(job, Not(HasSubstr("Pocket relocation")));
    EXPECT_THAT(TraceOf(tests, "-dump-placements"),
                AllOf(HasSubstr("Pocket relocation: 8 into 7\n"), Not(HasSubstr("Search 1"))));
}
