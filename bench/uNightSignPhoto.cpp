/*
 * Draws an artificial night photo of lit sign tubes on a wall, pixel by pixel. The curve functions
 * build finely spaced centre lines from lines, arcs and rounded corners, and ShortSegments thins
 * such a curve into a slightly uneven path of the kind a tube holds. DrawNightPhoto paints the
 * wall, adds up the light of the tubes in three float planes, mirrors it if asked, and only then
 * mixes, clips and encodes the picture. One random generator, seeded from the look, serves the
 * wall and then the noise, so changing the order of the draws changes the photo for a given seed.
 */
#include "bench/uNightSignPhoto.h"

#include <QBuffer>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

// The longest spacing between neighbouring points of a dense line, or along a dense arc, in
// pixels.
constexpr double DenseStep = 0.25;

/// One channel of light over the photo, row after row, in 0..255 steps (it may go above 255 before the sensor clips).
struct TPlane {
    int Width = 0;
    int Height = 0;
    std::vector<float> Values;

    TPlane(int width, int height) : Width(width), Height(height), Values(std::size_t(width) * height, 0.0f) {}
    float& At(int x, int y) { return Values[std::size_t(y) * Width + x]; }
    float At(int x, int y) const { return Values[std::size_t(y) * Width + x]; }
};

double Distance(TPointD a, TPointD b)
{
    return std::hypot(a.X - b.X, a.Y - b.Y);
}

TPointD Unit(TPointD vector)
{
    const double length = std::hypot(vector.X, vector.Y);
    // A zero vector stays zero instead of dividing by 0, so a caller that moves a point along it
    // leaves the point where it is.
    return length > 0 ? vector * (1 / length) : TPointD{};
}

void AppendLine(TDenseCurve& curve, TPointD from, TPointD to)
{
    const int steps = std::max(1, static_cast<int>(std::ceil(Distance(from, to) / DenseStep)));
    // A curve that has points is taken to end at from already, so that point is left out. A line
    // of length 1 gets 4 steps: 5 points on an empty curve, 4 on any other.
    for (int i = curve.empty() ? 0 : 1; i <= steps; ++i)
        curve.push_back(from + (to - from) * (static_cast<double>(i) / steps));
}

/// The point at that distance along the path, closed or not.
TPointD PointAlong(const TPolygonD& path, double distance)
{
    const std::size_t n = path.Points.size();
    // A closed path has one more edge, from the last point back to the first, which the modulo
    // below supplies.
    for (std::size_t i = 0; i + 1 < n + (path.Closed ? 1 : 0); ++i) {
        const TPointD a = path.Points[i], b = path.Points[(i + 1) % n];
        const double piece = Distance(a, b);
        // Edges of no length are passed over, as they would divide by 0. Otherwise the edge's
        // length is taken off and the search goes on with the rest.
        if (distance <= piece && piece > 0)
            return a + (b - a) * (distance / piece);
        distance -= piece;
    }
    // A distance beyond the path's length ends at its last point, or at the start again when it is
    // closed.
    return path.Closed ? path.Points.front() : path.Points.back();
}

