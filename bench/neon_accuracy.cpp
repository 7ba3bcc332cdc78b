// Measures how true the photo tracer's lengths are, on drawn photos of tubes of known centre lines.
//   neon_accuracy                 straight bars at every whole angle, crossing bars, then circles, arcs and S-curves
//   neon_accuracy crossings [-v]  only the crossing bars; -v adds the length of every route
//   neon_accuracy bars W [WALL]   only the bars of width W, on a wall of that grey, a line per angle and method
//   neon_accuracy photos [-v]     hard photos: strong halos, pale and wide tubes, LED dots, noise, JPEG, close tubes
//   neon_accuracy hard [-v [PREFIX]]  tubes drawn as strokes, noisy rings, stars, self-crossing and small loops,
//                                     short bars; -v adds the length of every route, PREFIX saves each trace's picture

#include "designer/modules/neon/uNeonPhoto.h"
#include "tests/support/photo/uDrawnPhoto.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPainter>

#include <iostream>
#include <numbers>

namespace {

// Draws tubes along known centre lines, hands the picture to TraceNeonPhoto and prints how the
// number and length of the routes compare with what was drawn. The first argument picks one set of
// measurements in main; without a known one, bars, crossings and curves run in turn. Measured
// reduces a set of routes to a TTrace, which the tables print, while MeasurePhoto matches the
// routes to single tubes instead. Nearly every photo is traced twice, by brightness and by tube
// centre, so that the two methods can be compared. The figures are for reading: a poor result does
// not change the exit code.
constexpr double BarLength = 300;
// A share of BarLength, used by MeasureBars: a bar of 300 px passes from 291 to 309 px.
// MeasurePhoto has its own, wider limit of 5 %.
constexpr double MaxError = 0.03;
constexpr int DarkWall = 16, GreyWall = 70;

struct TTrace {
    int Routes = 0;
    double Length = 0;
    QString Pieces; ///< The length of each route.
    // How many of the routes are closed, not a flag.
    int Closed = 0;
};

/// The lines drawn as tubes of that width, on a photo that has room for their glow.
QImage Drawn(const std::vector<TPolygonD>& lines, double width, int wall)
{
    // The bounds cover all lines before any is moved, so that they shift by the same amount and
    // bars that cross still cross at the same place.
    TBoundsD bounds;
    for (const TPolygonD& line : lines)
        UnionBounds(bounds, PathBounds(line.Points));
    // Half the tube's width, because the bounds hold the centre lines alone, and 40 px more for
    // the glow.
    const double margin = width / 2 + 40;
    std::vector<TDrawnTube> tubes;
    for (TPolygonD placed : lines) {
        // Moves the corner of the bounds to (margin, margin). A level bar 10 px wide starts at x =
        // -150 with a margin of 45, so 195 is added and it begins at 45, on a photo of 390 by 90
        // px. The loop works on a copy, so the caller's lines stay where they were.
        for (TPointD& point : placed.Points)
            point = point - PointD(bounds.MinX - margin, bounds.MinY - margin);
        tubes.push_back({placed, qRgb(255, 40, 60), width});
    }
    const QSize size(static_cast<int>(bounds.Width() + 2 * margin), static_cast<int>(bounds.Height() + 2 * margin));
    return DrawNeonPhoto(size, tubes, wall);
}

TTrace Measured(const TNeonPhotoRoutes& routes)
{
    TTrace trace;
    for (const TNeonPhotoRoute& route : routes) {
        ++trace.Routes;
        // Adds 0 or 1, as the path's flag converts to a number.
        trace.Closed += route.Path.Closed;
        trace.Length += PolygonLength(route.Path);
        trace.Pieces += QString::asprintf(" %.1f%s", PolygonLength(route.Path), route.Path.Closed ? " closed" : "");
    }
    return trace;
}

TTrace Trace(const std::vector<TPolygonD>& lines, double width, int wall, bool tubeCentre)
{
    const QImage photo = Drawn(lines, width, wall);
    // The empty list means that no colour was clicked. The 55 is the same in every trace of this
    // program; changing it in one place would make the tables incomparable.
    return Measured(TraceNeonPhoto(photo, photo.rect(), {}, 55, tubeCentre));
}

TTrace Trace(const TPolygonD& line, double width, int wall, bool tubeCentre)
{
    return Trace(std::vector{line}, width, wall, tubeCentre);
}

TPolygonD Bar(double degrees)
{
    // Half a bar turned by the angle; the other end is its negative. The bar therefore has its
    // middle at the origin and is 300 px long at any angle, and two bars drawn together cross in
    // their middles.
    const TPointD along = TTurn(degrees)({BarLength / 2, 0});
    return {{PointD(0, 0) - along, PointD(0, 0) + along}, false};
}

const char* MethodName(bool tubeCentre)
{
    return tubeCentre ? "centre" : "bright";
}

void MeasureBars()
{
    std::cout << "Straight bars of 300 px at 0..90 degrees: angles that give one route within 3 %, and the worst\n"
                 "width  wall  method   one route within 3 %   worst length   routes at worst\n";
    for (const double width : {3, 4, 6, 10, 16, 20}) {
        for (const int wall : {DarkWall, GreyWall}) {
            for (const bool tubeCentre : {false, true}) {
                int good = 0, worstAngle = 0;
                // Starts as a perfect trace, one route of 300 px with no error, so that the first
                // angle with any error replaces it. If no angle has one, the table shows 300.0 at
                // 0°.
                TTrace worst{1, BarLength};
                for (int degrees = 0; degrees <= 90; ++degrees) {
                    const TTrace trace = Trace(Bar(degrees), width, wall, tubeCentre);
                    const double error = std::abs(trace.Length / BarLength - 1);
                    // Both conditions must hold: a bar traced as two halves can have the right
                    // total length and is still not good.
                    good += trace.Routes == 1 && error <= MaxError;
                    // A wrong number of routes outranks any error of length; length decides
                    // between two traces that are both right or both wrong in number. Two routes
                    // of 300 px in total thus replace one route of 250 px, and that single route
                    // cannot replace them later. On a tie the smaller angle stays.
                    const bool worse =
                        (trace.Routes != 1) > (worst.Routes != 1) ||
                        ((trace.Routes != 1) == (worst.Routes != 1) && error > std::abs(worst.Length / BarLength - 1));
                    if (worse) {
                        worst = trace;
                        worstAngle = degrees;
                    }
                }
                std::cout << QString::asprintf("%5.0f  %4d  %-6s   %2d of 91               %5.1f at %2d°     %d\n",
                                               width, wall, MethodName(tubeCentre), good, worst.Length, worstAngle,
                                               worst.Routes)
                                 .toStdString();
            }
        }
    }
}

void MeasureBarsOfWidth(double width, int wall)
{
    for (int degrees = 0; degrees <= 90; ++degrees) {
        for (const bool tubeCentre : {false, true}) {
            // Traces the same bars as the table of MeasureBars, but prints each angle, so that one
            // bad angle found there can be looked at route by route.
            const TTrace trace = Trace(Bar(degrees), width, wall, tubeCentre);
            std::cout << QString::asprintf("%2d° %-6s %d routes %6.1f px:%s\n", degrees, MethodName(tubeCentre),
                                           trace.Routes, trace.Length, qPrintable(trace.Pieces))
                             .toStdString();
        }
    }
}

TPolygonD Arc(double radius, double degrees)
{
    TPolygonD arc;
    // Divides the angle into 720 steps, whatever its size, and keeps both ends: 721 points, 0.125°
    // apart for 90°. The chords are so short that the polyline's length is practically the arc's,
    // about 94.2 px for a radius of 60 over 90°.
    for (int step = 0; step <= 720; ++step)
        arc.Points.push_back(TTurn(degrees * step / 720)({radius, 0}));
    return arc;
}

TPolygonD SCurve(double radius)
{
    // The first half circle ends at (-radius, 0), where the second, centred on (-2 radius, 0),
    // begins. Turning by negative angles makes it bend the other way while the direction at the
    // joint stays the same, so there is no corner.
    TPolygonD curve = Arc(radius, 180);
    // Starts at 1 because step 0 would repeat the last point of the first half.
    for (int step = 1; step <= 720; ++step)
        curve.Points.push_back(PointD(-2 * radius, 0) + TTurn(-180.0 * step / 720)({radius, 0}));
    return curve;
}

void MeasureCurves()
{
    struct TCurve {
        QString Name;
        TPolygonD Line;
    };
    const std::vector<TCurve> curves{{"circle r 40", RingPath({0, 0}, 40)},
                                     {"circle r 120", RingPath({0, 0}, 120)},
                                     {"arc r 60, 90°", Arc(60, 90)},
                                     {"arc r 150, 200°", Arc(150, 200)},
                                     {"S-curve r 50", SCurve(50)},
                                     {"S-curve r 100", SCurve(100)},
                                     {"wave 400 × 50", WavePath({0, 0}, 400, 50)}};
    std::cout << "\nCurves: traced length against the centre line's\n"
                 "curve              width  wall  method  routes  length  true   error\n";
    for (const TCurve& curve : curves) {
        // Measured on the same polyline that is drawn, so the error does not include the
        // difference between a polygon and the true curve.
        const double length = PolygonLength(curve.Line);
        for (const double width : {4, 10, 16}) {
            for (const int wall : {DarkWall, GreyWall}) {
                for (const bool tubeCentre : {false, true}) {
                    // The printed error keeps its sign: 285 px traced on a line of 300 px gives
                    // -5.0 %, so negative means that length was lost and positive that some was
                    // added.
                    const TTrace trace = Trace(curve.Line, width, wall, tubeCentre);
                    std::cout << QString::asprintf("%-17s  %5.0f  %4d  %-6s  %6d  %6.1f  %5.1f  %+5.1f %%\n",
                                                   qPrintable(curve.Name), width, wall, MethodName(tubeCentre),
                                                   trace.Routes, trace.Length, length,
                                                   100 * (trace.Length / length - 1))
                                     .toStdString();
                }
            }
        }
    }
}

void MeasureCrossings(bool verbose)
{
    std::cout << "\nTwo bars of 300 px crossing in their middles: traced, and joined through the crossing\n"
                 "angle  width  wall  method  routes  length  closed  joined routes  joined length\n";
    for (const double angle : {90, 60, 45, 30, 25, 20}) {
        for (const double width : {4, 10, 16}) {
            for (const int wall : {DarkWall, GreyWall}) {
                for (const bool tubeCentre : {false, true}) {
                    // Starting at 20° keeps both bars off the pixel axes at every angle of the
                    // list; the pairs run from 20° and 40° to 20° and 110°. A perfect result after
                    // joining is two open routes with 600 px in total.
                    const QImage photo = Drawn({Bar(20), Bar(20 + angle)}, width, wall);
                    const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, tubeCentre);
                    // Both figures come from the same routes, so a difference between them is the
                    // work of JoinAtCrossings alone.
                    const TTrace traced = Measured(routes), joined = Measured(JoinAtCrossings(routes, photo.size()));
                    std::cout << QString::asprintf("%5.0f  %5.0f  %4d  %-6s  %6d  %6.1f  %6d  %13d  %13.1f\n", angle,
                                                   width, wall, MethodName(tubeCentre), traced.Routes, traced.Length,
                                                   traced.Closed, joined.Routes, joined.Length)
                                     .toStdString();
                    if (verbose)
                        std::cout << "  traced:" << qPrintable(traced.Pieces)
                                  << "\n  joined:" << qPrintable(joined.Pieces) << "\n";
                }
            }
        }
    }
}

