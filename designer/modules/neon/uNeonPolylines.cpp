#include "designer/modules/neon/uNeonPolylines.h"

#include "designer/modules/neon/uNeonGeometry.h"

#include <QRect>

#include <array>
#include <cmath>
#include <functional>
#include <iterator>
#include <limits>
#include <map>
#include <numbers>
#include <numeric>
#include <optional>
#include <set>
#include <utility>

namespace {

constexpr double SimplifyTolerance = 1.5;
/// A chord that leaves every point it drops on one side of it cuts a bend, or runs along a staircase of pixels, which
/// lies within a pixel of it; it may miss them by this much.
constexpr double BowTolerance = 1;
constexpr double SharpestRoundedCosine = 0.55;
/// In pixels: the corners of a staircase of pixels lie within this of its axis.
constexpr double StaircaseDepth = 0.5;
/// In pixels: a photo's compression works in blocks of 8, and the ragged edges that it leaves along a tube make its
/// line wander over about as far.
constexpr int MaxSmoothingReach = 8;
constexpr double StraightestRoundedCosine = 0.999;
constexpr double MinCutBack = 0.5;
constexpr double MaxCutBack = 4;

/// How far from a corner its arc begins and ends; 0 for a corner that stays.
double CutBack(TPointD before, TPointD corner, TPointD after)
{
    const double shorterLeg = std::min(PointDistance(before, corner), PointDistance(corner, after));
    const double cutBack = std::min(0.35 * shorterLeg, MaxCutBack);
    const double cosine = DotProduct(UnitDirection(before, corner), UnitDirection(corner, after));
    return cutBack < MinCutBack || cosine < SharpestRoundedCosine || cosine > StraightestRoundedCosine ? 0 : cutBack;
}

} // namespace

namespace {

/// Over this length a line's direction at a junction or an end is taken.
constexpr double DirectionLength = 4;
/// A line's end moves on to the tube's end when it lies at least this far short of it; a closed line's tip moves on to
/// its bend's when it lies at least a pixel short.
constexpr double MinEndReach = 0.5;
constexpr double MinTipReach = 1;
/// In half-widths of a tube's light: how far an end must lie short of its cap, to be carried on to the cap where
/// another tube's light comes again past it, and how far at most: glow widens a junction by up to about a tube's
/// width on each side, so the cut back at one reaches at most two widths of the tube's light.
constexpr double MinCutBackReach = 0.5;
constexpr double MaxCutBackReach = 4;
/// In cells: the half-width from which a tube's halo can round its end into a cap wider than the tube.
constexpr double MinTailHalfWidth = 6;
/// A tube's line strays from its straight way on over its last half-width by at most this share of the half-width.
constexpr double MaxTailBow = 0.25;
/// The line that runs into a tail keeps within this share of the tube's half-width of its straight way.
constexpr double MaxRunInBow = 0.4;
constexpr double StraightOnCosine = -0.9;
/// Out to a junction's inscribed radius, a tube's line through it still leans towards a line that meets its side,
/// where glow fills the corners between them: a glowing A's leg, through its bar's joint, by up to 20 degrees.
constexpr double StraightOnPastJunctionCosine = -0.8;
/// In cells: a straight arm of a corner keeps within this of its chord, as a staircase of pixels does.
constexpr double MaxArmBow = 1.5;
/// The most cosine between the way an arm leaves a corner and the way it runs on towards the reach where it rounds a
/// tube's tip: it turns by nearly a right angle or more within the reach.
constexpr double MaxTipTurnCosine = 0.2;
/// Of a corner's inscribed radius, the least that the points an arm drops keep from the mask's edge where they round a
/// tube's bend: between the LEDs of an LED tube the mask narrows or breaks.
constexpr double MinBendDepth = 0.75;
/// An acute bend's rebuilt corner lies within this many times the distance from the bend's inner corner to the tube's
/// own corner: the junction's place and its inscribed radius give that distance only roughly.
constexpr double AcuteBendSlack = 1.25;
/// Arms that meet at less than 60 degrees make an acute bend: its inner corner lies beyond twice the inscribed radius.
constexpr double AcuteBendCosine = 0.5;
/// Of the inscribed radius at an acute bend's junction, the least that its rebuilt corner keeps from the mask's edge.
constexpr double MinAcuteDepth = 0.5;
/// In pixels: the step of a ray that looks for the mask's edge.
constexpr double EdgeRayStep = 0.5;
/// In the mask's half-widths: how far beyond its arms' crossing a sharp tip may go out towards the mask's edge ahead.
constexpr double MaxTipBeyondCrossing = 2;
/// Two lines run straight on through a junction when they do so by this much more than any other two there.
constexpr double MinStraightLead = 0.06;
/// In the junction's widths: a passing tube's line is taken again out to this far, beyond the width where it bends.
constexpr double BeyondBendWidths = 2;
/// Of the passing tube's half-width, the least that a line ending at its side reaches beyond the junction where that
/// line is a loop pressed flat into one: a B's middle turn is two runs of its tube side by side, wider than either.
constexpr double MinPressedLoopWidthShare = 1.3;
/// The tube round a pressed loop turns sharply where the loop leaves it, its two ways out of the junction meeting at
/// more than this cosine; a tube passing a stroke's end runs on nearly straight.
constexpr double PressedLoopArmsCosine = -0.75;
/// The arms round a pressed loop leave it as sharply as a B's middle turn is, or less: the prongs of a fork where two
/// tubes side by side part leave it together, nearly straight on from each other.
constexpr double MaxPressedArmsCosine = 0.8;
/// In pixels: how far a loop's way back along one line may lie from its way out, pressed flat.
constexpr double MaxPressedFlatDistance = 2;
/// Of the inscribed radius at a junction, the least at the free end of a piece freed there that stays as a tube's own
/// line: along a tube the width holds, and a spur into a corner narrows.
constexpr double MinOwnLineWidthShare = 0.8;
/// In work pixels: the widest tube with its glow that a tube of another ink crosses.
constexpr double MaxCrossedGap = 32;
/// How straight two ends face each other across a tube that cuts them apart.
constexpr double CrossedFacingCosine = 0.9;
/// In pixels on the way across: noise and the camera leave small holes in a crossing's burnt-out middle.
constexpr int MaxCrossingHole = 3;
/// Where noise breaks a tube, its two ends point back at each other, within this many pixels.
constexpr double BrokenEndsReach = 5;
constexpr double FacingEndsCosine = 0.82;
/// The nearest end is the clear choice when the next lies this much farther.
constexpr double BrokenEndsLead = 1.2;
/// The glow that bridges a gap between tubes is narrower than this share of the tube beyond it.
constexpr double MaxNeckShare = 0.7;
/// Where glow joins two tubes' ends into one lit area, the thinning runs one line through the thread of glow between
/// them: a neck whose inscribed radius is at most this share of each tube's own. Noise and a tube's bends narrow its
/// mask far less.
constexpr double MaxGlowThreadShare = 0.3;
/// Between two tubes about as wide, within MaxNeckShare, as a letter's upright and its bowl's end, a neck up to this
/// share: the gap that glow bridges there is as wide whatever the tube's width, so a narrow tube's thread is thicker
/// for its width. A tube's own neck, as where a star's arm narrows into its tip, has a narrower side.
constexpr double MaxEvenGlowThreadShare = 0.5;
/// The wall on either side of such a thread holds at least a square this many of the tubes' widths across: a small
/// loop's hole, narrower than its tube, does not.
constexpr double MinThreadWallWidths = 2;
/// The two tubes' lines leave such a thread at an angle, meeting at more than this cosine; one tube running on
/// straight through a narrow stretch of its light leaves it both ways at about -1.
constexpr double MaxThreadRunOnCosine = -0.5;
/// The thread runs on from one of the two tubes' ends within this cosine.
constexpr double MinThreadOnFromEndCosine = 0.85;
/// How far a crossing's junctions look for the background around them, in cells.
constexpr int MaxCrossingRadius = 32;
/// The lit cells at the tips of a tube's bends are a thin rim of the background beside them, at most this share of it.
constexpr int MaxRimShare = 10;
/// The flat middle of a wide tube borders on its rims at least this many times as much as on the dark beyond.
constexpr int MinRimsShare = 4;
/// The flat light at a wide tube's tight bend is at most this share of the tube's inscribed radius across.
constexpr double MaxFlatShare = 0.85;
/// In cells: the least inscribed radius of that flat light.
constexpr double MinFlatRadius = 2;
/// The lit middle of a crossing reaches from one tube's cells to another's within this many times their width.
constexpr double MaxCrossingWidths = 2;
/// Where tubes cross, the background lies between each two of their four arms; a crossing's middle opens on to it on
/// at least this many sides, unless the arms enclose it.
constexpr int MinCrossingSides = 3;
/// How many times a crossing's middle is looked for, each time from where it was filled before.
constexpr int MaxCrossingRounds = 3;
/// In cells: the widest tube in a work image.
constexpr int MaxTubeWidth = 24;
/// Along a line, in brightness levels and pixels: glow across a gap between a tube's end and another tube is at
/// least this much dimmer than the tube, over at least this many pixels.
constexpr int MinGapContrast = 24;
constexpr double MinGapRun = 3;
/// The steps to the eight cells around a cell.
constexpr std::array<QPoint, 8> Neighbours8{QPoint(-1, -1), QPoint(0, -1), QPoint(1, -1), QPoint(-1, 0),
                                            QPoint(1, 0),   QPoint(-1, 1), QPoint(0, 1),  QPoint(1, 1)};
/// A row, a column and the two diagonals.
constexpr std::array<QPoint, 4> LineSteps{QPoint(1, 0), QPoint(0, 1), QPoint(1, 1), QPoint(1, -1)};
/// A burr at a crossing's junction is no longer than this many times the inscribed radius there, and a tube that
/// passes a crossing is run on through its middle only within this many times of its junctions.
constexpr double MaxBurrLength = 3;
/// How far apart, in inscribed radii of the widest tube there, a crossing's junctions may lie: as far as a single
/// piece may reach, and where a stretch from a hole joins them, no farther than the tube's width on either side of its
/// middle.
constexpr double MaxCrossingRadii = 8;
constexpr double MaxLinkedCrossingRadii = 4;
/// In cells: a junction on the mask's edge lies so far off the middle of tubes wider than this that their neck is
/// beyond its reach.
constexpr double MaxOffMiddle = MaxTubeWidth / 4.0;
/// A speck of a tube's ragged edge is shorter than this share of the tube's line beside it.
constexpr double MaxSpeckShare = 4;
/// In cells: the inscribed radius of a thread of lit cells at most two wide, narrower than any tube's.
constexpr double MaxThreadRadius = 1;
/// Two tubes that touch in passing are told from two that cross at a slant over this many inscribed radii beyond
/// the touch; there the distance between their lines changes by no more than this share of the way along them.
constexpr double SideBySideRadii = 6;
constexpr double MaxSideBySideSpread = 0.15;
/// Where two tubes side by side touch, their lines are bridged by a piece no longer than this many times the sum of
/// the inscribed radii at its ends: about the distance between the tubes' middles.
constexpr double MaxTouchRadii = 2;
/// In cells: where two thin tubes touch over a stretch, the mask along it is no wider than twice this.
constexpr double MaxMergedThinRadius = 5;
/// A tube bends towards the one it touches and away again: its lines on either side of the touch run on from each
/// other within this.
constexpr double TouchingRunsOnCosine = -0.7;

/// The distance from the cell to the nearest background cell, up to the limit.
double InscribedRadius(const TMask& shape, QPoint cell)
{
    double nearest = MaxCrossingRadius;
    // The distance is measured only where the square of it is not past the nearest one's: a larger square of whole
    // numbers lies farther by far more than the distance's rounding.
    int nearestSquare = MaxCrossingRadius * MaxCrossingRadius;
    bool ringInside = true;
    const auto look = [&](int dx, int dy) {
        const QPoint at = cell + QPoint(dx, dy);
        if (!shape[ringInside ? at : shape.Clamp(at)] && dx * dx + dy * dy <= nearestSquare) {
            nearest = std::min(nearest, std::hypot(dx, dy));
            nearestSquare = dx * dx + dy * dy;
        }
    };
    for (int ring = 1; ring < nearest; ++ring) {
        ringInside =
            cell.x() >= ring && cell.y() >= ring && cell.x() + ring < shape.Width && cell.y() + ring < shape.Height;
        for (int d = -ring; d <= ring; ++d) {
            look(d, -ring);
            look(d, ring);
            look(-ring, d);
            look(ring, d);
        }
    }
    return nearest;
}

/// A line's end by the pixel it lies in.
using TCell = std::pair<int, int>;

TCell CellOf(TPointD point)
{
    const QPoint cell = NearestPixel(point);
    return {cell.x(), cell.y()};
}

/// How many free ends of the open lines lie in each cell: more than one where lines meet, at crossings and junctions.
std::map<TCell, int> EndsByCell(const std::vector<TPolygonD>& lines)
{
    std::map<TCell, int> ends;
    for (const TPolygonD& line : lines) {
        if (!line.Closed) {
            ++ends[CellOf(line.Points.front())];
            ++ends[CellOf(line.Points.back())];
        }
    }
    return ends;
}

/// The direction from the first point to the first point that far from it, a few cells on unless told; to the last
/// point where none is.
TPointD DirectionFromStart(const TPathD& points, double over = DirectionLength)
{
    const auto away =
        std::ranges::find_if(points, [&](TPointD point) { return PointDistance(point, points.front()) >= over; });
    return UnitDirection(points.front(), away == points.end() ? points.back() : *away);
}

void Splice(std::vector<TPolygonD>& lines, int first, int second, double reach, const TMask* shape = nullptr);
void SplicePairs(std::vector<TPolygonD>& lines, const std::vector<std::pair<int, int>>& pairs);
double MedianRadiusAlong(const TPolygonD& line, const TMask& shape);
TPointD PointAlong(const TPathD& points, double along);
TPathD PathBeyond(const TPathD& points, double along);
double WidthAlong(const TPathD& points, const TMask& shape);

/// Where the line, running away from near the centre, first lies that far from it; none where it comes no farther.
std::optional<TPointD> PointAtDistance(const TPathD& points, TPointD centre, double distance)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        if (PointDistance(points[i + 1], centre) < distance)
            continue;
        if (PointDistance(points[i], centre) >= distance)
            return points[i];
        // |from + t·step| = distance, for the t between 0 and 1.
        const TPointD from = points[i] - centre, step = points[i + 1] - points[i];
        const double a = DotProduct(step, step), b = 2 * DotProduct(from, step),
                     c = DotProduct(from, from) - distance * distance;
        return points[i] + step * ((-b + std::sqrt(b * b - 4 * a * c)) / (2 * a));
    }
    return std::nullopt;
}

/// Two lines, each running away from where tubes meet around the centre, run side by side beyond the start, as two
/// tubes that touch in passing do: over the next few radii they keep as far apart as at the start, or come closer
/// where the tubes touch again, while the arms of tubes that cross at a slant spread apart. Both must run on that
/// far, else nothing tells.
bool RunSideBySide(const TPathD& one, const TPathD& other, TPointD centre, double start, double radius)
{
    const std::optional<TPointD> oneNear = PointAtDistance(one, centre, start),
                                 otherNear = PointAtDistance(other, centre, start);
    if (!oneNear || !otherNear)
        return false;
    // Short of where they meet again, at their far ends, as the lines round a slit between touching tubes do.
    std::optional<TPointD> oneFar, otherFar;
    double to = std::min({start + SideBySideRadii * radius, PointDistance(one.back(), centre) - 2 * radius,
                          PointDistance(other.back(), centre) - 2 * radius});
    for (; to >= start + 2 * radius; to -= radius) {
        oneFar = PointAtDistance(one, centre, to), otherFar = PointAtDistance(other, centre, to);
        if (oneFar && otherFar)
            break;
    }
    if (!oneFar || !otherFar)
        return false;
    const double near = PointDistance(*oneNear, *otherNear), far = PointDistance(*oneFar, *otherFar);
    return far - near <= std::max(1.0, (to - start) * MaxSideBySideSpread);
}

/// The line's ends by the cell they lie in: end 2i is the start of line i, end 2i + 1 its end. A loop that leaves a
/// cell and comes back to it has both its ends there.
class TCrossings {
public:
    TCrossings(std::vector<TPolygonD>& lines, const TMask& shape) : FLines(lines), FShape(shape), FBridge(lines.size())
    {
        for (int line = 0; line < std::ssize(lines); ++line) {
            FEnds[CellOf(lines[line].Points.front())].push_back(2 * line);
            FEnds[CellOf(lines[line].Closed ? lines[line].Points.front() : lines[line].Points.back())].push_back(
                2 * line + 1);
        }
    }

    void Merge()
    {
        std::map<TCell, TCell> parents;
        const std::function<TCell(TCell)> root = [&](TCell cell) {
            const TCell parent = parents.try_emplace(cell, cell).first->second;
            return parent == cell ? cell : parents[cell] = root(parent);
        };
        std::vector<int> pieces;
        for (int line = 0; line < std::ssize(FLines); ++line) {
            if (IsCrossingPiece(line, CellOf(FLines[line].Points.front()), EndCell(line)))
                pieces.push_back(line);
        }
        const std::set<int> links = LinksBetweenHoles(pieces);
        // Each group of junctions that pieces join is one crossing: its lines end in the crossing's middle. Tubes
        // meet in a crossing no wider than they are, so the shorter pieces join first and no group grows beyond that.
        // A stretch of tube that leads from a hole joins last, and only where its junctions lie as close as in one
        // crossing.
        std::ranges::stable_sort(
            pieces, {}, [&](int line) { return std::pair(links.contains(line), PolygonLength(FLines[line])); });
        std::map<TCell, std::vector<TCell>> crossings;
        const auto junctionsOf = [&](TCell cell) -> std::vector<TCell>& {
            return crossings.try_emplace(root(cell), std::vector{cell}).first->second;
        };
        for (const int line : pieces) {
            const TCell from = root(CellOf(FLines[line].Points.front())), to = root(EndCell(line));
            if (from != to) {
                std::vector<TCell> joined = junctionsOf(from);
                std::ranges::copy(junctionsOf(to), std::back_inserter(joined));
                if (!FitsOneCrossing(joined, links.contains(line) ? MaxLinkedCrossingRadii : MaxCrossingRadii))
                    continue;
                crossings.erase(from);
                crossings[to] = std::move(joined);
                parents[from] = to;
            }
            FBridge[line] = true;
        }
        std::set<TCell> bridged;
        for (const int line : pieces) {
            if (FBridge[line])
                bridged.insert(root(EndCell(line)));
        }
        // Where no more than two tubes' lines leave a crossing, one tube passes it: a wide tube's ragged edge or its
        // halo's leaves junctions and burrs along it. The burrs go, the pieces between the junctions stay, and the
        // lines left at each junction run on into each other.
        std::vector<TCell> passed;
        std::vector<std::pair<int, int>> runsOn;
        for (const auto& [crossing, cells] : crossings) {
            if (!bridged.contains(crossing))
                continue;
            TPointD middle{};
            double reach = 0, widest = 0;
            for (const TCell& cell : cells)
                middle = middle + PointOf(cell) * (1.0 / cells.size());
            for (const TCell& cell : cells) {
                reach = std::max(reach, PointDistance(PointOf(cell), middle));
                widest = std::max(widest, Radius(cell));
            }
            std::vector<int> arms, burrs;
            for (const TCell& cell : cells) {
                for (const int end : FEnds[cell]) {
                    if (!FBridge[end / 2])
                        (IsBurr(end, widest) ? burrs : arms).push_back(end);
                }
            }
            if (arms.size() <= 2) {
                if (arms.empty() && !burrs.empty()) {
                    const auto longest =
                        std::ranges::max_element(burrs, {}, [this](int end) { return PolygonLength(FLines[end / 2]); });
                    burrs.erase(longest);
                }
                for (const int end : burrs)
                    FBridge[end / 2] = true;
                // A hole in the tube leaves two pieces between the same two junctions: the tube runs along the
                // shorter.
                std::map<std::pair<TCell, TCell>, int> between;
                std::set<int> own;
                for (const int line : pieces) {
                    if (!FBridge[line] || root(EndCell(line)) != crossing)
                        continue;
                    const TCell from = CellOf(FLines[line].Points.front()), to = EndCell(line);
                    const auto [kept, added] = between.try_emplace(std::minmax(from, to), line);
                    if (added) {
                        own.insert(line);
                    } else if (PolygonLength(FLines[line]) < PolygonLength(FLines[kept->second])) {
                        own.erase(kept->second);
                        own.insert(kept->second = line);
                    }
                }
                const bool twoAtEach = std::ranges::all_of(cells, [&](const TCell& cell) {
                    return std::ranges::count_if(
                               FEnds[cell], [&](int end) { return !FBridge[end / 2] || own.contains(end / 2); }) == 2;
                });
                if (twoAtEach) {
                    for (const int line : own)
                        FBridge[line] = false;
                    std::ranges::copy(cells, std::back_inserter(passed));
                    continue;
                }
                // Where more lines are left at a junction, they end in the middle as at a crossing, and run on through
                // it where it lies within the tube's width and a half of them.
                if (arms.size() == 2 && reach <= MaxBurrLength * widest)
                    runsOn.emplace_back(arms[0], arms[1]);
            } else if (const std::vector<std::pair<int, int>> touching = TouchingPairs(arms, middle, reach, widest);
                       !touching.empty()) {
                // Tubes side by side that touch there pass each other: each runs on into its own line beyond, through
                // the point between the two where they leave the crossing.
                for (const int end : burrs)
                    FBridge[end / 2] = true;
                for (const auto& [one, other] : touching) {
                    const TPointD oneOut = *PointAtDistance(PointsLeaving(one), middle, reach + 2 * widest),
                                  otherOut = *PointAtDistance(PointsLeaving(other), middle, reach + 2 * widest);
                    const TPointD between = (oneOut + otherOut) * 0.5;
                    EndAt(FLines[one / 2], one % 2 == 1, between, PointDistance(between, oneOut));
                    EndAt(FLines[other / 2], other % 2 == 1, between, PointDistance(between, otherOut));
                    runsOn.emplace_back(one, other);
                }
                continue;
            } else {
                // Within a few times its width of the junctions, a line still bends towards them.
                reach += 3 * widest;
            }
            for (const TCell& cell : cells) {
                for (const int end : FEnds[cell]) {
                    if (!FBridge[end / 2])
                        EndAt(FLines[end / 2], end % 2 == 1, middle, reach);
                }
            }
        }
        for (const TCell& cell : passed) {
            std::vector<int> left;
            for (const int end : FEnds[cell]) {
                if (!FBridge[end / 2])
                    left.push_back(end);
            }
            if (left.size() == 2)
                runsOn.emplace_back(left[0], left[1]);
        }
        // Both ends lie at the junction or the middle already: the lines are joined there as they are.
        SplicePairs(FLines, runsOn);
        for (int line = 0; line < std::ssize(FLines); ++line) {
            if (FLines[line].Points.empty())
                FBridge[line] = true;
        }
        for (int line = std::ssize(FLines) - 1; line >= 0; --line) {
            if (FBridge[line])
                FLines.erase(FLines.begin() + line);
        }
    }

private:
    static TPointD PointOf(TCell cell) { return PointD(cell.first, cell.second); }

