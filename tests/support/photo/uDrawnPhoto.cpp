/*
 * Draws artificial photos of glowing tubes on a grey wall, makes paths for such tubes and measures
 * how far one path strays from others. DrawNeonPhoto works in layers: tubes painted whole, then
 * those whose edges add their light one by one, then the dimming between LEDs, and noise last.
 * Painting covers what lies beneath it while the later layers change what is there, so this order
 * matters.
 */
#include "tests/support/photo/uDrawnPhoto.h"

#include "designer/modules/neon/uNeonGeometry.h"

#include <QPainter>

#include <numbers>
#include <random>
#include <span>

namespace {

// The greatest change in either direction, in levels of a channel, when no noise is asked for.
constexpr int Noise = 6;

/// How far beyond its edge a tube's glow is drawn.
double GlowRadius(const TDrawnTube& tube)
{
    // At 2.2 times the reach the halo has faded to exp(-4.84), below 1 percent, so cutting it off
    // there hardly shows.
    return tube.Width / 2 + std::max(16.0, 2.2 * tube.HaloReach);
}

/// A thin tube's core fades from its middle; a wide one is evenly lit up to its edge.
QColor LightAt(double distance, const TDrawnTube& tube, int wall)
{
    // Negative inside the tube, 0 on its edge.
    const double beyond = distance - tube.Width / 2;
    // A wide tube has half its white left at the edge; one of width 0 has 37 percent left at a
    // distance of 2.6.
    const double core =
        tube.White * (tube.Width > 0 ? 1 / (1 + std::exp(beyond / 0.6)) : std::exp(-std::pow(distance / 2.6, 2)));
    const double halo = std::exp(-std::pow(std::max(0.0, beyond) / tube.HaloReach, 2));
    const auto channel = [&](int value) {
        // Strength beyond 1 also lifts the channels that the colour lacks, towards white: with a
        // halo of 1.2 a value of 100 becomes 120 + 51 = 171.
        const double glow = std::min(255.0, tube.Halo * value + std::max(0.0, tube.Halo - 1) * 255);
        // The wall is the lower bound, so a fading glow ends in the wall's grey and not in black.
        return std::clamp(int(255 * core + (1 - core) * halo * glow), wall, 255);
    };
    return {channel(qRed(tube.Glow)), channel(qGreen(tube.Glow)), channel(qBlue(tube.Glow))};
}

/// Dims the light of an LED tube between its LEDs: each pixel by its nearest point on the tube.
void DimBetweenLeds(QImage& photo, const TDrawnTube& tube, int wall)
{
    const TPathD points = UnrolledPoints(tube.Path);
    const double reach = GlowRadius(tube);
    // Starting at the reach leaves pixels outside the glow at that value, by which the second pass
    // skips them.
    std::vector<double> nearest(std::size_t(photo.width()) * photo.height(), reach), along(nearest.size(), 0);
    double start = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const TPointD a = points[i - 1], b = points[i];
        const double length = PointDistance(a, b);
        // Only pixels within reach of this segment, cut to the photo, so that a tube running out
        // of the picture writes to no cell outside it.
        const QRect box = QRect(QPoint(int(std::min(a.X, b.X) - reach), int(std::min(a.Y, b.Y) - reach)),
                                QPoint(int(std::max(a.X, b.X) + reach) + 1, int(std::max(a.Y, b.Y) + reach) + 1)) &
                          photo.rect();
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x) {
                const TPointD pixel{x + 0.5, y + 0.5};
                // The nearest point as a fraction of the segment, held to its ends. A segment
                // without length has just its start.
                const double t =
                    length > 0 ? std::clamp(DotProduct(pixel - a, b - a) / (length * length), 0.0, 1.0) : 0;
                const double distance = PointDistance(pixel, a + (b - a) * t);
                const std::size_t cell = std::size_t(y) * photo.width() + x;
                if (distance < nearest[cell]) {
                    nearest[cell] = distance;
                    // The distance along the whole tube and not just this segment, so the LEDs
                    // keep their pitch around corners.
                    along[cell] = start + t * length;
                }
            }
        }
        start += length;
    }
    for (int y = 0; y < photo.height(); ++y) {
        // Relies on three bytes per pixel. Rows may end in padding, so each is fetched by its own
        // address.
        uchar* channels = photo.scanLine(y);
        for (int x = 0; x < photo.width(); ++x, channels += 3) {
            const std::size_t cell = std::size_t(y) * photo.width() + x;
            if (nearest[cell] >= reach)
                continue;
            // Full light at multiples of the pitch and least halfway between: with a pitch of 20
            // and a dip of 0.4, 1 at 0, 0.8 at 5 and 0.6 at 10.
            const double kept =
                1 - tube.LedDip * (0.5 - 0.5 * std::cos(2 * std::numbers::pi * along[cell] / tube.LedPitch));
            // Only the light above the wall is dimmed: on a wall of 40, a channel of 200 with 0.6
            // kept becomes 40 + 96 = 136.
            for (int i = 0; i < 3; ++i)
                channels[i] = static_cast<uchar>(wall + std::max(0.0, (channels[i] - wall) * kept));
        }
    }
}