/// The 0..1 coverage of a stroke along the path, antialiased; a period in pixels draws only a piece of half that
/// length around every period's middle, as the LEDs of a flexible neon light.
TPlane StrokeCoverage(QSize size, const TPolygonD& path, double width, double dotPeriod = 0)
{
    QImage canvas(size, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainterPath line;
    line.moveTo(path.Points.front().X, path.Points.front().Y);
    for (std::size_t i = 1; i < path.Points.size(); ++i)
        line.lineTo(path.Points[i].X, path.Points[i].Y);
    if (path.Closed)
        line.closeSubpath();
    QPainter painter(&canvas);
    painter.setRenderHint(QPainter::Antialiasing);
    if (dotPeriod > 0) {
        // The start is repeated at the end of a closed path, so both the length and PointAlong
        // take in the closing edge.
        TPolygonD chord{path.Points, false};
        if (path.Closed)
            chord.Points.push_back(path.Points.front());
        double length = 0;
        for (std::size_t i = 1; i < chord.Points.size(); ++i)
            length += Distance(chord.Points[i - 1], chord.Points[i]);
        painter.setPen(QPen(Qt::white, width, Qt::SolidLine, Qt::FlatCap));
        // A period of 8 draws the stretches 2 to 6, 10 to 14 and so on, each as one straight line.
        // Flat caps keep them at half a period, where round ones would fill the gaps.
        for (double middle = dotPeriod / 2; middle < length; middle += dotPeriod) {
            const TPointD a = PointAlong(chord, middle - dotPeriod / 4), b = PointAlong(chord, middle + dotPeriod / 4);
            painter.drawLine(QPointF(a.X, a.Y), QPointF(b.X, b.Y));
        }
    } else {
        painter.strokePath(line, QPen(Qt::white, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    }
    // The painter has to be finished with the canvas before its pixels are read.
    painter.end();
    TPlane plane(size.width(), size.height());
    for (int y = 0; y < size.height(); ++y) {
        // White was drawn on a transparent canvas, so the alpha alone tells how much of the pixel
        // the stroke covers.
        const QRgb* row = reinterpret_cast<const QRgb*>(canvas.constScanLine(y));
        for (int x = 0; x < size.width(); ++x)
            plane.At(x, y) = qAlpha(row[x]) / 255.0f;
    }
    return plane;
}

/// One box blur of that radius along rows and then columns, the border repeated.
void BoxBlur(TPlane& plane, int radius)
{
    if (radius < 1)
        return;
    const auto pass = [radius](float* values, int count, int stride) {
        // The results overwrite the values in place, so the window has to read from a copy.
        std::vector<float> line(count);
        for (int i = 0; i < count; ++i)
            line[i] = values[std::size_t(i) * stride];
        const auto at = [&](int i) { return line[std::clamp(i, 0, count - 1)]; };
        double sum = 0;
        for (int i = -radius; i <= radius; ++i)
            sum += at(i);
        for (int i = 0; i < count; ++i) {
            values[std::size_t(i) * stride] = static_cast<float>(sum / (2 * radius + 1));
            // Slides the window on by one: a value enters on the right and one leaves on the left,
            // so the cost does not grow with the radius. With radius 1 the row 0, 0, 3, 0 becomes
            // 0, 1, 1, 1.
            sum += at(i + radius + 1) - at(i - radius);
        }
    };
    for (int y = 0; y < plane.Height; ++y)
        pass(&plane.At(0, y), plane.Width, 1);
    // Down a column, the next value lies a whole row further on, hence the stride of Width.
    for (int x = 0; x < plane.Width; ++x)
        pass(&plane.At(x, 0), plane.Height, plane.Width);
}

/// The distance of every pixel from the nearest one where the mask reaches a half, by a 3-4 chamfer, in pixels.
TPlane DistanceOutside(const TPlane& mask)
{
    // Counts 3 for a step to the side and 4 for a diagonal one, and divides by 3 at the end, so a
    // diagonal neighbour is 1.33 pixels away. If no pixel of the mask reaches a half, all
    // distances stay huge.
    TPlane distance(mask.Width, mask.Height);
    constexpr float Far = 1e9f;
    for (std::size_t i = 0; i < mask.Values.size(); ++i)
        distance.Values[i] = mask.Values[i] >= 0.5f ? 0 : Far;
    const auto relax = [&](int x, int y, int dx, int dy, float step) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < mask.Width && ny < mask.Height)
            distance.At(x, y) = std::min(distance.At(x, y), distance.At(nx, ny) + step);
    };
    // The first pass carries distances from the left and from above, using neighbours it has
    // already settled. The second goes backwards for the other four; with either one alone, pixels
    // on one side of a shape would be wrong.
    for (int y = 0; y < mask.Height; ++y)
        for (int x = 0; x < mask.Width; ++x) {
            relax(x, y, -1, 0, 3), relax(x, y, 0, -1, 3), relax(x, y, -1, -1, 4), relax(x, y, 1, -1, 4);
        }
    for (int y = mask.Height - 1; y >= 0; --y)
        for (int x = mask.Width - 1; x >= 0; --x) {
            relax(x, y, 1, 0, 3), relax(x, y, 0, 1, 3), relax(x, y, 1, 1, 4), relax(x, y, -1, 1, 4);
        }
    for (float& value : distance.Values)
        value /= 3;
    return distance;
}

/// Smooth random relief with one value per cell corner, −1..1.
class TValueNoise {
public:
    TValueNoise(int width, int height, double cell, std::mt19937& random)
        : Cell(cell), Columns(static_cast<int>(width / cell) + 2), Rows(static_cast<int>(height / cell) + 2)
    {
        std::uniform_real_distribution<float> value(-1, 1);
        Corners.resize(std::size_t(Columns) * Rows);
        for (float& corner : Corners)
            corner = value(random);
    }

    float At(int x, int y) const
    {
        const double u = x / Cell, v = y / Cell;
        const int i = static_cast<int>(u), j = static_cast<int>(v);
        // Runs from 0 to 1 with no slope at either end, so neighbouring cells meet without a
        // visible crease.
        const auto smooth = [](double t) { return t * t * (3 - 2 * t); };
        const double s = smooth(u - i), t = smooth(v - j);
        const auto corner = [&](int a, int b) { return Corners[std::size_t(b) * Columns + a]; };
        return static_cast<float>((corner(i, j) * (1 - s) + corner(i + 1, j) * s) * (1 - t) +
                                  (corner(i, j + 1) * (1 - s) + corner(i + 1, j + 1) * s) * t);
    }

private:
    double Cell;
    int Columns, Rows;
    std::vector<float> Corners;
};

/// The unlit wall's grey at every pixel.
TPlane Wall(QSize size, const TNightLook& look, std::mt19937& random)
{
    TPlane wall(size.width(), size.height());
    std::normal_distribution<float> grain(0, look.Wall == TWallKind::Brick ? 3.5f : 2.5f);
    // Two scales of relief: broad patches 90 pixels wide and fine ones of 11. Both are filled
    // here, before any grain is drawn from the same generator.
    const TValueNoise broad(size.width(), size.height(), 90, random), fine(size.width(), size.height(), 11, random);
    const float grey = static_cast<float>(look.WallGrey);
    if (look.Wall == TWallKind::Plaster) {
        for (int y = 0; y < size.height(); ++y)
            for (int x = 0; x < size.width(); ++x)
                wall.At(x, y) = grey * (1 + 0.12f * broad.At(x, y) + 0.07f * fine.At(x, y)) + grain(random);
        return wall;
    }
    constexpr int BrickLength = 62, BrickHeight = 21, Mortar = 3;
    std::normal_distribution<float> brickTone(0, 0.11f);
    // The extra columns make room for the cut brick at the right edge and for the shift of the odd
    // rows: a width of 620 gives 12, and the highest index used is (619 + 31) / 62 = 10.
    const int columns = size.width() / BrickLength + 2, rows = size.height() / BrickHeight + 1;
    std::vector<float> tones(std::size_t(columns) * rows);
    for (float& tone : tones)
        tone = 1 + brickTone(random);
    for (int y = 0; y < size.height(); ++y) {
        const int row = y / BrickHeight;
        // Odd rows move by half a brick, so the upright joints do not line up from one row to the
        // next.
        const int shift = row % 2 ? BrickLength / 2 : 0;
        for (int x = 0; x < size.width(); ++x) {
            const int column = (x + shift) / BrickLength;
            // The first 3 pixels of every row and of every brick are the joint, which has one
            // fixed, darker tone; the rest takes the tone drawn for its brick.
            const bool mortar = y % BrickHeight < Mortar || (x + shift) % BrickLength < Mortar;
            const float tone = mortar ? 0.72f : tones[std::size_t(row) * columns + column];
            wall.At(x, y) = grey * tone * (1 + 0.08f * broad.At(x, y) + 0.05f * fine.At(x, y)) + grain(random);
        }
    }
    return wall;
}

/// How bright the glow is at the tube's rim, as the mean over points just outside it on both sides.
double RimValue(const TPlane& glow, const TSignTube& tube)
{
    const std::vector<TPointD>& points = tube.Path.Points;
    double sum = 0;
    int count = 0;
    // The direction at a point comes from its two neighbours, so the end points are left out. A
    // path of two points has none to measure and gives 1.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
        const TPointD along = Unit(points[i + 1] - points[i - 1]);
        for (const double side : {-1.0, 1.0}) {
            // Steps sideways from the centre line to one pixel beyond half the width, once on each
            // side.
            const TPointD at = points[i] + TPointD{-along.Y, along.X} * (side * (tube.Width / 2 + 1));
            const int x = static_cast<int>(std::lround(at.X)), y = static_cast<int>(std::lround(at.Y));
            if (x >= 0 && y >= 0 && x < glow.Width && y < glow.Height) {
                sum += glow.At(x, y);
                ++count;
            }
        }
    }
    // The caller divides by this, so 1 stands in when no point falls inside the picture or the
    // glow there is 0.
    return count && sum > 0 ? sum / count : 1;
}