    TCell EndCell(int line) const
    {
        return CellOf(FLines[line].Closed ? FLines[line].Points.front() : FLines[line].Points.back());
    }

    /// Where glow or a burnt-out middle leaves holes in a tube, the thinning runs round each of them in a small cycle
    /// of pieces, and the stretches of the tube between two holes link them. Taken as pieces like any other, they
    /// would join every hole along a tube, a letter's corners and its joints, into one crossing wider than any that
    /// tubes make, also through a joint with no hole of its own, as an E's corners through its bar's. These are the
    /// pieces that run round no hole, longer than the tube's radius, and link two holes, or lead from one to a joint
    /// that the tube runs straight on through: a shorter one lies within the crossing round the hole.
    std::set<int> LinksBetweenHoles(const std::vector<int>& pieces)
    {
        std::map<TCell, std::vector<int>> atCell;
        for (const int line : pieces) {
            atCell[CellOf(FLines[line].Points.front())].push_back(line);
            atCell[EndCell(line)].push_back(line);
        }
        std::set<TCell> roundHoles;
        std::vector<int> others;
        for (const int line : pieces) {
            const TCell from = CellOf(FLines[line].Points.front()), to = EndCell(line);
            if (from == to || IsRoundHole(line, from, to, atCell)) {
                roundHoles.insert(from);
                roundHoles.insert(to);
            } else {
                others.push_back(line);
            }
        }
        // Round a hole that noise wears through a tube near its end, the thinning's loop from one junction may be too
        // long for a piece, but it is no longer than round the same circle: it runs round a hole too.
        for (int line = 0; line < std::ssize(FLines); ++line) {
            const TCell from = CellOf(FLines[line].Points.front());
            if (!FLines[line].Closed && EndCell(line) == from && IsJunction(from) &&
                PolygonLength(FLines[line]) <= 4 * std::numbers::pi * Radius(from))
                roundHoles.insert(from);
        }
        std::map<TCell, std::vector<int>> stretchEnds;
        for (const int line : others) {
            stretchEnds[CellOf(FLines[line].Points.front())].push_back(2 * line);
            stretchEnds[EndCell(line)].push_back(2 * line + 1);
        }
        std::set<int> links;
        for (const int line : others) {
            const TCell from = CellOf(FLines[line].Points.front()), to = EndCell(line);
            if (PolygonLength(FLines[line]) <= std::min(Radius(from), Radius(to)))
                continue;
            if (roundHoles.contains(from) && roundHoles.contains(to))
                links.insert(line);
            else if (roundHoles.contains(from) != roundHoles.contains(to) &&
                     RunsOnPastJoint(roundHoles.contains(from) ? 2 * line + 1 : 2 * line, stretchEnds, roundHoles))
                links.insert(line);
        }
        return links;
    }

    /// The tube runs straight on through the junction at that end of the piece into another of the stretches that
    /// end there, and that stretch leads on to a hole, as an E's upright does past its bar's joint from one corner to
    /// the other: the piece is that tube's, not a crossing's. An F's upright, which runs on to a free end, is left to
    /// its crossing. Each way is taken out to the junction's inscribed radius, beyond the bend that the thinning
    /// leaves at the joint.
    bool RunsOnPastJoint(int end, const std::map<TCell, std::vector<int>>& stretchEnds,
                         const std::set<TCell>& roundHoles)
    {
        const TCell joint = end % 2 == 0 ? CellOf(FLines[end / 2].Points.front()) : EndCell(end / 2);
        const TPointD centre = PointOf(joint);
        const double radius = Radius(joint);
        const auto way = [&](int from) {
            const std::optional<TPointD> out = PointAtDistance(PointsLeaving(from), centre, radius);
            return out ? UnitDirection(centre, *out) : Leaving(from);
        };
        const TPointD own = way(end);
        return std::ranges::any_of(stretchEnds.at(joint), [&](int other) {
            const TCell farEnd = other % 2 == 0 ? EndCell(other / 2) : CellOf(FLines[other / 2].Points.front());
            return other / 2 != end / 2 && roundHoles.contains(farEnd) &&
                   DotProduct(own, way(other)) < StraightOnCosine;
        });
    }

    /// The piece and the shortest way back along other pieces make a cycle no longer than round a circle twice the
    /// tube's width across: they run round a hole in the tube or in a crossing.
    bool IsRoundHole(int line, TCell from, TCell to, const std::map<TCell, std::vector<int>>& atCell)
    {
        const double longest = 4 * std::numbers::pi * std::max(Radius(from), Radius(to)) - PolygonLength(FLines[line]);
        std::map<TCell, double> reached{{from, 0}};
        std::set<std::pair<double, TCell>> open{{0, from}};
        while (!open.empty()) {
            const auto [distance, cell] = *open.begin();
            open.erase(open.begin());
            if (cell == to)
                return true;
            for (const int other : atCell.at(cell)) {
                const TCell start = CellOf(FLines[other].Points.front()), end = EndCell(other);
                const TCell next = start == cell ? end : start;
                const double further = distance + PolygonLength(FLines[other]);
                if (other == line || further > longest)
                    continue;
                const auto [known, added] = reached.try_emplace(next, further);
                if (!added && known->second <= further)
                    continue;
                open.erase({known->second, next});
                known->second = further;
                open.insert({further, next});
            }
        }
        return false;
    }

    /// No two junctions of a crossing lie farther apart than that many times the inscribed radius of the widest tube
    /// there.
    bool FitsOneCrossing(const std::vector<TCell>& junctions, double radii)
    {
        double widest = 0, farthest = 0;
        for (std::size_t i = 0; i < junctions.size(); ++i) {
            widest = std::max(widest, Radius(junctions[i]));
            for (std::size_t j = i + 1; j < junctions.size(); ++j)
                farthest = std::max(farthest, PointDistance(PointOf(junctions[i]), PointOf(junctions[j])));
        }
        return farthest <= radii * widest;
    }

    /// A line from a crossing's junction to a free end, no longer than a tube's width there: a burr, no tube.
    bool IsBurr(int end, double widest) const
    {
        const TPolygonD& line = FLines[end / 2];
        if (line.Closed)
            return false;
        const TCell far = CellOf(end % 2 == 0 ? line.Points.back() : line.Points.front());
        const auto ends = FEnds.find(far);
        return ends != FEnds.end() && ends->second.size() == 1 && PolygonLength(line) <= MaxBurrLength * widest;
    }

    bool IsJunction(TCell cell) const
    {
        const auto ends = FEnds.find(cell);
        return ends != FEnds.end() && ends->second.size() >= 3;
    }

    /// A piece between two junctions, or a small loop from one, that tubes crossing leave. Within the tubes' width
    /// it always is; tubes crossing at a slant leave longer ones, where the lines that meet at either end run on
    /// through the crossing, not through the junction as the stems of an H do.
    bool IsCrossingPiece(int line, TCell from, TCell to)
    {
        if (!IsJunction(from) || !IsJunction(to))
            return false;
        const double length = PolygonLength(FLines[line]);
        return length <= Radius(from) + Radius(to) ||
               (IsShortPiece(line, from, to) &&
                (from == to || (!RunsStraightOn(from, line) && !RunsStraightOn(to, line))));
    }

    /// A line between two junctions no longer than four times the width of the tubes there.
    bool IsShortPiece(int line, TCell from, TCell to)
    {
        return IsJunction(from) && IsJunction(to) && PolygonLength(FLines[line]) <= 4 * (Radius(from) + Radius(to));
    }

    /// Two of the other lines that meet in the cell leave it in nearly opposite directions. Short pieces do not
    /// count: where tubes cross around a dark middle, each of them runs on from one piece into the next. Each way is
    /// taken over a few cells, and again out to the junction's inscribed radius where that lies farther: where a wide
    /// tube's stroke meets another's side, as an A's bar meets its legs, the thinning bends the legs towards the bar
    /// within that radius, and a little beyond it where glow fills the corners.
    bool RunsStraightOn(TCell cell, int piece)
    {
        const TPointD centre = PointOf(cell);
        const double radius = Radius(cell);
        std::vector<TPointD> near, out;
        std::vector<int> ends;
        for (const int end : FEnds.at(cell)) {
            const int other = end / 2;
            if (other == piece || IsShortPiece(other, CellOf(FLines[other].Points.front()), EndCell(other)))
                continue;
            ends.push_back(end);
            near.push_back(Leaving(end));
            const std::optional<TPointD> beyond =
                radius > DirectionLength ? PointAtDistance(PointsLeaving(end), centre, radius) : std::nullopt;
            out.push_back(beyond ? UnitDirection(centre, *beyond) : near.back());
        }
        // The thinning runs round a block of four cells in two tiny pieces between neighbouring cells: where those
        // are all that meets the piece, the junction is one point of a tube. Where the piece runs straight on from a
        // line at its other end, it is a stretch of that tube, and it runs on through the point into the lines that
        // leave the neighbour, short pieces aside as above.
        const bool fromFront = CellOf(FLines[piece].Points.front()) == cell;
        if (const std::optional<TCell> twin = TwinJunction(cell, piece);
            twin && RunsOnFromALine(fromFront ? EndCell(piece) : CellOf(FLines[piece].Points.front()),
                                    fromFront ? 2 * piece + 1 : 2 * piece)) {
            // Through so small a point, a way is the same near and out.
            const auto leavesBoth = [&](int end) {
                ends.push_back(end);
                near.push_back(Leaving(end));
                out.push_back(near.back());
            };
            leavesBoth(fromFront ? 2 * piece : 2 * piece + 1);
            for (const int end : FEnds.at(*twin)) {
                const int other = end / 2;
                const TCell from = CellOf(FLines[other].Points.front()), to = EndCell(other);
                if (other != piece && (end % 2 == 0 ? to : from) != cell && !IsShortPiece(other, from, to))
                    leavesBoth(end);
            }
        }
        // Out to that radius, the ways need be only nearly opposite where both are tubes' lines and the piece meets
        // them side-on, as a bar meets a leg: a piece that runs on from one of them is a stretch of that tube, bowed
        // round a burr or a hole beside it.
        const auto outward = [&](int end) {
            const std::optional<TPointD> beyond = PointAtDistance(PointsLeaving(end), centre, radius);
            return beyond ? UnitDirection(centre, *beyond) : Leaving(end);
        };
        const TPointD pieceWay = outward(fromFront ? 2 * piece : 2 * piece + 1);
        const auto sideOn = [&](std::size_t i) {
            return !IsBurr(ends[i], radius) && DotProduct(out[i], pieceWay) > StraightOnPastJunctionCosine;
        };
        for (const std::vector<TPointD>* directions : {&near, &out}) {
            for (std::size_t i = 0; i < directions->size(); ++i) {
                for (std::size_t j = i + 1; j < directions->size(); ++j) {
                    const TPointD one = (*directions)[i], other = (*directions)[j];
                    const bool past = directions == &out && radius > DirectionLength && sideOn(i) && sideOn(j);
                    if (DotProduct(one, other) < (past ? StraightOnPastJunctionCosine : StraightOnCosine))
                        return true;
                }
            }
        }
        return false;
    }

    /// At that end, in the cell, the line runs straight on from another line that ends there and is no short piece.
    bool RunsOnFromALine(TCell cell, int end)
    {
        const TPointD way = Leaving(end);
        return std::ranges::any_of(FEnds.at(cell), [&](int other) {
            const int line = other / 2;
            return line != end / 2 && !IsShortPiece(line, CellOf(FLines[line].Points.front()), EndCell(line)) &&
                   DotProduct(way, Leaving(other)) < StraightOnCosine;
        });
    }

    /// The neighbouring cell to which every other line that meets the piece in the cell runs, as short pieces; none
    /// where any runs elsewhere.
    std::optional<TCell> TwinJunction(TCell cell, int piece)
    {
        std::optional<TCell> twin;
        for (const int end : FEnds.at(cell)) {
            const int other = end / 2;
            if (other == piece)
                continue;
            const TCell from = CellOf(FLines[other].Points.front()), to = EndCell(other);
            const TCell far = end % 2 == 0 ? to : from;
            if (far == cell || std::max(std::abs(far.first - cell.first), std::abs(far.second - cell.second)) > 1 ||
                (twin && far != *twin) || !IsShortPiece(other, from, to))
                return std::nullopt;
            twin = far;
        }
        return twin;
    }

    /// The direction in which the line leaves that end, taken over a few cells.
    TPointD Leaving(int end) const { return DirectionFromStart(PointsLeaving(end)); }

    /// The line's points, running away from that end.
    TPathD PointsLeaving(int end) const
    {
        TPathD points = UnrolledPoints(FLines[end / 2]);
        if (end % 2 == 1)
            std::ranges::reverse(points);
        return points;
    }

    /// Where two tubes, or a few, run side by side and touch, the crossing's arms leave it in two bundles of as many
    /// lines, each bundle's lines side by side the way they go, and the bundles run straight on from each other. The
    /// tubes do not cross there: each line runs on into the one on its own side, in the order across the bundles.
    /// Empty where the arms leave otherwise.
    std::vector<std::pair<int, int>> TouchingPairs(const std::vector<int>& arms, TPointD middle, double reach,
                                                   double widest) const
    {
        if (arms.size() < 4 || arms.size() % 2 != 0)
            return {};
        // Beyond the crossing's own bend, where each line runs its tube's way.
        const double start = reach + 2 * widest;
        std::vector<TPathD> points;
        std::vector<TPointD> directions;
        for (const int end : arms) {
            points.push_back(PointsLeaving(end));
            const std::optional<TPointD> out = PointAtDistance(points.back(), middle, start),
                                         on = PointAtDistance(points.back(), middle, start + 2 * widest);
            if (!out || !on)
                return {};
            directions.push_back(UnitDirection(*out, *on));
        }
        std::array<std::vector<int>, 2> bundles;
        for (int i = 0; i < std::ssize(arms); ++i)
            bundles[DotProduct(directions[i], directions[0]) > 0 ? 0 : 1].push_back(i);
        if (bundles[0].size() != bundles[1].size())
            return {};
        for (const int i : bundles[0]) {
            for (const int j : bundles[1]) {
                if (DotProduct(directions[i], directions[j]) >= TouchingRunsOnCosine)
                    return {};
            }
        }
        // Across the way the bundles run, in order.
        TPointD way{};
        for (const int i : bundles[0])
            way = way + directions[i];
        for (const int j : bundles[1])
            way = way - directions[j];
        way = way * (1 / std::hypot(way.X, way.Y));
        for (std::vector<int>& bundle : bundles) {
            std::ranges::sort(bundle, {}, [&](int i) {
                return CrossProduct(way, *PointAtDistance(points[i], middle, start) - middle);
            });
            for (std::size_t k = 0; k + 1 < bundle.size(); ++k) {
                if (!RunSideBySide(points[bundle[k]], points[bundle[k + 1]], middle, start, widest))
                    return {};
            }
        }
        std::vector<std::pair<int, int>> pairs;
        for (std::size_t k = 0; k < bundles[0].size(); ++k)
            pairs.emplace_back(arms[bundles[0][k]], arms[bundles[1][k]]);
        return pairs;
    }

    /// The lines' points lie one cell inside the mask's frame.
    double Radius(TCell cell)
    {
        const auto [known, added] = FRadii.try_emplace(cell);
        if (added)
            known->second = InscribedRadius(FShape, QPoint(cell.first + 1, cell.second + 1));
        return known->second;
    }

    /// Leaves out the points of that end that lie within the reach of the middle, and ends the line there.
    static void EndAt(TPolygonD& line, bool atBack, TPointD middle, double reach)
    {
        TPathD& points = line.Points;
        if (atBack)
            std::ranges::reverse(points);
        const auto kept =
            std::ranges::find_if(points, [&](TPointD point) { return PointDistance(point, middle) >= reach; });
        points.erase(points.begin(), std::min(kept, points.end() - 1));
        points.insert(points.begin(), middle);
        if (atBack)
            std::ranges::reverse(points);
    }

    std::vector<TPolygonD>& FLines;
    const TMask& FShape;
    std::map<TCell, std::vector<int>> FEnds;
    std::map<TCell, double> FRadii;
    std::vector<bool> FBridge;
};

/// How far the mask reaches from the point that way, to its edge half a pixel beyond the last cell on it; past the
/// limit, the limit.
double RayToEdge(const TMask& shape, TPointD from, TPointD way, double limit)
{
    const auto inside = [&](double along) {
        return shape[shape.Clamp(NearestPixel(from + way * along) + QPoint(1, 1))];
    };
    double along = 0;
    while (along <= limit && inside(along + EdgeRayStep))
        along += EdgeRayStep;
    return std::min(along + EdgeRayStep / 2, limit);
}

/// The point that far along the points from the first, or the last point.
TPointD PointAlong(const TPathD& points, double along)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const double step = PointDistance(points[i], points[i + 1]);
        if (along <= step && step > 0)
            return points[i] + (points[i + 1] - points[i]) * (along / step);
        along -= step;
    }
    return points.back();
}

/// The points along a path at lengths that never go back, each found on from the last one's edge: the same points
/// as PointAlong gives, in one walk along the path.
class TWalkAlong {
public:
    explicit TWalkAlong(const TPathD& points) : FPoints(points) {}

    TPointD At(double along)
    {
        for (; FEdge + 1 < FPoints.size(); ++FEdge) {
            const double step = PointDistance(FPoints[FEdge], FPoints[FEdge + 1]);
            if (along - FWalked <= step && step > 0)
                return FPoints[FEdge] + (FPoints[FEdge + 1] - FPoints[FEdge]) * ((along - FWalked) / step);
            FWalked += step;
        }
        return FPoints.back();
    }

private:
    const TPathD& FPoints;
    std::size_t FEdge = 0;
    double FWalked = 0; ///< Along the path up to the edge's start.
};

/// The points every step along the points from the first, as PointAlong gives them, in one walk along them.
TPathD PointsEvery(const TPathD& points, double step)
{
    const double length = PolygonLength({points, false});
    TPathD every;
    TWalkAlong walk(points);
    for (double along = 0; along <= length; along += step)
        every.push_back(walk.At(along));
    return every;
}

/// A line's points and the normals across it, taken over a pixel before and after, at lengths that never go back.
class TWalkAcross {
public:
    explicit TWalkAcross(const TPathD& points) : FBefore(points), FAt(points), FAfter(points) {}

    std::pair<TPointD, TPointD> At(double along)
    {
        const TPointD direction = UnitDirection(FBefore.At(along - 1), FAfter.At(along + 1));
        return {FAt.At(along), {-direction.Y, direction.X}};
    }

private:
    TWalkAlong FBefore, FAt, FAfter;
};

/// The points beyond that far along the points from the first, starting at the point that far along.
TPathD PathBeyond(const TPathD& points, double along)
{
    TPathD kept{PointAlong(points, along)};
    double walked = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        walked += PointDistance(points[i - 1], points[i]);
        if (walked > along)
            kept.push_back(points[i]);
    }
    return kept;
}

/// Where a wide tube's halo rounds its end wider than the tube, the thinning's last stretch bends off towards the far
/// side of that cap. A tube cannot bend that sharply within its own cap: where the line runs straight for two
/// half-widths into the end's last half-width, within MaxRunInBow of the half-width, and a point there strays from it,
/// carried straight on, by more than MaxTailBow of the half-width, that stretch is a tail. The line, running from the
/// end, loses it and runs on straight from the half-width's point. A line shorter than three half-widths, or a thin
/// tube's, keeps its end, and so does a line whose way straight on crosses a crack in the mask, as between an LED
/// tube's last LED and its end, where its end's stretch runs on round the crack. Gives the way out of the end.
TPointD CutEndTail(TPathD& points, const TMask& shape)
{
    const TPointD along = DirectionFromStart(points) * -1.0;
    const double halfWidth = WidthAlong(points, shape);
    if (halfWidth < MinTailHalfWidth || PolygonLength(TPolygonD{points, false}) < 3 * halfWidth)
        return along;
    const TPointD base = PointAlong(points, halfWidth),
                  outward = UnitDirection(PointAlong(points, 2 * halfWidth), base);
    const auto strays = [&](TPointD point, double bow) {
        return std::abs(CrossProduct(outward, point - base)) > bow * halfWidth;
    };
    // The points within a half-width of the end, and whether the line strays beyond them, within two more, as a tube
    // that bends does and noise or an LED tube's dips make it wander.
    std::size_t tail = 0;
    bool bent = false, wanders = false;
    double walked = 0;
    for (std::size_t i = 0; i < points.size() && walked <= 3 * halfWidth; ++i) {
        if (walked < halfWidth) {
            tail = i + 1;
            bent = bent || strays(points[i], MaxTailBow);
        } else {
            wanders = wanders || strays(points[i], MaxRunInBow);
        }
        if (i + 1 < points.size())
            walked += PointDistance(points[i], points[i + 1]);
    }
    if (!bent || wanders)
        return along;
    const auto inMask = [&](double ahead) {
        return shape[shape.Clamp(NearestPixel(base + outward * ahead) + QPoint(1, 1))];
    };
    double ahead = 0;
    while (ahead < 2 * halfWidth && inMask(ahead))
        ahead += 0.5;
    for (double beyond = ahead; beyond < 2 * halfWidth; beyond += 0.5) {
        if (inMask(beyond))
            return along;
    }
    points.erase(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(tail));
    if (PointDistance(base, points.front()) > 0)
        points.insert(points.begin(), base);
    return outward;
}

/// The line's end, its back or its front, goes on to the point.
void ExtendEnd(TPolygonD& line, bool atBack, TPointD point)
{
    if (atBack)
        line.Points.push_back(point);
    else
        line.Points.insert(line.Points.begin(), point);
}