/// A photo of tubes of known centre lines, each clicked once for its colour when the case asks for inks.
struct TPhotoCase {
    QString Name;
    QSize Size;
    std::vector<TDrawnTube> Tubes;
    // Either empty or one click per tube in the order of Tubes, since MeasurePhoto uses a tube's
    // index to find its ink. A shorter list would be read past its end.
    std::vector<QPoint> Clicks;
    double Noise = 0; ///< Its standard deviation; 0 for slight noise.
    int Quality = 0;  ///< Of the JPEG the photo goes through; 0 for none.
};

/// What came out on one tube: the routes that lie along it and their length against its own.
struct TTubeTrace {
    int Routes = 0;
    // The sum over the tube's routes, so a tube traced as two halves has a ratio of 1 as well; it
    // has to be read together with Routes.
    double Ratio = 0;
};

QImage Photographed(const TPhotoCase& photoCase)
{
    const QImage drawn = DrawNeonPhoto(photoCase.Size, photoCase.Tubes, DarkWall, photoCase.Noise);
    if (photoCase.Quality == 0)
        return drawn;
    // Encodes and decodes in memory, so that the tracer gets the picture with the losses of the
    // JPEG and not the drawn one.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    drawn.save(&buffer, "jpeg", photoCase.Quality);
    return QImage::fromData(encoded, "jpeg");
}

