#pragma once

#include "designer/modules/neon/uRaster.h"

#include <QSize>

// Mending and smoothing of traced lines, in pixels. Every line has at least two points. A mask or a grid has a frame
// of one cell around the image, so pixel (0, 0) is its cell (1, 1).

/// Fills the enclosed pockets of background that have at most maxCells cells.
void FillSmallHoles(TMask& mask, int maxCells);

/// Fills the pockets of lit background where the light has no ridge, whose kinds lit gives as TLitKind bits. Enclosed
/// ones are where tubes cross and a wide tube's burnt-out middle; those whose light curves down in every direction
/// beside a wide background are the tips of tight bends and tubes' ends, but not the glow that fills much of a loop;
/// and the light as bright as the tubes' between the arms of a crossing is its middle.
void FillLitPockets(TMask& mask, const TMask& lit);

/// A loop pressed flat between two arms, as at a B's middle turn, reaches back at most across the bowls that they run
/// round, and each arm runs across and back: the loop's line is shorter than this share of either arm.
inline constexpr double MaxPressedLoopShare = 0.5;
/// The arms round a pressed loop are alike, as a B's bowls are; where one is more than this many times as long as the
/// other, the glow has joined another tube to it (a B's upright to a bowl's end), and a route round the loop would
/// carry that tube's route on into it.
inline constexpr double MaxArmsRatio = 1.5;

/// Cuts the branches that run from a junction to a free end within the tube's width there, or within the spur
/// length: they are the skeleton's burrs and the corners it cuts, no tubes. Where two lines are left at the junction,
/// they become one, through the corner where their arms meet. A branch whose own branches were cut is judged again, as
/// a stub. The shape is the mask before its thinning.
void CutStubs(std::vector<TPolygonD>& lines, const TMask& shape, double spurLength);

/// Where two lines, or a line's two ends, are all that end in one cell, one tube runs on there: the other lines of its
/// junction went as burrs or crossing pieces. They become one line, through the corner where their arms meet.
void RunOnWherePaired(std::vector<TPolygonD>& lines, const TMask& shape);

/// Where a tube ends against another's side, their lines meet in a junction of three ends, two of which run straight
/// on. Those two become one line, the passing tube's, and the ending tube's line stops at its side, the inscribed
/// radius away. The shape is the mask before its thinning.
void EndAgainstPassingTubes(std::vector<TPolygonD>& lines, const TMask& shape);

/// Where glow joins two tubes into one lit area, as a letter's upright and the ends of the bowls beside it, the mask
/// narrows to a thread of glow between them that the thinning runs one line through, round the corner from one tube
/// into the other. The line is parted there, each tube keeping its own line, which ends where its mask is about as
/// wide as the tube again, at its round cap. The shape is the mask before its thinning.
void PartAtGlowThreads(std::vector<TPolygonD>& lines, const TMask& shape);

/// Where glow bridges the gap between a tube's end and another tube, the mask runs on across the gap and the line
/// with it, through light dimmer than its tube's own. Such an end goes back to where its tube's light begins, and on
/// by that light's half-width across the tube, where the end's round cap is centred. An end that stops short in its
/// tube's light, as where a halo above the threshold widens the mask, goes on to that half-width short of where the
/// light ends ahead of it.
void EndInOwnLight(std::vector<TPolygonD>& lines, const TRaster<std::uint8_t>& brightness);

/// Where a tube turns back at a sharp tip, the glow between its arms bridges them short of the tip and encloses a hole:
/// the thinning leaves two pieces between the same two junctions, the bridge and the tip beyond it, with one arm
/// leaving each junction on the bridge's side. The bridge, no longer than twice the mask's width there, goes, and the
/// tube runs on round its tip. The shape is the mask before its thinning.
void OpenBridgedTips(std::vector<TPolygonD>& lines, const TMask& shape);

/// Where two tubes side by side touch in passing, the thinning bridges their lines with a short piece between two
/// junctions, through each of which one tube runs straight on, beside the other. The bridge goes and each tube runs on
/// as one line. The shape is the mask before its thinning.
void OpenTouchingTubes(std::vector<TPolygonD>& lines, const TMask& shape);

/// Where two thin tubes side by side touch over a stretch, their masks merge there and the thinning leaves one line
/// along it, between two junctions, at each of which the tubes' own lines leave side by side. Both tubes run along
/// it: each takes a copy of it, joined to the lines on its own side. The shape is the mask before its thinning.
void ShareMergedStretches(std::vector<TPolygonD>& lines, const TMask& shape);

/// Drops the short open lines that lie wholly within the spur length of a longer tube's side: the specks that a strong
/// halo's ragged edge leaves beside it; and those that meet no other line along a thread of cells at most two wide:
/// the specks of noise amid a burnt-out halo. The shape is the mask before its thinning.
void DropSpecksBesideTubes(std::vector<TPolygonD>& lines, const TMask& shape, double spurLength);