/// The thinning wears a line's end down from the tube's end; it should lie where the end's round cap is centred, as
/// far from the tube's end ahead as from its sides.
void ReachTubeEnd(TPolygonD& line, bool atBack, const TMask& shape)
{
    TPathD points = line.Points;
    if (atBack)
        std::ranges::reverse(points);
    const TPointD outward = CutEndTail(points, shape);
    line.Points = points;
    if (atBack)
        std::ranges::reverse(line.Points);
    const TPointD end = points.front();
    const auto cellOf = [](TPointD point) { return NearestPixel(point) + QPoint(1, 1); };
    if (outward == TPointD{} || !shape[shape.Clamp(cellOf(end))])
        return;
    // The tube's sides are measured along rays across the end, as its edge ahead is: the distance to the nearest cell
    // beyond them lies half a pixel farther, and left a thin tube's end that much short of its cap's middle. Where
    // the background lies more than a pixel nearer than the sides, as the crack before an LED tube's end does, the
    // distance to it stands for them, so that the line runs on over the crack. A ray along a row or a column from a
    // cell's middle meets the cells' borders half a pixel apart, where the rounding takes the cell on one side or the
    // other by its parity; it is sampled between them.
    const auto toEdge = [&](TPointD way, double limit) {
        return RayToEdge(shape, end - way * 0.25, way, limit + 0.25) - 0.25;
    };
    const TPointD across{-outward.Y, outward.X};
    const double sides = (toEdge(across, MaxCrossingRadius) + toEdge(across * -1.0, MaxCrossingRadius)) / 2;
    const double nearest = InscribedRadius(shape, cellOf(end));
    const double side = nearest + 1 < sides ? nearest : sides;
    const double reach = toEdge(outward, side + MaxCrossingRadius) - side;
    if (reach < MinEndReach)
        return;
    ExtendEnd(line, atBack, end + outward * reach);
}

/// The largest inscribed radius on the line's points one to two widest tubes' widths from its start: the tube's
/// half-width on its own line, beyond a junction's widening; 0 where the line is shorter.
template <class Iterator>
double WidthAlong(Iterator from, Iterator to, const TMask& shape)
{
    double walked = 0, widest = 0;
    for (Iterator at = from; at != to && std::next(at) != to && walked <= 2 * MaxTubeWidth; ++at) {
        walked += PointDistance(*at, *std::next(at));
        if (walked >= MaxTubeWidth)
            widest = std::max(widest, InscribedRadius(shape, NearestPixel(*std::next(at)) + QPoint(1, 1)));
    }
    return widest;
}

double WidthAlong(const TPathD& points, const TMask& shape)
{
    return WidthAlong(points.begin(), points.end(), shape);
}

/// The point at an end: end 2i is the start of line i, end 2i + 1 its end.
TPointD EndPoint(const std::vector<TPolygonD>& lines, int end)
{
    return end % 2 == 0 ? lines[end / 2].Points.front() : lines[end / 2].Points.back();
}

/// A line's points, running away from one of its ends.
TPathD PointsFromEnd(const std::vector<TPolygonD>& lines, int end)
{
    TPathD points = lines[end / 2].Points;
    if (end % 2 == 1)
        std::ranges::reverse(points);
    return points;
}

/// Ends by the cell they lie in: end 2i is the start of line i, end 2i + 1 its end. Closed lines have none.
std::map<TCell, std::vector<int>> OpenEndsByCell(const std::vector<TPolygonD>& lines)
{
    std::map<TCell, std::vector<int>> ends;
    for (int line = 0; line < std::ssize(lines); ++line) {
        if (!lines[line].Closed) {
            ends[CellOf(lines[line].Points.front())].push_back(2 * line);
            ends[CellOf(lines[line].Points.back())].push_back(2 * line + 1);
        }
    }
    return ends;
}

/// The points of the line, from the end at the corner on, that lie farther from the corner than the reach.
TPathD AwayFrom(TPathD points, TPointD corner, double reach)
{
    const auto kept = std::ranges::find_if(points, [&](TPointD point) { return PointDistance(point, corner) > reach; });
    points.erase(points.begin(), kept);
    return points;
}

/// The arm from where it first lies the reach from the corner on. Where the thinning gave a long straight stretch as
/// one chord that runs on beyond where ArmsCrossing takes an arm's direction, the arm starts on that chord, not at its
/// far end.
TPathD ArmFromReach(const TPathD& points, TPointD corner, double reach)
{
    const auto kept = std::ranges::find_if(points, [&](TPointD point) { return PointDistance(point, corner) > reach; });
    TPathD arm(kept, points.end());
    if (kept == points.begin() || kept == points.end() || PointDistance(*kept, corner) <= 4 * reach)
        return arm;
    // Where the chord from the last point dropped to the first kept crosses the circle of the reach.
    const TPointD from = *(kept - 1), way = *kept - from;
    const double a = DotProduct(way, way), b = 2 * DotProduct(from - corner, way),
                 c = DotProduct(from - corner, from - corner) - reach * reach;
    const double t = (-b + std::sqrt(std::max(0.0, b * b - 4 * a * c))) / (2 * a);
    arm.insert(arm.begin(), from + way * std::clamp(t, 0.0, 1.0));
    return arm;
}

/// The arm up to where it bends, within four reaches of the corner, where its straight stretch is longer than two
/// reaches: a letter's stroke between two acute bends that glow fills bends at its far end into the other's rounding.
/// The arm as it is elsewhere.
TPathD StraightStretch(const TPathD& arm, TPointD corner, double reach)
{
    const double bow = std::max(MaxArmBow, reach / 8);
    const auto straightTo = [&](auto far) {
        return std::all_of(arm.begin(), far,
                           [&](TPointD point) { return PointSegmentDistance(point, arm.front(), *far) <= bow; });
    };
    auto far = std::ranges::find_if(arm, [&](TPointD point) { return PointDistance(point, corner) > 4 * reach; });
    if (far == arm.end())
        far = arm.empty() ? arm.end() : arm.end() - 1;
    if (far == arm.end() || straightTo(far))
        return arm;
    for (; far != arm.begin() && PointDistance(*far, corner) > 2 * reach; --far) {
        if (straightTo(far))
            return TPathD(arm.begin(), far + 1);
    }
    return arm;
}

/// Where the lines of the two arms that leave a corner cross: the thinning rounds a sharp corner off inside it. Each
/// arm runs away from the corner, and its direction is taken beyond the reach, where the rounding has ended; the
/// corner stays where an arm is short, bends there, as a wide tube's own curve does, or they run nearly straight on.
/// The reach is twice the inscribed radius at the corner. At an acute bend the thinning meets the arms near the bend's
/// inner corner, which lies the half-width over the sine of half the angle between the arms from the tube's own
/// corner, beyond the reach where that angle is below 60 degrees: given the mask, the crossing may lie that far, and
/// unless asked for it whole, it goes back to where the mask holds it deep. Asked for acute bends only, it leaves
/// every other corner.
TPointD ArmsCrossing(const TPathD& one, const TPathD& other, TPointD corner, double reach, const TMask* shape = nullptr,
                     bool acuteOnly = false, bool whole = false)
{
    const auto towardsCorner = [&](const TPathD& arm) {
        const auto far =
            std::ranges::find_if(arm, [&](TPointD point) { return PointDistance(point, corner) > 4 * reach; });
        const TPointD from = far == arm.end() ? arm.back() : *far;
        const bool straight = std::all_of(arm.begin(), far, [&](TPointD point) {
            return PointSegmentDistance(point, arm.front(), from) <= std::max(MaxArmBow, reach / 8);
        });
        return straight && PointDistance(from, corner) > 2 * reach ? UnitDirection(from, arm.front()) : TPointD{};
    };
    const TPointD first = towardsCorner(one), second = towardsCorner(other);
    const double cross = CrossProduct(first, second);
    if (first == TPointD{} || second == TPointD{} || DotProduct(first, second) < StraightOnCosine ||
        std::abs(cross) < 1e-3 || (acuteOnly && DotProduct(first, second) <= AcuteBendCosine))
        return corner;
    const TPointD between = other.front() - one.front();
    const double along = CrossProduct(between, second) / cross, otherAlong = CrossProduct(between, first) / cross;
    const TPointD crossing = one.front() + first * along;
    if (along <= 0 || otherAlong <= 0)
        return corner;
    const double distance = PointDistance(crossing, corner);
    if (distance <= reach)
        return crossing;
    const double halfAngleSine = std::sqrt(std::max(0.0, (1 - DotProduct(first, second)) / 2));
    if (!shape || halfAngleSine <= 0 || distance > AcuteBendSlack * reach / 2 / halfAngleSine)
        return corner;
    if (whole)
        return crossing;
    // The arms' slight slants carry their crossing along the bend's bisector, out towards the mask's edge at its
    // tip: the corner stays where the mask still holds it that deep, between the reach and the crossing.
    for (double out = distance; out > reach; out -= 0.5) {
        const TPointD point = corner + (crossing - corner) * (out / distance);
        if (InscribedRadius(*shape, NearestPixel(point) + QPoint(1, 1)) >= MinAcuteDepth * reach / 2)
            return point;
    }
    return corner;
}

/// Whether the points of an arm that the reach drops, from the corner on, stray farther than half the reach from the
/// chord that would replace them: the arm bends there as the tube does, round a wide tube's tip, and no rounding of
/// the thinning's is cut off.
bool BendsWithinReach(const TPathD& arm, TPointD corner, double reach)
{
    const auto kept = std::ranges::find_if(arm, [&](TPointD point) { return PointDistance(point, corner) > reach; });
    return kept != arm.end() && std::any_of(arm.begin(), kept, [&](TPointD point) {
               return PointSegmentDistance(point, corner, *kept) > reach / 2;
           });
}

/// Whether the chord that would replace the points of an arm that the reach drops, from the corner to the first point
/// kept, cuts across the tube's own bend: the arm rounds a tip within the reach, its points keep as deep inside the
/// mask as a tube's body does, and the chord comes nearer the mask's edge than half as near as they do. The thinning's
/// hook towards a cut stub runs on nearly straight; round a wide tube's tip, where the glow inside the bend fattened
/// the mask and the thinning forked towards both of the blob's corners, the chord runs along the inner side of the
/// bend.
bool ChordLeavesTube(const TPathD& arm, TPointD corner, double reach, const TMask& shape)
{
    const auto beyond = [&](double distance) {
        return std::ranges::find_if(arm, [&](TPointD point) { return PointDistance(point, corner) > distance; });
    };
    const auto kept = beyond(reach), third = beyond(reach / 3), twoThirds = beyond(2 * reach / 3);
    if (kept == arm.end() || third == kept || twoThirds == kept ||
        DotProduct(UnitDirection(corner, *third), UnitDirection(*twoThirds, *kept)) >= MaxTipTurnCosine)
        return false;
    const auto radius = [&](TPointD point) { return InscribedRadius(shape, NearestPixel(point) + QPoint(1, 1)); };
    double least = reach / 2;
    for (auto point = arm.begin(); point != kept; ++point)
        least = std::min(least, radius(*point));
    if (least < MinBendDepth * reach / 2)
        return false;
    const double length = PointDistance(corner, *kept);
    for (double along = 1; along < length; along += 1) {
        if (radius(corner + (*kept - corner) * (along / length)) < least / 2)
            return true;
    }
    return false;
}

/// The arms before and after a corner, both running away from it, joined through the crossing of their lines: from
/// the far end of the one to the far end of the other. Given the mask, a chord across the tube's own bend keeps the
/// arms whole.
TPathD ThroughCorner(const TPathD& before, const TPathD& after, TPointD corner, double reach, const TMask* shape)
{
    TPathD armBefore = AwayFrom(before, corner, reach), armAfter = AwayFrom(after, corner, reach);
    bool keepArms = armBefore.empty() || armAfter.empty() || BendsWithinReach(before, corner, reach) ||
                    BendsWithinReach(after, corner, reach);
    TPointD crossing = keepArms ? corner : ArmsCrossing(armBefore, armAfter, corner, reach, shape);
    // An arm that the thinning gave as one long chord has no direction of its own near the corner. Taken along the
    // chord, it rebuilds only an acute bend's corner: the chord that the thinning cuts across a square corner runs off
    // the arm's own line, and would carry that corner off the tube.
    if (!keepArms && crossing == corner && shape)
        crossing = ArmsCrossing(ArmFromReach(before, corner, reach), ArmFromReach(after, corner, reach), corner, reach,
                                shape, true);
    // Where no sharp corner is rebuilt, the arms run on through the corner itself, along the chords to it.
    if (!keepArms && crossing == corner && shape)
        keepArms = ChordLeavesTube(before, corner, reach, *shape) || ChordLeavesTube(after, corner, reach, *shape);
    if (keepArms) {
        armBefore = before;
        armAfter.assign(after.begin() + std::min<std::size_t>(1, after.size()), after.end());
    } else {
        armBefore.insert(armBefore.begin(), crossing);
    }
    std::ranges::reverse(armBefore);
    armBefore.insert(armBefore.end(), armAfter.begin(), armAfter.end());
    return armBefore;
}

/// A loop's points from its corner round and back to it, as a closed line through the crossing of its arms.
TPolygonD LoopThroughCorner(const TPathD& points, TPointD corner, double reach)
{
    TPathD ring = AwayFrom(points, corner, reach);
    std::ranges::reverse(ring);
    ring = AwayFrom(ring, corner, reach);
    if (ring.size() < 2 || BendsWithinReach(points, corner, reach) ||
        BendsWithinReach(TPathD(points.rbegin(), points.rend()), corner, reach)) {
        TPathD kept = points;
        if (kept.size() > 1 && PointsTouch(kept.front(), kept.back()))
            kept.pop_back();
        return {kept, kept.size() >= 3};
    }
    TPathD forward(ring.rbegin(), ring.rend());
    forward.insert(forward.begin(), ArmsCrossing(ring, TPathD(ring.rbegin(), ring.rend()), corner, reach));
    return {forward, forward.size() >= 3};
}

/// The two lines, or the two ends of one line, that meet at a corner made one, through the crossing of their arms.
/// The line of the first end takes the other's points, runs from its own far end to the other's, and the other is
/// left empty.
void Splice(std::vector<TPolygonD>& lines, int first, int second, double reach, const TMask* shape)
{
    TPolygonD& into = lines[first / 2];
    const TPointD corner = first % 2 == 0 ? into.Points.front() : into.Points.back();
    if (first / 2 == second / 2) {
        into = LoopThroughCorner(into.Points, corner, reach);
        return;
    }
    TPathD before = into.Points, after = std::exchange(lines[second / 2].Points, {});
    if (first % 2 == 1)
        std::ranges::reverse(before);
    if (second % 2 == 1)
        std::ranges::reverse(after);
    into.Points = ThroughCorner(before, after, corner, reach, shape);
}

/// Splices each pair of ends where they lie, in order. Each end is followed as it is numbered after the splices so far,
/// and a pair of which an end is spliced already is left: a spliced line runs from the far end of its first line to the
/// far end of its second, and the second is left empty.
void SplicePairs(std::vector<TPolygonD>& lines, const std::vector<std::pair<int, int>>& pairs)
{
    std::vector<int> endNow(2 * lines.size());
    std::iota(endNow.begin(), endNow.end(), 0);
    for (const auto& [one, other] : pairs) {
        const int first = endNow[one], second = endNow[other];
        if (first < 0 || second < 0)
            continue;
        Splice(lines, first, second, 0);
        endNow[one] = endNow[other] = -1;
        if (first / 2 == second / 2)
            continue; // the line's own two ends: it became a loop
        for (int& end : endNow) {
            if (end == (first ^ 1))
                end = 2 * (first / 2);
            else if (end == (second ^ 1))
                end = 2 * (first / 2) + 1;
        }
    }
}

/// Where the glow fills the inside of a tube's square bend, the thinning rounds it over about the tube's width, and the
/// simplified line turns there at two or three points, none of them by a right angle. Such a point is the bend's
/// corner where the line turns by more than this cosine between its points the reach before and after it, and more
/// than at its neighbours within the reach: a point on the rounding lies off the corner, and sees its arms turn by a
/// little less than a right angle.
constexpr double RoundedCornerCosine = 0.35;
/// In the corner's inscribed radii: the arms' crossing lies at least this deep inside the mask, as a tube's own corner
/// lies on its middle.
constexpr double MinRoundedCornerDepth = 0.5;
/// In the arms' half-widths: a square bend's outer side runs on to a corner, which the blur and the glow round only a
/// little, and the mask reaches at least this far on past the arms' crossing, out along the bisector: where the mask
/// is a burnt-out halo several times as wide as the tube, the halo round the corner, lit by less of the tube than
/// beside it, fades two thirds of the way out, and a noisy, blurred photo's mask, whose edge wavers by a pixel or
/// two, reaches 0.55 to 0.65 there. A tube that bends round an arc of about its width keeps its outer side round,
/// which lies about half as far.
constexpr double MinSquareCornerReach = 0.55;

/// The cosine of a right angle: a loop's rounded bend that turns by more over the reach is a tip.
constexpr double LoopsSharpestBend = 0;

/// The rounded bend's corner at one of an open line's points, as above; none where it is no such corner, or where the
/// line turns over the reach by more than the sharpest turn's cosine allows.
std::optional<TPathD> ThroughRoundedCorner(const TPolygonD& line, const TPathD& corners, std::size_t i,
                                           const TMask& shape, double sharpestTurn = -1)
{
    const auto turnAt = [&](TPointD point, double reach) {
        const auto at = std::ranges::find(line.Points, point);
        const TPathD before(std::make_reverse_iterator(at + 1), line.Points.rend()), after(at, line.Points.end());
        return DotProduct(UnitDirection(PointAlong(before, reach), point),
                          UnitDirection(point, PointAlong(after, reach)));
    };
    const TPointD corner = corners[i];
    const auto at = std::ranges::find(line.Points, corner);
    if (at == line.Points.end())
        return {};
    const double radius = InscribedRadius(shape, NearestPixel(corner) + QPoint(1, 1)), reach = 2 * radius;
    // Glow that fills the inside of the bend rounds it over more than the reach, and a point on the rounding sees
    // its arms turn by a right angle only from farther on.
    const auto bendTurn = [&](TPointD point) { return std::min(turnAt(point, reach), turnAt(point, 2 * reach)); };
    const double turn = bendTurn(corner);
    // A corner that turns as far at the point itself is sharp already.
    const double ownTurn = DotProduct(UnitDirection(corners[i - 1], corner), UnitDirection(corner, corners[i + 1]));
    if (turn >= RoundedCornerCosine || turn < sharpestTurn || ownTurn <= RoundedCornerCosine)
        return {};
    for (const std::size_t next : {i - 1, i + 1}) {
        if (next < corners.size() && std::ranges::find(line.Points, corners[next]) != line.Points.end() &&
            PointDistance(corners[next], corner) <= reach && bendTurn(corners[next]) < turn)
            return {};
    }
    // Each arm runs from the reach on, and its direction is taken over the next reach, where it runs straight.
    const auto arm = [&](const TPathD& points, TPointD& from, TPointD& way) {
        from = PointAlong(points, reach);
        const TPointD middle = PointAlong(points, 1.5 * reach), far = PointAlong(points, 2 * reach);
        if (PointDistance(far, from) < 0.75 * reach || PointSegmentDistance(middle, from, far) > MaxArmBow)
            return false;
        way = UnitDirection(far, from);
        return true;
    };
    const TPathD before(std::make_reverse_iterator(at + 1), line.Points.rend()), after(at, line.Points.end());
    TPointD fromBefore, wayBefore, fromAfter, wayAfter;
    if (!arm(before, fromBefore, wayBefore) || !arm(after, fromAfter, wayAfter))
        return {};
    const double cross = CrossProduct(wayBefore, wayAfter);
    if (std::abs(cross) < 1e-3)
        return {};
    const TPointD between = fromAfter - fromBefore;
    const double along = CrossProduct(between, wayAfter) / cross, otherAlong = CrossProduct(between, wayBefore) / cross;
    const TPointD crossing = fromBefore + wayBefore * along;
    if (along <= 0 || otherAlong <= 0 || PointDistance(crossing, corner) > reach ||
        InscribedRadius(shape, NearestPixel(crossing) + QPoint(1, 1)) < MinRoundedCornerDepth * radius)
        return {};
    // Only a square bend's outer side reaches on past the crossing.
    const auto halfWidth = [&](const TPathD& points) {
        const TPointD on = PointAlong(points, 1.5 * reach), way = UnitDirection(PointAlong(points, 2 * reach), on);
        const TPointD across{-way.Y, way.X};
        return (RayToEdge(shape, on, across, MaxCrossingRadius) +
                RayToEdge(shape, on, across * -1.0, MaxCrossingRadius)) /
               2;
    };
    const TPointD outward = wayBefore + wayAfter;
    const double sides = (halfWidth(before) + halfWidth(after)) / 2;
    const double ahead =
        RayToEdge(shape, crossing, outward * (1 / std::hypot(outward.X, outward.Y)), 2 * MaxCrossingRadius);
    if (ahead < MinSquareCornerReach * sides)
        return {};
    // The points from the reach on, either side.
    TPathD sharpened = PathBeyond(before, reach);
    std::ranges::reverse(sharpened);
    sharpened.push_back(crossing);
    const TPathD rest = PathBeyond(after, reach);
    sharpened.insert(sharpened.end(), rest.begin(), rest.end());
    return sharpened;
}

/// Where the line turns by more than a right angle, the thinning has cut the corner off inside the tube.
void SharpenCutCorners(TPolygonD& line, const TMask& shape)
{
    const TPolygonD simplified = SimplifyPolyline(line);
    const TPathD& corners = simplified.Points;
    const std::size_t count = corners.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!line.Closed && (i == 0 || i + 1 == count))
            continue;
        const TPointD corner = corners[i];
        if (DotProduct(corner - corners[(i + count - 1) % count], corners[(i + 1) % count] - corner) >= 0) {
            if (!line.Closed) {
                if (std::optional<TPathD> sharpened = ThroughRoundedCorner(line, corners, i, shape))
                    line.Points = std::move(*sharpened);
            } else if (const auto at = std::ranges::find(line.Points, corner); at != line.Points.end()) {
                // A loop's bend, as a heart's point, is judged on the loop opened half-way round from it. Where it
                // turns beyond a right angle over the reach, it is a star's rounded tip, left to the tips' own rules.
                const std::size_t size = line.Points.size(), half = size / 2;
                const std::size_t start = (static_cast<std::size_t>(at - line.Points.begin()) + size - half) % size;
                TPolygonD opened;
                for (std::size_t k = 0; k <= size; ++k)
                    opened.Points.push_back(line.Points[(start + k) % size]);
                const TPathD around{corners[(i + count - 1) % count], corner, corners[(i + 1) % count]};
                if (std::optional<TPathD> sharpened =
                        ThroughRoundedCorner(opened, around, 1, shape, LoopsSharpestBend)) {
                    sharpened->pop_back();
                    line.Points = std::move(*sharpened);
                }
            }
            continue;
        }
        const auto at = std::ranges::find(line.Points, corner);
        if (at == line.Points.end())
            continue;
        const double reach = 2 * InscribedRadius(shape, NearestPixel(corner) + QPoint(1, 1));
        if (line.Closed) {
            TPathD points(at, line.Points.end());
            points.insert(points.end(), line.Points.begin(), at + 1);
            line = LoopThroughCorner(points, corner, reach);
        } else {
            const TPathD before(std::make_reverse_iterator(at + 1), line.Points.rend()), after(at, line.Points.end());
            line.Points = ThroughCorner(before, after, corner, reach, &shape);
        }
    }
}