/// Counts "one route within 5 %" per tube, and the routes that lie on no tube.
void MeasurePhoto(const TPhotoCase& photoCase, bool verbose, int& good, int& tubes, int& stray)
{
    // Made once for both methods, so that they trace the same pixels, noise included.
    const QImage photo = Photographed(photoCase);
    std::vector<TNeonPhotoInk> inks;
    // The colours are sampled from the finished photo, after noise and JPEG, as a click on it
    // would do, and not taken from the tube's drawn glow.
    for (const QPoint click : photoCase.Clicks)
        inks.push_back(SampleNeonInk(photo, click));
    for (const bool tubeCentre : {false, true}) {
        const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), inks, 55, tubeCentre);
        // Starts again for each method, while good, tubes and stray go on adding up over the
        // methods and the caller's photos. A photo of three tubes thus adds 6 to tubes.
        std::vector<TTubeTrace> traces(photoCase.Tubes.size());
        int strays = 0;
        for (const TNeonPhotoRoute& route : routes) {
            bool onATube = false;
            for (std::size_t i = 0; i < photoCase.Tubes.size(); ++i) {
                const TDrawnTube& tube = photoCase.Tubes[i];
                // With inks, a route must also have the colour of the tube it lies on; a route of
                // the wrong colour becomes a stray.
                const bool inkOfTube = inks.empty() || route.Color == inks[i].Color;
                // Allows half the tube's width but at least 3 px: 3 for a width of 6, 8 for a
                // width of 16. The closest tubes in HardPhotos are 1.5 widths apart, more than
                // twice this limit, so their bands do not overlap.
                if (inkOfTube && Deviation(route.Path, {tube.Path}) <= std::max(3.0, tube.Width / 2)) {
                    ++traces[i].Routes;
                    traces[i].Ratio += PolygonLength(route.Path) / PolygonLength(tube.Path);
                    onATube = true;
                    // A route counts for the first tube that fits and no other, or one route could
                    // satisfy two tubes.
                    break;
                }
            }
            strays += !onATube;
        }
        QString line = QString::asprintf("%-34s %-6s %3d routes %2d stray:", qPrintable(photoCase.Name),
                                         MethodName(tubeCentre), int(routes.size()), strays);
        for (const TTubeTrace& trace : traces) {
            line += QString::asprintf(" %d×%.3f", trace.Routes, trace.Ratio);
            // A tube without a route keeps a ratio of 0 and fails, but still counts in the total
            // below.
            good += trace.Routes == 1 && std::abs(trace.Ratio - 1) <= 0.05;
            ++tubes;
        }
        stray += strays;
        std::cout << line.toStdString() << '\n';
        if (verbose)
            std::cout << "  " << qPrintable(Measured(routes).Pieces) << '\n';
    }
}