float Channel(QRgb colour, int channel)
{
    return static_cast<float>(channel == 0 ? qRed(colour) : channel == 1 ? qGreen(colour) : qBlue(colour));
}

} // namespace

TDenseCurve ArcCurve(TPointD centre, double radius, double fromDegrees, double toDegrees)
{
    const double from = fromDegrees * std::numbers::pi / 180, to = toDegrees * std::numbers::pi / 180;
    // The arc's length over DenseStep: a quarter circle of radius 10 is 15.7 long and gets 63
    // steps, so 64 points with both ends. When toDegrees is the smaller angle, the arc runs the
    // other way.
    const int steps = std::max(2, static_cast<int>(std::ceil(std::abs(to - from) * radius / DenseStep)));
    TDenseCurve curve;
    for (int i = 0; i <= steps; ++i) {
        const double angle = from + (to - from) * i / steps;
        curve.push_back(centre + TPointD{std::cos(angle), std::sin(angle)} * radius);
    }
    return curve;
}

TDenseCurve BentPolyline(const std::vector<TPointD>& corners, bool closed, double radius)
{
    const std::size_t n = corners.size();
    TDenseCurve curve;
    // Each corner becomes an arc between its two tangent points; the straight sides join them.
    std::vector<TDenseCurve> bends(n);
    for (std::size_t i = 0; i < n; ++i) {
        // The ends of an open line have only one side, so they stay sharp.
        if (!closed && (i == 0 || i + 1 == n)) {
            bends[i] = {corners[i]};
            continue;
        }
        const TPointD corner = corners[i], before = corners[(i + n - 1) % n], after = corners[(i + 1) % n];
        const TPointD u = Unit(before - corner), v = Unit(after - corner);
        // The angle between the two sides, pi where the line runs straight on. The clamp keeps
        // rounding from pushing the cosine out of the range of acos.
        const double opening = std::acos(std::clamp(u.X * v.X + u.Y * v.Y, -1.0, 1.0));
        // On a straight run u and v cancel out and leave no direction towards a centre, so the
        // corner is kept as a plain point.
        if (opening > std::numbers::pi - 1e-6) {
            bends[i] = {corner};
            continue;
        }
        // Each bend takes at most 0.45 of its shorter side, so the two bends that share a side
        // cannot overlap.
        const double room = 0.45 * std::min(Distance(before, corner), Distance(after, corner));
        // For a right angle the tangent is as long as the radius. With radius 10 and sides of 15
        // and 40 there is room for 6.75, so the bend shrinks to radius 6.75 and its centre lies
        // 9.55 from the corner.
        const double tangent = std::min(radius / std::tan(opening / 2), room);
        const double bent = tangent * std::tan(opening / 2);
        const TPointD centre = corner + Unit(u + v) * (bent / std::sin(opening / 2));
        const TPointD start = corner + u * tangent, end = corner + v * tangent;
        double a0 = std::atan2(start.Y - centre.Y, start.X - centre.X);
        double a1 = std::atan2(end.Y - centre.Y, end.X - centre.X);
        // atan2 jumps at 180 degrees, so the end angle is moved by a full turn to make the arc go
        // the short way: from 170 to -170 becomes 170 to 190.
        if (a1 - a0 > std::numbers::pi)
            a1 -= 2 * std::numbers::pi;
        if (a0 - a1 > std::numbers::pi)
            a1 += 2 * std::numbers::pi;
        bends[i] = ArcCurve(centre, bent, a0 * 180 / std::numbers::pi, a1 * 180 / std::numbers::pi);
    }
    // Goes bend by bend, adding the straight side to the next one; the last side of a closed shape
    // leads back to the first bend.
    for (std::size_t i = 0; i < n; ++i) {
        Append(curve, bends[i]);
        if (closed || i + 1 < n)
            AppendLine(curve, bends[i].back(), bends[(i + 1) % n].front());
    }
    if (closed && curve.size() > 1)
        curve.pop_back(); // the first bend's start again
    return curve;
}