/// Paints the tubes' light from the outside of their glow inwards, each ring over the last, on a wall of that grey.
void PaintTubes(QImage& photo, const std::vector<TDrawnTube>& tubes, int wall)
{
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    const double widest = std::ranges::max(tubes, {}, &TDrawnTube::Width).Width;
    const double farthest = GlowRadius(std::ranges::max(tubes, {}, GlowRadius));
    // Coarse steps suffice in the smooth halo; from 6 pixels outside the widest tube inwards the
    // light changes fast and needs fine ones.
    for (double radius = farthest; radius > 0; radius -= radius > widest / 2 + 6 ? 2 : 0.5) {
        // All tubes share each radius, so the halo of one does not cover the brighter core of its
        // neighbour.
        for (const TDrawnTube& tube : tubes) {
            if (radius > GlowRadius(tube))
                continue;
            QPolygonF line;
            for (const TPointD point : UnrolledPoints(tube.Path))
                line << QPointF(point.X, point.Y);
            // The pen covers everything up to the radius, and the next ring leaves only its rim
            // visible. The colour is that of the middle of a rim half a pixel wide.
            painter.setPen(QPen(LightAt(radius - 0.25, tube, wall), 2 * radius, Qt::SolidLine, Qt::RoundCap));
            painter.drawPolyline(line);
        }
    }
}

/// Adds the light of each edge of the tube, drawn on its own on a black wall, to the photo.
void AddStrokes(QImage& photo, const TDrawnTube& tube)
{
    const TPathD points = UnrolledPoints(tube.Path);
    QPainter adding(&photo);
    // Sums the channels and stops at 255. Black adds nothing, which is why each stroke gets a
    // black image of its own; where strokes meet, the photo becomes brighter.
    adding.setCompositionMode(QPainter::CompositionMode_Plus);
    for (std::size_t i = 1; i < points.size(); ++i) {
        QImage stroke(photo.size(), photo.format());
        stroke.fill(Qt::black);
        TDrawnTube piece = tube;
        piece.Path = {{points[i - 1], points[i]}};
        piece.Strokes = false;
        piece.LedPitch = 0;
        PaintTubes(stroke, {piece}, 0);
        adding.drawImage(0, 0, stroke);
    }
}

} // namespace