/// Where two lines are left at a junction, they run on into each other through the corner where their arms meet: the
/// first line takes the second's points, from its own far end to the other's. The ends by cell follow the splices.
void RunOn(std::vector<TPolygonD>& lines, std::map<TCell, std::vector<int>>& ends, const std::vector<TCell>& cells,
           const TMask& shape)
{
    const auto endCell = [&](int end) { return CellOf(EndPoint(lines, end)); };
    for (const TCell& cell : cells) {
        const std::vector<int> left = ends[cell];
        if (left.size() != 2)
            continue;
        const int first = left[0], second = left[1];
        ends[cell].clear();
        if (first / 2 != second / 2) {
            const TCell from = endCell(first ^ 1), to = endCell(second ^ 1);
            std::ranges::replace(ends[from], first ^ 1, 2 * (first / 2));
            std::ranges::replace(ends[to], second ^ 1, 2 * (first / 2) + 1);
        }
        Splice(lines, first, second, 2 * InscribedRadius(shape, QPoint(cell.first + 1, cell.second + 1)), &shape);
    }
    std::erase_if(lines, [](const TPolygonD& line) { return line.Points.empty(); });
}

} // namespace

void SharpenCutCorners(std::vector<TPolygonD>& lines, const TMask& shape)
{
    for (TPolygonD& line : lines)
        SharpenCutCorners(line, shape);
}

namespace {

/// One round of CutStubs; true when it cut any.
bool CutStubsOnce(std::vector<TPolygonD>& lines, const TMask& shape, double spurLength)
{
    std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    // Where the thinning forks at a tube's square end, both arms of the fork are stubs: a junction is judged by the
    // lines that met there before any was cut, and keeps one of them at least.
    const std::map<TCell, std::vector<int>> met = ends;
    const auto drop = [&](int end, TCell cell) { std::erase(ends[cell], end); };
    const auto endCell = [&](int end) { return CellOf(EndPoint(lines, end)); };
    const auto radius = [&](TCell cell) { return InscribedRadius(shape, QPoint(cell.first + 1, cell.second + 1)); };
    std::vector<TCell> cut;
    // How many spurs leave each junction at the start of the round: within the tube's width, they narrow from there
    // into its edge.
    std::map<TCell, std::size_t> spurs;
    for (int line = 0; line < std::ssize(lines); ++line) {
        for (const int free : {2 * line, 2 * line + 1}) {
            if (lines[line].Closed)
                break;
            const TCell freeCell = endCell(free), junction = endCell(free ^ 1);
            if (met.at(freeCell).size() == 1 && met.at(junction).size() >= 3 &&
                radius(freeCell) < MinOwnLineWidthShare * radius(junction) &&
                PolygonLength(lines[line]) <= 2 * radius(junction))
                ++spurs[junction];
        }
    }
    // The tube's half-width on each end's line beyond it, as it is needed: -1 where not yet known.
    std::vector<double> widthFrom(2 * lines.size(), -1);
    for (int line = 0; line < std::ssize(lines); ++line) {
        if (lines[line].Closed)
            continue;
        for (const int free : {2 * line, 2 * line + 1}) {
            const TCell freeCell = endCell(free), junction = endCell(free ^ 1);
            const double length = PolygonLength(lines[line]);
            // A burr from a ragged edge reaches no further beyond the tube's side than a spur's length. Where it
            // hooks back along the tube, its free end lies nearer the tube's line than the junction; it is no longer
            // than twice that reach.
            const TPointD freePoint = free % 2 == 0 ? lines[line].Points.front() : lines[line].Points.back();
            const TPointD junctionPoint = free % 2 == 0 ? lines[line].Points.back() : lines[line].Points.front();
            double reach = PointDistance(freePoint, junctionPoint);
            const bool mayHook = length <= 2 * (spurLength + radius(junction));
            for (const int other : mayHook ? ends[junction] : std::vector<int>{}) {
                const TPathD& points = lines[other / 2].Points;
                for (std::size_t i = 0; other / 2 != line && i + 1 < points.size(); ++i) {
                    if (PointDistance(points[i], junctionPoint) <= length)
                        reach = std::min(reach, PointSegmentDistance(freePoint, points[i], points[i + 1]));
                }
            }
            // Where the thinning forks at the end of a tube wider than the junction there, as where glow beside
            // another tube holds the end's corners, the fork's arms are no longer than that tube is wide.
            const auto widestBeyond = [&] {
                double widest = 0;
                for (const int other : ends[junction]) {
                    const TPathD& points = lines[other / 2].Points;
                    if (other / 2 == line)
                        continue;
                    if (widthFrom[other] < 0)
                        widthFrom[other] = other % 2 == 1 ? WidthAlong(points.rbegin(), points.rend(), shape)
                                                          : WidthAlong(points.begin(), points.end(), shape);
                    widest = std::max(widest, widthFrom[other]);
                }
                return widest;
            };
            // Where glow fills the acute wedge between a tube's arms, the thinning meets them short of the tube's
            // tip and runs on from there to the tip alone, too long a line to tell by its length from a tube that
            // leaves there: the other two lines' straight arms cross ahead, within the tube's width of its free end
            // and nearer that than the junction. Where a tube runs on past another that ends at its side, the other two
            // lines meet at the junction itself, or at more than an acute angle.
            const auto fillsWedge = [&] {
                if (met.at(junction).size() != 3 || ends[junction].size() != 3 || length > 2 * MaxTubeWidth)
                    return false;
                const double side = radius(junction), armReach = 2 * side;
                std::vector<TPathD> arms;
                for (const int other : ends[junction]) {
                    if (other / 2 != line)
                        arms.push_back(
                            StraightStretch(ArmFromReach(PointsFromEnd(lines, other), junctionPoint, armReach),
                                            junctionPoint, armReach));
                }
                // An arm that ends within the reach has no straight part to cross.
                if (arms[0].empty() || arms[1].empty())
                    return false;
                const TPointD crossing = ArmsCrossing(arms[0], arms[1], junctionPoint, armReach, &shape, true, true);
                return crossing != junctionPoint && PointDistance(crossing, freePoint) <= 2 * side &&
                       PointDistance(crossing, freePoint) < PointDistance(crossing, junctionPoint);
            };
            // Where the fork's arms at a tube's end go, the piece between the fork and the next junction down the tube
            // is freed. It keeps the tube's width, and runs straight on, over that width, into one line left there, by
            // more than into any other: it is the tube's own line, and stays. Cut, the tube's end fell back to that
            // junction, and its line ran on into a burr there. So does a tube's end beyond a junction that only spurs
            // leave besides, where the end reaches further from the junction than a burr reaches from the tube's
            // line: the spurs go, and the end stays. A shorter end is the thinning's run into the glow round the
            // tube's cap, past the light, where the line drawn on from the junction ends nearer. A spur into a corner
            // narrows towards its end, and a sharp tip's middle runs as straight into both its arms, or the other arm
            // leaves its junction too: they go.
            const auto freedAlongTube = [&] {
                if (radius(freeCell) < MinOwnLineWidthShare * radius(junction))
                    return false;
                const double over = 2 * radius(junction);
                const TPointD own = DirectionFromStart(PointsFromEnd(lines, free ^ 1), over);
                double straightest = 1, runnerUp = 1;
                for (const int other : ends[junction]) {
                    if (other / 2 == line)
                        continue;
                    const double dot = DotProduct(own, DirectionFromStart(PointsFromEnd(lines, other), over));
                    runnerUp = std::min(runnerUp, std::max(straightest, dot));
                    straightest = std::min(straightest, dot);
                }
                return straightest <= StraightOnCosine && runnerUp - straightest >= MinStraightLead &&
                       (met.at(freeCell).size() != 1 ||
                        (length > spurLength + radius(junction) && met.at(junction).size() == 2 + spurs[junction]));
            };
            if (ends[freeCell].size() == 1 && met.at(junction).size() >= 3 && ends[junction].size() >= 2 &&
                (length <= spurLength || length <= 2 * radius(junction) || reach <= spurLength + radius(junction) ||
                 (length <= 2 * MaxTubeWidth && length <= 2 * widestBeyond()) || fillsWedge()) &&
                !freedAlongTube()) {
                drop(free, freeCell);
                drop(free ^ 1, junction);
                lines[line].Points.clear();
                cut.push_back(junction);
                break;
            }
        }
    }
    // Where a stub went, the two lines left at its junction run on into each other.
    RunOn(lines, ends, cut, shape);
    return !cut.empty();
}

} // namespace

void CutStubs(std::vector<TPolygonD>& lines, const TMask& shape, double spurLength)
{
    // A strong halo's ragged edge leaves burrs that branch: once their twigs are cut, a branch is a stub in turn.
    while (CutStubsOnce(lines, shape, spurLength)) {
    }
}

void PartAtGlowThreads(std::vector<TPolygonD>& lines, const TMask& shape)
{
    constexpr double Step = 0.5;
    const std::map<TCell, int> ends = EndsByCell(lines);
    std::vector<TPolygonD> parted;
    bool leftJunctions = false;
    for (TPolygonD& line : lines) {
        const bool freeStart = !line.Closed && ends.at(CellOf(line.Points.front())) == 1,
                   freeEnd = !line.Closed && ends.at(CellOf(line.Points.back())) == 1;
        TPathD points = line.Points;
        if (line.Closed)
            points.push_back(points.front());
        const double length = PolygonLength({points, false});
        TPathD samples = PointsEvery(points, Step);
        std::vector<double> radii;
        for (const TPointD sample : samples)
            radii.push_back(InscribedRadius(shape, NearestPixel(sample) + QPoint(1, 1)));
        // A closed line starts where the thinning first met the mask, its top left: beside a letter's upright that is
        // where its bowl's end is joined to it, and a thread that near the start would be left as the glow beyond a
        // free end. The line is walked from its widest point instead, where no thread can be; each sample keeps the
        // radius found at its place along the line.
        if (const auto widest = std::ranges::max_element(radii); line.Closed && widest != radii.begin()) {
            const double from = (widest - radii.begin()) * Step;
            TPathD turned = PathBeyond(points, from);
            double walked = 0;
            for (std::size_t i = 1; i < points.size() && (walked += PointDistance(points[i - 1], points[i])) < from;
                 ++i)
                turned.push_back(points[i]);
            turned.push_back(turned.front());
            const std::vector<double> found = std::exchange(radii, {});
            samples = PointsEvery(turned, Step);
            for (std::size_t j = 0; j < samples.size(); ++j) {
                const double at = std::fmod(from + j * Step, length);
                const std::size_t k = static_cast<std::size_t>(std::lround(at / Step));
                radii.push_back(found[k < found.size() ? k : 0]);
            }
            points = std::move(turned);
        }
        const int count = static_cast<int>(radii.size());
        // A thread is at most MaxGlowThreadShare of its tubes' own half-width, or MaxEvenGlowThreadShare between two
        // tubes about as wide, and no tube along the line is wider than its widest point.
        const double widestAlong = std::ranges::max(radii);
        // The tube's own half-width on one side of a sample: the median along its line there, over the widest tube's
        // width, where the light is the tube's again.
        const auto ownRadius = [&](int from, int way) {
            std::vector<double> near;
            for (int i = from; i >= 0 && i < count && std::abs(i - from) * Step <= MaxTubeWidth; i += way)
                near.push_back(radii[i]);
            std::ranges::nth_element(near, near.begin() + near.size() / 2);
            return near[near.size() / 2];
        };
        // Glow between two tubes is a thread across, with the wall on both sides of it: the wall round the letter,
        // and the wall that the tubes enclose, wider than a tube's width every way. A tube's own narrow stretch, as
        // round a small loop's hole, has that hole on one side, narrower than the tube; a line that runs past a notch
        // in the mask's ragged edge has the tube's light on the other.
        const auto wallOnBothSides = [&](int i, double thread, double own) {
            const TPointD at = samples[i];
            // Across the thread: towards the wall nearest to it, which the line's staircase need not run square to.
            const QPoint cell = NearestPixel(at) + QPoint(1, 1);
            if (!shape[shape.Clamp(cell)])
                return false; // the line crosses a hole here, a tube's own
            const int reachOut = static_cast<int>(std::ceil(thread)) + 1;
            TPointD normal{0, 1};
            double best = MaxCrossingRadius;
            for (int dy = -reachOut; dy <= reachOut; ++dy) {
                for (int dx = -reachOut; dx <= reachOut; ++dx) {
                    if (const double distance = std::hypot(dx, dy);
                        distance > 0 && !shape[shape.Clamp(cell + QPoint(dx, dy))] && distance < best) {
                        best = distance;
                        normal = PointD(dx, dy) * (1 / distance);
                    }
                }
            }
            const std::size_t least =
                static_cast<std::size_t>(std::ceil(MinThreadWallWidths * MinThreadWallWidths * 4 * own * own));
            return std::ranges::all_of(std::array{1.0, -1.0}, [&](double side) {
                const auto cellAt = [&](double out) {
                    return shape.Clamp(NearestPixel(at + normal * (side * out)) + QPoint(1, 1));
                };
                double out = 0;
                while (out <= 2 * thread + 1 && shape[cellAt(out)])
                    out += Step;
                if (shape[cellAt(out)])
                    return false;
                // The wall's cells reached from there, up to as many as it takes.
                std::set<std::pair<int, int>> seen{{cellAt(out).x(), cellAt(out).y()}};
                std::vector<QPoint> open{cellAt(out)};
                while (!open.empty() && seen.size() < least) {
                    const QPoint from = open.back();
                    open.pop_back();
                    for (const QPoint step : Neighbours8) {
                        const QPoint next = from + step;
                        if (next.x() < 0 || next.y() < 0 || next.x() >= shape.Width || next.y() >= shape.Height ||
                            shape[next] || !seen.insert({next.x(), next.y()}).second)
                            continue;
                        open.push_back(next);
                    }
                }
                return seen.size() >= least;
            });
        };
        // Each thread as the stretch cut from the line: out on either side to where the mask is again about as wide
        // as that side's tube, about the middle of its cap.
        std::vector<std::pair<double, double>> cuts;
        for (int i = 1; i + 1 < count; ++i) {
            if (radii[i] > MaxEvenGlowThreadShare * widestAlong || radii[i] > radii[i - 1] || radii[i] > radii[i + 1] ||
                (!cuts.empty() && i * Step <= cuts.back().second))
                continue;
            const double before = ownRadius(i, -1), after = ownRadius(i, 1);
            const double thread =
                (std::min(before, after) >= MaxNeckShare * std::max(before, after) ? MaxEvenGlowThreadShare
                                                                                   : MaxGlowThreadShare) *
                std::min(before, after);
            if (radii[i] > thread || !wallOnBothSides(i, thread, std::min(before, after)))
                continue;
            int from = i, to = i;
            while (from > 0 && radii[from] < before - 1)
                --from;
            while (to + 1 < count && radii[to] < after - 1)
                ++to;
            // The two tubes meet at an angle, as a letter's upright and its bowl's end do, each taken beyond the cap
            // where its line may still bend round into the thread; a tube that runs on straight through a narrow
            // stretch is one tube.
            const TPointD back = UnitDirection(PointAlong(points, std::max(0.0, from * Step - before)),
                                               PointAlong(points, std::max(0.0, from * Step - 3 * before)));
            const TPointD on = UnitDirection(PointAlong(points, std::min(length, to * Step + after)),
                                             PointAlong(points, std::min(length, to * Step + 3 * after)));
            // The glow bridges the gap ahead of one tube's end to the other's side, running straight on from the end;
            // where a tube's own light narrows at its corner, as at a dip between LEDs there, the narrow stretch cuts
            // across the corner, aslant to both arms.
            const TPointD across = UnitDirection(PointAlong(points, from * Step), PointAlong(points, to * Step));
            if (DotProduct(back, on) <= MaxThreadRunOnCosine ||
                std::max(DotProduct(on, across), -DotProduct(back, across)) < MinThreadOnFromEndCosine)
                continue;
            // Beyond the thread and its cap each tube runs on whole, about as wide as the widest there; a dotted
            // tube narrows again and again between its LEDs.
            const auto wholeFrom = [&](int start, int way) {
                double widest = 0;
                for (int k = start; k >= 0 && k < count && std::abs(k - start) * Step <= 2 * MaxTubeWidth; k += way)
                    widest = std::max(widest, radii[k]);
                for (int k = start + way * static_cast<int>(std::ceil(widest / Step));
                     k >= 0 && k < count && std::abs(k - start) * Step <= 2 * MaxTubeWidth; k += way) {
                    if (radii[k] < MaxNeckShare * widest)
                        return false;
                }
                return true;
            };
            if (!wholeFrom(from, -1) || !wholeFrom(to, 1))
                continue;
            // A thread at the line's free end is the glow beyond a tube's end, left to the rules for ends; one at a
            // junction joins the tube to the others there, and the stretch beyond it goes with it.
            const bool atStart = from * Step < 2 * before, atEnd = (count - 1 - to) * Step < 2 * after;
            if ((atStart && (freeStart || line.Closed)) || (atEnd && (freeEnd || line.Closed)) || (atStart && atEnd))
                continue;
            cuts.emplace_back(atStart ? 0 : from * Step, atEnd ? length : to * Step);
        }
        if (cuts.empty()) {
            parted.push_back(std::move(line));
            continue;
        }
        const auto piece = [&](double from, double to) {
            TPathD kept = PathBeyond(points, from);
            double walked = 0;
            std::size_t i = 1;
            while (i < kept.size() && (walked += PointDistance(kept[i - 1], kept[i])) < to - from)
                ++i;
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(std::min(i, kept.size())), kept.end());
            kept.push_back(PointAlong(points, to));
            return TPolygonD{kept, false};
        };
        // A closed line parted once is one open line from the thread round to it; parted more, one line each.
        if (line.Closed) {
            TPolygonD first = piece(cuts.back().second, length);
            const TPolygonD rest = piece(0, cuts.front().first);
            first.Points.insert(first.Points.end(), rest.Points.begin() + 1, rest.Points.end());
            parted.push_back(std::move(first));
        } else {
            if (cuts.front().first > 0)
                parted.push_back(piece(0, cuts.front().first));
            if (cuts.back().second < length)
                parted.push_back(piece(cuts.back().second, length));
            leftJunctions = leftJunctions || cuts.front().first == 0 || cuts.back().second == length;
        }
        for (std::size_t k = 0; k + 1 < cuts.size(); ++k)
            parted.push_back(piece(cuts[k].second, cuts[k + 1].first));
    }
    lines = std::move(parted);
    // Where a thread went from a junction, the lines left there run on into each other.
    if (leftJunctions)
        RunOnWherePaired(lines, shape);
}