/// Joins the free ends that noise leaves where it breaks a tube: two ends within a few pixels of each other that point
/// back at each other, each the other's clear choice, however they lie beside each other.
void JoinBrokenEnds(std::vector<TPolygonD>& lines);

/// Where a tube crosses a tube of another ink, the crossing's pixels are one ink's, and the other tube is cut there:
/// its lines end on either side of the crossing tube, and the thinning bends their last pixels along it. Two such ends,
/// each the other's nearest, are joined where the lines, taken from as far back from their ends as the gap is wide,
/// face each other straight, every pixel between the ends is lit, some of them other inks', and tubes of other inks
/// run on beyond the gap on both sides of it, as a tube that crosses does; tubes of two inks that meet end to end do
/// not. The joined line runs straight across, from where each line was taken. Classes holds each pixel's ink class,
/// 0 where unlit; the lines are those of inkClass.
void JoinAcrossCrossingTubes(std::vector<TPolygonD>& lines, const TRaster<std::uint8_t>& classes, int inkClass);

/// The thinning cuts a sharp corner off inside the tube. Where a line turns by more than a right angle, its corner
/// goes to where the lines of its arms cross, taken beyond the tube's width of it, when that lies within the tube's
/// width. The shape is the mask before its thinning.
void SharpenCutCorners(std::vector<TPolygonD>& lines, const TMask& shape);

/// Where the thinning split a crossing into junctions joined by pieces that lie within the tubes' width of them, the
/// pieces go and the lines that met there end in the crossing's middle. Where no more than two of those lines are
/// tubes, the rest being burrs to a free end, one tube passes there: the burrs go and the tube runs on as one line.
/// Where the lines leave in two bundles side by side that run on from each other, tubes that touch there pass each
/// other: each runs on into the line on its own side. The shape is the mask before its thinning.
void MergeCrossings(std::vector<TPolygonD>& lines, const TMask& shape);

/// Moves each free end of a line on to where the tube's end is centred, as far from the end as from the tube's sides;
/// a wide tube's line that the thinning bent off within the end's round cap runs on straight instead. The shape is the
/// mask before its thinning.
void ReachTubeEnds(std::vector<TPolygonD>& lines, const TMask& shape);

/// Moves each corner where a closed line turns by more than a right angle over about the tube's width on to where the
/// tube's bend is centred, as far from the mask's edge ahead as from its sides across the arms, and no nearer to any
/// edge: where the glow rounds a tip off wider than the tube bends there, the thinning cuts the tip short inside it.
/// A corner that lies nearer the edge ahead than the tube's half-width along the whole line goes back to that: where
/// the light between a tip's arms is left out, the thinning carries the tip beyond the bend. The shape is the mask
/// before its thinning; brightAreas tells that it takes in the glow round the tubes, as the bright areas do, rather
/// than the tubes' own light.
void ReachTubeCorners(std::vector<TPolygonD>& lines, const TMask& shape, bool brightAreas);

/// Where three lines meet, a tube may run out to a small loop that the thinning pressed flat into one of them, whose
/// hole the light filled, and come back the same way (a B's middle turn towards its upright): that line ends nowhere
/// else, it turns away from both arms, and the loop's light is wider than the tube's. The two arms become one line
/// that runs out round the loop's two sides and back. The shape is the mask before its thinning.
void OpenPressedLoops(std::vector<TPolygonD>& lines, const TMask& shape);

/// Joins line ends in pairs, where each is the other's one clear choice. With coincidentOnly those are ends at one
/// point that run straight on, or into a loop pressed flat and back out of it, and the mask may be empty; else they
/// face each other over a small gap in the mask.
std::vector<TPolygonD> JoinPolylineEnds(const std::vector<TPolygonD>& lines, const TMask& mask, QSize grid,
                                        bool coincidentOnly);

/// Keeps a staircase of pixels to its axis; where a chord leaves the points it drops all on one side, as on a tight
/// bend, it keeps them within a pixel.
TPolygonD SimplifyPolyline(const TPolygonD& path);

/// A ragged mask makes the thinning's line wander from side to side in its tube, and longer: the line with its points
/// moved towards the mean of the line around them, over about the tube's width each way, where they stray from it by
/// more than a staircase of pixels does. Its ends and sharp corners stay where they are.
TPolygonD SmoothedAlongTube(const TPolygonD& line, const TMask& shape);

/// Replaces each gentle corner by a short arc that keeps the legs' directions and passes through the corner, which
/// lies on the tube; sharp corners stay sharp.
TPolygonD RoundGentleCorners(const TPolygonD& path);