void Append(TDenseCurve& curve, const TDenseCurve& more)
{
    for (const TPointD point : more)
        if (curve.empty() || Distance(curve.back(), point) > 1e-9)
            curve.push_back(point);
}

// Walks along the curve in random steps of 2 to 6 pixels and moves each point up to 0.2 to the
// side. The curve must have at least one point.
TPolygonD ShortSegments(const TDenseCurve& curve, bool closed, std::mt19937& random)
{
    TDenseCurve points = curve;
    if (closed)
        points.push_back(curve.front());
    std::vector<double> along(points.size(), 0);
    // Running length up to each point, so that a distance can be turned into a place on the curve.
    for (std::size_t i = 1; i < points.size(); ++i)
        along[i] = along[i - 1] + Distance(points[i - 1], points[i]);
    const double total = along.back();
    std::uniform_real_distribution<double> step(2, 6), offset(-0.2, 0.2);
    TPolygonD path{{}, closed};
    std::size_t i = 0;
    // Stops 2 before the end, so the last segment is not shorter than the smallest step, measured
    // along the curve. An open curve no longer than 2 gives only its last point.
    for (double s = 0; s < total - 2; s += step(random)) {
        // s only grows, so the search goes on from the last place instead of starting over.
        while (i + 1 < points.size() && along[i + 1] < s)
            ++i;
        const std::size_t next = std::min(i + 1, points.size() - 1);
        const double piece = along[next] - along[i];
        const TPointD at = piece > 0 ? points[i] + (points[next] - points[i]) * ((s - along[i]) / piece) : points[i];
        const TPointD tangent = Unit(points[next] - points[i]);
        // The start of an open path stays exact, as does the end added after the loop; only the
        // points between are moved.
        const bool end = !closed && s == 0;
        path.Points.push_back(end ? at : at + TPointD{-tangent.Y, tangent.X} * offset(random));
    }
    if (!closed)
        path.Points.push_back(points.back());
    return path;
}