void EndAgainstPassingTubes(std::vector<TPolygonD>& lines, const TMask& shape)
{
    std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    // Each end's points, running away from the end.
    const auto leaving = [&](int end) { return PointsFromEnd(lines, end); };
    std::vector<TCell> passed;
    for (auto& [cell, endsThere] : ends) {
        if (endsThere.size() != 3)
            continue;
        const double radius = InscribedRadius(shape, QPoint(cell.first + 1, cell.second + 1));
        // The direction is taken over the tube's width, beyond the junction's own bend. Where glow fills the corners
        // beside a narrow tube's joint, as at a small A's bar, the thinning bends the passing tube's lines towards
        // the ending one over more than that width: then each way is also taken along its line's next width on, where
        // the line runs along its tube again, and the passing tube is the pair that either measure finds straight.
        const auto ending = [&](const auto& direction) -> std::optional<int> {
            std::array<double, 3> dots; // dots[i]: the two lines other than i
            for (int i = 0; i < 3; ++i)
                dots[i] = DotProduct(direction(endsThere[(i + 1) % 3]), direction(endsThere[(i + 2) % 3]));
            const int least = static_cast<int>(std::ranges::min_element(dots) - dots.begin());
            const double runnerUp = std::min(dots[(least + 1) % 3], dots[(least + 2) % 3]);
            if (dots[least] >= StraightOnCosine || runnerUp - dots[least] < MinStraightLead)
                return std::nullopt;
            return least;
        };
        const auto acrossWidth = [&](int end) { return DirectionFromStart(leaving(end), 2 * radius); };
        const auto beyondBend = [&](int end) {
            const TPathD points = leaving(end);
            if (PolygonLength({points, false}) <= BeyondBendWidths * 2 * radius)
                return acrossWidth(end);
            return UnitDirection(PointAlong(points, 2 * radius), PointAlong(points, BeyondBendWidths * 2 * radius));
        };
        std::optional<int> found = ending(acrossWidth);
        const bool bendsAtJunction = !found;
        if (!found)
            found = ending(beyondBend);
        if (!found)
            continue;
        const int end = endsThere[*found];
        TPathD points = leaving(end);
        // A small loop that the thinning pressed flat into the ending line, as at a B's middle turn, is no stroke that
        // ends against a passing tube: that line ends nowhere else, and its light beyond the junction is wider than
        // the tube that runs round it. The junction is left whole, for the join to run the route out along that line
        // and back.
        const int one = endsThere[(*found + 1) % 3], other = endsThere[(*found + 2) % 3];
        const auto farEnd = ends.find(CellOf(EndPoint(lines, end ^ 1)));
        const bool pressedLoop =
            bendsAtJunction && (farEnd == ends.end() || farEnd->second.size() == 1) &&
            DotProduct(acrossWidth(one), acrossWidth(other)) > PressedLoopArmsCosine &&
            PolygonLength({points, false}) <
                MaxPressedLoopShare * std::min(PolygonLength(lines[one / 2]), PolygonLength(lines[other / 2]));
        if (pressedLoop) {
            double pressed = 0;
            for (double along = 2 * radius; along < PolygonLength({points, false}); along += 0.5)
                pressed =
                    std::max(pressed, InscribedRadius(shape, NearestPixel(PointAlong(points, along)) + QPoint(1, 1)));
            if (pressed > MinPressedLoopWidthShare * std::min(MedianRadiusAlong(lines[one / 2], shape),
                                                              MedianRadiusAlong(lines[other / 2], shape)))
                continue;
        }
        // Where glow widens the junction, a short stroke that ends there, as a small letter's bar, lies within the
        // reach that the cut below looks along for a neck and a cap: it is left whole, and the passing tube runs on.
        if (PolygonLength({points, false}) <= 4 * radius) {
            std::erase(endsThere, end);
            passed.push_back(cell);
            continue;
        }
        // The ending tube's line stops at the passing tube's side. Where glow bridges a gap between them, the mask
        // narrows to a neck there, and beyond it widens over the end's round cap: the line stops at the cap's centre,
        // where the mask is about as wide as the ending tube.
        const auto radiusAt = [&](double along) {
            return InscribedRadius(shape, NearestPixel(PointAlong(points, along)) + QPoint(1, 1));
        };
        double neck = radius, narrowest = MaxCrossingRadius, own = 0;
        for (double along = radius; along <= 3 * radius; along += 0.5) {
            if (const double there = radiusAt(along); there <= narrowest)
                neck = along, narrowest = there;
        }
        for (double along = neck; along <= neck + 3 * radius; along += 0.5)
            own = std::max(own, radiusAt(along));
        double cut = radius;
        if (narrowest < MaxNeckShare * own) {
            cut = neck;
            while (radiusAt(cut) < own - 1)
                cut += 0.5;
        }
        // A hole that dim glow leaves between the tubes may draw the junction off the passing tube's middle, on to
        // the hole's edge, where no neck is found within its reach. The ending tube's line then crosses the hole and
        // stops at its cap's centre, the first point beyond where the mask is about as wide as the tube on its own
        // line; a tube's width there is taken one to two widest tubes' widths along its line, beyond the junction. The
        // passing tube's is the wider of its two lines': the hole may run on along one of them, whose line then keeps
        // to the hole's edge, as an E's upright below its middle bar, and a point of it there is as narrow as the hole
        // leaves it.
        if (radius <= 1) {
            const double ownWidth = WidthAlong(points, shape);
            const double passing = std::max(WidthAlong(leaving(endsThere[(*found + 1) % 3]), shape),
                                            WidthAlong(leaving(endsThere[(*found + 2) % 3]), shape));
            if (std::min(ownWidth, passing) - radius > MaxOffMiddle && PolygonLength({points, false}) > 4 * passing) {
                cut = 0;
                while (cut < 2 * passing && radiusAt(cut) < ownWidth - 1)
                    cut += 0.5;
            }
        }
        const TPointD stop = PointAlong(points, cut);
        double walked = 0;
        std::size_t kept = 1;
        while (kept < points.size() && (walked += PointDistance(points[kept - 1], points[kept])) <= cut)
            ++kept;
        points.erase(points.begin(), points.begin() + kept);
        points.insert(points.begin(), stop);
        if (end % 2 == 1)
            std::ranges::reverse(points);
        lines[end / 2].Points = std::move(points);
        std::erase(endsThere, end);
        passed.push_back(cell);
    }
    RunOn(lines, ends, passed, shape);
}

/// Where a tube's halo lights the wall above the threshold, the mask is wider than the tube by the halo, and the
/// halo ahead of its end, lit by the tube on one side only, is dimmer than beside it: the thinning's end, as far from
/// the mask's edge ahead as from its sides, falls short of the end's cap. Where the tube's own light runs on straight
/// ahead of the line's end by more than its half-width across the tube, the end goes on to that half-width short of
/// where the light ends, as its round cap is centred. Where that light grows wider than the tube's, the line runs into
/// another tube, and its end is left as it is; so it is where the light comes again within the tube's width past its
/// end, unless the end lies well inside its own light, as one cut back where glow widened a junction.
template <class LightAt>
void ReachLightsEnd(TPolygonD& line, bool atBack, LightAt lightAt, int lit, double halfWidth, const QRect& photo)
{
    TPathD points = line.Points;
    if (atBack)
        std::ranges::reverse(points);
    const TPointD end = points.front(), outward = UnitDirection(PointAlong(points, DirectionLength), end);
    const TPointD across{-outward.Y, outward.X};
    const auto litAhead = [&](double ahead) {
        const TPointD at = end + outward * ahead;
        return std::max({lightAt(at), lightAt(at + across), lightAt(at - across)}) >= lit;
    };
    double ahead = 0;
    while (ahead < MaxTubeWidth && litAhead(ahead + 0.5)) {
        ahead += 0.5;
        const TPointD at = end + outward * ahead;
        if (lightAt(at + across * (halfWidth + 2)) >= lit && lightAt(at - across * (halfWidth + 2)) >= lit)
            return;
    }
    const double reach = ahead - halfWidth;
    if (reach < MinTipReach || ahead >= MaxTubeWidth)
        return;
    // Light that comes again past the end is another tube's, across a gap that glow lights. That tube's glow carries
    // the light ahead of an end already at its cap a little farther than round a free cap, so such an end is left
    // where it is. Where glow widens the junction between a stroke's end and the side of a tube it meets, as at a
    // T's upright below its bar, the cut back to the junction's neck stops where the halo round the cap grows as wide
    // as along the tube, up to three half-widths short of the cap: such an end goes on to its cap. A longer reach is
    // the light of a noisy halo, which hovers at the threshold past a thin tube's end. Past the photo's edge, where
    // the edge's own light is read again, no such light is seen.
    const double farthest = ahead + 2 * halfWidth + 1;
    const bool cutBack = reach > MinCutBackReach * halfWidth && reach <= MaxCutBackReach * halfWidth &&
                         photo.contains(NearestPixel(end + outward * farthest));
    for (double beyond = ahead + 1; !cutBack && beyond <= farthest; beyond += 0.5) {
        if (litAhead(beyond))
            return;
    }
    ExtendEnd(line, atBack, end + outward * reach);
}

void EndInOwnLight(std::vector<TPolygonD>& lines, const TRaster<std::uint8_t>& brightness)
{
    const auto lightAt = [&](TPointD point) { return brightness[brightness.Clamp(NearestPixel(point))]; };
    const QRect photo(0, 0, brightness.Width, brightness.Height);
    // Along a line, the brightest of the pixels across it: a thin tube's line may lie a pixel off its brightest one.
    const auto lightAlong = [&](TWalkAcross& walk, double along) {
        const auto [at, normal] = walk.At(along);
        return std::max({lightAt(at), lightAt(at + normal), lightAt(at - normal)});
    };
    // The ends that meet others', at crossings and junctions, are left to the joining of lines.
    std::map<TCell, int> endsByCell = EndsByCell(lines);
    for (TPolygonD& line : lines) {
        const double length = PolygonLength(line);
        if (line.Closed || length < 4 * MinGapRun)
            continue;
        // The tube's own light: the dimmest tenth along the middle half of its line, which an LED tube's dips and
        // sensor noise bring down too, so that neither reads as a gap.
        std::vector<int> middle;
        TWalkAcross alongMiddle(line.Points);
        for (double along = length / 4; along <= 3 * length / 4; along += 1)
            middle.push_back(lightAlong(alongMiddle, along));
        std::ranges::nth_element(middle, middle.begin() + middle.size() / 10);
        const int own = middle[middle.size() / 10], lit = own - MinGapContrast / 2;
        if (own < 2 * MinGapContrast)
            continue;
        // The light's half-width across the tube, on the mean over the line's middle half.
        double across = 0;
        int count = 0;
        TWalkAcross acrossMiddle(line.Points);
        for (double along = length / 4; along <= 3 * length / 4; along += 2) {
            const auto [at, normal] = acrossMiddle.At(along);
            for (const double side : {-1.0, 1.0}) {
                double reach = 0;
                while (reach < MaxTubeWidth && lightAt(at + normal * (side * (reach + 0.5))) >= lit)
                    reach += 0.5;
                across += reach;
                ++count;
            }
        }
        const double halfWidth = across / count;
        // Round the end of a tube whose light is hardly wider than the blur, the light fades sooner along the line
        // than across it, and the cap cannot be found from it.
        if (halfWidth < MinGapRun / 2)
            continue;
        for (const bool atBack : {false, true}) {
            TPathD points = line.Points;
            if (atBack)
                std::ranges::reverse(points);
            if (endsByCell[CellOf(points.front())] > 1)
                continue;
            // In pixels from the end: the dim light's run, and its sum.
            double gap = 0, sum = 0;
            TWalkAcross fromEnd(points);
            while (gap <= length / 4 && lightAlong(fromEnd, gap) < lit)
                sum += lightAlong(fromEnd, gap), gap += 1;
            if (gap == 0) {
                ReachLightsEnd(line, atBack, lightAt, lit, halfWidth, photo);
                continue;
            }
            // Beyond the reach of the end's round cap, the gap is dark right across the tube's light: a line that
            // hooks into the halo along its tube's edge near its end runs through dim light too, beside the tube's.
            bool darkAcross = true;
            TWalkAcross overGap(points);
            for (double along = 0; along < gap - halfWidth - 1; along += 1) {
                const auto [at, normal] = overGap.At(along);
                for (double reach = 0.5; reach <= halfWidth + 1; reach += 0.5)
                    darkAcross = darkAcross && lightAt(at + normal * reach) < lit && lightAt(at - normal * reach) < lit;
            }
            if (!darkAcross || gap < MinGapRun || gap > length / 4 || sum / gap > own - MinGapContrast)
                continue;
            // The light's edge lies as far inside the cap as inside the tube's sides, so the cap is centred that
            // half-width on from where the light begins.
            const double cut = std::min(gap + halfWidth, length / 4);
            TPathD kept = PathBeyond(points, cut);
            if (atBack)
                std::ranges::reverse(kept);
            line.Points = std::move(kept);
        }
    }
}

void OpenBridgedTips(std::vector<TPolygonD>& lines, const TMask& shape)
{
    const std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    // The direction in which the line leaves its end, taken over the tube's width.
    const auto leaving = [&](int end, double over) {
        const TPathD points = PointsFromEnd(lines, end);
        const auto away =
            std::ranges::find_if(points, [&](TPointD point) { return PointDistance(point, points.front()) >= over; });
        return UnitDirection(points.front(), away == points.end() ? points.back() : *away);
    };
    for (int line = 0; line < std::ssize(lines); ++line) {
        if (lines[line].Closed || lines[line].Points.empty())
            continue;
        const TCell one = CellOf(lines[line].Points.front()), other = CellOf(lines[line].Points.back());
        const auto atOne = ends.find(one), atOther = ends.find(other);
        if (one == other || atOne->second.size() != 3 || atOther->second.size() != 3)
            continue;
        // The other piece between the two junctions, and the line that leaves each of them.
        int piece = -1, armOne = -1, armOther = -1;
        for (const int end : atOne->second) {
            if (end / 2 == line || lines[end / 2].Points.empty())
                continue;
            if (std::ranges::find(atOther->second, end ^ 1) != atOther->second.end())
                piece = end / 2;
            else
                armOne = end;
        }
        for (const int end : atOther->second) {
            if (end / 2 != line && end / 2 != piece && !lines[end / 2].Points.empty())
                armOther = end;
        }
        // The tip is shorter than the arms that run on beyond it, the bridge shorter than the tip.
        const double tip = piece < 0 ? 0 : PolygonLength(lines[piece]);
        if (piece < 0 || armOne < 0 || armOther < 0 || tip <= PolygonLength(lines[line]) ||
            PolygonLength(lines[armOne / 2]) <= tip || PolygonLength(lines[armOther / 2]) <= tip)
            continue;
        // A tube that turns back through the two junctions leaves both on one side, and the bridge spans the mask
        // from one to the other within twice its width; the tip reaches farther the other way.
        const TPointD from = EndPoint(lines, 2 * line), to = EndPoint(lines, 2 * line + 1);
        const double radius = std::max(InscribedRadius(shape, NearestPixel(from) + QPoint(1, 1)),
                                       InscribedRadius(shape, NearestPixel(to) + QPoint(1, 1)));
        const TPointD leavesOne = leaving(armOne, 2 * radius), leavesOther = leaving(armOther, 2 * radius);
        if (DotProduct(leavesOne, leavesOther) <= 0 || PolygonLength(lines[line]) > 4 * radius)
            continue;
        // The arms spread apart beyond a tip; those of two tubes side by side, whose glow joins their ends, run on as
        // far apart as there.
        const double along =
            std::min({8 * radius, PolygonLength(lines[armOne / 2]), PolygonLength(lines[armOther / 2])});
        if (PointDistance(PointAlong(PointsFromEnd(lines, armOne), along),
                          PointAlong(PointsFromEnd(lines, armOther), along)) < PointDistance(from, to) + along / 4)
            continue;
        const TPointD middle = (from + to) * 0.5, ahead = (leavesOne + leavesOther) * -1.0;
        const auto reach = [&](const TPolygonD& path) {
            double farthest = 0;
            for (const TPointD point : path.Points)
                farthest = std::max(farthest, DotProduct(point - middle, ahead));
            return farthest;
        };
        if (reach(lines[piece]) > reach(lines[line]) + radius)
            lines[line].Points.clear();
    }
    std::erase_if(lines, [](const TPolygonD& line) { return line.Points.empty(); });
}

void OpenTouchingTubes(std::vector<TPolygonD>& lines, const TMask& shape)
{
    std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    const auto radius = [&](TCell cell) { return InscribedRadius(shape, QPoint(cell.first + 1, cell.second + 1)); };
    // The direction in which the line leaves its end, taken beyond the junction's own bend.
    const auto leaving = [&](int end, double bend) {
        const TPathD points = PointsFromEnd(lines, end);
        return UnitDirection(PointAlong(points, bend), PointAlong(points, 3 * bend));
    };
    std::vector<TCell> opened;
    for (int line = 0; line < std::ssize(lines); ++line) {
        if (lines[line].Closed || lines[line].Points.empty())
            continue;
        const TCell one = CellOf(lines[line].Points.front()), other = CellOf(lines[line].Points.back());
        if (one == other || ends[one].size() != 3 || ends[other].size() != 3)
            continue;
        const double radii = radius(one) + radius(other);
        if (PolygonLength(lines[line]) > MaxTouchRadii * radii)
            continue;
        // The tube's two lines at each junction, none of them another piece between the two.
        std::array<std::vector<int>, 2> tubes;
        for (int side = 0; side < 2; ++side) {
            for (const int end : ends[side == 0 ? one : other]) {
                if (end / 2 != line && CellOf(EndPoint(lines, end ^ 1)) != (side == 0 ? other : one))
                    tubes[side].push_back(end);
            }
        }
        if (tubes[0].size() != 2 || tubes[1].size() != 2)
            continue;
        const double over = std::max(radii, DirectionLength / 2);
        if (DotProduct(leaving(tubes[0][0], over), leaving(tubes[0][1], over)) >= StraightOnCosine ||
            DotProduct(leaving(tubes[1][0], over), leaving(tubes[1][1], over)) >= StraightOnCosine)
            continue;
        if (DotProduct(leaving(tubes[0][0], over), leaving(tubes[1][0], over)) < 0)
            std::swap(tubes[1][0], tubes[1][1]);
        const double widest = std::max(radius(one), radius(other));
        const TPointD centre = (lines[line].Points.front() + lines[line].Points.back()) * 0.5;
        const double start = PointDistance(centre, lines[line].Points.front()) + 2 * widest;
        const bool sideBySide = std::ranges::all_of(std::array{0, 1}, [&](int i) {
            return RunSideBySide(PointsFromEnd(lines, tubes[0][i]), PointsFromEnd(lines, tubes[1][i]), centre, start,
                                 widest);
        });
        if (!sideBySide)
            continue;
        std::erase(ends[one], 2 * line);
        std::erase(ends[other], 2 * line + 1);
        lines[line].Points.clear();
        opened.push_back(one);
        opened.push_back(other);
    }
    // Each tube runs on through its junction.
    RunOn(lines, ends, opened, shape);
}

void ShareMergedStretches(std::vector<TPolygonD>& lines, const TMask& shape)
{
    const std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    const auto radius = [&](TPointD point) { return InscribedRadius(shape, NearestPixel(point) + QPoint(1, 1)); };
    // The two other lines at the stretch's end, where both leave it side by side, away from the stretch: in order
    // across the way they leave.
    const auto sideBySide = [&](int stretch, int end) -> std::optional<std::array<int, 2>> {
        const TPointD junction = EndPoint(lines, end);
        const auto at = ends.find(CellOf(junction));
        std::vector<int> others;
        for (const int other : at->second) {
            if (other / 2 != stretch)
                others.push_back(other);
        }
        if (at->second.size() != 3 || others.size() != 2 || others[0] / 2 == others[1] / 2)
            return std::nullopt;
        // Beyond the junction's own bend, where each line runs its tube's way.
        const double merged = radius(junction), start = 2 * merged;
        std::array<TPointD, 2> out, on;
        for (int i = 0; i < 2; ++i) {
            const TPathD points = PointsFromEnd(lines, others[i]);
            const std::optional<TPointD> near = PointAtDistance(points, junction, start),
                                         far = PointAtDistance(points, junction, start + 2 * merged);
            if (!near || !far)
                return std::nullopt;
            out[i] = *near, on[i] = *far;
        }
        const TPathD stretchPoints = PointsFromEnd(lines, end);
        const std::optional<TPointD> along =
            PointAtDistance(stretchPoints, junction, std::min(start, 0.5 * PolygonLength(lines[stretch])));
        if (!along)
            return std::nullopt;
        const TPointD back = UnitDirection(junction, *along);
        const TPointD way = UnitDirection(out[0], on[0]) + UnitDirection(out[1], on[1]);
        if (DotProduct(UnitDirection(out[0], on[0]), back) >= TouchingRunsOnCosine ||
            DotProduct(UnitDirection(out[1], on[1]), back) >= TouchingRunsOnCosine ||
            !RunSideBySide(PointsFromEnd(lines, others[0]), PointsFromEnd(lines, others[1]), junction, start, merged))
            return std::nullopt;
        const bool swapped = CrossProduct(way, out[0] - junction) > CrossProduct(way, out[1] - junction);
        return swapped ? std::array{others[1], others[0]} : std::array{others[0], others[1]};
    };
    std::vector<std::pair<int, int>> pairs;
    const int count = static_cast<int>(lines.size());
    for (int stretch = 0; stretch < count; ++stretch) {
        const TPolygonD& line = lines[stretch];
        if (line.Closed || CellOf(line.Points.front()) == CellOf(line.Points.back()) ||
            radius(PointAlong(line.Points, PolygonLength(line) / 2)) > MaxMergedThinRadius)
            continue;
        const std::optional<std::array<int, 2>> before = sideBySide(stretch, 2 * stretch),
                                                after = sideBySide(stretch, 2 * stretch + 1);
        if (!before || !after)
            continue;
        // The lines at the start leave it the other way, so that the second there lies on the side of the first at the
        // end: the stretch joins those two, the tube on one side, and its copy the tube on the other.
        const int copy = static_cast<int>(lines.size());
        lines.push_back(lines[stretch]);
        pairs.emplace_back((*before)[1], 2 * stretch);
        pairs.emplace_back((*after)[0], 2 * stretch + 1);
        pairs.emplace_back((*before)[0], 2 * copy);
        pairs.emplace_back((*after)[1], 2 * copy + 1);
    }
    SplicePairs(lines, pairs);
    std::erase_if(lines, [](const TPolygonD& line) { return line.Points.empty(); });
}

void DropSpecksBesideTubes(std::vector<TPolygonD>& lines, const TMask& shape, double spurLength)
{
    std::vector<QRectF> bounds;
    for (const TPolygonD& line : lines) {
        QRectF box;
        for (const TPointD point : line.Points)
            box |= QRectF(point.X, point.Y, 0, 0)
                       .adjusted(-MaxCrossingRadius, -MaxCrossingRadius, MaxCrossingRadius, MaxCrossingRadius);
        bounds.push_back(box);
    }
    // The nearest a tube's line comes to the point, and the tube's radius there; 0 for the radius where none is near.
    const auto nearestTube = [&](TPointD point, int speck) {
        double nearest = MaxCrossingRadius;
        TPointD at{};
        for (int line = 0; line < std::ssize(lines); ++line) {
            const TPathD& points = lines[line].Points;
            if (line == speck || PolygonLength(lines[line]) < MaxSpeckShare * PolygonLength(lines[speck]) ||
                !bounds[line].contains(point.X, point.Y))
                continue;
            const std::size_t count = points.size() + (lines[line].Closed ? 1 : 0);
            for (std::size_t i = 0; i + 1 < count; ++i) {
                const TPointD a = points[i], b = points[(i + 1) % points.size()];
                if (const double distance = PointSegmentDistance(point, a, b); distance < nearest) {
                    nearest = distance;
                    const TPointD along = b - a;
                    const double squared = DotProduct(along, along);
                    at = squared > 0 ? a + along * std::clamp(DotProduct(point - a, along) / squared, 0.0, 1.0) : a;
                }
            }
        }
        return nearest < MaxCrossingRadius ? nearest - InscribedRadius(shape, NearestPixel(at) + QPoint(1, 1)) : 1e9;
    };
    const std::map<TCell, int> ends = EndsByCell(lines);
    // A short line that meets no other, along a thread of lit cells no wider than two, is no tube's: it is a speck of
    // noise in a burnt-out core or halo whose own pixels did not pass.
    const auto lonelyThread = [&](const TPolygonD& line) {
        return ends.at(CellOf(line.Points.front())) == 1 && ends.at(CellOf(line.Points.back())) == 1 &&
               std::ranges::all_of(line.Points, [&](TPointD point) {
                   return InscribedRadius(shape, NearestPixel(point) + QPoint(1, 1)) <= MaxThreadRadius;
               });
    };
    std::vector<bool> speck(lines.size());
    for (int line = 0; line < std::ssize(lines); ++line) {
        if (lines[line].Closed || PolygonLength(lines[line]) > 2 * spurLength)
            continue;
        speck[line] = lonelyThread(lines[line]) || std::ranges::all_of(lines[line].Points, [&](TPointD point) {
                          return nearestTube(point, line) <= spurLength;
                      });
    }
    for (int line = std::ssize(lines) - 1; line >= 0; --line) {
        if (speck[line])
            lines.erase(lines.begin() + line);
    }
}