QImage DrawNeonPhoto(QSize size, const std::vector<TDrawnTube>& tubes, int wall, double noise)
{
    // Three plain bytes per pixel let the dimming and the noise work on channels directly; the
    // format changes only on return.
    QImage photo(size, QImage::Format_RGB888);
    photo.fill(qRgb(wall, wall, wall));
    std::vector<TDrawnTube> whole;
    std::ranges::copy_if(tubes, std::back_inserter(whole), [](const TDrawnTube& tube) { return !tube.Strokes; });
    // PaintTubes looks for the widest tube and so needs at least one.
    if (!whole.empty())
        PaintTubes(photo, whole, wall);
    for (const TDrawnTube& tube : tubes) {
        if (tube.Strokes)
            AddStrokes(photo, tube);
    }
    for (const TDrawnTube& tube : tubes) {
        if (tube.LedPitch > 0)
            DimBetweenLeds(photo, tube, wall);
    }

    // Seeded with the default, so every call draws the same sequence.
    std::minstd_rand random;
    std::normal_distribution<double> gaussian(0, noise > 0 ? noise : 1); // Drawn from only when noise > 0.
    const auto shaken = [&](int channel) {
        // Without a given strength the noise is uniform: the remainder by 13 runs from 0 to 12,
        // and less 6 that is -6 to 6.
        return noise > 0 ? channel + static_cast<int>(std::lround(gaussian(random)))
                         : channel + int(random() % (2 * Noise + 1)) - Noise;
    };
    // Includes the padding at the row ends, which uses up random numbers too; changing the width
    // therefore shifts the noise.
    for (uchar& channel : std::span(photo.bits(), photo.sizeInBytes()))
        channel = static_cast<uchar>(std::clamp(shaken(channel), 0, 255));
    return photo.convertToFormat(QImage::Format_RGB32);
}

TPolygonD RingPath(TPointD centre, double radius, int corners)
{
    TPolygonD ring{{}, true};
    for (int i = 0; i < corners; ++i)
        ring.Points.push_back(centre + TTurn(360.0 * i / corners)({radius, 0}));
    return ring;
}

TPolygonD StarPath(TPointD centre, double outer, double inner)
{
    TPolygonD star{{}, true};
    // Tips and notches alternate every 36 degrees, starting with a tip at -90 degrees.
    for (int corner = 0; corner < 10; ++corner)
        star.Points.push_back(centre + TTurn(36.0 * corner - 90)({corner % 2 == 0 ? outer : inner, 0}));
    return star;
}

TPolygonD CrossedLoopPath(double radius, double crossing)
{
    // Both legs pass through the origin, each at half the crossing angle from the vertical, and
    // touch the circle where the arc begins and ends. For 60 degrees the centre is at (0, -2 *
    // radius) and the arc runs from 30 to -210 degrees. The angle must lie between 0 and 180.
    const double half = crossing / 2 * RadiansPerDegree;
    const TPointD centre(0, -radius / std::sin(half)),
        leg(3.5 * radius * std::sin(half), 3.5 * radius * std::cos(half));
    TPolygonD line{{PointD(-leg.X, leg.Y)}, false};
    for (double degrees = crossing / 2; degrees >= -180 - crossing / 2; --degrees)
        line.Points.push_back(centre + TTurn(degrees)({radius, 0}));
    line.Points.push_back(leg);
    return line;
}

TPolygonD WavePath(TPointD start, double width, double amplitude)
{
    TPolygonD wave;
    // One full period in 121 points; at 90 degrees the wave is a quarter of the width along and at
    // its full amplitude.
    for (int degrees = 0; degrees <= 360; degrees += 3)
        wave.Points.push_back(start + PointD(width * degrees / 360, amplitude * std::sin(degrees * RadiansPerDegree)));
    return wave;
}

// Measures one way only: parts of the others that the path does not come near leave the result
// unchanged.
double Deviation(const TPolygonD& path, const std::vector<TPolygonD>& others)
{
    std::vector<TPathD> lines;
    std::ranges::transform(others, std::back_inserter(lines), UnrolledPoints);
    const auto distanceOf = [&](TPointD point) {
        // Remains the result when there are no lines to measure against.
        double nearest = MaxCoordinate;
        for (const TPathD& line : lines) {
            for (std::size_t i = 1; i < line.size(); ++i)
                nearest = std::min(nearest, PointSegmentDistance(point, line[i - 1], line[i]));
        }
        return nearest;
    };
    const TPathD points = UnrolledPoints(path);
    double worst = distanceOf(points.at(0));
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The middle of each segment is tested as well, since a long one may have both ends on a
        // line and still cut across a bend. The very first point is covered above.
        for (const double part : {0.5, 1.0})
            worst = std::max(worst, distanceOf(points[i - 1] + (points[i] - points[i - 1]) * part));
    }
    return worst;
}