TNightPhoto DrawNightPhoto(QSize size, const std::vector<TSignTube>& tubes, const TNightLook& look)
{
    std::mt19937 random(look.Seed);
    const int width = size.width(), height = size.height();
    TPlane wall = Wall(size, look, random);
    std::vector<TPlane> light(3, TPlane(width, height));
    TPlane covered(width, height); // how much of the wall the tubes hide; their glass lets the rest through

    for (const TSignTube& tube : tubes) {
        TPlane face = StrokeCoverage(size, tube.Path, tube.Width);
        // The blur grows with the tube: a width of 24 softens the face by 2 pixels and the core,
        // stroked 13.2 wide, by 3.
        BoxBlur(face, std::max(1, static_cast<int>(std::lround(tube.Width / 10))));
        TPlane core = StrokeCoverage(size, tube.Path, std::max(2.0, 0.55 * tube.Width));
        BoxBlur(core, std::max(1, static_cast<int>(std::lround(tube.Width / 8))));
        std::optional<TPlane> dots;
        if (look.LedDots) {
            const double period = std::max(8.0, tube.Width);
            // Stroked 2 pixels wider than the tube, so the lit pieces reach its rim before they
            // are softened.
            dots = StrokeCoverage(size, tube.Path, tube.Width + 2, period);
            BoxBlur(*dots, std::max(1, static_cast<int>(std::lround(period / 6))));
        }
        std::optional<TPlane> glow;
        if (look.Glow > 0) {
            // A near part of the tube stroked wide and blurred three times, and a far part that falls off
            // exponentially with the distance from the rim.
            TPlane near = StrokeCoverage(size, tube.Path, tube.Width + look.GlowWidth / 2);
            const int blur = std::max(1, static_cast<int>(std::lround(look.GlowWidth / 5)));
            for (int pass = 0; pass < 3; ++pass)
                BoxBlur(near, blur);
            // Measured from the softened face, whose half value marks the rim; inside it the
            // distance is 0.
            const TPlane distance = DistanceOutside(face);
            const float fall = static_cast<float>(look.GlowWidth / 2);
            for (std::size_t i = 0; i < near.Values.size(); ++i)
                near.Values[i] = 0.6f * near.Values[i] + 0.4f * std::exp(-distance.Values[i] / fall);
            // Scales the glow to about 1 at the rim, so look.Glow is the share of the tube's
            // colour seen just outside it, whatever the widths.
            const float rim = static_cast<float>(RimValue(near, tube));
            for (float& value : near.Values)
                value /= rim;
            glow = std::move(near);
        }
        const float lighten = look.OverExposed ? 0.9f : 0.5f;
        for (int channel = 0; channel < 3; ++channel) {
            // The core's colour lies part of the way to white: a channel of 55 becomes 155
            // normally and 235 when overexposed.
            const float rim = Channel(tube.Color, channel), hot = rim + lighten * (255 - rim);
            for (std::size_t i = 0; i < face.Values.size(); ++i) {
                // The core may not exceed the face, or its blur would light pixels outside the
                // tube.
                const float f = face.Values[i], c = std::min(core.Values[i], f);
                // Without LEDs nothing is dimmed; with them the tube falls to half its brightness
                // between two of them.
                const float dip = dots ? 0.5f + 0.5f * std::min(1.0f, dots->Values[i]) : 1.0f;
                float value = dip * (rim * f + (hot - rim) * c);
                // The factor 1 - f fades the glow out where the face covers the pixel, so the tube
                // is not lit twice.
                if (glow)
                    value += static_cast<float>(look.Glow) * glow->Values[i] * rim * (1 - f);
                // Light adds up where tubes or their glows meet and may pass 255; it is clipped
                // only when the pixel is written.
                light[channel].Values[i] += value;
            }
        }
        for (std::size_t i = 0; i < face.Values.size(); ++i)
            covered.Values[i] = std::max(covered.Values[i], face.Values[i]);
    }

    if (look.Reflection) {
        // Mirrored about a line a little below the sign, dimmed and softened as on a wet pavement.
        double bottom = 0;
        for (const TSignTube& tube : tubes)
            for (const TPointD point : tube.Path.Points)
                bottom = std::max(bottom, point.Y + tube.Width / 2);
        const int mirror = static_cast<int>(bottom) + 12;
        for (TPlane& channel : light) {
            // The mirror reads from a softened copy, so the rows it adds light to are not
            // themselves mirrored.
            TPlane soft = channel;
            BoxBlur(soft, 3);
            BoxBlur(soft, 3);
            for (int y = mirror + 1; y < height; ++y) {
                // With the mirror line at 400, row 410 shows row 390. Once the source lies above
                // the picture, all further rows do too, so the loop can end.
                const int source = 2 * mirror - y;
                if (source < 0)
                    break;
                // Starts near 0.22 at the line and is down to 0.08 after 160 rows.
                const float fade = 0.22f * std::exp(-(y - mirror) / 160.0f);
                for (int x = 0; x < width; ++x)
                    channel.At(x, y) += fade * soft.At(x, source);
            }
        }
    }

    // Warms the wall a little by raising red and lowering blue; the tubes' light is left as it is.
    const float tint[3] = {1.04f, 1.0f, 0.95f};
    // Drawn from only when there is noise; a spread of 0 is not a distribution.
    std::normal_distribution<float> noise(0, look.Noise > 0 ? static_cast<float>(look.Noise) : 1.0f);
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < width; ++x) {
            int value[3];
            for (int channel = 0; channel < 3; ++channel) {
                // A fully covered pixel still shows 70 per cent of the wall behind it.
                float v = wall.At(x, y) * tint[channel] * (1 - 0.3f * covered.At(x, y)) + light[channel].At(x, y);
                if (look.Noise > 0)
                    v += noise(random);
                // The only place where values are rounded and clipped, so sums above 255 burn out
                // to full brightness.
                value[channel] = std::clamp(static_cast<int>(std::lround(v)), 0, 255);
            }
            row[x] = qRgb(value[0], value[1], value[2]);
        }
    }

    TNightPhoto photo;
    // Writes straight into the photo's own bytes, so Encoded holds the finished file after save.
    QBuffer buffer(&photo.Encoded);
    buffer.open(QIODevice::WriteOnly);
    if (look.JpegQuality > 0) {
        photo.Format = "JPEG";
        image.save(&buffer, "JPG", look.JpegQuality);
        // Decoded again from the saved bytes, so Image has the same JPEG losses as Encoded. PNG
        // loses nothing, so there the drawn image serves as it is.
        photo.Image = QImage::fromData(photo.Encoded, "JPG").convertToFormat(QImage::Format_RGB32);
    } else {
        image.save(&buffer, "PNG");
        photo.Image = image;
    }
    return photo;
}

TDenseCurve LineCurve(TPointD from, TPointD to)
{
    TDenseCurve curve;
    // The curve is still empty, so AppendLine puts in both ends.
    AppendLine(curve, from, to);
    return curve;
}