void JoinBrokenEnds(std::vector<TPolygonD>& lines)
{
    const std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    // Specks of the tube's ragged edge have free ends too, but are no pieces of it.
    std::vector<int> free;
    for (const auto& [cell, endsThere] : ends) {
        if (endsThere.size() == 1 && PolygonLength(lines[endsThere.front() / 2]) >= 2 * BrokenEndsReach)
            free.push_back(endsThere.front());
    }
    const auto outward = [&](int end) { return DirectionFromStart(PointsFromEnd(lines, end)) * -1.0; };
    // Each free end's one clear partner: the nearest free end that points back at it.
    std::map<int, int> partner;
    for (const int end : free) {
        int nearest = -1;
        double best = BrokenEndsReach + BrokenEndsLead, runnerUp = best;
        for (const int other : free) {
            const double apart = PointDistance(EndPoint(lines, end), EndPoint(lines, other));
            if (other / 2 == end / 2 || apart > BrokenEndsReach ||
                DotProduct(outward(end), outward(other)) > -FacingEndsCosine)
                continue;
            if (apart < best)
                runnerUp = best, best = apart, nearest = other;
            else
                runnerUp = std::min(runnerUp, apart);
        }
        if (nearest >= 0 && runnerUp - best >= BrokenEndsLead)
            partner[end] = nearest;
    }
    std::vector<std::pair<int, int>> pairs;
    for (const auto& [end, other] : partner) {
        if (end < other && partner.contains(other) && partner.at(other) == end)
            pairs.emplace_back(end, other);
    }
    SplicePairs(lines, pairs);
    std::erase_if(lines, [](const TPolygonD& line) { return line.Points.empty(); });
}

void JoinAcrossCrossingTubes(std::vector<TPolygonD>& lines, const TRaster<std::uint8_t>& classes, int inkClass)
{
    const auto classAt = [&](TPointD point) -> int {
        const QPoint at = NearestPixel(point);
        if (at.x() < 0 || at.y() < 0 || at.x() >= classes.Width || at.y() >= classes.Height)
            return -1;
        return classes[at];
    };
    const auto ofOtherInk = [&](int met) { return met > 0 && met != inkClass; };
    // Whether the gap from one end to the other lies across tubes of other inks that run on beyond it: beyond the
    // gap's width from its middle, and at least half of it aside from the line through the ends. A crossing's
    // burnt-out middle may hold pieces of a third ink.
    const auto acrossOtherTube = [&](TPointD from, TPointD to) {
        const double gap = PointDistance(from, to);
        const TPointD along = UnitDirection(from, to);
        bool crossed = false;
        int unlit = 0;
        for (int k = 1; k < static_cast<int>(gap); ++k) {
            const int met = classAt(from + along * k);
            if (met < 0 || (met == 0 && ++unlit > MaxCrossingHole))
                return false;
            crossed = crossed || ofOtherInk(met);
        }
        if (!crossed)
            return false;
        const TPointD middle = (from + to) * 0.5;
        bool onOneSide = false, onOtherSide = false;
        const int reach = static_cast<int>(std::ceil(2 * gap));
        for (int dy = -reach; dy <= reach; ++dy) {
            for (int dx = -reach; dx <= reach; ++dx) {
                const TPointD cell{std::round(middle.X) + dx, std::round(middle.Y) + dy};
                const TPointD offset = cell - middle;
                const double distance = PointDistance(cell, middle);
                const double aside = along.X * offset.Y - along.Y * offset.X;
                if (distance < gap || distance > 2 * gap || std::abs(aside) < gap / 2 || !ofOtherInk(classAt(cell)))
                    continue;
                (aside > 0 ? onOneSide : onOtherSide) = true;
            }
        }
        return onOneSide && onOtherSide;
    };
    const auto open = [&](int end) { return !lines[end / 2].Closed && lines[end / 2].Points.size() >= 2; };
    // Each end's nearest end of another line within the widest gap.
    const auto nearest = [&](int end) {
        int best = -1;
        double bestGap = MaxCrossedGap;
        for (int other = 0; other < 2 * std::ssize(lines); ++other) {
            if (!open(end) || !open(other) || other / 2 == end / 2)
                continue;
            const double gap = PointDistance(EndPoint(lines, end), EndPoint(lines, other));
            if (gap >= 1 && gap < bestGap) {
                best = other;
                bestGap = gap;
            }
        }
        return best;
    };
    for (bool joined = true; joined;) {
        joined = false;
        for (int end = 0; end < 2 * std::ssize(lines) && !joined; ++end) {
            const int other = nearest(end);
            if (other < end || nearest(other) != end)
                continue;
            // Each line is taken from as far back from its end as the gap is wide, beyond the bend along the tube
            // that cuts it.
            const double gap = PointDistance(EndPoint(lines, end), EndPoint(lines, other));
            const TPathD first = PointsFromEnd(lines, end), second = PointsFromEnd(lines, other);
            const TPointD firstFrom = PointAlong(first, gap), secondFrom = PointAlong(second, gap);
            const TPointD across = UnitDirection(firstFrom, secondFrom);
            if (DotProduct(across, UnitDirection(PointAlong(first, 2 * gap), firstFrom)) < CrossedFacingCosine ||
                DotProduct(across, UnitDirection(secondFrom, PointAlong(second, 2 * gap))) < CrossedFacingCosine ||
                !acrossOtherTube(EndPoint(lines, end), EndPoint(lines, other)))
                continue;
            TPolygonD line;
            line.Points = PathBeyond(first, gap);
            std::ranges::reverse(line.Points);
            std::ranges::copy(PathBeyond(second, gap), std::back_inserter(line.Points));
            const int low = std::min(end, other) / 2, high = std::max(end, other) / 2;
            lines[low] = std::move(line);
            lines.erase(lines.begin() + high);
            joined = true;
        }
    }
}

void RunOnWherePaired(std::vector<TPolygonD>& lines, const TMask& shape)
{
    std::map<TCell, std::vector<int>> ends = OpenEndsByCell(lines);
    std::vector<TCell> paired;
    for (const auto& [cell, endsThere] : ends) {
        if (endsThere.size() == 2)
            paired.push_back(cell);
    }
    RunOn(lines, ends, paired, shape);
}

void ReachTubeEnds(std::vector<TPolygonD>& lines, const TMask& shape)
{
    std::map<TCell, int> endsInCell = EndsByCell(lines);
    for (TPolygonD& line : lines) {
        if (line.Closed)
            continue;
        // An end shared with another line is a junction or a crossing, not the end of a tube.
        const bool startIsFree = endsInCell[CellOf(line.Points.front())] == 1;
        if (endsInCell[CellOf(line.Points.back())] == 1)
            ReachTubeEnd(line, true, shape);
        if (startIsFree)
            ReachTubeEnd(line, false, shape);
    }
}

namespace {

/// The point that far along a line from one of its points, forwards or, where along is negative, backwards; an open
/// line's end where it is shorter.
TPointD PointAlongFrom(const TPolygonD& line, int from, double along)
{
    const int count = static_cast<int>(line.Points.size()), step = along < 0 ? -1 : 1;
    double left = std::abs(along);
    for (int at = from;;) {
        const int next = at + step;
        if (!line.Closed && (next < 0 || next >= count))
            return line.Points[at];
        const TPointD here = line.Points[at], there = line.Points[(next + count) % count];
        const double length = PointDistance(here, there);
        if (left <= length && length > 0)
            return here + (there - here) * (left / length);
        left -= length;
        at = (next + count) % count;
        if (at == from)
            return here;
    }
}

/// The median inscribed radius on some of the line's points, spread along it: its tube's half-width, beside its tips
/// and junctions.
double MedianRadiusAlong(const TPolygonD& line, const TMask& shape)
{
    constexpr std::size_t Samples = 64;
    const std::size_t stride = std::max<std::size_t>(1, line.Points.size() / Samples);
    std::vector<double> radii;
    for (std::size_t i = 0; i < line.Points.size(); i += stride)
        radii.push_back(InscribedRadius(shape, NearestPixel(line.Points[i]) + QPoint(1, 1)));
    std::ranges::nth_element(radii, radii.begin() + radii.size() / 2);
    return radii[radii.size() / 2];
}

/// The mask's half-width across the line's arms, from near to twice as far along it either side of the point, measured
/// along rays as a tip's reach ahead is, so that a ragged edge lies as far along both.
double HalfWidthAcrossArms(const TPolygonD& line, const TMask& shape, int at, double near, double limit)
{
    double sum = 0;
    int rays = 0;
    for (const double along : {-2 * near, -1.5 * near, -near, near, 1.5 * near, 2 * near}) {
        const TPointD point = PointAlongFrom(line, at, along);
        const TPointD way = UnitDirection(PointAlongFrom(line, at, along - 2), PointAlongFrom(line, at, along + 2));
        if (way == TPointD{})
            continue;
        const TPointD across{-way.Y, way.X};
        sum += RayToEdge(shape, point, across, limit) + RayToEdge(shape, point, across * -1.0, limit);
        rays += 2;
    }
    return rays > 0 ? sum / rays : 0;
}

/// The median of the mask's half-width across the line, on some of its points spread along it, measured along rays
/// as a tip's reach ahead is: its tube's half-width, beside its tips, where the light between the arms may be left out
/// into the tube's inner half.
double HalfWidthAlong(const TPolygonD& line, const TMask& shape, double limit)
{
    constexpr int Samples = 64;
    const int count = static_cast<int>(line.Points.size()), stride = std::max(1, count / Samples);
    std::vector<double> halves;
    for (int i = 0; i < count; i += stride) {
        const TPointD way = UnitDirection(PointAlongFrom(line, i, -2), PointAlongFrom(line, i, 2));
        if (way == TPointD{})
            continue;
        const TPointD across{-way.Y, way.X};
        halves.push_back(
            (RayToEdge(shape, line.Points[i], across, limit) + RayToEdge(shape, line.Points[i], across * -1.0, limit)) /
            2);
    }
    if (halves.empty())
        return 0;
    std::ranges::nth_element(halves, halves.begin() + halves.size() / 2);
    return halves[halves.size() / 2];
}

/// A line's arm from one of its corners, forwards or backwards: its points beyond the reach, where the thinning has
/// rounded the corner off, for as far on as they keep within a staircase's bow of one straight way, up to an open
/// line's end.
TPathD StraightArm(const TPolygonD& line, int corner, int step, double reach)
{
    const int count = static_cast<int>(line.Points.size());
    const double bow = std::max(MaxArmBow, reach / 8);
    TPathD arm;
    for (int k = 1, at = (corner + step + count) % count; k < count; ++k, at = (at + step + count) % count) {
        if (!line.Closed && (corner + k * step < 0 || corner + k * step >= count))
            break;
        const TPointD point = line.Points[at];
        if (arm.empty() && PointDistance(point, line.Points[corner]) <= reach)
            continue;
        if (std::ranges::any_of(arm, [&](TPointD on) { return PointSegmentDistance(on, arm.front(), point) > bow; }))
            break;
        arm.push_back(point);
    }
    return arm;
}

/// In half-widths along an open line's arm: where its chord starts, beyond the tip that the thinning rounds, how long
/// it is, and how far the line may stray from it.
constexpr double ChordArmStart = 2;
constexpr double ChordArmLength = 6;
constexpr double ChordArmBow = 0.5;
/// The chord is shorter than the way along it where the line ends or turns back before its far end.
constexpr double MinChordShare = 0.9;

/// An open line's arm from one of its corners, forwards or backwards, as the chord over a stretch of it beyond the tip;
/// empty where the line bends or ends there. A letter's stroke under glow keeps within its half-width of one straight
/// way, but its thinning's staircase leaves no long run of points within a staircase's bow of it.
TPathD ChordArm(const TPolygonD& line, int corner, int step, double side)
{
    const double from = ChordArmStart * side, to = from + ChordArmLength * side;
    const TPointD start = PointAlongFrom(line, corner, step * from), end = PointAlongFrom(line, corner, step * to);
    if (PointDistance(start, end) < MinChordShare * (to - from))
        return {};
    const double bow = std::max(MaxArmBow, ChordArmBow * side);
    for (double along = from; along <= to; along += 1) {
        if (PointSegmentDistance(PointAlongFrom(line, corner, step * along), start, end) > bow)
            return {};
    }
    return {start, end};
}

/// In the mask's half-widths along a tip's line from its corner: the stretch over which an arm's outer edge is taken,
/// beyond the mask's rounded end and short of the glow round the inner corner beyond.
constexpr double OuterEdgeFrom = 1.5;
constexpr double OuterEdgeLength = 2;
/// Of the mask's half-width, the least that a tip from the outer edges goes out.
constexpr double OuterEdgeTipShare = 0.5;
/// Of the mask's half-width, how far beyond the mask's edge ahead a loop's outer edges may cross for its tip to go
/// towards that crossing where the mask holds no point of the way deep.
constexpr double MaxTipPastEdge = 0.5;
/// Of the bright areas' half-width, how far inside their edge ahead an open line's acute tip from the outer edges
/// stays. Past such a tip only the tip's own light shines, so that the glow that the bright areas take in reaches
/// less far out there than beside the strokes: under strong glow a letter's bright area ends 0.5-0.9 half-widths past
/// the tube's tip. The tube-centre mask keeps to the tube's own light, and ends a half-width or more past it.
constexpr double OpenTipEdgeShare = 0.8;

/// A line's arm from a tip, forwards or backwards, as the tube's line a half-width inside the mask's edge on the arm's
/// outer side, away from the other arm; empty where that edge lies farther than the mask is wide. Glow fills the wedge
/// between a sharp tip's arms and bulges out round the inner corners beyond them, so that the thinning's arms bend
/// outward at both ends and meet wider than the tube's: a star's tips of 51 degrees came out at 60-67. A letter's
/// acute bend is filled the same way, and there the arms' lines lean in towards the filled wedge and cross inside the
/// bend. The outer edge near the tip keeps the tube's own way.
TPathD ArmAlongOuterEdge(const TPolygonD& line, int corner, int step, const TPathD& arm, const TPathD& other,
                         double side, const TMask& shape)
{
    const TPointD way = arm.size() > 1 && PointDistance(arm.front(), arm.back()) >= side
                            ? UnitDirection(arm.front(), arm.back())
                            : UnitDirection(line.Points[corner], arm.front());
    TPointD out{-way.Y, way.X};
    if (DotProduct(out, other.front() - arm.front()) > 0)
        out = out * -1.0;
    const double limit = 3 * side;
    TPathD edge;
    TPointD mean{};
    for (double along = OuterEdgeFrom * side; along <= (OuterEdgeFrom + OuterEdgeLength) * side; along += 1) {
        const TPointD point = PointAlongFrom(line, corner, step * along);
        const double off = RayToEdge(shape, point, out, limit);
        if (off >= limit)
            return {};
        edge.push_back(point + out * off);
        mean = mean + edge.back();
    }
    if (edge.size() < 3)
        return {};
    mean = mean * (1.0 / edge.size());
    // The edge's way is the principal axis of its points.
    double xx = 0, xy = 0, yy = 0;
    for (const TPointD point : edge) {
        const TPointD offset = point - mean;
        xx += offset.X * offset.X, xy += offset.X * offset.Y, yy += offset.Y * offset.Y;
    }
    const double angle = std::atan2(2 * xy, xx - yy) / 2;
    TPointD edgeWay{std::cos(angle), std::sin(angle)};
    if (DotProduct(edgeWay, way) < 0)
        edgeWay = edgeWay * -1.0;
    TPointD inward{-edgeWay.Y, edgeWay.X};
    if (DotProduct(inward, out) > 0)
        inward = inward * -1.0;
    // As long as ArmsCrossing takes an arm's way over, running away from the tip.
    const TPointD from = mean + inward * side;
    return {from, from + edgeWay * (10 * side)};
}

/// Where the tip at a line's corner goes when its arms meet at an acute angle: the glow inside the bend fills
/// it, the thinning rounds it off well short of the tube's own tip, and the mask runs on to a point far ahead, which
/// the reach of other tips takes for another tube leaving there. The tip goes out towards where its straight arms
/// cross, as a thin tube's acute bend does, but stays its half-width inside the mask's edge ahead, as any tip does: a
/// tube bent round at its tip rather than sharply has its mask rounded off there, short of that crossing. The corner
/// itself where the arms are not straight or meet wider.
TPointD AcuteTip(const TPolygonD& line, int corner, double side, const TMask& shape, bool brightAreas)
{
    const TPointD at = line.Points[corner];
    // Where glow fills a letter's acute bend, the thinning runs from the junction in the filled wedge along a chord of
    // its own before it meets the stroke, and its chord beyond the tip bends there. Such an open line's arm is taken
    // as a closed line's is: its straight points beyond the reach.
    const auto arm = [&](int step) {
        TPathD chord = line.Closed ? TPathD{} : ChordArm(line, corner, step, side);
        return chord.empty() ? StraightArm(line, corner, step, 2 * side) : chord;
    };
    const TPathD one = arm(-1), other = arm(1);
    if (one.empty() || other.empty())
        return at;
    // A sharp tip's arms cross inside its mask, a few pixels short of the edge ahead, which holds the tip: that
    // crossing is taken whole. Held as deep in the mask as a junction's, one just beyond the reach fell back on the
    // corner, and the tip stayed where the thinning had rounded it off. A tube bent round at its tip has its arms
    // cross beyond the mask's rounded end, and there the crossing still goes back to where the mask holds it deep.
    // Where glow fills a small star's tips, its mask runs on well past where the thinning cut each tip off, and ends
    // a little short of where the arms along the mask's outer edges cross, beyond the reach: no point between the reach
    // and that crossing lies deep in the mask, and the tip stayed at the corner, 12-15 px short of the tube's at a
    // width of 10. A loop's tip goes towards such a crossing all the same, where it lies at most MaxTipPastEdge of a
    // half-width beyond the mask's edge ahead, and stops its half-width inside that edge, as any tip does. A tube bent
    // round at its tip has the crossing farther out beyond its rounded end.
    const auto crossingOf = [&](const TPathD& first, const TPathD& second, bool outerEdges) {
        const TPointD whole = ArmsCrossing(first, second, at, 2 * side, &shape, true, true);
        if (shape[shape.Clamp(NearestPixel(whole) + QPoint(1, 1))])
            return whole;
        const TPointD held = ArmsCrossing(first, second, at, 2 * side, &shape, true);
        if (!outerEdges || !line.Closed || held != at || whole == at)
            return held;
        const double out = PointDistance(whole, at);
        return out - RayToEdge(shape, at, UnitDirection(at, whole), out + 1) <= MaxTipPastEdge * side ? whole : held;
    };
    // Where the glow between a sharp tip's arms outshines the glow outside them, as where a clicked ink leaves the
    // outer glow out, the mask is wider on the inside: the arms' lines lie inside the tube's own and cross short of its
    // tip. A crossing well ahead of the rounded tip lets the tip go on past it, to its half-width inside the mask's
    // edge, as any tip does. A crossing behind the corner, or at it, is no sign of a rounded tip.
    const TPointD inward = UnitDirection(at, one.front()) + UnitDirection(at, other.front());
    const auto tipTowards = [&](TPointD crossing, double inside) {
        const double out = PointDistance(crossing, at);
        if (out < MinTipReach)
            return at;
        const TPointD ahead = UnitDirection(at, crossing);
        const double most = out >= side && DotProduct(ahead, inward) < 0 ? out + MaxTipBeyondCrossing * side : out;
        return at + ahead * std::clamp(RayToEdge(shape, at, ahead, most + side + 1) - inside, 0.0, most);
    };
    // A closed line's tip goes out as far as its arms along the mask's outer edges take it, where that is at least
    // OuterEdgeTipShare of a half-width: nearer, the thinning has not rounded the tip off, and its own arms and the
    // other rules for corners hold. An open line's acute bend, an N's, M's or A's point, goes out that way only where
    // it goes out farther than its own arms take it: a V's point that its own arms already reach lies where the halo
    // round the bend's outside is lit by the tip alone, and there the outer edges run a little inside the tube's. In
    // the bright areas, such a tip from the outer edges stays less than its half-width inside the edge ahead, as the
    // glow past it is fainter than beside its strokes. A closed line's tip, a star's, keeps the whole half-width, but
    // for where its outer edges cross deep inside the mask, below.
    const TPointD own = tipTowards(crossingOf(one, other, false), side);
    const TPathD oneEdge = ArmAlongOuterEdge(line, corner, -1, one, other, side, shape),
                 otherEdge = ArmAlongOuterEdge(line, corner, 1, other, one, side, shape);
    if (!oneEdge.empty() && !otherEdge.empty()) {
        const TPointD crossing = crossingOf(oneEdge, otherEdge, true);
        TPointD tip = tipTowards(crossing, (brightAreas && !line.Closed ? OpenTipEdgeShare : 1) * side);
        // A star's tips under strong glow, too, have the mask's edge only 0.6-0.9 half-widths beyond them, nearer than
        // the half-width across the arms, which the glow between them widens: the half-width back from it stopped each
        // tip 2-3 px short. Where the outer edges' crossing lies
        // at least MinAcuteDepth of a half-width inside the mask's edge ahead, it is the tip. A tube bent round at its
        // tip has its outer edges cross beyond its mask's rounded end, and keeps the half-width back from the edge.
        if (const double out = PointDistance(crossing, at);
            line.Closed && out > PointDistance(tip, at) &&
            RayToEdge(shape, at, UnitDirection(at, crossing), out + MinAcuteDepth * side + 1) >=
                out + MinAcuteDepth * side)
            tip = crossing;
        if (PointDistance(tip, at) >= OuterEdgeTipShare * side &&
            (line.Closed || PointDistance(tip, at) > PointDistance(own, at)))
            return tip;
    }
    if (line.Closed || PointDistance(own, at) >= MinTipReach)
        return own;
    // Where one arm bends away soon beyond the reach, as an R's bowl does where it comes back into the leg, its
    // points there slant across the bend and meet the straight arm behind the corner. The thinning cut the tip off
    // along the bowl's own way, which its points within the reach keep: the tip lies where that way meets the
    // straight arm's chord, ahead of the corner.
    for (const int step : {-1, 1}) {
        const TPathD& straight = step < 0 ? other : one;
        const TPointD way = UnitDirection(PointAlongFrom(line, corner, step * 2 * side), at);
        if (way == TPointD{} || PointDistance(straight.front(), straight.back()) < side)
            continue;
        const TPointD along = UnitDirection(straight.back(), straight.front());
        const double cross = CrossProduct(way, along);
        if (DotProduct(way, along) <= AcuteBendCosine || std::abs(cross) < 1e-3)
            continue;
        const double ahead = CrossProduct(straight.front() - at, along) / cross;
        // A tube bent round rather than sharply has that crossing out near its mask's rounded edge, or beyond it.
        const TPointD crossing = at + way * ahead;
        if (ahead >= MinTipReach && ahead <= 2 * side &&
            InscribedRadius(shape, NearestPixel(crossing) + QPoint(1, 1)) >= MinAcuteDepth * side)
            return tipTowards(crossing, side);
    }
    return at;
}

void ReachTubeCorners(TPolygonD& line, const TMask& shape, bool brightAreas)
{
    // An open line's sharp turns are as often the hooks that the thinning leaves near its ends, and the tips of the
    // letters' strokes, which the glow of a sign's other tubes crowds: only a closed line's corners are its tube's
    // tips. An open line's acute bends away from its ends, as an A's or a V's point, go out to where their straight
    // arms cross too, as a star's tips do.
    const int count = static_cast<int>(line.Points.size());
    if (count < 8)
        return;
    const double side = MedianRadiusAlong(line, shape);
    // In the mask's widths: the turn is taken over one and a half each way, beyond the tip that the thinning rounds,
    // and the tip's move fades out over one each way.
    const double span = 3 * side, fade = 2 * side;
    const double length = PolygonLength(line);
    if (length < 4 * span)
        return;
    std::vector<double> cosines(count, 1), walked(count, 0);
    for (int i = 1; i < count; ++i)
        walked[i] = walked[i - 1] + PointDistance(line.Points[i - 1], line.Points[i]);
    for (int i = 0; i < count; ++i) {
        const TPointD point = line.Points[i];
        cosines[i] = DotProduct(UnitDirection(PointAlongFrom(line, i, -span), point),
                                UnitDirection(point, PointAlongFrom(line, i, span)));
    }
    // Within the span of an open line's end, the turn is taken over less than the span and is the end's own hook.
    if (!line.Closed) {
        for (int i = 0; i < count; ++i) {
            if (walked[i] < span || walked[count - 1] - walked[i] < span)
                cosines[i] = 1;
        }
    }
    // Each run of points that turn by more than a right angle is one corner, at its sharpest; the runs are taken from
    // a point that turns less.
    const auto gentle = std::ranges::find_if(cosines, [](double cosine) { return cosine >= 0; });
    if (gentle == cosines.end())
        return;
    const int first = line.Closed ? static_cast<int>(gentle - cosines.begin()) : 0;
    std::vector<int> corners;
    for (int k = 0, sharpest = -1; k <= count; ++k) {
        const int i = (first + k) % count;
        if (k < count && cosines[i] < 0) {
            if (sharpest < 0 || cosines[i] < cosines[sharpest])
                sharpest = i;
        } else if (sharpest >= 0) {
            corners.push_back(std::exchange(sharpest, -1));
        }
    }
    // Where glow fills an open line's acute bend, as an M's middle point, the thinning rounds it off over more than
    // the span, and the turn shows only over twice that, away from the line's ends: each run of points that turn by
    // more than a right angle over twice the span, and by less over the span, is one corner more.
    if (!line.Closed) {
        std::vector<double> wide(count, 1);
        for (int i = 0; i < count; ++i) {
            if (walked[i] >= 2 * span && walked[count - 1] - walked[i] >= 2 * span)
                wide[i] = DotProduct(UnitDirection(PointAlongFrom(line, i, -2 * span), line.Points[i]),
                                     UnitDirection(line.Points[i], PointAlongFrom(line, i, 2 * span)));
        }
        bool turnsOverSpan = false;
        for (int i = 0, sharpest = -1; i <= count; ++i) {
            if (i < count && wide[i] < 0) {
                turnsOverSpan = turnsOverSpan || cosines[i] < 0;
                if (sharpest < 0 || wide[i] < wide[sharpest])
                    sharpest = i;
            } else if (sharpest >= 0) {
                if (!std::exchange(turnsOverSpan, false))
                    corners.push_back(sharpest);
                sharpest = -1;
            }
        }
    }
    const double halfWidth = HalfWidthAlong(line, shape, 2 * side + 1);
    std::vector<TPointD> moves(count);
    // The tip moves whole, and its arms the less the farther from it.
    const auto moveTip = [&](int tip, TPointD move) {
        for (int at = 0; at < count; ++at) {
            const double along = std::abs(walked[at] - walked[tip]),
                         distance = line.Closed ? std::min(along, length - along) : along;
            if (distance < fade)
                moves[at] = moves[at] + move * (1 - distance / fade);
        }
    };
    for (const int i : corners) {
        const TPointD corner = line.Points[i];
        const TPointD outward = UnitDirection(PointAlongFrom(line, i, -span), corner) +
                                UnitDirection(PointAlongFrom(line, i, span), corner);
        if (std::hypot(outward.X, outward.Y) < 1e-6)
            continue;
        const TPointD way = outward * (1 / std::hypot(outward.X, outward.Y));
        if (const TPointD tip = AcuteTip(line, i, side, shape, brightAreas);
            PointDistance(tip, corner) >= MinTipReach) {
            moveTip(i, tip - corner);
            continue;
        }
        if (!line.Closed)
            continue;
        // Where the mask runs on beyond twice the half-width, another tube leaves there: no tip's glow reaches that
        // far past its bend. The ray finds the edge only to within its step.
        const double ahead = RayToEdge(shape, corner, way, 2 * side + 1);
        if (ahead > 2 * side + EdgeRayStep)
            continue;
        // The arms are measured from three quarters of the mask's width on, beyond the tip that the thinning rounds.
        double reach = ahead - HalfWidthAcrossArms(line, shape, i, span / 2, 2 * side + 1);
        // Where the light between a tip's arms is left out into the tube's inner half, the mask is thinner there on
        // the inside and the thinning carries the tip out beyond the tube's bend: the tip goes back to the tube's
        // half-width inside the mask's edge ahead. A tip that lies within half of that of the edge runs along a notch
        // in it, and stays.
        if (const double back = ahead - halfWidth; back <= -MinTipReach && 2 * ahead >= halfWidth) {
            reach = back;
        } else {
            // Where the glows of the arms add up ahead of a sharp tip, the mask runs on to a point there: the tip
            // stays its half-width inside the mask's sides too.
            while (reach >= MinTipReach &&
                   InscribedRadius(shape, NearestPixel(corner + way * reach) + QPoint(1, 1)) < side)
                reach -= 0.5;
            if (reach < MinTipReach)
                continue;
        }
        moveTip(i, way * reach);
    }
    for (int i = 0; i < count; ++i)
        line.Points[i] = line.Points[i] + moves[i];
}

} // namespace