std::vector<TPhotoCase> HardPhotos()
{
    constexpr QRgb White = qRgb(255, 255, 255), Pink = qRgb(255, 90, 200), Red = qRgb(255, 40, 60);
    // The loops below add up to 74 photos with 138 tubes. As each tube is judged once per method,
    // the closing line of MeasureHardPhotos counts out of 276; a new case changes that total, so
    // older results compare only by share.
    std::vector<TPhotoCase> cases;
    const TPolygonD ring = RingPath({320, 320}, 260);
    for (const double halo : {0.6, 0.8, 1.0, 1.3}) {
        for (const double reach : {7.0, 14.0}) {
            for (const QRgb glow : {White, Red}) {
                cases.push_back(
                    {QString::asprintf("ring %s halo %.1f reach %.0f", glow == White ? "white" : "red", halo, reach),
                     {640, 640},
                     {{.Path = ring, .Glow = glow, .Width = 6, .Halo = halo, .HaloReach = reach}}});
            }
        }
    }
    // Bright tubes side by side, clicked once each.
    const auto row = [](double y) { return TPolygonD{{{40, y}, {560, y}}}; };
    for (const double halo : {1.0, 1.3}) {
        for (const double width : {6.0, 12.0}) {
            // The clicks lie at x = 300 on the rows' own y, so each one hits a centre line, and
            // they stand in the order of the tubes.
            cases.push_back({QString::asprintf("white, pink %.0f halo %.1f", width, halo),
                             {600, 200},
                             {{row(60), White, width, halo}, {row(140), Pink, width, halo}},
                             {{300, 60}, {300, 140}}});
            cases.push_back({QString::asprintf("red, pink %.0f halo %.1f", width, halo),
                             {600, 200},
                             {{row(60), Red, width, halo}, {row(140), Pink, width, halo}},
                             {{300, 60}, {300, 140}}});
            cases.push_back(
                {QString::asprintf("white, pink, red %.0f halo %.1f", width, halo),
                 {600, 280},
                 {{row(60), White, width, halo}, {row(140), Pink, width, halo}, {row(220), Red, width, halo}},
                 {{300, 60}, {300, 140}, {300, 220}}});
        }
    }
    // Wide tubes on their own halo.
    for (const double width : {16.0, 24.0, 32.0}) {
        for (const double halo : {1.0, 1.3}) {
            cases.push_back({QString::asprintf("wide bar %.0f halo %.1f", width, halo),
                             {600, 200},
                             {{.Path = {{{60, 100}, {540, 100}}}, .Width = width, .Halo = halo, .HaloReach = 10}}});
            cases.push_back(
                {QString::asprintf("wide ring %.0f halo %.1f", width, halo),
                 {500, 500},
                 {{.Path = RingPath({250, 250}, 170), .Glow = Pink, .Width = width, .Halo = halo, .HaloReach = 10}}});
        }
    }
    // Noise and LED dots.
    for (const double noise : {3.0, 6.0}) {
        cases.push_back({QString::asprintf("red ring noise %.0f", noise), {640, 640}, {{ring, Red, 6}}, {}, noise});
        cases.push_back({QString::asprintf("thin red ring noise %.0f", noise), {640, 640}, {{ring, Red}}, {}, noise});
        cases.push_back(
            {QString::asprintf("red ring noise %.0f jpeg 60", noise), {640, 640}, {{ring, Red, 6}}, {}, noise, 60});
    }
    for (const double pitch : {8.0, 16.0}) {
        for (const double width : {6.0, 12.0}) {
            TDrawnTube led{ring, Red, width};
            led.LedPitch = pitch;
            cases.push_back({QString::asprintf("LED ring %.0f pitch %.0f", width, pitch), {640, 640}, {led}});
        }
    }
    // Close tubes: 1.5 and 2.5 widths between their centres, moderate glow.
    for (const double width : {6.0, 10.0, 16.0}) {
        for (const double apart : {1.5, 2.5}) {
            for (const double reach : {7.0, 12.0}) {
                std::vector<TDrawnTube> tubes;
                // Centres are apart × width from each other: 6 px tubes at 1.5 widths lie at y =
                // 60, 69 and 78, which leaves 3 px between their edges. The widest set, 16 px at
                // 2.5 widths, reaches y = 140 and still fits the height of 200.
                for (int i = 0; i < 3; ++i)
                    tubes.push_back(
                        {.Path = row(60 + i * apart * width), .Width = width, .Halo = 0.8, .HaloReach = reach});
                cases.push_back({QString::asprintf("3 close %.0f, %.1f widths, reach %.0f", width, apart, reach),
                                 {600, 200},
                                 tubes});
                // The camera shows the tubes' own colour, with noise and through a JPEG.
                for (TDrawnTube& tube : tubes) {
                    // The case added above holds its own copy of the tubes, so these changes
                    // affect only the coloured case that follows.
                    tube.White = 0.3;
                    tube.Halo = 1;
                }
                cases.push_back(
                    {QString::asprintf("3 close %.0f, %.1f widths, reach %.0f, coloured", width, apart, reach),
                     {600, 200},
                     tubes,
                     {},
                     6,
                     75});
            }
        }
    }
    return cases;
}