void ReachTubeCorners(std::vector<TPolygonD>& lines, const TMask& shape, bool brightAreas)
{
    for (TPolygonD& line : lines)
        ReachTubeCorners(line, shape, brightAreas);
}

namespace {

/// The route round the pressed loop whose line leaves the junction at the end given, or nothing: the loop's line ends
/// nowhere else, it turns away from both arms by more than a right angle while the arms part by more than a fork's
/// prongs do, it is shorter than half of either arm, the arms are alike, and the loop's light beyond the junction is
/// wider than theirs. Out and back, the route runs on the loop's two sides, as far from its line as the light there is
/// wider than the arms' tube, and out to the tip of the loop's own tube, that tube's half-width short of the mask's
/// edge ahead.
std::optional<TPathD> PressedLoopRoute(const std::vector<TPolygonD>& lines, int loop, int one, int other,
                                       const TMask& shape)
{
    const int count = 2 * static_cast<int>(lines.size());
    for (int end = 0; end < count; ++end) {
        if (end != (loop ^ 1) && !lines[end / 2].Closed && PointsTouch(EndPoint(lines, end), EndPoint(lines, loop ^ 1)))
            return std::nullopt;
    }
    const TPointD junction = EndPoint(lines, loop);
    const double radius = InscribedRadius(shape, NearestPixel(junction) + QPoint(1, 1));
    const auto way = [&](int end) { return DirectionFromStart(PointsFromEnd(lines, end), radius); };
    const TPointD loopWay = way(loop), oneWay = way(one), otherWay = way(other);
    if (std::max(DotProduct(loopWay, oneWay), DotProduct(loopWay, otherWay)) >= 0 ||
        DotProduct(oneWay, otherWay) >= MaxPressedArmsCosine)
        return std::nullopt;
    const double loopLength = PolygonLength(lines[loop / 2]), oneLength = PolygonLength(lines[one / 2]),
                 otherLength = PolygonLength(lines[other / 2]);
    const double shorter = std::min(oneLength, otherLength), longer = std::max(oneLength, otherLength);
    if (loopLength >= MaxPressedLoopShare * shorter || longer >= MaxArmsRatio * shorter)
        return std::nullopt;
    const double armHalfWidth =
        std::min(MedianRadiusAlong(lines[one / 2], shape), MedianRadiusAlong(lines[other / 2], shape));
    // Along a line straightened into a few long chords, the light is taken at every pixel.
    TPathD points;
    const TPathD line = PointsFromEnd(lines, loop);
    for (double along = 0; along < loopLength; ++along)
        points.push_back(PointAlong(line, along));
    points.push_back(line.back());
    // The loop's light reaches out to its outer edge on either side, across the hole that the thinning's line may
    // cross where the light left one, narrower than the tube.
    const auto outerEdge = [&](TPointD from, TPointD sideways) {
        const auto lit = [&](double along) {
            return shape[shape.Clamp(NearestPixel(from + sideways * along) + QPoint(1, 1))];
        };
        double along = 0;
        while (along <= armHalfWidth && !lit(along))
            along += EdgeRayStep;
        while (along <= 4 * armHalfWidth && lit(along + EdgeRayStep))
            along += EdgeRayStep;
        return along;
    };
    // Along the line's staircase, its way and the light across it are taken over the tube's half-width.
    const std::size_t span = std::max<std::size_t>(1, static_cast<std::size_t>(std::lround(armHalfWidth)));
    const auto normalAt = [&](std::size_t i) {
        const TPointD tangent =
            UnitDirection(points[i > span ? i - span : 0], points[std::min(i + span, points.size() - 1)]);
        return TPointD{-tangent.Y, tangent.X};
    };
    std::vector<double> light(points.size(), 0);
    double pressed = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        light[i] = (outerEdge(points[i], normalAt(i)) + outerEdge(points[i], normalAt(i) * -1.0)) / 2;
        if (static_cast<double>(i) >= 2 * radius)
            pressed = std::max(pressed, light[i]);
    }
    // A loop's two sides part beyond the junction, so its light widens there; glow that fills the wedge between two
    // arms meeting at a sharp tip is widest where they meet, and narrows out towards the tip.
    const double atJunction = *std::ranges::max_element(
        light.begin() + 1, light.begin() + static_cast<std::ptrdiff_t>(std::min(span + 1, points.size())));
    if (pressed <= MinPressedLoopWidthShare * armHalfWidth || pressed <= atJunction)
        return std::nullopt;
    // The side of the loop's line that the first arm lies on takes the way out. Within the junction's width the
    // loop's two sides come together into its arms. The loop's hole is narrower than its tube, so its two sides lie
    // less than two tube widths apart.
    const TPointD across{-loopWay.Y, loopWay.X};
    const double side = DotProduct(oneWay, across) >= 0 ? 1 : -1;
    TPathD outward, back;
    for (std::size_t i = 1; i < points.size(); ++i) {
        std::vector<double> near(light.begin() + static_cast<std::ptrdiff_t>(i > span ? i - span : 1),
                                 light.begin() + static_cast<std::ptrdiff_t>(std::min(i + span + 1, points.size())));
        std::ranges::nth_element(near, near.begin() + near.size() / 2);
        const double apart = std::clamp(near[near.size() / 2] - armHalfWidth, 0.0, 2 * armHalfWidth) *
                             std::min(1.0, static_cast<double>(i) / (2 * radius));
        const TPointD normal = normalAt(i) * (side * apart);
        outward.push_back(points[i] + normal);
        back.push_back(points[i] - normal);
    }
    const TPointD tipWay = UnitDirection(PointAlong(points, std::max(0.0, loopLength - 2 * radius)), points.back());
    const double ahead = RayToEdge(shape, points.back(), tipWay, MaxCrossingRadius);
    TPathD route = outward;
    if (ahead > armHalfWidth)
        route.push_back(points.back() + tipWay * (ahead - armHalfWidth));
    route.insert(route.end(), back.rbegin(), back.rend());
    return route;
}

} // namespace

void OpenPressedLoops(std::vector<TPolygonD>& lines, const TMask& shape)
{
    for (bool opened = true; opened;) {
        opened = false;
        const int count = 2 * static_cast<int>(lines.size());
        for (int end = 0; end < count && !opened; ++end) {
            if (lines[end / 2].Closed)
                continue;
            std::vector<int> met;
            for (int other = 0; other < count; ++other) {
                if (!lines[other / 2].Closed && PointsTouch(EndPoint(lines, end), EndPoint(lines, other)))
                    met.push_back(other);
            }
            if (met.empty() || met[0] != end)
                continue; // each junction once, from its first end
            // A loop already run out and back along one line leaves both that line's ends here: its way out, to the
            // point farthest from the junction, stands for it where the way back runs along it.
            std::vector<TPolygonD> own;
            if (met.size() == 4) {
                const auto both = std::ranges::adjacent_find(met, [](int a, int b) { return a / 2 == b / 2; });
                if (both == met.end())
                    continue;
                const TPathD& points = lines[*both / 2].Points;
                const TPointD junction = points.front();
                const auto tip =
                    std::ranges::max_element(points, {}, [&](TPointD point) { return PointDistance(point, junction); });
                TPathD out(points.begin(), tip + 1), back(tip, points.end());
                const bool flat = std::ranges::all_of(back, [&](TPointD point) {
                    double nearest = MaxCrossingRadius;
                    for (std::size_t i = 0; i + 1 < out.size(); ++i)
                        nearest = std::min(nearest, PointSegmentDistance(point, out[i], out[i + 1]));
                    return nearest <= MaxPressedFlatDistance;
                });
                if (!flat || out.size() < 2)
                    continue;
                own = lines;
                own[*both / 2].Points = std::move(out);
                met.erase(std::next(both));
            }
            const std::vector<TPolygonD>& seen = own.empty() ? lines : own;
            if (met.size() != 3 || met[0] / 2 == met[1] / 2 || met[0] / 2 == met[2] / 2 || met[1] / 2 == met[2] / 2)
                continue;
            // The one line of the three that can be the loop; where two can, neither is clearly it.
            std::optional<TPathD> route;
            int folded = -1, candidates = 0;
            for (int i = 0; i < 3; ++i) {
                if (std::optional<TPathD> found =
                        PressedLoopRoute(seen, met[i], met[(i + 1) % 3], met[(i + 2) % 3], shape)) {
                    route = std::move(found);
                    folded = i;
                    ++candidates;
                }
            }
            if (candidates != 1)
                continue;
            const int loop = met[folded], one = met[(folded + 1) % 3], other = met[(folded + 2) % 3];
            TPathD joined = PointsFromEnd(lines, one);
            std::ranges::reverse(joined);
            joined.insert(joined.end(), route->begin(), route->end());
            const TPathD rest = PointsFromEnd(lines, other);
            joined.insert(joined.end(), rest.begin(), rest.end());
            lines[one / 2].Points = std::move(joined);
            lines[loop / 2].Points.clear();
            lines[other / 2].Points.clear();
            std::erase_if(lines, [](const TPolygonD& line) { return line.Points.empty(); });
            opened = true;
        }
    }
}

void MergeCrossings(std::vector<TPolygonD>& lines, const TMask& shape)
{
    TCrossings(lines, shape).Merge();
}

namespace {

/// The tube round a loop's hole reaches about as far from it on every side; round a dark spot inside a tube, between
/// its LEDs or in its noise, the tube runs on well beyond it along its course.
constexpr double MaxLoopsSideRatio = 1.5;

/// The pocket of background cells, by their indices in the mask, is the hole in the middle of a small loop.
bool IsLoopsHole(const TMask& mask, const std::vector<int>& pocket)
{
    TPointD middle{};
    for (const int cell : pocket)
        middle = middle + PointD(cell % mask.Width, cell / mask.Width) * (1.0 / pocket.size());
    const std::set<int> hole(pocket.begin(), pocket.end());
    // A dark ring round a lit speck, or a pocket bent round the tube, has no middle of its own.
    const QPoint centre = NearestPixel(middle);
    if (!hole.contains(centre.y() * mask.Width + centre.x()))
        return false;
    const int limit = mask.Width + mask.Height;
    double nearest = limit, farthest = 0;
    for (int direction = 0; direction < 8; ++direction) {
        const double angle = direction * std::numbers::pi / 4;
        const TPointD step{0.5 * std::cos(angle), 0.5 * std::sin(angle)};
        // Out of the hole, over the tube, to the background beyond it.
        bool onTube = false;
        double reach = 0;
        for (; reach < limit; reach += 0.5) {
            const QPoint cell = mask.Clamp(NearestPixel(middle + step * (2 * reach)));
            const int index = cell.y() * mask.Width + cell.x();
            if (mask.Cells[index])
                onTube = true;
            else if (onTube || !hole.contains(index))
                break;
        }
        nearest = std::min(nearest, reach);
        farthest = std::max(farthest, reach);
    }
    return farthest <= MaxLoopsSideRatio * nearest;
}

} // namespace

void FillSmallHoles(TMask& mask, int maxCells)
{
    // By cell index: the pockets of a large photo's background add up to about all its cells. The frame is background,
    // so every pocket that reaches the grid's edge is the one around the frame, reached from it first; the others lie
    // inside the frame, and every cell's four neighbours lie in the grid.
    const int width = mask.Width, height = mask.Height;
    std::vector<std::uint8_t> reached = mask.Cells;
    std::vector<int> pocket;
    const auto flood = [&] {
        for (std::size_t next = 0; next < pocket.size(); ++next) {
            const int cell = pocket[next];
            for (const int neighbour : {cell - 1, cell + 1, cell - width, cell + width}) {
                if (!std::exchange(reached[neighbour], 1))
                    pocket.push_back(neighbour);
            }
        }
    };
    for (int x = 0; x < width; ++x)
        reached[x] = reached[(height - 1) * width + x] = 1;
    for (int y = 0; y < height; ++y)
        reached[y * width] = reached[y * width + width - 1] = 1;
    // The background inside the edge that touches the edge's background is never enclosed. It is most of a photo's
    // cells, and is filled a run along a row at a time: the frame stops every run.
    std::vector<int> seeds;
    const auto fromEdge = [&](int edge, int inside) {
        if (!mask.Cells[edge] && !reached[inside])
            seeds.push_back(inside);
    };
    for (int x = 1; x + 1 < width && height > 2; ++x) {
        fromEdge(x, width + x);
        fromEdge((height - 1) * width + x, (height - 2) * width + x);
    }
    for (int y = 1; y + 1 < height && width > 2; ++y) {
        fromEdge(y * width, y * width + 1);
        fromEdge(y * width + width - 1, y * width + width - 2);
    }
    while (!seeds.empty()) {
        const int seed = seeds.back();
        seeds.pop_back();
        if (reached[seed])
            continue;
        int left = seed, right = seed;
        while (!reached[left - 1])
            --left;
        while (!reached[right + 1])
            ++right;
        std::fill(reached.begin() + left, reached.begin() + right + 1, 1);
        // The runs above and below, each from its first cell.
        for (const int beside : {left - width, left + width}) {
            for (int cell = beside; cell <= beside + right - left; ++cell) {
                if (!reached[cell] && (cell == beside || reached[cell - 1]))
                    seeds.push_back(cell);
            }
        }
    }
    for (auto left = std::ranges::find(reached, 0); left != reached.end(); left = std::find(left, reached.end(), 0)) {
        const int start = static_cast<int>(left - reached.begin());
        pocket = {start};
        reached[start] = 1;
        flood();
        if (std::ssize(pocket) <= maxCells && !IsLoopsHole(mask, pocket)) {
            for (const int cell : pocket)
                mask.Cells[cell] = 1;
        }
    }
}