void MeasureHardPhotos(bool verbose)
{
    std::cout << "Hard photos: routes, strays, and per tube its routes × their length against its own\n";
    int good = 0, tubes = 0, stray = 0;
    for (const TPhotoCase& photoCase : HardPhotos())
        MeasurePhoto(photoCase, verbose, good, tubes, stray);
    std::cout << QString::asprintf("%d of %d tubes one route within 5 %%, %d stray routes\n", good, tubes, stray)
                     .toStdString();
}

/// Each edge of the path cut into pieces of about that length.
TPolygonD Chained(const TPolygonD& path, double piece)
{
    const TPathD points = UnrolledPoints(path);
    TPolygonD chain{{points.front()}, false};
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Rounds to the nearest number of pieces, so their length is only near the one asked for:
        // with 100, an edge of 250 px becomes three of 83.3 px. An edge under half a piece would
        // round to none and is kept whole by the minimum of 1.
        const int pieces = std::max(1, static_cast<int>(std::lround(PointDistance(points[i - 1], points[i]) / piece)));
        // The edge's start is already in the chain as the end of the edge before, so the pieces
        // count from 1; the last one ends on the edge's own end point. The added points lie on the
        // edge and leave the length as it was.
        for (int j = 1; j <= pieces; ++j)
            chain.Points.push_back(points[i - 1] + (points[i] - points[i - 1]) * (double(j) / pieces));
    }
    return chain;
}

/// The photo, three times as large, with the routes over it in alternating colours and their ends marked.
void SaveOverlay(const QImage& photo, const TNeonPhotoRoutes& routes, const QString& file)
{
    constexpr int Scale = 3;
    QImage large = photo.scaled(photo.size() * Scale);
    QPainter painter(&large);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colors[] = {Qt::yellow, Qt::cyan, Qt::green, Qt::magenta};
    for (const TNeonPhotoRoute& route : routes) {
        // The position in the list comes from the element's address, which works because the loop
        // holds a reference and not a copy. Colours repeat after four routes.
        const QColor color = colors[(&route - routes.data()) % 4];
        painter.setPen(QPen(color, 1.5));
        QPolygonF line;
        for (const TPointD point : UnrolledPoints(route.Path))
            line << QPointF(point.X * Scale, point.Y * Scale);
        painter.drawPolyline(line);
        // Small circles at the first and last point show where a route breaks off; both ends need
        // the line to have at least one point.
        painter.drawEllipse(line.front(), 3, 3);
        painter.drawEllipse(line.back(), 3, 3);
    }
    // The painter has to let go of the image before it is saved.
    painter.end();
    large.save(file);
}

void MeasureHard(bool verbose, const QString& picture)
{
    struct TCase {
        QString Name;
        std::vector<TPolygonD> Lines;
        double Width;
        QRgb Glow;
        double Halo;
        bool Strokes;
        double Noise;
        double White = 0.8;
    };
    constexpr QRgb Red = qRgb(255, 40, 60), White = qRgb(255, 255, 255);
    // Two arms of 150 px; the second turns off by 60°, which leaves the 120° of the case's name
    // between them.
    const TPolygonD bend{{PointD(-150, 0), PointD(0, 0), TTurn(60)({150, 0})}, false};
    std::vector<TCase> cases;
    for (const double halo : {0.5, 0.7, 0.8, 1.0})
        cases.push_back(
            {QString::asprintf("white ring r 260, halo %.1f", halo), {RingPath({}, 260)}, 10, White, halo, false, 0});
    for (const double white : {0.0, 0.2, 0.4}) {
        for (const double noise : {3.0, 6.0})
            cases.push_back({QString::asprintf("red ring r 150, white %.1f, noise %.0f", white, noise),
                             {RingPath({}, 150)},
                             8,
                             Red,
                             1,
                             false,
                             noise,
                             white});
    }
    cases.push_back({"circle r 130 of strokes", {Chained(RingPath({}, 130, 40), 100)}, 6, Red, 1, true, 0});
    cases.push_back({"S-curve r 80 of strokes", {Chained(SCurve(80), 100)}, 6, Red, 1, true, 0});
    cases.push_back({"120° bend, 16 px", {bend}, 16, Red, 1, false, 0});
    cases.push_back({"120° bend of strokes", {bend}, 16, Red, 1, true, 0});
    cases.push_back({"star", {StarPath({}, 150, 60)}, 8, Red, 1, false, 0});
    cases.push_back({"star of strokes", {StarPath({}, 150, 60)}, 8, Red, 1, true, 0});
    for (const double crossing : {90.0, 50.0, 30.0})
        cases.push_back({QString::asprintf("self-crossing loop r 40 at %.0f°", crossing),
                         {CrossedLoopPath(40, crossing)},
                         8,
                         Red,
                         1,
                         false,
                         0});
    cases.push_back({"self-crossing loop r 20 at 60°", {CrossedLoopPath(20, 60)}, 6, Red, 1, false, 0});
    for (const double width : {4.0, 6.0, 8.0})
        cases.push_back({QString::asprintf("loop r 10, %.0f px", width), {RingPath({}, 10)}, width, Red, 1, false, 0});
    // A centre line of radius 6.5 under a tube 10 px wide leaves an inner radius of 1.5, hence the
    // hole of 3 px.
    cases.push_back({"loop r 10 with a 3 px hole", {RingPath({}, 6.5)}, 10, Red, 1, false, 0});
    // Width 0 is a case of its own; its margin is then just the 40 px for the glow.
    for (const double width : {0.0, 4.0, 8.0, 16.0}) {
        for (const double degrees : {0.0, 30.0, 45.0})
            cases.push_back({QString::asprintf("bar 86 px, %.0f px at %.0f°", width, degrees),
                             {{{TTurn(degrees)({-43, 0}), TTurn(degrees)({43, 0})}}},
                             width,
                             Red,
                             1,
                             false,
                             0});
    }

    std::cout << "Hard cases: routes and length against the centre lines', traced and joined through crossings\n"
                 "case                              method  routes  error     joined  error\n";
    for (const TCase& drawn : cases) {
        // The reference is the total over the case's lines, as the traced length is the total over
        // the routes.
        double length = 0;
        for (const TPolygonD& line : drawn.Lines)
            length += PolygonLength(line);
        TBoundsD bounds;
        for (const TPolygonD& line : drawn.Lines)
            UnionBounds(bounds, PathBounds(line.Points));
        // The same placing as in Drawn, repeated here because these tubes also set halo, white and
        // strokes, and the photo its noise.
        const double margin = drawn.Width / 2 + 40;
        std::vector<TDrawnTube> tubes;
        for (TPolygonD placed : drawn.Lines) {
            for (TPointD& point : placed.Points)
                point = point - PointD(bounds.MinX - margin, bounds.MinY - margin);
            tubes.push_back({placed, drawn.Glow, drawn.Width, drawn.Halo, drawn.White, drawn.Strokes});
        }
        const QSize size(static_cast<int>(bounds.Width() + 2 * margin), static_cast<int>(bounds.Height() + 2 * margin));
        const QImage photo = DrawNeonPhoto(size, tubes, DarkWall, drawn.Noise);
        for (const bool tubeCentre : {false, true}) {
            const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, tubeCentre);
            // Pictures are saved only with both -v and a PREFIX. Their names hold the case's place
            // in the list, from 0, and the method, 0 for bright and 1 for centre, so inserting a
            // case renumbers the files after it.
            if (verbose && !picture.isEmpty())
                SaveOverlay(photo, routes,
                            QString("%1_%2_%3.png").arg(picture).arg(&drawn - cases.data()).arg(tubeCentre));
            const TTrace traced = Measured(routes), joined = Measured(JoinAtCrossings(routes, photo.size()));
            std::cout << QString::asprintf("%-32s  %-6s  %6d  %+6.1f %%  %6d  %+6.1f %%\n", qPrintable(drawn.Name),
                                           MethodName(tubeCentre), traced.Routes, 100 * (traced.Length / length - 1),
                                           joined.Routes, 100 * (joined.Length / length - 1))
                             .toStdString();
            if (verbose)
                std::cout << "  traced:" << qPrintable(traced.Pieces) << "\n  joined:" << qPrintable(joined.Pieces)
                          << "\n";
        }
    }
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before the application object is made, which picks its platform then; it lets
    // the program run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    // value() gives an empty string for a missing argument, so no count has to be checked. An
    // unknown word matches none of the modes and ends in the full run below.
    if (application.arguments().value(1) == "bars") {
        // The default of 16 is the grey of DarkWall, written as text, and has to follow it if that
        // changes.
        MeasureBarsOfWidth(application.arguments().value(2).toDouble(), application.arguments().value(3, "16").toInt());
        return 0;
    }
    if (application.arguments().value(1) == "photos") {
        MeasureHardPhotos(application.arguments().value(2) == "-v");
        return 0;
    }
    if (application.arguments().value(1) == "hard") {
        MeasureHard(application.arguments().value(2) == "-v", application.arguments().value(3));
        return 0;
    }
    if (application.arguments().value(1) == "crossings") {
        MeasureCrossings(application.arguments().value(2) == "-v");
        return 0;
    }
    MeasureBars();
    MeasureCrossings(false);
    MeasureCurves();
}