namespace {

/// The distance from each cell of the mask to the nearest background cell, by steps along rows, columns and diagonals.
TRaster<float> DistancesToBackground(const TMask& mask)
{
    TRaster<float> distances(mask.Width, mask.Height);
    const auto relax = [&](int x, int y, int dx, int dy) {
        const QPoint from(x + dx, y + dy);
        if (from == mask.Clamp(from))
            distances(x, y) = std::min(distances(x, y), distances[from] + float(std::hypot(dx, dy)));
    };
    for (int y = 0; y < mask.Height; ++y) {
        for (int x = 0; x < mask.Width; ++x) {
            distances(x, y) = mask(x, y) ? std::numeric_limits<float>::max() : 0;
            for (const auto& [dx, dy] : {std::pair{-1, 0}, {-1, -1}, {0, -1}, {1, -1}})
                relax(x, y, dx, dy);
        }
    }
    for (int y = mask.Height - 1; y >= 0; --y) {
        for (int x = mask.Width - 1; x >= 0; --x) {
            for (const auto& [dx, dy] : {std::pair{1, 0}, {1, 1}, {0, 1}, {-1, 1}})
                relax(x, y, dx, dy);
        }
    }
    return distances;
}

/// The tube's width at a cell of the mask: that of the widest disc within the mask that covers the cell, up to the
/// widest tube's. Near a tube's end it is the tube's width, not that of its narrowing tip.
double TubeWidthAt(const TRaster<float>& distances, QPoint cell)
{
    constexpr int Reach = MaxTubeWidth / 2;
    double widest = 1;
    for (int dy = -Reach; dy <= Reach; ++dy) {
        for (int dx = -Reach; dx <= Reach; ++dx) {
            const QPoint centre = distances.Clamp(cell + QPoint(dx, dy));
            const double radius = distances[centre];
            if (radius > 0 && 2 * radius > widest && std::hypot(centre.x() - cell.x(), centre.y() - cell.y()) < radius)
                widest = 2 * radius;
        }
    }
    return std::min<double>(widest, MaxTubeWidth);
}

/// Where tubes cross, the light of both fills the crossing's middle, which has no ridge, and the tubes' cells end
/// around it, short of the background between their arms: a cell there, as bright as the light around it, lies between
/// the tubes' cells both ways along two lines through it, within twice the tubes' width. The glow beside a tube, and in
/// a small loop's hole, is dimmer than the tube.
void FillCrossingMiddles(TMask& mask, const TMask& lit)
{
    std::optional<TRaster<float>> distances;
    std::map<std::pair<int, int>, double> widths;
    const auto widthAt = [&](QPoint cell) {
        const auto [known, added] = widths.try_emplace({cell.x(), cell.y()}, 0.0);
        if (added) {
            if (!distances)
                distances = DistancesToBackground(mask);
            known->second = TubeWidthAt(*distances, cell);
        }
        return known->second;
    };
    // Noise leaves specks of a few pixels in the middle's light that pass for the glow between tubes: a speck's cell
    // has bright or filled cells all around it but for two.
    TMask filled(mask.Width, mask.Height);
    const auto asBright = [&](QPoint at) { return (lit[at] & LitAsBright) != 0; };
    const auto inLight = [&](QPoint at) {
        if (asBright(at))
            return true;
        int around = 0;
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const QPoint cell = mask.Clamp(at + QPoint(dx, dy));
                around += (dx != 0 || dy != 0) && (filled[cell] || asBright(cell));
            }
        }
        return around >= 6;
    };
    // The steps from a cell to the first tube cell along a line, and that cell, if only the light lies between.
    const auto runTo = [&](QPoint from, QPoint step) -> std::optional<std::pair<int, QPoint>> {
        QPoint cell = from + step;
        for (int count = 1; count <= MaxCrossingRadius; ++count, cell += step) {
            if (cell != mask.Clamp(cell))
                return {};
            if (mask[cell])
                return std::pair{count, cell};
            if (!inLight(cell))
                return {};
        }
        return {};
    };
    // Each middle cell with the width of the tubes that it lies between, which the cell keeps as a tube's cell once
    // filled. A speck of noise blocks the lines through it until the middle around it is filled.
    // Only the cells around the bright ones can be a middle.
    QRect around;
    for (int y = 1; y + 1 < mask.Height; ++y) {
        for (int x = 1; x + 1 < mask.Width; ++x) {
            if (asBright({x, y}))
                around |= QRect(x - 1, y - 1, 3, 3);
        }
    }
    around &= QRect(1, 1, mask.Width - 2, mask.Height - 2);
    std::vector<std::pair<QPoint, double>> middles;
    for (int round = 0; round < MaxCrossingRounds && !around.isEmpty(); ++round) {
        const std::size_t found = middles.size();
        for (int y = around.top(); y <= around.bottom(); ++y) {
            for (int x = around.left(); x <= around.right(); ++x) {
                if (mask(x, y) || !inLight({x, y}))
                    continue;
                int between = 0;
                double width = 0;
                for (const QPoint step : LineSteps) {
                    const auto ahead = runTo({x, y}, step);
                    const auto behind = ahead ? runTo({x, y}, -step) : std::nullopt;
                    if (!behind)
                        continue;
                    const double tubeWidth = std::max(widthAt(ahead->second), widthAt(behind->second));
                    if ((ahead->first + behind->first) * std::hypot(step.x(), step.y()) <=
                        MaxCrossingWidths * tubeWidth) {
                        ++between;
                        width = std::max(width, tubeWidth);
                    }
                }
                if (between >= 2)
                    middles.emplace_back(QPoint(x, y), width);
            }
        }
        if (middles.size() == found)
            break;
        for (std::size_t i = found; i < middles.size(); ++i) {
            const auto& [cell, width] = middles[i];
            mask[cell] = filled[cell] = 1;
            widths[{cell.x(), cell.y()}] = width;
        }
    }
    // The middle of a crossing opens on to the background between the tubes' arms on every side between two arms, or
    // lies enclosed by them. The light inside a sharp corner, where both arms' light falls too, opens on one side, and
    // that between a tube's end and the side of another tube that it meets on two.
    const auto isOpen = [&](QPoint cell) { return cell == mask.Clamp(cell) && !mask[cell]; };
    TMask reached(mask.Width, mask.Height);
    std::vector<QPoint> part, side;
    for (const auto& [start, startWidth] : middles) {
        if (reached[start])
            continue;
        part = {start};
        reached[start] = 1;
        double width = 0;
        for (std::size_t next = 0; next < part.size(); ++next) {
            width = std::max(width, widths[{part[next].x(), part[next].y()}]);
            for (const QPoint step : Neighbours8) {
                const QPoint cell = part[next] + step;
                if (cell == mask.Clamp(cell) && filled[cell] && !std::exchange(reached[cell], 1))
                    part.push_back(cell);
            }
        }
        // Each side is the open cells beside the part that touch one another; it opens on to the background where
        // the open cells reach on from it beyond a square of the tubes' width, rather than a speck's.
        const auto largest = static_cast<std::size_t>(width * width);
        int openSides = 0;
        for (const QPoint inside : part) {
            for (const QPoint step : Neighbours8) {
                if (!isOpen(inside + step) || reached[inside + step])
                    continue;
                side = {inside + step};
                reached[side.front()] = 1;
                std::size_t beyond = 0;
                for (std::size_t next = 0; next < side.size(); ++next) {
                    const bool besidePart = std::ranges::any_of(Neighbours8, [&](QPoint towards) {
                        const QPoint cell = side[next] + towards;
                        return cell == mask.Clamp(cell) && filled[cell];
                    });
                    beyond += !besidePart;
                    for (const QPoint towards : Neighbours8) {
                        const QPoint cell = side[next] + towards;
                        if (isOpen(cell) && !reached[cell] && (besidePart || beyond <= largest)) {
                            reached[cell] = 1;
                            side.push_back(cell);
                        }
                    }
                }
                openSides += beyond > largest;
            }
        }
        if (openSides > 0 && openSides < MinCrossingSides) {
            for (const QPoint cell : part)
                mask[cell] = 0;
        }
    }
}

/// Whether flat light is narrower than a tube beside it, within its own extent around it: the inner half of a wide
/// tube's tight bend, which the camera burnt into one flat area with the light inside the bend, is; the light that
/// fills a thin tube's sharp corner is wider than the tube.
bool NarrowerThanTube(const TMask& mask, const std::vector<QPoint>& pocket, const QRect& bounds)
{
    TMask own(mask.Width, mask.Height);
    for (const QPoint cell : pocket)
        own[cell] = 1;
    double radius = 0;
    for (const QPoint cell : pocket)
        radius = std::max(radius, InscribedRadius(own, cell));
    // A speck of a cell or two beside a tube is no bend's light, and would only put a spur on its line.
    if (radius < MinFlatRadius)
        return false;
    const int extent = std::max(bounds.width(), bounds.height());
    const QRect around = bounds.adjusted(-extent, -extent, extent, extent) & QRect(0, 0, mask.Width, mask.Height);
    for (int y = around.top(); y <= around.bottom(); ++y) {
        for (int x = around.left(); x <= around.right(); ++x) {
            if (mask(x, y) && MaxFlatShare * InscribedRadius(mask, {x, y}) > radius)
                return true;
        }
    }
    return false;
}

/// Whether the tube's cells beside the cells are all of one tube, that joins them round the outside.
bool BesideOneTube(const TMask& mask, const std::vector<QPoint>& cells)
{
    std::vector<QPoint> beside;
    for (const QPoint cell : cells) {
        for (const QPoint step : Neighbours8) {
            if (mask[mask.Clamp(cell + step)])
                beside.push_back(mask.Clamp(cell + step));
        }
    }
    if (beside.empty())
        return false;
    TMask reached(mask.Width, mask.Height);
    std::vector<QPoint> tube{beside.front()};
    reached[tube.front()] = 1;
    for (std::size_t next = 0; next < tube.size(); ++next) {
        for (const QPoint step : Neighbours8) {
            const QPoint cell = mask.Clamp(tube[next] + step);
            if (mask[cell] && !std::exchange(reached[cell], 1))
                tube.push_back(cell);
        }
    }
    return std::ranges::all_of(beside, [&](QPoint cell) { return reached[cell] != 0; });
}

} // namespace

void FillLitPockets(TMask& mask, const TMask& lit)
{
    const std::array<QPoint, 4> steps{QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)};
    std::vector<QPoint> pocket;
    // Grows the pocket from a cell over the lit cells that pass the test; tells whether the pocket is enclosed by
    // the tubes' cells and whether it touches them.
    const auto grow = [&](TMask& reached, QPoint from, auto test) {
        pocket = {from};
        reached[from] = 1;
        int tubeSides = 0, openSides = 0;
        for (std::size_t next = 0; next < pocket.size(); ++next) {
            for (const QPoint step : steps) {
                const QPoint cell = pocket[next] + step;
                tubeSides += mask[cell];
                if (reached[cell])
                    continue;
                reached[cell] = test(lit[cell]);
                if (reached[cell])
                    pocket.push_back(cell);
                else
                    ++openSides;
            }
        }
        return std::pair{openSides, tubeSides};
    };
    // Visits, row by row, each cell inside the frame whose light passes the test and that is not reached yet. Most of
    // a photo's cells are dark, and they are passed over first.
    const auto eachUnreached = [&](const TMask& reached, auto test, auto visit) {
        for (int y = 1; y + 1 < mask.Height; ++y) {
            const std::uint8_t *litRow = &lit(0, y), *reachedRow = &reached(0, y), *end = litRow + mask.Width - 1;
            for (const std::uint8_t* at = std::find_if(litRow + 1, end, test); at != end;
                 at = std::find_if(at + 1, end, test)) {
                const auto x = static_cast<int>(at - litRow);
                if (!reachedRow[x])
                    visit(QPoint(x, y));
            }
        }
    };
    // A pocket of lit cells enclosed by the tubes' cells is the middle of a crossing, or of a wide tube whose light
    // is flat there.
    TMask reached = mask;
    const auto anyLight = [](std::uint8_t cell) { return cell != 0; };
    eachUnreached(reached, anyLight, [&](QPoint from) {
        if (grow(reached, from, anyLight).first)
            return;
        for (const QPoint cell : pocket)
            mask[cell] = 1;
    });
    // The flat light of a wide tube's middle, as bright as the tube, is open where the ridges of its rims fade at its
    // sharp corners: its rims' cells still border it nearly all round, and it runs on along the tube beyond the reach
    // of a crossing's middle, or of the light inside a corner. At a wide tube's tight bend the tube's inner half and
    // the light inside the bend burn into one flat area, which opens on to the dark inside the bend: it is taken
    // where it is narrower than the tube, borders one tube, and that at least as much as the dark.
    constexpr std::uint8_t FlatAsBright = LitFlat | LitAsBright;
    reached = mask;
    const auto flatAsBright = [](std::uint8_t cell) { return (cell & FlatAsBright) == FlatAsBright; };
    eachUnreached(reached, flatAsBright, [&](QPoint from) {
        const auto [openSides, tubeSides] = grow(reached, from, flatAsBright);
        if (openSides > tubeSides)
            return;
        const auto [left, right] = std::ranges::minmax(pocket, {}, &QPoint::x);
        const auto [top, bottom] = std::ranges::minmax(pocket, {}, &QPoint::y);
        const bool middle = MinRimsShare * openSides <= tubeSides &&
                            std::max(right.x() - left.x(), bottom.y() - top.y()) > 2 * MaxCrossingRadius;
        if (!middle &&
            !(NarrowerThanTube(mask, pocket, QRect(left.x(), top.y(), 1, 1) | QRect(right.x(), bottom.y(), 1, 1)) &&
              BesideOneTube(mask, pocket)))
            return;
        for (const QPoint cell : pocket)
            mask[cell] = 1;
    });
    // The number of cells of the background region around a cell, counted when first asked for. The region around
    // the tubes is most of a photo's cells: it is filled a run along a row at a time.
    const int width = mask.Width, height = mask.Height;
    std::vector<int> region(mask.Cells.size(), -1), regionSizes;
    std::vector<QPoint> seeds;
    const auto regionOf = [&](QPoint at) {
        const int number = static_cast<int>(regionSizes.size());
        if (region[at.y() * width + at.x()] < 0) {
            const auto open = [&](int x, int y) { return !mask(x, y) && region[y * width + x] < 0; };
            int size = 0;
            seeds = {at};
            while (!seeds.empty()) {
                const auto [x, y] = std::pair(seeds.back().x(), seeds.back().y());
                seeds.pop_back();
                if (!open(x, y))
                    continue;
                int left = x, right = x;
                while (left > 0 && open(left - 1, y))
                    --left;
                while (right + 1 < width && open(right + 1, y))
                    ++right;
                std::fill(region.begin() + y * width + left, region.begin() + y * width + right + 1, number);
                size += right - left + 1;
                // The runs above and below, each from its first cell.
                for (const int row : {y - 1, y + 1}) {
                    for (int column = left; row >= 0 && row < height && column <= right; ++column) {
                        if (open(column, row) && (column == left || !open(column - 1, row)))
                            seeds.emplace_back(column, row);
                    }
                }
            }
            regionSizes.push_back(size);
        }
        return region[at.y() * width + at.x()];
    };
    // A few cells whose light curves down in every direction beside a wide background are the tip of a tight bend
    // or a tube's end; those that fill much of a small loop are its glow.
    std::vector<std::pair<int, std::vector<QPoint>>> rims;
    std::map<int, int> rimCells;
    reached = mask;
    const auto spot = [](std::uint8_t cell) { return (cell & LitSpot) != 0; };
    eachUnreached(reached, spot, [&](QPoint from) {
        if (grow(reached, from, spot).second == 0)
            return;
        const int number = regionOf(from);
        rimCells[number] += static_cast<int>(pocket.size());
        rims.emplace_back(number, std::move(pocket));
    });
    for (const auto& [number, cells] : rims) {
        if (MaxRimShare * rimCells[number] <= regionSizes[number]) {
            for (const QPoint cell : cells)
                mask[cell] = 1;
        }
    }
    FillCrossingMiddles(mask, lit);
}

namespace {

/// Appends the points after `from` up to `to` that keep the chords between them within a bow's tolerance of the
/// points they drop, where those lie all on one side.
void SplitBows(const TPathD& points, std::size_t from, std::size_t to, TPathD& kept)
{
    double farthest = 0;
    std::size_t farthestAt = from;
    bool left = false, right = false;
    const double chord = PointDistance(points[from], points[to]);
    for (std::size_t i = from + 1; i < to && chord > 0; ++i) {
        const double side = TurnCross(points[from], points[to], points[i]) / chord;
        left = left || side > 1e-7;
        right = right || side < -1e-7;
        if (std::abs(side) > farthest) {
            farthest = std::abs(side);
            farthestAt = i;
        }
    }
    if (left != right && farthest > BowTolerance) {
        SplitBows(points, from, farthestAt, kept);
        SplitBows(points, farthestAt, to, kept);
    } else {
        kept.push_back(points[to]);
    }
}

} // namespace

TPolygonD SimplifyPolyline(const TPolygonD& path)
{
    if (path.Points.size() <= 4)
        return path;
    const TPathD simple = SimplifyWithin(path, SimplifyTolerance).Points;
    TPathD points = path.Points;
    if (path.Closed)
        points.push_back(points.front());
    // The points kept, found in the path's order, bound the stretches that their chords replace.
    const auto same = [](TPointD a, TPointD b) { return a.X == b.X && a.Y == b.Y; };
    TPathD kept{points.front()};
    std::size_t from = 0;
    for (std::size_t k = 1; k < simple.size(); ++k) {
        std::size_t to = from + 1;
        while (to + 1 < points.size() && !same(points[to], simple[k]))
            ++to;
        SplitBows(points, from, to, kept);
        from = to;
    }
    if (path.Closed) {
        SplitBows(points, from, points.size() - 1, kept);
        kept.pop_back();
    }
    return {kept, path.Closed};
}

namespace {

/// The line's points a pixel apart along it, its first and last among them.
TPathD PixelApart(const TPolygonD& line)
{
    const TPathD corners = UnrolledPoints(line);
    const double length = PolygonLength(line);
    const int count = std::max(1, static_cast<int>(Round(length)));
    TPathD points;
    double walked = 0;
    std::size_t edge = 0;
    for (int i = 0; i < count; ++i) {
        const double along = i * length / count;
        while (edge + 2 < corners.size() && walked + PointDistance(corners[edge], corners[edge + 1]) < along)
            walked += PointDistance(corners[edge], corners[edge + 1]), ++edge;
        const double step = PointDistance(corners[edge], corners[edge + 1]);
        points.push_back(step > 0 ? corners[edge] + (corners[edge + 1] - corners[edge]) * ((along - walked) / step)
                                  : corners[edge]);
    }
    if (!line.Closed)
        points.push_back(corners.back());
    return points;
}

/// Each point's mean with the points within its room on either side, as many on each.
TPathD MeansWithin(const TPathD& points, const std::vector<int>& rooms)
{
    const int count = static_cast<int>(points.size());
    TPathD means = points;
    for (int i = 0; i < count; ++i) {
        TPointD sum = points[i];
        for (int k = 1; k <= rooms[i]; ++k)
            sum = sum + points[(i + k) % count] + points[(i - k + count) % count];
        means[i] = sum * (1.0 / (2 * rooms[i] + 1));
    }
    return means;
}

} // namespace

TPolygonD SmoothedAlongTube(const TPolygonD& line, const TMask& shape)
{
    // A line of a few tubes' widths is all ends and bends, which a mean cannot tell from wandering.
    constexpr int MinReach = 2, MinReachesAlong = 16;
    if (PolygonLength(line) < MinReachesAlong * MinReach)
        return line;
    const int reach = std::min(MaxSmoothingReach, static_cast<int>(Round(2 * WidthAlong(line.Points, shape))));
    if (reach < MinReach)
        return line;
    const TPathD points = PixelApart(line);
    const int count = static_cast<int>(points.size());
    if (count < MinReachesAlong * reach)
        return line;
    // A corner turns sharply over twice the mean's reach each way, over which a wandering line has come back to its
    // course; each run of such points keeps its sharpest.
    const int span = 2 * reach;
    std::vector<double> cosines(count, 1);
    for (int i = 0; i < count; ++i) {
        if (!line.Closed && (i < span || i + span >= count))
            continue;
        const TPointD before = points[(i - span + count) % count], after = points[(i + span) % count];
        cosines[i] = DotProduct(UnitDirection(before, points[i]), UnitDirection(points[i], after));
    }
    std::vector<int> fixed;
    for (int i = 0; i < count; ++i) {
        const double previous = cosines[(i + count - 1) % count], next = cosines[(i + 1) % count];
        if (cosines[i] < SharpestRoundedCosine && cosines[i] <= previous && cosines[i] < next)
            fixed.push_back(i);
    }
    // A mean of means would take a bend inwards twice as far as one: twice the mean less the mean of means takes it
    // back, and still evens out the wandering.
    // Where a fixed point lies nearer than the reach, the mean reaches only that far, so that the point stays put.
    std::vector<int> rooms(count);
    for (int i = 0; i < count; ++i)
        rooms[i] = line.Closed ? reach : std::min({reach, i, count - 1 - i});
    for (const int at : fixed) {
        for (int k = 0; k < reach; ++k) {
            rooms[(at + k) % count] = std::min(rooms[(at + k) % count], k);
            rooms[(at - k + count) % count] = std::min(rooms[(at - k + count) % count], k);
        }
    }
    const TPathD once = MeansWithin(points, rooms);
    const TPathD twice = MeansWithin(once, rooms);
    // Within half a pixel of the mean the line runs along the raster's staircase, which the simplification keeps to
    // its axis; only the wandering beyond it moves the line's own points, by as much as it exceeds that. A line that
    // keeps within the simplification's tolerance of its mean wanders no more than it allows, and stays as it is.
    std::vector<TPointD> offsets(count);
    double farthest = 0;
    for (int i = 0; i < count; ++i) {
        offsets[i] = once[i] * 2.0 - twice[i] - points[i];
        farthest = std::max(farthest, std::hypot(offsets[i].X, offsets[i].Y));
    }
    if (farthest <= SimplifyTolerance)
        return line;
    // Near an open line's end its course turns into the end's cap, which a mean cannot tell from wandering: there the
    // line moves less, and not at all within the mean's reach of the end.
    const auto moveAt = [&](int at) {
        const double distance = std::hypot(offsets[at].X, offsets[at].Y);
        const double share =
            line.Closed ? 1 : std::clamp((std::min(at, count - 1 - at) - reach) / static_cast<double>(reach), 0.0, 1.0);
        return distance > StaircaseDepth ? offsets[at] * (share * (distance - StaircaseDepth) / distance) : TPointD{};
    };
    TPolygonD smoothed = line;
    const double step = PolygonLength(line) / (line.Closed ? count : count - 1);
    double along = 0;
    for (std::size_t i = 0; i < line.Points.size(); ++i) {
        if (i > 0)
            along += PointDistance(line.Points[i - 1], line.Points[i]);
        const double at = along / step;
        const int before = std::min(static_cast<int>(at), count - 1), after = (before + 1) % count;
        const double share = std::clamp(at - before, 0.0, 1.0);
        smoothed.Points[i] = line.Points[i] + moveAt(before) * (1 - share) + moveAt(after) * share;
    }
    return smoothed;
}

TPolygonD RoundGentleCorners(const TPolygonD& path)
{
    const std::size_t count = path.Points.size();
    TPolygonD rounded{{}, path.Closed};
    for (std::size_t i = 0; i < count; ++i) {
        const TPointD before = path.Points[(i + count - 1) % count];
        const TPointD corner = path.Points[i];
        const TPointD after = path.Points[(i + 1) % count];
        const bool isEnd = !path.Closed && (i == 0 || i + 1 == count);
        const double cutBack = isEnd ? 0 : CutBack(before, corner, after);
        if (cutBack == 0) {
            rounded.Points.push_back(corner);
            continue;
        }
        const TPointD from = corner + UnitDirection(corner, before) * cutBack;
        const TPointD to = corner + UnitDirection(corner, after) * cutBack;
        // The corner lies on the tube: the arc keeps the legs' directions and passes through it, halfway.
        const TPointD towards = from + (corner - from) * (4.0 / 3), back = to + (corner - to) * (4.0 / 3);
        for (const double t : {0.0, 0.25, 0.5, 0.75, 1.0}) {
            const double u = 1 - t;
            rounded.Points.push_back(from * (u * u * u) + towards * (3 * u * u * t) + back * (3 * u * t * t) +
                                     to * (t * t * t));
        }
    }
    return rounded;
}
