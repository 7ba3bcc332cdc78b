#include "designer/modules/neon/uNeonPhotoEditing.h"
#include "designer/modules/neon/uNeonPhotoFile.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uTesting.h"

#include <QBuffer>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <numbers>
#include <optional>
#include <random>

namespace {

constexpr QRgb Red = qRgb(255, 40, 60), Blue = qRgb(40, 160, 255);

std::vector<TPolygonD> PathsOf(const TNeonPhotoRoutes& routes, QRgb color)
{
    std::vector<TPolygonD> paths;
    for (const TNeonPhotoRoute& route : routes) {
        if (route.Color == color)
            paths.push_back(route.Path);
    }
    return paths;
}

void ExpectSameLines(const std::vector<TPolygonD>& traced, const std::vector<TPolygonD>& drawn)
{
    double tracedLength = 0, drawnLength = 0;
    for (const TPolygonD& path : traced) {
        EXPECT_LT(Deviation(path, drawn), 2);
        tracedLength += PolygonLength(path);
    }
    for (const TPolygonD& path : drawn) {
        EXPECT_LT(Deviation(path, traced), 6) << "thinning shortens an end by a tube's width at most";
        drawnLength += PolygonLength(path);
    }
    EXPECT_NEAR(tracedLength, drawnLength, 0.03 * drawnLength);
}

QByteArray Encoded(const QImage& image, const char* format)
{
    QBuffer buffer;
    EXPECT_TRUE(image.save(&buffer, format));
    return buffer.data();
}

QImage Plain(int width, int height, const QColor& color = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QImage Load(const QByteArray& content)
{
    return LoadNeonPhoto(TTempFolder().Write("tabela.jpg", content));
}

/// The traced route that lies closest along a drawn tube.
const TNeonPhotoRoute& NearestRoute(const TNeonPhotoRoutes& routes, const TPolygonD& tube)
{
    return *std::ranges::min_element(routes, std::less{},
                                     [&](const TNeonPhotoRoute& route) { return Deviation(route.Path, {tube}); });
}

/// Each open tube of a photo, given by a point on it and its length, came out as a route of its own that passes within
/// 2 px of that point and is within the share (3 % unless given) of that length.
void ExpectARouteEach(const TNeonPhotoRoutes& traced, const std::vector<std::pair<TPointD, double>>& tubes,
                      double share = 0.03)
{
    std::vector<const TNeonPhotoRoute*> found;
    for (const auto& [onTube, length] : tubes) {
        SCOPED_TRACE(onTube.Y);
        const auto distance = [&](const TNeonPhotoRoute& route) { return Deviation({{onTube}, false}, {route.Path}); };
        const TNeonPhotoRoute& route = *std::ranges::min_element(traced, std::less{}, distance);
        EXPECT_LT(distance(route), 2);
        EXPECT_FALSE(route.Path.Closed);
        EXPECT_NEAR(PolygonLength(route.Path), length, share * length);
        EXPECT_EQ(std::ranges::find(found, &route), found.end()) << "two tubes came out as one route";
        found.push_back(&route);
    }
}

/// A star's photo traced as one closed route within the share of its length, and passing within the distance of each of
/// its tips; with an ink sampled at each click.
void ExpectAStarThroughItsTips(const char* fixture, bool centres, double length, double share,
                               std::initializer_list<TPointD> tips, double distance,
                               std::initializer_list<QPoint> clicks = {})
{
    const QImage photo(fixture);
    ASSERT_FALSE(photo.isNull());
    std::vector<TNeonPhotoInk> inks;
    for (const QPoint click : clicks)
        inks.push_back(SampleNeonInk(photo, click));
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, centres);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].Path.Closed);
    EXPECT_NEAR(PolygonLength(traced[0].Path), length, share * length);
    for (const TPointD tip : tips)
        EXPECT_LT(Deviation({{tip}}, {traced[0].Path}), distance) << "the tip at " << tip.X << ", " << tip.Y;
}

class PhotoTracing : public testing::TestWithParam<bool> {};

} // namespace

INSTANTIATE_TEST_SUITE_P(TubeCentre, PhotoTracing, testing::Bool());

TEST_P(PhotoTracing, TwoColoursAndACrossingTraceBackToTheirCurves)
{
    const TPolygonD wave = WavePath({30, 100}, 400, 50), stem{{{100, 30}, {140, 260}}}, ring = RingPath({520, 200}, 70);
    const QImage photo = DrawNeonPhoto({640, 320}, {{wave, Red}, {stem, Red}, {ring, Blue}});
    const std::vector inks{SampleNeonInk(photo, {590, 200}), SampleNeonInk(photo, {230, 100})};

    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
    EXPECT_EQ(traced.at(0).Color, inks[0].Color);
    EXPECT_TRUE(traced.at(0).Path.Closed);
    const TNeonPhotoRoutes joined = JoinAtCrossings(traced, photo.size());
    ExpectSameLines(PathsOf(joined, inks[0].Color), {ring});
    ExpectSameLines(PathsOf(joined, inks[1].Color), {wave, stem});

    const TNeonPhotoRoutes blueOnly = TraceNeonPhoto(photo, photo.rect(), {inks[0]}, 55, GetParam());
    ExpectSameLines(PathsOf(blueOnly, inks[0].Color), {ring});
}

TEST_P(PhotoTracing, ALargeAreaIsWorkedSmallerAndMappedBack)
{
    const TPolygonD wave = WavePath({300, 100}, 1000, 40), outside{{{20, 20}, {150, 150}}};
    const QImage photo = DrawNeonPhoto({1500, 200}, {{wave, Blue}, {outside, Blue}});
    ExpectSameLines(PathsOf(TraceNeonPhoto(photo, {200, 30, 1300, 150}, {}, 55, GetParam()), NeonGreen), {wave});
}

TEST(PhotoTracer, RefusalsAndThresholds)
{
    const QImage dark = Plain(20, 20, QColor(90, 90, 90));
    for (const QRect& area : {QRect(0, 0, 3, 20), QRect(-1, 0, 9, 9), QRect(12, 12, 8, 9)})
        EXPECT_EQ(ErrorOf([&] { TraceNeonPhoto(dark, area, {}, 55, true); }),
                  "İzlenecek alan çok küçük veya görsel dışında.");
    EXPECT_TRUE(TraceNeonPhoto(dark, {16, 16, 4, 4}, {}, 55, true).empty());
    EXPECT_EQ(ErrorOf([&] { TraceNeonPhoto(dark, dark.rect(), std::vector<TNeonPhotoInk>(9), 55, true); }),
              "En fazla sekiz neon rengi seçilebilir.");
    EXPECT_EQ(ErrorOf([&] { SampleNeonInk(dark, {0, 0}); }), "Neonun parlak çizgisine tıklayın.");

    const auto classOf = [](QRgb color, int sensitivity, const std::vector<TNeonPhotoInk>& inks = {}) {
        QImage dot = Plain(9, 9, Qt::black);
        dot.setPixel(4, 4, color);
        return int{ClassifyPixels(dot, inks, sensitivity, false).Classes(4, 4)};
    };
    for (const auto& [sensitivity, least] : {std::pair{0, 239}, {55, 177}, {100, 126}}) {
        EXPECT_EQ(classOf(qRgb(least, least, least), sensitivity), 1);
        EXPECT_EQ(classOf(qRgb(least - 1, least - 1, least - 1), sensitivity), 0);
    }
    EXPECT_EQ(ClassifyPixels(Plain(9, 9), {}, 55, false).Classes(4, 4), 0) << "a bright wall is no tube";
    const TNeonPhotoInk red{0, 0.8, 255}, white{0, 0.1, 255};
    EXPECT_EQ(classOf(qRgb(255, 128, 128), 55, {white, red}), 2);
    EXPECT_EQ(classOf(qRgb(200, 220, 255), 55, {red, white}), 2);
    EXPECT_EQ(classOf(qRgb(255, 250, 100), 55, {red, white}), 0) << "another hue, and too saturated for white";
    EXPECT_EQ(classOf(qRgb(240, 120, 120), 55, {red}), 0) << "much dimmer than the sample";
    const TNeonPhotoInk pink{-0.69, 0.6, 255}, dimRed{0, 0.8, 180};
    EXPECT_EQ(classOf(qRgb(210, 80, 165), 55, {pink, dimRed}), 0) << "the glow of a pink tube, not a red tube";
    const TNeonPhotoInk paleRed{0, 0.2, 255}, paleBlue{-2.6, 0.2, 255};
    EXPECT_EQ(classOf(qRgb(225, 240, 255), 55, {paleRed, paleBlue}), 2) << "a burnt-out blue core";
}

TEST(PhotoTracer, AWideTubeOfLittleContrastHasARidgeAlongItsMiddle)
{
    TRaster<TNeonPixel> pixels(200, 60);
    for (int y = 0; y < 60; ++y) {
        const auto grey = static_cast<std::uint8_t>(120 + 80 / (1 + std::exp((std::abs(y - 30) - 8) / 0.7)));
        for (int x = 0; x < 200; ++x)
            pixels(x, y) = {grey, grey, grey};
    }
    const TRaster<TPhotoRidge> ridges = DetectRidges(pixels, 180);
    for (int x = 30; x < 170; x += 10)
        EXPECT_NE(ridges(x, 30).Score, 0) << x;
}

TEST(PhotoTracer, AWideTubeBurntOutFlatOnABrightHaloHasARidgeAlongItsMiddle)
{
    // The light across a white tube that the camera burnt out to 27 px under a glow as bright as its edge, from its
    // burnt-out face outwards, as a photo of a lit sign shows it. At the widest scale its middle curves down across it
    // a little less than a ridge's least strength: only its two rims had ridges.
    const int halo[] = {241, 233, 226, 218, 217, 213, 207, 199, 194, 191, 189, 185, 172,
                        160, 155, 150, 145, 140, 137, 135, 132, 128, 124, 120, 117, 115};
    TRaster<TNeonPixel> pixels(200, 100);
    for (int y = 0; y < 100; ++y) {
        const int beyond = std::abs(y - 50) - 14;
        const auto grey =
            static_cast<std::uint8_t>(beyond < 0 ? 255 : halo[std::min<int>(beyond, std::size(halo) - 1)]);
        for (int x = 0; x < 200; ++x)
            pixels(x, y) = {grey, grey, grey};
    }
    const TRaster<TPhotoRidge> ridges = DetectRidges(pixels, 180);
    for (int x = 40; x < 160; x += 10)
        EXPECT_NE(ridges(x, 50).Score, 0) << x;
}

TEST(PhotoTracer, EachTubeIsTracedOnceInItsOwnInk)
{
    const std::vector<QRgb> glows{qRgb(255, 40, 60), qRgb(255, 90, 200), qRgb(255, 150, 30), qRgb(60, 255, 90),
                                  qRgb(40, 160, 255)};
    // Wide tubes burn out to nearly white cores, and samples taken there are pale.
    for (const auto& [width, tubeCentre] : {std::pair{6.0, false}, {6.0, true}, {16.0, false}, {16.0, true}}) {
        std::vector<TDrawnTube> tubes;
        for (std::size_t i = 0; i < glows.size(); ++i)
            tubes.push_back({{{{40, 40.0 + 60 * i}, {440, 40.0 + 60 * i}}}, glows[i], width});
        const QImage photo = DrawNeonPhoto({480, 320}, tubes);
        std::vector<TNeonPhotoInk> inks;
        for (std::size_t i = 0; i < glows.size(); ++i)
            inks.push_back(SampleNeonInk(photo, {240, 40 + 60 * static_cast<int>(i)}));
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, tubeCentre);
        for (std::size_t i = 0; i < glows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "tube " << i << " of " << width << (tubeCentre ? " by its centre" : ""));
            EXPECT_EQ(PathsOf(traced, inks[i].Color).size(), 1u);
            ExpectSameLines(PathsOf(traced, inks[i].Color), {tubes[i].Path});
        }
    }
}

TEST_P(PhotoTracing, StraightTubesComeOutWholeAtAnyAngleAndWidth)
{
    for (const auto& [width, degrees] :
         {std::pair{3.0, 45.0}, {4.0, 26.0}, {10.0, 44.0}, {10.0, 46.0}, {20.0, 45.0}, {20.0, 0.0}, {16.0, 63.0}}) {
        SCOPED_TRACE(testing::Message() << width << " wide at " << degrees << " degrees");
        const TPointD along = TTurn(degrees)({150, 0}), centre{200, 200};
        const TPolygonD bar{{centre - along, centre + along}};
        const TNeonPhotoRoutes traced =
            TraceNeonPhoto(DrawNeonPhoto({400, 400}, {{bar, Red, width}}), QRect(0, 0, 400, 400), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        ExpectSameLines({traced[0].Path}, {bar});
    }
}

TEST_P(PhotoTracing, CrossingTubesAreJoinedThroughTheirCrossing)
{
    for (const double angle : {90.0, 50.0}) {
        SCOPED_TRACE(testing::Message() << "crossing at " << angle << " degrees");
        const TPointD centre{200, 200};
        const std::vector<TPolygonD> bars{
            {{centre - TTurn(10)({150, 0}), centre + TTurn(10)({150, 0})}},
            {{centre - TTurn(10 + angle)({150, 0}), centre + TTurn(10 + angle)({150, 0})}}};
        const QImage photo = DrawNeonPhoto({400, 400}, {{bars[0], Red, 10}, {bars[1], Red, 10}});
        const TNeonPhotoRoutes joined =
            JoinAtCrossings(TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam()), {400, 400});
        ASSERT_EQ(joined.size(), 2u);
        ExpectSameLines(PathsOf(joined, NeonGreen), bars);
        EXPECT_FALSE(joined[0].Path.Closed || joined[1].Path.Closed);
    }
}

TEST_P(PhotoTracing, BrightlyLitPaleTubesKeepTheirOwnInk)
{
    constexpr QRgb White = qRgb(255, 255, 255), Pink = qRgb(255, 90, 200);
    // Wide, brightly lit tubes burn out: every sample is nearly white, and only its saturation tells them apart.
    for (const std::vector<QRgb>& glows : {std::vector{White, Pink}, {White, Pink, Red}, {Red, Pink}}) {
        std::vector<TDrawnTube> tubes;
        std::vector<TNeonPhotoInk> inks;
        for (std::size_t i = 0; i < glows.size(); ++i)
            tubes.push_back({{{{40, 60.0 + 80 * i}, {560, 60.0 + 80 * i}}}, glows[i], 12});
        const QImage photo = DrawNeonPhoto({600, 80 * int(glows.size()) + 40}, tubes);
        for (std::size_t i = 0; i < glows.size(); ++i)
            inks.push_back(SampleNeonInk(photo, {300, 60 + 80 * int(i)}));
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
        EXPECT_EQ(traced.size(), glows.size());
        for (std::size_t i = 0; i < glows.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "tube " << i << " of " << glows.size());
            ExpectSameLines(PathsOf(traced, inks[i].Color), {tubes[i].Path});
        }
    }
}

TEST_P(PhotoTracing, AlikeSamplesEachTakeTheirOwnTubeWhole)
{
    // Two clicks on tubes of one colour give samples that no pixel's colour tells apart.
    const TPolygonD ring = RingPath({150, 150}, 100), bar{{{320, 60}, {320, 240}}};
    const QImage same = DrawNeonPhoto({400, 300}, {{ring, Red, 12}, {bar, Red, 12}});
    const std::vector sameInks{SampleNeonInk(same, {250, 150}), SampleNeonInk(same, {320, 150})};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(same, same.rect(), sameInks, 55, GetParam());
    ASSERT_EQ(traced.size(), 2u);
    ExpectSameLines({traced[0].Path}, {ring});
    ExpectSameLines({traced[1].Path}, {bar});

    // Wide tubes burnt out to white give samples of no colour at all: each click tells which tube is its ink's.
    std::vector<TDrawnTube> tubes;
    std::vector<TNeonPhotoInk> inks;
    for (const QRgb glow : {Red, qRgb(255, 90, 200), qRgb(255, 255, 255)})
        tubes.push_back({.Path = {{{40, 60.0 + 70 * tubes.size()}, {560, 60.0 + 70 * tubes.size()}}},
                         .Glow = glow,
                         .Width = 24,
                         .White = 1});
    const QImage burnt = DrawNeonPhoto({600, 260}, tubes);
    for (std::size_t i = 0; i < tubes.size(); ++i)
        inks.push_back(SampleNeonInk(burnt, {200 + 100 * int(i), 60 + 70 * int(i)}));
    const TNeonPhotoRoutes burntTraced = TraceNeonPhoto(burnt, burnt.rect(), inks, 55, GetParam());
    ASSERT_EQ(burntTraced.size(), tubes.size());
    for (std::size_t i = 0; i < tubes.size(); ++i)
        ExpectSameLines({burntTraced[i].Path}, {tubes[i].Path});

    // A letter's outline and its bar that touches it, burnt out in one colour and each clicked: no sample tells their
    // pixels apart, and the outline's saturated glow fits the paler sample worse; one ink takes both whole.
    const TPolygonD outline{{{250, 50}, {60, 50}, {60, 250}, {250, 250}}}, letterBar{{{72, 150}, {220, 150}}};
    const QRgb cyan = qRgb(120, 220, 255);
    const QImage letter =
        DrawNeonPhoto({300, 300}, {{.Path = outline, .Glow = cyan, .Width = 12, .Halo = 1.3, .White = 0.4},
                                   {.Path = letterBar, .Glow = cyan, .Width = 12, .Halo = 1.3, .White = 0.4}});
    const std::vector letterInks{SampleNeonInk(letter, {150, 250}), SampleNeonInk(letter, {180, 150})};
    const TNeonPhotoRoutes letterTraced = TraceNeonPhoto(letter, letter.rect(), letterInks, 55, GetParam());
    EXPECT_EQ(letterTraced.size(), TraceNeonPhoto(letter, letter.rect(), {}, 55, GetParam()).size());
    double letterLength = 0;
    for (const TNeonPhotoRoute& route : letterTraced) {
        EXPECT_LT(Deviation(route.Path, {outline, letterBar}), 3);
        letterLength += PolygonLength(route.Path);
    }
    EXPECT_NEAR(letterLength, PolygonLength(outline) + PolygonLength(letterBar), 0.03 * letterLength);

    // The same letter lit in its colour, burnt out to white with its colour only at the rim, and white all through:
    // each time the two clicks name one ink, and the letter comes out as it does without them. Pixel by pixel the
    // first would split the outline where the bar's ink reaches it first; the others' white samples would leave the
    // rim to no ink, or tell nothing of whether the tubes are of one colour.
    for (const auto& [glow, white] : {std::pair{cyan, 0.0}, {cyan, 1.0}, {qRgb(235, 240, 255), 1.0}}) {
        const QImage lit = DrawNeonPhoto({300, 300}, {{.Path = outline, .Glow = glow, .Width = 12, .White = white},
                                                      {.Path = letterBar, .Glow = glow, .Width = 12, .White = white}});
        const std::vector litInks{SampleNeonInk(lit, {150, 250}), SampleNeonInk(lit, {180, 150})};
        const TNeonPhotoRoutes withClicks = TraceNeonPhoto(lit, lit.rect(), litInks, 55, GetParam());
        const TNeonPhotoRoutes without = TraceNeonPhoto(lit, lit.rect(), {}, 55, GetParam());
        ASSERT_EQ(withClicks.size(), without.size()) << white;
        double clickedLength = 0, plainLength = 0;
        for (std::size_t i = 0; i < without.size(); ++i) {
            EXPECT_LT(Deviation(withClicks[i].Path, {outline, letterBar}), 3) << white;
            clickedLength += PolygonLength(withClicks[i].Path);
            plainLength += PolygonLength(without[i].Path);
        }
        EXPECT_NEAR(clickedLength, plainLength, 0.01 * plainLength) << white;
    }
}

TEST_P(PhotoTracing, AWideTubeOnItsOwnHaloIsTracedAlongItsMiddle)
{
    // Its evenly lit face and the brightest of its glow fill the surroundings of a pixel in its middle.
    const TPolygonD ring = RingPath({250, 250}, 170), bar{{{60, 520}, {440, 520}}};
    const QRgb pink = qRgb(255, 90, 200);
    const QImage photo = DrawNeonPhoto({500, 600}, {{.Path = ring, .Glow = pink, .Width = 24, .HaloReach = 10},
                                                    {.Path = bar, .Glow = pink, .Width = 24, .HaloReach = 10}});
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    EXPECT_EQ(traced.size(), 2u);
    ExpectSameLines(PathsOf(traced, NeonGreen), {ring, bar});
}

TEST(PhotoTracer, TheBrightAreasOfAStrongHaloLeaveNoSpecksBesideTheirTube)
{
    // A bar on a flat band of halo just below the threshold, with a speck of it just above: the speck stands out from
    // the wider surroundings but not from its own. A speck as bright as the bar is a piece of tube and stays.
    for (const auto& [speck, routes] : {std::pair{186, 1u}, std::pair{255, 2u}}) {
        QImage photo(500, 300, QImage::Format_RGB32);
        photo.fill(qRgb(10, 10, 10));
        QPainter painter(&photo);
        painter.fillRect(20, 100, 460, 100, QColor(176, 176, 176));
        painter.fillRect(50, 142, 400, 16, Qt::white);
        painter.fillRect(236, 116, 16, 4, QColor(speck, speck, speck));
        painter.end();
        EXPECT_EQ(TraceNeonPhoto(photo, photo.rect(), {}, 55, false).size(), routes) << speck;
    }
}

TEST_P(PhotoTracing, ASpeckAmidAStrongHaloGoesThoughItsLightPassesAnotherIslandOfIt)
{
    // A bar on a flat band of halo just below the threshold, with a thin speck of noise above the threshold, apart from
    // the bar, and a larger, brighter island of the halo near the bar's edge: the speck's light runs on through the
    // halo to both. The island is no tube of its own, so the speck is the halo's and goes.
    QImage photo(500, 300, QImage::Format_RGB32);
    photo.fill(qRgb(10, 10, 10));
    QPainter painter(&photo);
    painter.fillRect(20, 100, 460, 100, QColor(174, 174, 174));
    painter.fillRect(50, 142, 400, 16, Qt::white);
    painter.fillRect(250, 121, 1, 5, QColor(200, 200, 200));
    painter.fillRect(256, 136, 12, 4, QColor(230, 230, 230));
    painter.end();
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_LT(Deviation(traced[0].Path, {{{{50, 149.5}, {450, 149.5}}, false}}), 3) << "along the bar";
}

TEST(PhotoTracer, TheBrightAreasLeaveNoThreadOfNoiseAmidABurntOutHalo)
{
    // A bar on a wide burnt-out halo, whose pixels stand out from none around them, with a thread of noise one or two
    // pixels wide and as bright as the bar, out of the bar's reach: it stands out, but no tube is so thin. A short
    // piece three pixels wide may be a tube's and stays.
    for (const auto& [thread, routes] : {std::pair{QSize(1, 8), 1u}, std::pair{QSize(2, 9), 1u},
                                         std::pair{QSize(8, 2), 1u}, std::pair{QSize(3, 9), 2u}}) {
        QImage photo(500, 300, QImage::Format_RGB32);
        photo.fill(qRgb(236, 236, 236));
        QPainter painter(&photo);
        painter.fillRect(50, 200, 400, 16, Qt::white);
        painter.fillRect(QRect(QPoint(240, 100), thread), Qt::white);
        painter.end();
        EXPECT_EQ(TraceNeonPhoto(photo, photo.rect(), {}, 55, false).size(), routes)
            << thread.width() << " × " << thread.height();
    }
}

TEST_P(PhotoTracing, TheOuterRimOfAStrongHaloIsNoTube)
{
    // A bar on a band of halo just below the threshold, whose outer rim lies just above it: the rim stands out from the
    // dark beyond it as a thin tube would, but the halo joins it to the bar without a dip, and it goes, whether it lies
    // apart from the bar or touches it. A thin tube as bright as the bar on the halo's rim stays.
    for (const auto& [rim, touches, routes] : {std::tuple{182, false, 1u}, {182, true, 1u}, {255, false, 2u}}) {
        QImage photo(500, 300, QImage::Format_RGB32);
        photo.fill(qRgb(10, 10, 10));
        QPainter painter(&photo);
        painter.fillRect(20, 124, 460, 52, QColor(172, 172, 172));
        painter.fillRect(180, 124, 120, 3, QColor(rim, rim, rim));
        if (touches)
            painter.fillRect(240, 124, 3, 18, QColor(rim, rim, rim));
        painter.fillRect(50, 142, 400, 16, Qt::white);
        painter.end();
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        EXPECT_EQ(traced.size(), routes) << rim << (touches ? " touching" : "");
        if (routes == 1 && traced.size() == 1) {
            EXPECT_LT(Deviation(traced[0].Path, {{{{50, 149.5}, {450, 149.5}}, false}}), 2) << "along the bar";
        }
    }
}

TEST_P(PhotoTracing, AnLedTubeIsWholeThroughItsDipsAndTheGlowBetweenCloseTubesStaysOut)
{
    const TPolygonD ring = RingPath({200, 200}, 150);
    struct TLeds {
        double Width, Pitch, Dip;
    };
    // Midway between two LEDs the light falls to half, below the threshold; on a wide tube that loses less it stays
    // above the threshold but well below the LEDs, as the glow between two close tubes does.
    for (const TLeds leds : {TLeds{6, 8, 0.5}, TLeds{6, 12, 0.5}, TLeds{24, 24, 0.2}}) {
        SCOPED_TRACE(testing::Message() << "LEDs " << leds.Pitch << " apart on a tube " << leds.Width << " wide, dip "
                                        << leds.Dip);
        const QImage photo = DrawNeonPhoto(
            {400, 400}, {{.Path = ring, .Width = leds.Width, .LedPitch = leds.Pitch, .LedDip = leds.Dip}});
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_TRUE(traced[0].Path.Closed);
        EXPECT_NEAR(PolygonLength(traced[0].Path), PolygonLength(ring), 0.03 * PolygonLength(ring));
        EXPECT_LT(Deviation(traced[0].Path, {ring}), 3) << "it sways with the dips, within the tube";
    }
    std::vector<TDrawnTube> close;
    for (const double y : {60.0, 75.0, 90.0})
        close.push_back({.Path = {{{40, y}, {560, y}}}, .Width = 10, .Halo = 0.8});
    const QImage photo = DrawNeonPhoto({600, 150}, close);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    EXPECT_EQ(traced.size(), 3u);
    ExpectSameLines(PathsOf(traced, NeonGreen), {close[0].Path, close[1].Path, close[2].Path});
}

TEST_P(PhotoTracing, AWideTubeBetweenTwoOthersInTheirGlowIsALineOfItsOwn)
{
    // Three wide tubes half their width apart under a strong halo: the middle one lies in the light of both others, as
    // bright as its surroundings, and has no ridge of its own that stands out from that light. It stands out from the
    // glow between it and either of them; the tube-centre trace lost it.
    std::vector<TDrawnTube> tubes;
    const std::array colours{qRgb(255, 80, 190), qRgb(40, 110, 255), qRgb(40, 255, 110)};
    for (int i = 0; i < 3; ++i) {
        const double y = 80 + 24 * i;
        tubes.push_back({.Path = {{{60, y}, {440, y + 40}}}, .Glow = colours[i], .Width = 16, .Halo = 1.5, .White = 0});
    }
    const QImage photo = DrawNeonPhoto({500, 272}, tubes);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 3u);
    const TPolygonD& middle = tubes[1].Path;
    const TNeonPhotoRoute& own = NearestRoute(traced, middle);
    EXPECT_LT(Deviation(own.Path, {middle}), 2);
    EXPECT_NEAR(PolygonLength(own.Path), PolygonLength(middle), 0.03 * PolygonLength(middle));
}

TEST_P(PhotoTracing, WideTubesOfTwoColoursSideBySideAreApartWhereTheirGlowsMix)
{
    // A crop of a night photo: green, blue and pink arcs 16 px wide, 24 px apart, of radius 140, 164 and 188 about
    // (79.5, 203.5). Between the green and the blue tube each glow fills the channel that the other's leaves low, and
    // the brightness rises between them to within 10 of their cores, with a shallow dip beside each: no test of one
    // valley found that gap but in pieces, and the lit specks between them came out as stray routes up to 25 px long;
    // by tube centres the blue arc broke off 18 % short.
    const QImage photo(FIXTURES "blue-and-green-arcs-in-mixed-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    const auto alongArc = [](const TNeonPhotoRoute& route, double radius) {
        return PolygonLength(route.Path) > 100 && Deviation(route.Path, {RingPath({79.5, 203.5}, radius)}) < 4;
    };
    for (const double radius : {140.0, 164.0, 188.0}) {
        EXPECT_EQ(std::ranges::count_if(traced, [&](const TNeonPhotoRoute& route) { return alongArc(route, radius); }),
                  1)
            << radius;
    }
    for (const TNeonPhotoRoute& route : traced) {
        // 167 px of the blue arc lie in the crop; its ends at the crop's edges may fall short by a little.
        if (alongArc(route, 164)) {
            EXPECT_GT(PolygonLength(route.Path), 0.95 * 167.2);
        } else if (!alongArc(route, 140) && !alongArc(route, 188)) {
            EXPECT_LT(PolygonLength(route.Path), 8) << "a speck may remain, shorter than half a tube's width";
        }
    }
}

TEST_P(PhotoTracing, AnLedTubeIsOneLineWhereItsDipsDoNotStandOut)
{
    struct TCase {
        const char* Name;
        double Outer, Inner; ///< How wide the tube's outer band and its inner band between the LEDs are.
        int OuterLight, InnerLight;
        double LedWidth, LedLength, Pitch;
        double Halo = 0; ///< How wide the halo around the tube is.
        int HaloLight = 0;
    };
    // Under a strong glow the tube's rims are lit on both sides of its LEDs, brighter than the dips between them,
    // and enclose every dip. On a wide tube the LEDs and the halo fill a dip's surroundings, brighter than the dip,
    // which falls below the threshold. Either way the dips came out and the LEDs apart. Beyond the lit rims of a
    // wide tube its halo lies, and the dark farther from a dip than the tube is wide; a tube that the camera burnt
    // out to its rims and LEDs alike shows its dips as bands across it, above the threshold. Under a strong halo the
    // rims and the halo beyond them are brighter than the dips, all below the threshold, and fade into the dark only
    // beyond the tube's width: each LED came out a route of its own.
    const TCase cases[] = {
        {"lit rims", 16, 8, 210, 165, 6, 8, 10},
        {"a wide tube on its halo", 40, 24, 110, 160, 16, 24, 24},
        {"lit rims in a halo", 24, 16, 200, 125, 6, 16, 14, 54, 150},
        {"burnt out", 30, 24, 255, 195, 8, 24, 18},
        {"dips dimmer than their halo", 24, 14, 155, 125, 12, 16, 24, 60, 140},
    };
    for (const TCase& tube : cases) {
        for (const int slant : {0, 30}) {
            SCOPED_TRACE(testing::Message() << tube.Name << ", slant " << slant);
            QImage photo(500, 400, QImage::Format_RGB32);
            photo.fill(qRgb(10, 10, 10));
            QPainter painter(&photo);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.translate(250, 200);
            painter.rotate(slant);
            const auto band = [&](double width, int light) {
                painter.fillRect(QRectF(-200, -width / 2, 400, width), QColor(light, light, light));
            };
            band(tube.Halo, tube.HaloLight);
            band(tube.Outer, tube.OuterLight);
            band(tube.Inner, tube.InnerLight);
            painter.setPen(Qt::NoPen);
            painter.setBrush(Qt::white);
            for (double x = -200 + tube.LedWidth / 2; x <= 200 - tube.LedWidth / 2; x += tube.Pitch)
                painter.drawEllipse(QPointF(x, 0), tube.LedWidth / 2, tube.LedLength / 2);
            painter.end();
            const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
            ASSERT_EQ(traced.size(), 1u);
            // The line stops up to half the inner band's width short of each square end.
            EXPECT_GT(PolygonLength(traced[0].Path), 0.97 * (400 - tube.Inner));
            EXPECT_LT(PolygonLength(traced[0].Path), 1.03 * 400);
        }
    }
}

TEST_P(PhotoTracing, AWideLedTubeRunsOnPastItsLastLedToItsEnd)
{
    // Past the last LED a wide tube's end is as dim as a dip, with no LED beyond it: the line stopped at that LED,
    // short by half a pitch and the end's round cap, 4 to 5 per cent on a tube a dozen LEDs long. The bar starts at
    // an LED and ends midway between two.
    for (const bool upright : {false, true}) {
        SCOPED_TRACE(testing::Message() << (upright ? "upright" : "level"));
        const TPolygonD bar = upright ? TPolygonD{{{60, 50}, {60, 350}}} : TPolygonD{{{50, 60}, {350, 60}}};
        const QImage photo = DrawNeonPhoto(upright ? QSize(120, 400) : QSize(400, 120),
                                           {{.Path = bar, .Width = 24, .LedPitch = 24, .LedDip = 0.5}});
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_NEAR(PolygonLength(traced[0].Path), 300, 0.03 * 300);
    }
}

TEST_P(PhotoTracing, AWideLedTubeWhoseDipsOutreachADipsReachIsOneLineWithOrWithoutAClick)
{
    // LED arcs 16 px wide whose LEDs lie so far apart that between them the light falls to under half the LEDs', under
    // the threshold for 20 px or more: from a pixel on a dip's slope the far LED lies beyond a dip's reach.
    struct TCase {
        const char* Fixture;
        QPoint Click;
        double Length;
    };
    const TCase cases[] = {
        // A warm white arc under a strong glow, its LEDs 35 px apart: only the LEDs were lit, and the arc came out in
        // 18 pieces.
        {FIXTURES "warm-led-arc-with-long-dips-in-glow.png", {310, 176}, 451.7},
        // A red arc without glow, its LEDs 29 px apart, that turns through every slant between level and upright:
        // where it runs about two pixels along for one across, a straight way along it, level or at 45 degrees,
        // leaves the tube within a dip before it meets the far LED, and only the ways of (2, 1) follow it. There the
        // lit band between the LEDs broke off, and the arc came out in 6 pieces.
        {FIXTURES "red-led-arc-slanting-across-long-dips.png", {117, 223}, 332.7},
    };
    for (const TCase& arc : cases) {
        const QImage photo(arc.Fixture);
        ASSERT_FALSE(photo.isNull());
        for (const bool clicked : {false, true}) {
            SCOPED_TRACE(testing::Message() << arc.Fixture << (clicked ? ", clicked" : ", without a click"));
            const std::vector<TNeonPhotoInk> inks =
                clicked ? std::vector<TNeonPhotoInk>{SampleNeonInk(photo, arc.Click)} : std::vector<TNeonPhotoInk>{};
            const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
            ASSERT_EQ(traced.size(), 1u);
            EXPECT_FALSE(traced[0].Path.Closed);
            EXPECT_NEAR(PolygonLength(traced[0].Path), arc.Length, 0.03 * arc.Length);
        }
    }
}

TEST_P(PhotoTracing, AnLedTubeWithLitRimsRunsOnToItsRoundEnds)
{
    // A pink LED wave 16 px wide under a moderate glow, from (60, 115) to (380, 115), 399.4 px long: past its last LED
    // each end is a dip ringed by the lit rim of its round cap. Where that dip stood above the threshold it was taken
    // for the glow between two tubes and holed the mask, and the line stopped 13 px short of the end.
    const QImage photo(FIXTURES "pink-led-wave-in-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    const std::vector<TPointD>& points = traced[0].Path.Points;
    EXPECT_NEAR(PolygonLength(traced[0].Path), 399.4, 0.02 * 399.4);
    const TPointD left = points.front().X < points.back().X ? points.front() : points.back();
    const TPointD right = points.front().X < points.back().X ? points.back() : points.front();
    EXPECT_LT(PointDistance(left, PointD(60, 115)), 4);
    EXPECT_LT(PointDistance(right, PointD(380, 115)), 4);
}

TEST_P(PhotoTracing, AWideLedRingUnderAGlowHasNoSpursOffItsBends)
{
    // A pink LED ring 24 px wide under a moderate glow, 817.6 px round, and its reflection below: a straight way from
    // the halo beside the ring meets an LED, a dip and the next LED along it, which the dim end past a tube's last LED
    // is found by. Such lines, a pixel wide across the halo, traced as spurs off the ring and cut it into three.
    const QImage photo(FIXTURES "pink-led-ring-in-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 817.6, 0.03 * 817.6);
}

TEST_P(PhotoTracing, AClickOnAnLedsBurntOutCoreKeepsItsTubeWhole)
{
    // A white LED wave 16 px wide under a moderate glow, 399.4 px long, clicked on an LED whose core burnt out: the
    // LEDs farther along are dimmer, and the pixels taken for the dips between them, or filled as such, were judged
    // much dimmer than the sample, the glow of the tube rather than the tube. The wave came out in four pieces.
    const QImage photo(FIXTURES "white-led-wave-clicked.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoInk ink = SampleNeonInk(photo, {241, 158});
    ASSERT_EQ(ink.Peak, 255);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {ink}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 399.4, 0.03 * 399.4);
}

TEST_P(PhotoTracing, AnLedTubeWhoseRimsTheCameraLeftJustUnderItsBurntOutLedsIsOneLine)
{
    // A pink LED wave 16 px wide under a glow as bright as its edge, with sensor noise, 399.4 px long. The LEDs burnt
    // out and the rims beside the dips between them came out at 244-252, a few levels under: neither bright enough
    // to count as burnt out too nor dim enough for the LEDs to stand out from them. The dips stayed out of the tube
    // in cracks across it, and the wave came out in six pieces by bright areas and in three by tube centres.
    const QImage photo(FIXTURES "pink-led-wave-in-strong-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 399.4, 0.03 * 399.4);
}

TEST_P(PhotoTracing, ASmallLoopsHoleLitByItsGlowLeavesItOneRingOnItsTube)
{
    // Crops of photos.
    // - A pink loop of radius 10, 8 px wide, its hole lit to 230-244 and its ring to 246-253. Along a line from the
    //   hole the ring's brightest pixels rise above the hole by the contrast and across it the light fades only beyond
    //   the ring, as between two LEDs of a wide tube: the hole was taken for such dips, and by tube centres the loop
    //   came out as a wider loop and a spoke, 43 % long.
    // - A red loop 17 px wide with sensor noise, whose ring came out at about 253: at the edge of its hole the chord
    //   along the edge is short and the ring's far side lies across the hole, as for the middle of a band between two
    //   burnt-out LEDs whose rims stay a few levels under them. Taken for one, it filled the hole.
    // - Two pink loops, burnt out white, whose holes stay dimmer than their rims: one 6 px wide round a hole lit to
    //   about 170 by a moderate glow, one 10 px wide round a 3 px hole without glow. The mask took each hole in as a
    //   dip between LEDs, and the lit disc, dimmer in its middle than at its rim, was taken for a piece of an LED tube:
    //   the loop was lost.
    // - Loops 24 px wide round a 3 px hole, under a moderate glow: the camera burnt each tube out from its hole to its
    //   edge, and the hole stays about 20 levels dimmer only in its least channel. That top ripples by a few levels,
    //   by the compression in one and the sensor's noise in the other, and its brightest steps lay by the hole: a ring
    //   there was too near the middle for a loop's, and the loop was lost. Of the thinning's line round the hole, a
    //   route of 6-8 px was left by tube centres, and amid the noise by bright areas too.
    const struct {
        const char* Photo;
        TPointD Centre;
        double Radius, Length, MostOff;
    } loops[] = {
        {FIXTURES "pink-loop-in-strong-glow.png", {36, 28}, 10, 62.3, 0.03},
        {FIXTURES "red-loop-in-strong-glow.png", {36.5, 38.5}, 9.9, 62.1, 0.03},
        {FIXTURES "pink-loop-with-lit-hole.png", {26.2, 26.2}, 11.6, 73.1, 0.03},
        {FIXTURES "pink-loop-with-pinhole.png", {27.6, 27.6}, 6.5, 40.2, 0.03},
        {FIXTURES "yellow-loop-round-a-pinhole.png", {40.3, 40.4}, 13.5, 84.8, 0.05},
        {FIXTURES "warm-white-loop-round-a-pinhole-amid-noise.png", {40.6, 40.5}, 13.5, 85.2, 0.05},
    };
    for (const auto& loop : loops) {
        SCOPED_TRACE(loop.Photo);
        const QImage photo(loop.Photo);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_TRUE(traced[0].Path.Closed);
        EXPECT_NEAR(PolygonLength(traced[0].Path), loop.Length, loop.MostOff * loop.Length);
        EXPECT_LT(Deviation(traced[0].Path, {RingPath(loop.Centre, loop.Radius)}), 1.5);
    }
}

TEST_P(PhotoTracing, AThinLedTubeWhoseLedsBarelyReachTheThresholdIsOneLine)
{
    // A thin ring whose LEDs reach just above the threshold in their middles: on its slants and curves an LED's
    // brightest pixel lies a row off a straight walk from the dip beside it, and the dips came out with the LEDs apart.
    const TPointD centre{150, 150};
    const double radius = 110;
    QImage photo(300, 300, QImage::Format_RGB32);
    photo.fill(qRgb(20, 20, 20));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(140, 140, 140), 3));
    painter.drawEllipse(QPointF(centre.X, centre.Y), radius, radius);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(185, 185, 185));
    const int leds = 86; // about 8 pixels apart
    for (int i = 0; i < leds; ++i) {
        const double angle = 2 * std::numbers::pi * i / leds;
        painter.drawEllipse(QPointF(centre.X + radius * std::cos(angle), centre.Y + radius * std::sin(angle)), 1.5,
                            1.5);
    }
    painter.end();
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].Path.Closed);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 2 * std::numbers::pi * radius, 0.03 * 2 * std::numbers::pi * radius);
}

TEST_P(PhotoTracing, AnLedTubeWhoseLedsAreWiderThanItsLightBetweenThemRunsAlongItsMiddle)
{
    // LEDs a little wider than the tube, close together, its light between them dim and softened at its edges, which
    // fall below the deepest dip: the outline was notched at every dip, and the tube came out in four pieces or its
    // line zigzagged from LED to LED, up to 20 % too long.
    const TPointD centre{160, 160};
    const double radius = 130, width = 20;
    QImage photo(320, 320, QImage::Format_RGB32);
    photo.fill(qRgb(20, 20, 20));
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(130, 130, 130), width));
    painter.drawEllipse(QPointF(centre.X, centre.Y), radius, radius);
    painter.setPen(QPen(Qt::white, width + 2, Qt::SolidLine, Qt::FlatCap));
    const int leds = 68; // 12 pixels apart, each lit over half of that
    const QRectF square(centre.X - radius, centre.Y - radius, 2 * radius, 2 * radius);
    for (int i = 0; i < leds; ++i)
        painter.drawArc(square, static_cast<int>(-(i - 0.25) * 360 * 16 / leds), -360 * 16 / (2 * leds));
    painter.end();
    for (int pass = 0; pass < 2; ++pass) {
        const QImage sharp = photo;
        for (int y = 1; y + 1 < photo.height(); ++y) {
            for (int x = 1; x + 1 < photo.width(); ++x) {
                int sum = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx)
                        sum += qRed(sharp.pixel(x + dx, y + dy));
                }
                photo.setPixel(x, y, qRgb(sum / 9, sum / 9, sum / 9));
            }
        }
    }
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].Path.Closed);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 2 * std::numbers::pi * radius, 0.03 * 2 * std::numbers::pi * radius);
}

TEST_P(PhotoTracing, AClickOnAnLedTubeTakesItWhole)
{
    // The click takes its peak from an LED's burnt-out middle; the tube's rim and the dips between its LEDs are much
    // dimmer, but lie as close to an LED as the sample's pixels do. Along a thin tube whose LEDs lie farther apart the
    // dips stay above the threshold, much dimmer than the sample and farther from an LED than it: they came out, and
    // the tube in pieces.
    const TPolygonD ring = RingPath({200, 200}, 150);
    struct TCase {
        QRgb Glow;
        double Width, Pitch, Dip;
    };
    for (const TCase tube :
         {TCase{Red, 6, 8, 0.5}, TCase{qRgb(255, 90, 200), 6, 8, 0.5}, TCase{qRgb(40, 255, 110), 6, 8, 0.5},
          TCase{qRgb(235, 240, 255), 0, 12, 0.3}, TCase{qRgb(255, 90, 200), 0, 12, 0.3}}) {
        SCOPED_TRACE(testing::Message() << "glow " << std::hex << tube.Glow << std::dec << ", LEDs " << tube.Pitch
                                        << " apart");
        const QImage photo = DrawNeonPhoto(
            {400, 400},
            {{.Path = ring, .Glow = tube.Glow, .Width = tube.Width, .LedPitch = tube.Pitch, .LedDip = tube.Dip}});
        const TNeonPhotoInk ink = SampleNeonInk(photo, {350, 200});
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {ink}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_EQ(traced[0].Color, ink.Color);
        EXPECT_NEAR(PolygonLength(traced[0].Path), PolygonLength(ring), 0.03 * PolygonLength(ring));
    }
}

TEST(PhotoTracer, TheGlowBetweenCloseTubesIsLeftOutWhereItIsBrighterThanTheThreshold)
{
    struct TCase {
        const char* Name;
        double Apart, Width, Slope, Halo, White, Noise, HaloReach = 7;
    };
    // The camera shows the tubes' own red; the glow between them lies just below the tubes, above the threshold, and
    // noise lifts its pixels at random. Under a strong halo the glow between tubes running at a slant steps from row
    // to row, and runs on past the tubes' ends, above the threshold, where it joined the tubes into one route; a wide
    // halo runs on farther past them. Between thin tubes at a slant the glow is a pixel or two wide, and deep only
    // where it lies on one row of pixels.
    const TCase cases[] = {{"red tubes in noise", 9, 6, 0, 1, 0.3, 6},
                           {"a strong halo", 12, 8, 0, 1.3, 0.8, 0},
                           {"a strong halo at a slant", 12, 8, 0.14, 1.3, 0.8, 0},
                           {"a wide halo at a slant", 12, 8, 0.14, 1.3, 0.8, 0, 12},
                           {"thin tubes at a slant", 4.5, 3, 0.14, 1, 0.8, 0}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        std::vector<TDrawnTube> close;
        for (int k = 0; k < 3; ++k) {
            const double y = 60 + k * c.Apart;
            close.push_back({.Path = {{{40, y}, {560, y + 520 * c.Slope}}},
                             .Width = c.Width,
                             .Halo = c.Halo,
                             .White = c.White,
                             .HaloReach = c.HaloReach});
        }
        const QImage photo = DrawNeonPhoto({600, 220}, close, 16, c.Noise);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, false);
        ASSERT_EQ(traced.size(), 3u);
        for (const TDrawnTube& tube : close) {
            const auto on = std::ranges::count_if(traced, [&](const TNeonPhotoRoute& route) {
                // Where the glow fades out beyond the tubes' ends, an end may still turn towards the next tube.
                return Deviation(route.Path, {tube.Path}) < tube.Width &&
                       std::abs(PolygonLength(route.Path) / PolygonLength(tube.Path) - 1) < 0.03;
            });
            EXPECT_EQ(on, 1) << tube.Path.Points[0].Y;
        }
    }
}

TEST_P(PhotoTracing, WideArcsSideBySideEndApartInTheirHalo)
{
    // Three wide arcs half their width apart under a wide halo that reaches past their ends as brightly as the glow
    // between them: that halo joined the middle tube's end to the next one's, and its line turned along it.
    std::vector<TDrawnTube> tubes;
    for (int i = 0; i < 3; ++i) {
        const double radius = 140 + 24 * i;
        TPolygonD arc;
        for (int k = 0; k <= 60; ++k) {
            const double angle = std::numbers::pi * (0.2 + 0.6 * k / 60);
            arc.Points.push_back({300 + radius * std::cos(angle), 300 - radius * std::sin(angle)});
        }
        tubes.push_back({.Path = arc, .Glow = Blue, .Width = 16, .Halo = 1.2, .White = 1, .HaloReach = 18});
    }
    const QImage photo = DrawNeonPhoto({600, 340}, tubes);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 3u);
    const TPolygonD& middle = tubes[1].Path;
    // Its ends may stop short or lean into the halo, but no longer turn along it towards the next tube, 24 px away.
    EXPECT_LT(Deviation(NearestRoute(traced, middle).Path, {middle}), 10);
}

TEST_P(PhotoTracing, ANoisyOrPiecedTubeComesOutAsOneRoute)
{
    const auto placed = [](TPolygonD path) {
        for (TPointD& point : path.Points)
            point = point + PointD(200, 200);
        return path;
    };
    struct TCase {
        const char* Name;
        TDrawnTube Tube;
        double Noise;
    };
    // The camera shows a ring's own red, and its noise sinks pixels below the threshold. The others are drawn as a
    // stroke per edge, whose light adds up at the joints; the thinning cuts the star's tips and leaves stubs there.
    const TCase cases[] = {
        {"a noisy red ring", {.Path = placed(RingPath({}, 150)), .Width = 8, .White = 0.2}, 6},
        // Its light is exactly at the threshold, so noise puts about half its pixels on either side.
        {"a red ring at the threshold", {.Path = placed(RingPath({}, 150)), .Width = 8, .White = 0}, 3},
        {"a red ring at the threshold in strong noise", {.Path = placed(RingPath({}, 150)), .Width = 8, .White = 0}, 6},
        {"a star", {.Path = placed(StarPath({}, 150, 60)), .Width = 8, .Strokes = true}, 0},
        {"a bend of 120 degrees",
         {.Path = placed({{TTurn(60)({150, 0}), {}, {-150, 0}}}), .Width = 16, .Strokes = true},
         0},
    };
    for (const TCase& drawn : cases) {
        SCOPED_TRACE(drawn.Name);
        const QImage photo = DrawNeonPhoto({400, 400}, {drawn.Tube}, 16, drawn.Noise);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        const TPolygonD& path = traced[0].Path;
        EXPECT_NEAR(PolygonLength(path), PolygonLength(drawn.Tube.Path), 0.03 * PolygonLength(drawn.Tube.Path));
        // A sharp corner's point is found where the centre lines of its arms cross.
        EXPECT_LT(Deviation(path, {drawn.Tube.Path}), drawn.Tube.Width / 2 + 2) << "it stays on the tube";
        EXPECT_LT(Deviation(drawn.Tube.Path, {path}), drawn.Tube.Width / 2 + 2) << "it reaches every corner";
    }
}

TEST_P(PhotoTracing, ADeepColouredTubeThatTheCameraShowsRightlyIsOneRoute)
{
    // Neither tube burns out: the camera shows its own colour, its largest channel lit near the top. The brightness
    // weighs in the lesser channels, so such a blue or red stays a little under the threshold all along its tube, and
    // only its brightest pixels were lit: the tube came out in pieces, or not at all. A click takes it whole too.
    struct TCase {
        const char* Name;
        TDrawnTube Tube;
        double Noise;
    };
    const TCase cases[] = {
        {"a blue star",
         {.Path = StarPath({200, 200}, 150, 60), .Glow = qRgb(30, 68, 240), .Width = 6, .White = 0, .HaloReach = 1.5},
         4},
        {"a thin red wave",
         {.Path = WavePath({40, 200}, 320, 120), .Glow = qRgb(240, 45, 40), .Width = 3, .White = 0, .HaloReach = 1.5},
         0},
    };
    for (const TCase& drawn : cases) {
        const QImage photo = DrawNeonPhoto({400, 400}, {drawn.Tube}, 16, drawn.Noise);
        const TPointD onTube = drawn.Tube.Path.Points[drawn.Tube.Path.Points.size() / 4];
        for (const bool clicked : {false, true}) {
            SCOPED_TRACE(testing::Message() << drawn.Name << (clicked ? ", clicked" : ""));
            std::vector<TNeonPhotoInk> inks;
            if (clicked)
                inks.push_back(SampleNeonInk(
                    photo, QPoint(static_cast<int>(std::lround(onTube.X)), static_cast<int>(std::lround(onTube.Y)))));
            const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
            ASSERT_EQ(traced.size(), 1u);
            const TPolygonD& path = traced[0].Path;
            EXPECT_EQ(path.Closed, drawn.Tube.Path.Closed);
            EXPECT_NEAR(PolygonLength(path), PolygonLength(drawn.Tube.Path), 0.03 * PolygonLength(drawn.Tube.Path));
            EXPECT_LT(Deviation(path, {drawn.Tube.Path}), drawn.Tube.Width / 2 + 2) << "it stays on the tube";
        }
    }
}

TEST_P(PhotoTracing, AnLedTubeCrackedBetweenItsLedsIsOneLineWithOrWithoutAClick)
{
    struct TCase {
        const char* Fixture;
        QPoint Click;
        double Length, Share;
    };
    // Crops of photos drawn apart from the tests' own, each an open tube.
    // A blue LED tube 16 px wide that the camera shows in its own colour: its LEDs pass the threshold by the contrast,
    // and between them its brightness falls under it while its blue stays above. Those LEDs lay within a halo's reach,
    // so the light between them was taken for their halo and not lit in its colour, and where no dip between LEDs was
    // found by the brightness the tube cracked across: two routes, each half the tube.
    // A pink LED S 24 px wide under a moderate glow, with sensor noise of σ 8 and JPEG. Its LEDs burnt out, and the
    // cracks between them came out at 210-245, while the noise lifted single pixels of each crack by as much. No way
    // across a crack met the dark before such a pixel, so the cracks were taken for glow between two tubes and cut the
    // S into five pieces by either method.
    const TCase cases[] = {{"blue-led-wave.png", {120, 160}, 358.3, 0.03},
                           {"pink-led-s-cracked-amid-noise.png", {183, 233}, 600.8, 0.05}};
    for (const TCase& tube : cases) {
        const QImage photo(QStringLiteral(FIXTURES) + tube.Fixture);
        ASSERT_FALSE(photo.isNull());
        for (const bool clicked : {false, true}) {
            SCOPED_TRACE(testing::Message() << tube.Fixture << (clicked ? ", clicked" : ", without a click"));
            const std::vector<TNeonPhotoInk> inks =
                clicked ? std::vector{SampleNeonInk(photo, tube.Click)} : std::vector<TNeonPhotoInk>{};
            const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
            ASSERT_EQ(traced.size(), 1u);
            EXPECT_FALSE(traced[0].Path.Closed);
            EXPECT_NEAR(PolygonLength(traced[0].Path), tube.Length, tube.Share * tube.Length);
        }
    }
}

TEST_P(PhotoTracing, AThinTubesAcuteCornersReachTheirPoints)
{
    // The thinning meets an acute bend's two arms near its inner corner, which lies half the tube's width over the sine
    // of half the angle between the arms from the tube's own corner: 14 px for a 6 px tube whose arms meet at 25
    // degrees. The crossing of the arms' lines was refused beyond twice the inscribed radius there, and cut off each
    // corner: the N came out 4 % short, the V and the thinner N 2-3 %.
    struct TCase {
        const char* Name;
        TPolygonD Tube;
        double Width;
    };
    const TCase cases[] = {
        {"an N", {{{140, 330}, {140, 70}, {260, 330}, {260, 70}}}, 6},
        {"a V", {{{120, 70}, {200, 330}, {280, 70}}}, 6},
        {"a thinner N", {{{140, 330}, {140, 70}, {260, 330}, {260, 70}}}, 4},
    };
    for (const TCase& drawn : cases) {
        SCOPED_TRACE(drawn.Name);
        const QImage photo =
            DrawNeonPhoto({400, 400}, {{.Path = drawn.Tube, .Width = drawn.Width, .Halo = 0.3}}, 16, 2);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        const double length = PolygonLength(drawn.Tube);
        EXPECT_NEAR(PolygonLength(traced[0].Path), length, 0.02 * length);
        EXPECT_LT(Deviation(drawn.Tube, {traced[0].Path}), drawn.Width / 2 + 2) << "it reaches every corner";
        EXPECT_LT(Deviation(traced[0].Path, {drawn.Tube}), drawn.Width / 2 + 1) << "it stays on the tube";
    }
}

TEST(PhotoTracer, ALettersSquareBendsInAStrongGlowKeepTheirCorners)
{
    // An E's outline and its bar, on a glow as bright as the tube's edge: the glow fills the inside of each square
    // bend, and the thinning rounds it off. The line turned there at two or three points, none of them by a right
    // angle, no corner was rebuilt, and the 10 px outline came out 4.6 % short. The 3 px pink one lies in a burnt-out
    // halo four times as wide as the tube: its bends are rounded over more than twice their inscribed radius, and the
    // halo round their outer side fades short of a square corner's, so both corners stayed 4 px off and it came out
    // 5.2 % short. What is left of that is at its free ends. The warm white one, 6 px wide in a noisy, blurred photo,
    // has a mask whose edge wavers: past its top corner it reached 0.6 of the arms' half-width, that corner stayed
    // 2.6 px off, and the outline came out 3.5 % short.
    struct TCase {
        const char* Fixture;
        TPolygonD Outline;
        double Length;
        double Share;
        double CornerReach;
    };
    const TCase cases[] = {
        {"yellow-e-in-strong-glow.png", {{{115, 77.5}, {34, 78}, {34, 222}, {115, 222.5}}}, 308.3, 0.015, 3},
        {"pink-thin-e-in-strong-glow.png",
         {{{80.7, 16.1}, {17.8, 16.1}, {17.8, 127.9}, {80.7, 127.9}}},
         237.9,
         0.035,
         2.5},
        {"warm-white-e-in-noisy-glow.png",
         {{{122.9, 49.9}, {49.9, 49.9}, {49.9, 179.6}, {122.9, 179.6}}},
         276.1,
         0.03,
         1.5},
    };
    for (const TCase& letter : cases) {
        SCOPED_TRACE(letter.Fixture);
        const QImage photo(QStringLiteral(FIXTURES) + letter.Fixture);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, false);
        const TNeonPhotoRoute& route = NearestRoute(traced, letter.Outline);
        EXPECT_NEAR(PolygonLength(route.Path), letter.Length, letter.Share * letter.Length);
        for (const TPointD corner : {letter.Outline.Points[1], letter.Outline.Points[2]})
            EXPECT_LT(Deviation({{corner}, false}, {route.Path}), letter.CornerReach)
                << "it reaches the corner at " << corner.Y;
        EXPECT_LT(Deviation(route.Path, {letter.Outline}), 3.5) << "it stays on the tube";
    }
}

TEST_P(PhotoTracing, AnArcWhoseHaloLightsTheWallReachesItsEnds)
{
    // A pale blue arc, 6 px wide, under a glow that lights the wall beside it above the threshold: the mask is wider
    // than the tube by the halo, which is dimmer ahead of the arc's ends than beside it, so the thinning's ends, as
    // far from the mask's edge ahead as from its sides, stopped short of the caps and the arc came out 4.3 % short.
    const QImage photo(FIXTURES "pale-blue-arc-in-glow.png");
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    const double length = 193.8;
    EXPECT_NEAR(PolygonLength(traced[0].Path), length, 0.025 * length);
}

TEST_P(PhotoTracing, AWideBarBurntOutUnderGlowRunsStraightToItsEnd)
{
    // The end of a 24 px blue bar under a strong glow, burnt out white with sensor noise: the thinning leaves a tree of
    // twigs there. Its cut went on past the fork at the end, down the bar's own line, and the line ran on into a burr:
    // it hooked sideways 28 px short of the end.
    const QImage photo(FIXTURES "blue-bar-burnt-out-in-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    const TPointD end{27.5, 27.5}, way{0.585, 0.811};
    const TPathD& points = traced[0].Path.Points;
    EXPECT_LT(std::min(PointDistance(points.front(), end), PointDistance(points.back(), end)), 4);
    EXPECT_LT(Deviation(traced[0].Path, {{{end, end + way * 150}}}), 4) << "no hook";
}

TEST_P(PhotoTracing, AThinStarInAStrongHaloKeepsItsTips)
{
    // The glow between a tip's arms bridges them short of the tip and leaves a hole: the thinning made a small loop of
    // the bridge and the tip, which was merged as a crossing, so that the line cut across every tip below its hole.
    for (const double halo : {1.5, 2.5}) {
        SCOPED_TRACE(testing::Message() << "halo " << halo);
        const TPolygonD star = StarPath({200, 200}, 150, 60);
        const QImage photo =
            DrawNeonPhoto({400, 400}, {{.Path = star, .Width = 3, .Halo = halo, .HaloReach = 10}}, 16, 4);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_TRUE(traced[0].Path.Closed);
        EXPECT_NEAR(PolygonLength(traced[0].Path), PolygonLength(star), 0.03 * PolygonLength(star));
        EXPECT_LT(Deviation(star, {traced[0].Path}), 8) << "it reaches every tip";
    }
}

TEST_P(PhotoTracing, AWideStarOnAHaloAsBrightAsItsFaceIsOneLineAlongItsMiddle)
{
    // The face and the broad glow around it burn out alike. The tube centres found ridges only along the face's two
    // rims, whose flat middle opens on to the dark at the inner corners, and traced both rims in 6-10 pieces. The
    // middle of a sharp tip stood out from neither its near nor its wide surroundings, and the bright areas cut across
    // the tips round the holes left there, 17 % short. The glow rounds a sharp tip's mask off wider than the tube's
    // bend, and the thinning ended each tip that far inside it, 8-10 % short in all.
    TPolygonD rounded{{}, true};
    for (int step = 0; step < 720; ++step) {
        const double angle = step * std::numbers::pi / 360;
        rounded.Points.push_back(TPointD{250, 250} +
                                 TPointD{std::cos(angle), std::sin(angle)} * (150 + 45 * std::cos(5 * angle)));
    }
    struct TCase {
        const char* Name;
        TPolygonD Star;
        double Share; ///< Of the length, how far off it may come out.
    };
    const TCase cases[] = {{"rounded", rounded, 0.05}, {"sharp", StarPath({250, 250}, 190, 95), 0.06}};
    for (const TCase& drawn : cases) {
        SCOPED_TRACE(drawn.Name);
        const QImage photo = DrawNeonPhoto(
            {500, 500}, {{.Path = drawn.Star, .Glow = qRgb(255, 90, 200), .Width = 24, .Halo = 1.6, .HaloReach = 30}},
            16, 4);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_TRUE(traced[0].Path.Closed);
        const double length = PolygonLength(drawn.Star);
        EXPECT_NEAR(PolygonLength(traced[0].Path), length, drawn.Share * length);
    }
}

TEST(PhotoTracer, AWideWhiteTubeBurntOutFlatInAStrongHaloIsOneLineAlongItsMiddleByItsCentre)
{
    // A white O 16 px wide, 469 px long, on brick under a glow as bright as its edge, with noise and coarse JPEG. The
    // camera burnt it out flat and the halo blew it to 27 px: its middle had no ridge, and where the halo reaches its
    // inner rim that rim has none either, so the flat middle opened on to the glow and was left out. The tube centres
    // traced it as its two rims in 3 routes, 1.32 times its length.
    const QImage photo(FIXTURES "white-o-burnt-out-on-bright-halo.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, true);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].Path.Closed);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 469, 0.03 * 469);
}

TEST_P(PhotoTracing, AWideStarKeepsTheTipsWhoseGlowFattensTheMaskRoundThem)
{
    // A night photo of a white star 24 px wide under a glow as bright as its face, 835.8 px long. The glow inside its
    // left tip fattened the mask there, and the thinning forked towards both of the blob's corners: the stubs' two
    // junctions lay 58 px apart with the tip between them, and once the stubs were cut each junction's reach of twice
    // its inscribed radius dropped most of the tip, whose chord ran along the tube's inner edge. The bright areas cut
    // the tip off, 6 % short. The tube centres keep the tips, but still cut the inner corners a little.
    ExpectAStarThroughItsTips(
        FIXTURES "white-star-in-strong-glow.jpg", GetParam(), 835.8, GetParam() ? 0.05 : 0.03,
        {PointD(229.1, 112), PointD(346.8, 197.2), PointD(302.6, 334.9), PointD(157.3, 335.5), PointD(112, 199)}, 5);
}

TEST(PhotoTracer, AStarWhoseGlowFillsItsSharpTipsReachesThem)
{
    // A white star 24 px wide, 2079.6 px long, bent sharply at tips of about 40 degrees, under a glow that fills each
    // tip between its arms. The thinning rounds every tip off well short of the tube's own, and the mask runs on to a
    // point far ahead of the rounding, which the tips' reach took for another tube leaving there: the bright areas
    // came out 13 % short. (The tube centres still break this star at its inner corners.)
    ExpectAStarThroughItsTips(
        FIXTURES "white-star-with-sharp-tips-in-glow.jpg", false, 2079.6, 0.03,
        {PointD(262.9, 44.1), PointD(595.8, 165.8), PointD(583, 520.1), PointD(242.2, 617.3), PointD(44.3, 323.2)}, 8);
}

TEST(PhotoTracer, AThinStarInAStrongGlowReachesItsSharpTips)
{
    // A yellow star 3 px wide, 729.6 px long, under a glow that makes its mask 14 px wide and fills each tip between
    // its arms. Where the crossing of a tip's straight arms lay just beyond twice the mask's half-width from the
    // rounded tip, it was held as deep in the mask as a junction's, could not be, and the tip stayed where the
    // thinning had rounded it, 11-13 px short: four tips of five, and the star came out 14 % short. (By the tube
    // centres two of those crossings lie just off the mask ahead, and those two tips still stay short.)
    ExpectAStarThroughItsTips(
        FIXTURES "yellow-thin-star-in-strong-glow.jpg", false, 729.6, 0.08,
        {PointD(114.3, 24.9), PointD(217.4, 87.8), PointD(189.5, 205.4), PointD(69, 215.1), PointD(22.6, 103.6)}, 5);
}

TEST_P(PhotoTracing, AStarsTipsTakeTheirArmsFromTheMasksOuterEdges)
{
    // A yellow star 16 px wide, 866.4 px long, with tips of about 52 degrees, under a glow of 0.7 that makes its mask
    // 30 px wide. The glow fills each tip between its arms and bulges out round the inner corners, so the thinning's
    // arms bend outward at both ends and met at 60-67 degrees, wider than an acute bend. The tips stayed where the
    // thinning had rounded them, three of five by the bright areas and all five by the tube centres, and the star came
    // out 12 % and 20 % short.
    ExpectAStarThroughItsTips(
        FIXTURES "yellow-star-in-glow.jpg", GetParam(), 866.4, 0.03,
        {PointD(211.9, 69.4), PointD(307.4, 188.2), PointD(223.8, 315.8), PointD(76.7, 275.7), PointD(69.4, 123.4)}, 4);
}

TEST(PhotoTracer, AHeartInAStrongGlowKeepsItsPointByTheTubeCentres)
{
    // An ice-blue heart 16 px wide, 925.9 px long, under a glow as bright as its face. The glow fills the inside of
    // the bend at its point, of about 80 degrees, and the thinning rounds it off over the tube's width: the line
    // turned there at several points, none by enough, and passed 13 px above the point, 3.5 % short. A closed line's
    // rounded bends were never rebuilt, as an open line's are.
    const QImage photo(FIXTURES "ice-blue-heart-in-strong-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, true);
    ASSERT_EQ(traced.size(), 1u);
    EXPECT_TRUE(traced[0].Path.Closed);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 925.9, 0.03 * 925.9);
    EXPECT_LT(Deviation({{PointD(215.5, 355.2)}}, {traced[0].Path}), 3) << "it reaches the point";
}

TEST(PhotoTracer, AClickedStarInAStrongGlowReachesItsSharpTips)
{
    // A yellow star 24 px wide, 1537.9 px long, with tips of about 36 degrees, under a glow as bright as its face, and
    // one click on it. The clicked ink's mask leaves the outer glow out but keeps the glow between each tip's arms,
    // so the arms' lines lie inside the tube's own and cross 5-10 px short of its tips, well inside the mask's edge
    // ahead. The tips stayed at those crossings, and the star came out 5.9 % short (2.1 % without the click).
    ExpectAStarThroughItsTips(
        FIXTURES "yellow-star-clicked-in-strong-glow.jpg", false, 1537.9, 0.03,
        {PointD(173.4, 459.5), PointD(240.2, 62.7), PointD(419.4, 423), PointD(460.7, 177.7), PointD(62.7, 236.8)}, 5,
        {QPoint(189, 372)});
}

TEST(PhotoTracer, AClickedStarsSharpTipsGoOutToWhereTheirOuterEdgesCrossUnderStrongGlow)
{
    // A purple star 10 px wide, 821.7 px long, with sharp tips, under a glow as bright as its face, and one click on
    // it. Glow rounds each tip's mask off 0.6-0.9 of its half-width beyond the tube's tip, nearer than the half-width
    // across the arms, which the glow between them widens. The tips stopped that half-width short of the mask's edge
    // ahead, 1.5-2.1 px off the tube's, and the star came out 3.4 % short. The star's core is burnt out white and its
    // glow purple, burnt out too near the tube: that glow is left out, and the mask is the tube's own light, rounded
    // off at the tips by the camera's blur. The lower left tip then stops 2 px short of the tube's, the others within
    // 0.8 px.
    ExpectAStarThroughItsTips(
        FIXTURES "purple-star-clicked-in-strong-glow.jpg", false, 821.7, 0.03,
        {PointD(189, 56.3), PointD(56.3, 102.6), PointD(274.1, 168.2), PointD(59.3, 243.1), PointD(193.9, 283.7)}, 2.1,
        {QPoint(82, 145)});
}

TEST(PhotoTracer, ASmallStarsTipsGoOutWhereGlowFillsThemShortOfTheirArmsCrossing)
{
    // A purple star 10 px wide and only 66 px from its middle to its tips, 470.1 px long, under a glow as bright as
    // its face, traced by its bright areas. The glow fills each tip, and the mask ends a little beyond the reach from
    // where the thinning cut the tip off but short of where the arms cross; no point between lies deep in the mask,
    // and the tips stayed where they were cut, the upper one 14.7 px off: the star came out 17.1 % short. The inner
    // corners, which the glow between the tips rounds, and the left tip still lose 55 px, and are not checked.
    ExpectAStarThroughItsTips(FIXTURES "purple-small-star-whose-glow-fills-its-tips.png", false, 470.1, 0.12,
                              {PointD(103.9, 49.9), PointD(173, 84.3), PointD(161.7, 160.7)}, 3);
}

TEST(PhotoTracer, AThinClickedStarReachesTheTipsWhereItsMaskEndsJustBeyondTwiceItsHalfWidth)
{
    // A white star 6 px wide, 599.1 px long, under a glow of 0.7 and clicked once. Ahead of one of its rounded
    // corners the clicked ink's mask ends a fraction of a pixel beyond twice its half-width, within the step of the ray
    // that finds it, and the corner was taken for a junction with another tube: the tip at 54.4, 184 stayed 9 px
    // short, and the star 9 % short. Its tip at 195.7, 97.1 still stays 10 px short, and is not checked.
    ExpectAStarThroughItsTips(FIXTURES "white-thin-star-clicked-in-glow.png", false, 599.1, 0.08,
                              {PointD(117.6, 30.6), PointD(156.6, 191.9), PointD(54.4, 184), PointD(30.3, 84.4)}, 3,
                              {QPoint(154, 167)});
}

TEST_P(PhotoTracing, AnAsPointThatItsGlowFillsReachesItsTip)
{
    // A blue A, 16 px wide, its legs meeting at about 35 degrees, under a glow of a third of its light that fills the
    // point between them. The thinning cut the point off flat about 12 px below the tube's own: the line turned there
    // at two points by less than an acute bend, and only a closed line's tips went on to where their straight arms
    // cross. The A came out 4.7 % short by both methods.
    const QImage photo(FIXTURES "blue-a-in-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPolygonD legs{{{33.2, 219.2}, {92.1, 30.8}, {150.9, 219.2}}};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    const TNeonPhotoRoute& route = NearestRoute(traced, legs);
    EXPECT_NEAR(PolygonLength(route.Path), 395.2, 0.015 * 395.2);
    EXPECT_LT(Deviation({{legs.Points[1]}, false}, {route.Path}), 3) << "it reaches the point";
    EXPECT_LT(Deviation(route.Path, {legs}), 4) << "it stays on the tube";
}

TEST_P(PhotoTracing, AnAsBarIsATubeOfItsOwnNoCrossingOfItsLegs)
{
    struct TCase {
        const char* Fixture;
        TPolygonD Legs, Bar;
    };
    // A yellow A, 24 px wide with no glow, its bar a tube of its own between the legs. The thinning bends each leg
    // towards the bar within the junction's inscribed radius, so over a few cells the legs did not run straight on
    // through their joints: the bar was taken for a crossing's middle, both joints became one crossing there, and the
    // A came out as its apex drawn down to the bar's middle and two feet, with no bar.
    // A warm white A, 6 px wide, whose glow fills the gaps between its bar and legs and the corners round each joint:
    // out to the junction's inscribed radius the legs still leaned towards the bar, at a cosine of about -0.83, so
    // the bar was taken for a crossing's piece again and the A came out as its upper half, 200 px of 286, and two
    // feet.
    const TCase cases[] = {
        {"yellow-wide-a-without-glow.jpg",
         {{{27.7, 322.7}, {119.0, 30.6}, {210.3, 322.7}}},
         {{{81.5, 240.5}, {156.5, 240.5}}}},
        {"warm-white-a-in-glow.png", {{{23.6, 158.1}, {66.2, 21.9}, {108.7, 158.1}}}, {{{44.7, 119.8}, {87.6, 119.8}}}},
    };
    for (const TCase& tube : cases) {
        SCOPED_TRACE(tube.Fixture);
        const QImage photo(QStringLiteral(FIXTURES) + tube.Fixture);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 2U);
        const TNeonPhotoRoute& legsRoute = NearestRoute(traced, tube.Legs);
        EXPECT_NEAR(PolygonLength(legsRoute.Path), PolygonLength(tube.Legs), 0.03 * PolygonLength(tube.Legs));
        EXPECT_LT(Deviation(legsRoute.Path, {tube.Legs}), 4) << "the legs run straight on past the bar";
        EXPECT_LT(Deviation(NearestRoute(traced, tube.Bar).Path, {tube.Bar}), 4);
    }
}

TEST_P(PhotoTracing, AThinRsUprightRunsOnPastTheEndOfItsBowlInGlow)
{
    // A red R, 3 px wide, whose bowl comes back to the upright under a glow that widens the junction there to a
    // radius of 6 px. The piece that the thinning leaves between the junction and the leg is shorter than four such
    // radii, so the upright was not taken to run on past it: both methods gave the upright as two routes, the bowl
    // with its upper half, its lower half on its own, and the leg.
    const QImage photo(FIXTURES "red-thin-r-in-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPolygonD uprightAndBowl{{{15.9, 152.4},
                                    {15.9, 16.0},
                                    {62.2, 16.2},
                                    {78.3, 21.5},
                                    {90.9, 34.3},
                                    {96.8, 50.5},
                                    {95.2, 65.7},
                                    {89.0, 77.7},
                                    {79.4, 86.9},
                                    {68.6, 91.7},
                                    {54.2, 92.6},
                                    {24.4, 92.8}}};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 2U) << "the upright with the bowl, and the leg";
    const TPolygonD& route = NearestRoute(traced, uprightAndBowl).Path;
    EXPECT_NEAR(PolygonLength(route), PolygonLength(uprightAndBowl), 0.03 * PolygonLength(uprightAndBowl));
    EXPECT_LT(Deviation(route, {uprightAndBowl}), 3);
    EXPECT_LT(Deviation(uprightAndBowl, {route}), 6) << "one route reaches both ends of the upright";
}

TEST_P(PhotoTracing, ATsUprightReachesItsCapAcrossTheGlowLitGapBelowItsBar)
{
    // An orange T, 10 px wide in a strong glow, its upright ending 9 px below the bar. Glow lights the gap, so the
    // upright's line meets the bar's in one junction; cut back there, it stopped where the halo round its cap was as
    // wide as further down the tube, 5 to 7 px short of the cap, and the bar's light beyond the dim gap kept it
    // from going on: the upright came out 5.5 % short by bright areas and 3.9 % by tube centres.
    const QImage photo(FIXTURES "orange-t-in-strong-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPolygonD upright{{{62.4, 45.5}, {62.4, 176.0}}}, bar{{{15.7, 26.5}, {109.2, 26.5}}};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 2U);
    const TPolygonD& route = NearestRoute(traced, upright).Path;
    EXPECT_NEAR(PolygonLength(route), PolygonLength(upright), 0.025 * PolygonLength(upright));
    EXPECT_LT(Deviation({{upright.Points.front()}, false}, {route}), 4) << "it reaches the cap below the bar";
    EXPECT_LT(Deviation(route, {upright}), 3) << "and stops short of the bar";
    EXPECT_LT(Deviation(NearestRoute(traced, bar).Path, {bar}), 3) << "the bar stays a route of its own";
}

TEST_P(PhotoTracing, ABsMiddleLoopPressedFlatJoinsItsBowlsIntoOneRoute)
{
    // A blue B without glow, 10 px wide: an upright, and beside it one tube bent like a 3 that runs from the upper
    // bowl towards the upright, round a small loop and back into the lower bowl. The loop's hole is narrower than the
    // tube, so the thinning leaves the loop as one line with a free end at the junction of the two bowls, and the
    // join left the bowl in three pieces.
    const QImage photo(FIXTURES "blue-b-without-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPolygonD bowls{{{36.9, 16.1},
                           {76.2, 16.5},
                           {92.7, 25.9},
                           {99.6, 42.8},
                           {92.3, 60.7},
                           {76.3, 69.5},
                           {53.6, 66.1},
                           {49.2, 63.0},
                           {41.8, 67.7},
                           {39.0, 70.0},
                           {44.6, 74.6},
                           {50.1, 76.3},
                           {65.5, 70.1},
                           {83.1, 72.8},
                           {97.0, 86.8},
                           {99.8, 99.0},
                           {91.7, 114.9},
                           {76.5, 123.1},
                           {36.9, 123.9}}},
        upright{{{17.9, 16.1}, {17.9, 123.9}}};
    const TNeonPhotoRoutes joined =
        JoinAtCrossings(TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam()), photo.size());
    ASSERT_EQ(joined.size(), 2U) << "the upright, and the bowls run out to the loop and back";
    const TPolygonD& route = NearestRoute(joined, bowls).Path;
    EXPECT_NEAR(PolygonLength(route), 312.8, 0.06 * 312.8) << "the loop pressed flat is short of its round";
    EXPECT_LT(Deviation(route, {bowls}), 4) << "the bowls' outline is drawn with few points";
    EXPECT_LT(Deviation(bowls, {route}), 8) << "the route runs out into the loop";
    EXPECT_LT(Deviation(NearestRoute(joined, upright).Path, {upright}), 3);
}

TEST(PhotoTracer, ABsMiddleLoopFilledByGlowIsRunRoundBothItsSides)
{
    // An orange B in glow, 16 px wide, drawn amid a wall as wide as its photo: beside the upright, one tube bent like
    // a 3, whose small loop at the middle turn the glow fills but for a pinhole. The thinning pressed the loop into
    // one line out from where the bowls meet and back, the bowl came out in three pieces, and the join ran it along
    // that line: 5 % short, 17 px inside the loop's round.
    const QImage photo(FIXTURES "orange-b-with-filled-middle-loop-in-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPolygonD bowls{
        {{56.1, 25.0},   {135.0, 25.3},  {146.3, 26.4},  {159.1, 30.5},  {178.3, 41.7},  {188.6, 52.7},  {197.9, 71.3},
         {199.9, 83.6},  {199.7, 93.1},  {197.1, 104.3}, {190.0, 118.9}, {175.2, 134.1}, {160.4, 142.7}, {136.6, 148.5},
         {117.2, 147.6}, {95.4, 140.2},  {80.2, 130.9},  {60.7, 148.6},  {79.7, 165.3},  {84.7, 164.0},  {95.5, 156.9},
         {106.8, 152.1}, {130.7, 148.4}, {156.1, 152.9}, {173.0, 162.0}, {188.8, 176.6}, {195.5, 188.5}, {199.4, 201.3},
         {198.7, 222.6}, {190.6, 241.8}, {170.1, 261.4}, {152.8, 268.8}, {126.3, 272.4}, {56.1, 272.3}}},
        upright{{{28.1, 25.0}, {28.1, 272.3}}};
    const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, false);
    ASSERT_EQ(routes.size(), 2U) << "the upright, and the bowls run round the loop";
    const TPolygonD& route = NearestRoute(routes, bowls).Path;
    EXPECT_NEAR(PolygonLength(route), 722.4, 0.02 * 722.4);
    EXPECT_LT(Deviation(bowls, {route}), 10) << "the route runs round both sides of the loop";
    EXPECT_LT(Deviation(route, {bowls}), 8);
    EXPECT_LT(Deviation(NearestRoute(routes, upright).Path, {upright}), 3);
}

TEST_P(PhotoTracing, ALettersUprightJoinedByGlowToItsBowlsEndsKeepsItsOwnLine)
{
    struct TCase {
        const char* Fixture;
        TPolygonD Upright;
        double UprightLength = 0;
        TPolygonD Bowls; ///< The tube right of the upright: a B's bowls, or an R's bowl with its leg.
        double BowlsLength = 0;
        double Off = 0; ///< How far each route may lie from its tube.
    };
    const std::vector<TCase> cases{
        // A green B in a strong glow, 16 px wide: the upright, and a gap to its right one tube bent like a 3, whose
        // ends face the upright's caps. The glow joins the bowls' ends to the upright by threads of light, and the
        // thinning ran one line from the middle turn round the upper bowl, down the upright and back round the lower
        // bowl: the upright was no route of its own, and the bowls' route 12 % long.
        {FIXTURES "green-b-joined-to-its-upright-by-glow.png",
         {{{31.2, 29.5}, {31.2, 230.4}}},
         201.3,
         {{{59.2, 29.5},   {125.3, 29.8},  {140.1, 33.1},  {153.1, 39.5},  {163.4, 48.0},  {173.2, 63.5},
           {176.1, 76.7},  {174.3, 92.8},  {169.4, 103.7}, {159.9, 114.7}, {144.2, 124.8}, {128.4, 129.3},
           {111.6, 129.4}, {97.2, 126.2},  {78.8, 116.0},  {63.0, 130.0},  {78.2, 143.9},  {96.9, 133.9},
           {123.1, 129.8}, {145.4, 135.5}, {157.4, 143.0}, {169.2, 156.6}, {175.1, 169.8}, {175.4, 188.6},
           {171.1, 200.6}, {165.8, 208.5}, {151.7, 221.8}, {132.9, 229.1}, {116.8, 230.5}, {59.2, 230.4}}},
         586.7,
         6},
        // A purple B in a faint glow amid slight noise, 10 px wide: the glow joins both the bowls' ends to the
        // upright's caps, and the thinning gives one closed line round upright and bowls, which starts at its top
        // left, beside the upper thread. That near the line's start, the thread was left as if it were glow beyond a
        // free end, and the upright and bowls came out one route of 526 px.
        {FIXTURES "purple-b-joined-round-to-its-upright-in-glow.png",
         {{{28.5, 28.9}, {28.5, 204.5}}},
         175.6,
         {{{44.5, 28.9},
           {77.7, 28.9},
           {93.4, 32.7},
           {105.8, 43.1},
           {112.2, 57.9},
           {111.3, 74.1},
           {103.2, 88.1},
           {97.8, 92.8},
           {63.7, 116.7},
           {97.8, 140.6},
           {108.6, 152.7},
           {112.8, 168.4},
           {109.5, 184.2},
           {99.4, 196.9},
           {84.8, 203.8},
           {77.7, 204.5},
           {44.5, 204.5}}},
         327.3,
         4},
        // A pink R in a faint glow amid noise, 6 px wide: the bowl's tube starts a few pixels right of the upright's
        // top, and the glow fills that gap with a thread about half as thick as the tube, thicker for its width than
        // a wide tube's thread. The thinning ran one line up the upright and on round the bowl and down the leg:
        // 501 px for the upright's 176.9 and the bowl's 315.8.
        {FIXTURES "pink-r-joined-to-its-upright-amid-noise.png",
         {{{23.2, 23.0}, {23.2, 199.9}}},
         176.9,
         {{{35.2, 23.0},
           {81.6, 23.0},
           {95.7, 25.3},
           {108.4, 32.0},
           {118.2, 42.4},
           {124.2, 55.4},
           {125.8, 69.6},
           {122.7, 83.6},
           {115.3, 95.8},
           {104.4, 105.1},
           {91.1, 110.4},
           {81.6, 111.4},
           {62.1, 111.4},
           {129.4, 199.9}}},
         315.8,
         4},
    };
    for (const TCase& test : cases) {
        SCOPED_TRACE(test.Fixture);
        const QImage photo(test.Fixture);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes routes = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(routes.size(), 2U) << "the upright, and the tube right of it";
        const TPolygonD& own = NearestRoute(routes, test.Upright).Path;
        EXPECT_NEAR(PolygonLength(own), test.UprightLength, 0.03 * test.UprightLength);
        EXPECT_LT(Deviation(own, {test.Upright}), test.Off) << "the upright's route leaves it for no bowl";
        const TPolygonD& route = NearestRoute(routes, test.Bowls).Path;
        EXPECT_NEAR(PolygonLength(route), test.BowlsLength, 0.03 * test.BowlsLength);
        EXPECT_LT(Deviation(route, {test.Bowls}), test.Off);
        EXPECT_LT(Deviation(test.Bowls, {route}), 6) << "the route reaches both ends of the tube";
    }
}

TEST_P(PhotoTracing, AnRsLegLeavesItsBowlAtTheTubesSharpTip)
{
    // A blue R without glow, 10 px wide, of one tube: the upright, the bowl, and from the bowl's end beside the
    // upright the leg, at an acute bend. Beyond the bend the bowl soon curves up, so its straight points there slant
    // across the bend and met the leg's behind the corner: the route turned 8 px short of the tip, −5.2 %.
    const QImage photo(FIXTURES "blue-r-without-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPointD tip{36.3, 76.6};
    const TPolygonD letter{{{17.3, 122.7},
                            {17.3, 17.3},
                            {59.4, 18.5},
                            {71.8, 27.2},
                            {79.7, 42.7},
                            {79.4, 53.4},
                            {73.6, 64.6},
                            {61.7, 74.3},
                            {47.4, 76.8},
                            tip,
                            {57.1, 96.8},
                            {83.1, 122.7}}};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1U);
    EXPECT_NEAR(PolygonLength(traced[0].Path), 311.6, 0.03 * 311.6);
    EXPECT_LT(Deviation({{tip}}, {traced[0].Path}), 3) << "the route turns at the tube's tip";
    EXPECT_LT(Deviation(traced[0].Path, {letter}), 4) << "the letter's outline is drawn with few points";
}

TEST_P(PhotoTracing, ALettersAcuteBendsFilledByGlowStayOneLineOutTowardsTheirTips)
{
    struct TCase {
        const char* Fixture;
        TPolygonD Strokes;
        double Length, Share, Deviation;
        std::array<TPointD, 2> Tips;
        std::optional<TPointD> Middle; ///< An M's middle point.
    };
    // A pink N, 10 px wide, under a glow that fills the wedge at its lower right bend: the thinning met the upright
    // and the slant about 24 px above the tube's tip and ran on to the tip alone, so the junction kept three lines.
    // The slant and that short piece ran on into each other, and the upright ended there: the bright areas gave two
    // routes, the longer 33 % short.
    // A white N, 10 px wide, burnt out under the strongest glow, which fills both of its acute bends: the thinning
    // rounds each bend off about 34 px short of its tip, along a chord from the junction in the filled wedge to the
    // slant. The slant's chord beyond the tip bent there and was not taken for a straight arm, so neither tip went
    // out, and both methods gave one route a quarter short.
    // A red M, 6 px wide, under the strongest glow, which fills its acute bends: the thinning met the first upright
    // and the slant 15 px short of the tip and ran on to the tip alone along the upright. The upright came from the
    // thinning as one chord, which left no straight arm beyond the reach, and the slant bent at its far end into the
    // V's filled bend: the piece to the tip was not taken for one in a filled wedge, and the M came out as two routes,
    // 131 and 257 px.
    // Each tip: the glow in the filled wedge pulls both arms' lines in towards it, so that they crossed inside the
    // bend and the tips stayed 4-8 px short of the tube's own, until the arms were taken from the mask's outer edges.
    // The M's middle point, a V of about 58 degrees: the thinning rounds it off over more than three half-widths each
    // way, so that over that span it turned by less than a right angle, was taken for no corner, and stayed 7.7 px
    // short of the tube's tip.
    // A yellow N, 10 px wide, amid noise under the strongest glow, which lights the wall far out round it: past each
    // acute tip only the tip's own light shines, and there the mask ends about 0.8 of its half-width beyond the tube's
    // tip. Held a whole half-width inside that edge, both tips stayed 2-4 px short by bright areas, and the N 4.2 %.
    const TCase cases[] = {{"pink-n-in-glow.png",
                            {{{17.9, 195.2}, {17.9, 44.8}, {111.9, 195.2}, {111.9, 44.8}}},
                            478.6,
                            0.04,
                            7,
                            {PointD(17.9, 44.8), PointD(111.9, 195.2)}},
                           {"white-n-in-strong-glow.png",
                            {{{35.1, 207.8}, {35.1, 36.2}, {142.4, 207.8}, {142.4, 36.2}}},
                            546.1,
                            0.08,
                            12,
                            {PointD(35.1, 36.2), PointD(142.4, 207.8)}},
                           {"red-m-in-strong-glow.png",
                            {{{24.7, 155.7}, {24.7, 24.3}, {65.8, 98.2}, {106.8, 24.3}, {106.8, 155.7}}},
                            432.5,
                            0.08,
                            12,
                            {PointD(24.7, 24.3), PointD(106.8, 24.3)},
                            PointD(65.8, 98.2)},
                           {"yellow-n-in-strong-glow-amid-noise.png",
                            {{{26.9, 151.0}, {26.9, 25.0}, {105.6, 151.0}, {105.6, 25.0}}},
                            401.3,
                            0.03,
                            7,
                            {PointD(26.9, 25.0), PointD(105.6, 151.0)}}};
    for (const TCase& letter : cases) {
        SCOPED_TRACE(letter.Fixture);
        const QImage photo(QStringLiteral(FIXTURES) + letter.Fixture);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1U);
        EXPECT_NEAR(PolygonLength(traced.front().Path), letter.Length, letter.Share * letter.Length);
        EXPECT_LT(Deviation(letter.Strokes, {traced.front().Path}), letter.Deviation)
            << "it runs within reach of every stroke and goes out towards every tip";
        for (const TPointD tip : letter.Tips)
            EXPECT_LT(Deviation({{tip}}, {traced.front().Path}), 4) << "the tip at " << tip.X << ", " << tip.Y;
        if (letter.Middle) {
            EXPECT_LT(Deviation({{*letter.Middle}}, {traced.front().Path}), 4) << "the middle point";
        }
    }
}

TEST_P(PhotoTracing, ASmallLoopKeepsItsLength)
{
    // On a loop of 10 pixels, a chord cut at a staircase's tolerance and an arc cut inside it lost 4 % each, and the
    // tube-centre trace lost 7-8 % in all; moved on to its ridges, which lie inside so tight a bend, it still lost 5 %.
    for (const double width : {3.0, 8.0}) {
        SCOPED_TRACE(testing::Message() << width << " wide");
        std::vector<TDrawnTube> tubes;
        for (const double x : {30.0, 80.0, 130.0})
            tubes.push_back({.Path = RingPath({x, 40}, 10), .Width = width});
        const QImage photo = DrawNeonPhoto({160, 80}, tubes);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), tubes.size());
        for (const TNeonPhotoRoute& route : traced) {
            EXPECT_TRUE(route.Path.Closed);
            EXPECT_NEAR(PolygonLength(route.Path), 2 * std::numbers::pi * 10,
                        (GetParam() ? 0.03 : 0.06) * 2 * std::numbers::pi * 10);
        }
    }
}

TEST_P(PhotoTracing, AWideTubeOnASmallLoopIsTracedAlongItsMiddle)
{
    // The light of the far side fills the hole, so the lit pixels reach further in than out: by both methods the
    // thinning's line lay a pixel or two off the tube's middle, and the loop came out 5-16 % short or long. A wide
    // white tube burns out flat, and the ripple of its flat light dips below the band level here and there: the band
    // ended at such a dip, the middles jumped by pixels from ray to ray, and the thinning's line was kept, 8-12 % long.
    struct TCase {
        double Width;
        double Halo;
        double Noise;
        QRgb Glow = qRgb(255, 40, 60);
        double MostOff = 1; ///< In pixels, from the tube's middle.
    };
    const TCase cases[] = {{8, 1, 0},    {8, 1.6, 6}, {12, 1, 0},
                           {12, 2.2, 6}, {14, 1, 6},  {14, 1, 0, qRgb(235, 240, 255), 1.5}};
    for (const TCase& drawn : cases) {
        SCOPED_TRACE(testing::Message() << drawn.Width << " wide, halo " << drawn.Halo << ", noise " << drawn.Noise
                                        << ", glow " << QColor(drawn.Glow).name().toStdString());
        std::vector<TDrawnTube> tubes;
        for (const double x : {40.0, 110.0, 180.0})
            tubes.push_back(
                {.Path = RingPath({x, 50}, 10), .Glow = drawn.Glow, .Width = drawn.Width, .Halo = drawn.Halo});
        const QImage photo = DrawNeonPhoto({220, 100}, tubes, 16, drawn.Noise);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), tubes.size());
        for (const TNeonPhotoRoute& route : traced) {
            EXPECT_TRUE(route.Path.Closed);
            EXPECT_NEAR(PolygonLength(route.Path), 2 * std::numbers::pi * 10, 0.05 * 2 * std::numbers::pi * 10);
            std::vector<TPolygonD> rings;
            for (const TDrawnTube& tube : tubes)
                rings.push_back(tube.Path);
            EXPECT_LT(Deviation(route.Path, rings), drawn.MostOff);
        }
    }
}

TEST_P(PhotoTracing, ASmallLoopWhoseHoleTheGlowFillsIsTracedFromItsDimmerMiddle)
{
    // A glow that fills the hole rounds the tube's light off: its band near the peak was judged too narrow for so
    // small a loop, and the loop came out along the glow, 10-23 % long. Where the hole stands above the threshold the
    // mask is a filled disc and the thinning left no loop at all. A lit spot with no dimmer middle is no loop. A pink
    // ring burnt out white round a hole and amid a glow that keep its hue is dimmer there only in its green: its
    // brightness shows no hole, and the loop was lost. Where the camera burnt the ring out, a hole lit to within 10
    // levels of it leaves too little rise across the tube to centre the loop on: the circle through the ring was
    // simplified as the thinning's staircase is, and came out 4-5 % short.
    const auto grey = [](int level) { return QColor(level, level, level); };
    struct TCase {
        QColor Middle; ///< Of the hole's middle.
        QColor Glow;   ///< Beyond the ring, as bright as the tube's edge.
        bool IsLoop;
        int Ring = 252;        ///< The tube's ring, white.
        double MostOff = 0.05; ///< Of the loop's length.
    };
    const TCase cases[] = {{grey(228), grey(236), true},
                           {grey(240), grey(236), true},
                           {grey(252), grey(236), false},
                           {QColor(255, 110, 240), QColor(255, 90, 235), true},
                           {grey(252), QColor(255, 90, 235), false},
                           {grey(245), grey(236), true, 255, 0.03}};
    for (const TCase& drawn : cases) {
        SCOPED_TRACE(testing::Message() << "middle " << drawn.Middle.name().toStdString() << ", glow "
                                        << drawn.Glow.name().toStdString() << ", ring " << drawn.Ring);
        QImage photo = Plain(120, 80, QColor(25, 25, 30));
        QPainter painter(&photo);
        painter.setRenderHint(QPainter::Antialiasing);
        QRadialGradient light(QPointF(60, 40), 22);
        light.setColorAt(0, drawn.Middle);
        light.setColorAt(0.2, drawn.Middle.lighter(101));
        light.setColorAt(0.45, grey(drawn.Ring));
        light.setColorAt(0.7, drawn.Glow);
        light.setColorAt(0.85, drawn.Glow.darker(124));
        light.setColorAt(1, grey(25));
        painter.setPen(Qt::NoPen);
        painter.setBrush(light);
        painter.drawEllipse(QPointF(60, 40), 22, 22);
        painter.end();

        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), drawn.IsLoop ? 1u : 0u);
        if (drawn.IsLoop) {
            EXPECT_TRUE(traced[0].Path.Closed);
            EXPECT_NEAR(PolygonLength(traced[0].Path), 2 * std::numbers::pi * 10,
                        drawn.MostOff * 2 * std::numbers::pi * 10);
        }
    }
}

TEST_P(PhotoTracing, ALitDiscThatShowsNoHoleLeavesNoLineAcrossIt)
{
    // A white loop 24 px wide round a 7 px hole, under a glow as bright as its edge and with sensor noise: the camera
    // burnt the hole in with the ring, every channel reads 230-255 across it as the noise falls, and the photo shows a
    // flat disc. The thinning's line across the disc, 45 px long by both methods, followed only the noise and was no
    // tube's.
    const QImage photo(FIXTURES "white-loop-burnt-into-a-disc.png");
    ASSERT_FALSE(photo.isNull());
    EXPECT_TRUE(TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam()).empty());
}

TEST_P(PhotoTracing, AGlowThatLightsASmallLoopsHoleLeavesTheLoopItsLength)
{
    // The glow lights a small loop's hole from all round, more brightly than the wall as far out from the tube, and
    // the camera burns the tube out further inwards than outwards. The band's outer edge, measured from the hole's
    // light, stood too near the tube's top: the loop came out inside its tube's middle, 2.7 % short. A loop without
    // glow is measured as before. The tube's light lies far above what the camera takes, and its glow
    // is that light spread round the ring.
    constexpr double Radius = 10.5, HalfWidth = 3, GlowWidth = 6;
    for (const double glow : {0.0, 1.0}) {
        SCOPED_TRACE(testing::Message() << "glow " << glow);
        QImage photo(120, 80, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y) {
            for (int x = 0; x < photo.width(); ++x) {
                const double fromMiddle = std::hypot(x - 60.0, y - 40.0);
                const double tube = std::clamp(HalfWidth + 0.5 - std::abs(fromMiddle - Radius), 0.0, 1.0);
                double lit = 0;
                for (int i = 0; i < 90; ++i) {
                    const double angle = 2 * std::numbers::pi * i / 90;
                    const double away =
                        std::hypot(x - 60 - Radius * std::cos(angle), y - 40 - Radius * std::sin(angle));
                    lit += std::exp(-away * away / (2 * GlowWidth * GlowWidth)) / 12;
                }
                const int level = std::clamp(static_cast<int>(30 + 400 * tube + 100 * glow * lit), 0, 255);
                photo.setPixel(x, y, qRgb(level, level, level));
            }
        }
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 1u);
        EXPECT_TRUE(traced[0].Path.Closed);
        EXPECT_NEAR(PolygonLength(traced[0].Path), 2 * std::numbers::pi * Radius, 0.02 * 2 * std::numbers::pi * Radius);
    }
}

TEST_P(PhotoTracing, ATubeThatCrossesItselfIsJoinedThroughTheCrossing)
{
    for (const double crossing : {90.0, 40.0}) {
        SCOPED_TRACE(testing::Message() << "crossing at " << crossing << " degrees");
        TPolygonD tube = CrossedLoopPath(50, crossing);
        for (TPointD& point : tube.Points)
            point = point + PointD(250, 220);
        const QImage photo = DrawNeonPhoto({500, 400}, {{tube, Red, 8}});
        const TNeonPhotoRoutes joined =
            JoinAtCrossings(TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam()), photo.size());
        ASSERT_EQ(joined.size(), 1u);
        EXPECT_FALSE(joined[0].Path.Closed);
        ExpectSameLines({joined[0].Path}, {tube});
    }
}

TEST(PhotoEditing, JoiningEnds)
{
    const TNeonPhotoRoutes before{
        {{{{0, 0}, {5, 0}}}}, {{{{9, 9}, {9, 0}}}}, {{{{0, 0}, {0, 5}}}}, {{{{1, 1}, {2, 2}}}, {}, Red}};
    const auto join = [&](TRouteEnd first, TRouteEnd second) {
        TNeonPhotoRoutes routes = before;
        const TPolygonD joined = JoinRouteEnds(routes, first, second).Path;
        EXPECT_EQ(routes.size(), 3u);
        return joined.Points;
    };
    EXPECT_EQ(join({0, true}, {1, true}), (TPathD{{0, 0}, {5, 0}, {9, 0}, {9, 9}}));
    EXPECT_EQ(join({2, false}, {0, false}), (TPathD{{0, 5}, {0, 0}, {5, 0}}));
    EXPECT_EQ(ErrorOf([&] { join({0, true}, {3, true}); }), "Aynı renkteki iki hattın uçlarını seç.");
    EXPECT_EQ(ErrorOf([&] { join({0, true}, {0, false}); }), "Kapalı hat için en az üç düğüm gerekiyor.");
}

TEST(PhotoEditing, AMovedNodeTakesBothHandlesAlongAndReachesTheMillimetres)
{
    TNeonPhotoRoute square{{{{10, 10}, {40, 10}, {40, 40}, {10, 40}}, true}};
    square.Curves = FitBeziers(square.Path, 0.85);
    MoveBezierNode(square, 0, {10, 0});
    EXPECT_EQ(square.Curves.front().Control1, PointD(20, 0));
    EXPECT_EQ(square.Curves.back().Control2, PointD(10, 10));

    const TNeonPhotoRoute curved = RoutesInMillimetres({square}, true, 300).at(0);
    EXPECT_EQ(PathBounds(curved.Path.Points), (TBoundsD{0, 0, 300, 400, true}));
    EXPECT_EQ(curved.Curves.back().EndPoint, PointD(0, 400));
    const TNeonPhotoRoute plain = RoutesInMillimetres({square}, false, 300).at(0);
    EXPECT_EQ(plain.Path, (TPolygonD{{{0, 300}, {300, 300}, {300, 0}, {0, 0}}, true}));
    EXPECT_TRUE(plain.Curves.empty());

    const auto refusal = [](TPointD end, double width) {
        return ErrorOf([&] { RoutesInMillimetres({{{{{0, 0}, end}}}}, false, width); });
    };
    EXPECT_EQ(refusal({0, 50}, 100), "Yatay genişlik ölçülemedi. Daha geniş bir alanı izle.");
    EXPECT_EQ(refusal({100, 1001}, 100'000),
              "Bu enle hesaplanan boy desteklenen sınırı aşıyor. Daha küçük bir en gir.");
    EXPECT_EQ(refusal({100, 1001}, 99'000), "");
}

TEST(PhotoFile, APhotoIsReducedUprightAndOpaque)
{
    for (const char* format : {"png", "jpeg"}) {
        EXPECT_EQ(Load(Encoded(Plain(5000, 50), format)).size(), QSize(2000, 20));
        EXPECT_EQ(Load(Encoded(Plain(120, 80), format) + "a video after the image").size(), QSize(120, 80));
    }
    EXPECT_EQ(Load(Encoded(Plain(8, 8, QColor(255, 255, 255, 0)), "png")).pixel(3, 3), qRgb(0, 0, 0));
    EXPECT_EQ(LoadNeonPhoto(TTempFolder().Write("logo@2x.png", Encoded(Plain(8, 8), "png"))).pixel(7, 7),
              qRgb(255, 255, 255));

    // Orientation 6 in an EXIF segment: the phone was held upright.
    const QByteArray exif =
        QByteArray::fromHex("ffe10022 457869660000 4d4d002a00000008 0001 011200030000000100060000 00000000");
    EXPECT_EQ(Load(Encoded(Plain(4000, 40), "jpeg").insert(2, exif)).size(), QSize(20, 2000));
}

TEST(PhotoFile, WhatIsNoSoundPhotoIsRefused)
{
    const QImage photo = DrawNeonPhoto({200, 200}, {{RingPath({100, 100}, 60)}});
    const QByteArray jpeg = Encoded(photo, "jpeg"), png = Encoded(photo, "png");
    const auto overwritten = [](QByteArray content) {
        return content.replace(content.size() / 2, 200, QByteArray(200, 0));
    };
    const QByteArray thumbnailEnd = QByteArray::fromHex("ffe50004ffd9");
    const QByteArray unreadable[] = {{},
                                     "no photo",
                                     Encoded(photo, "bmp"),
                                     png.first(png.size() / 2),
                                     overwritten(png),
                                     jpeg.first(100),
                                     jpeg.first(jpeg.size() / 2),
                                     jpeg.chopped(2).insert(2, thumbnailEnd),
                                     QByteArray(jpeg).remove(jpeg.size() / 2, 800)};
    for (const QByteArray& content : unreadable)
        EXPECT_TRUE(ErrorOf([&] { Load(content); }).startsWith("Görsel okunamadı.")) << &content - unreadable;

    EXPECT_EQ(ErrorOf([] { Load(Encoded(Plain(3, 50), "png")); }), "Görsel en az 4 × 4 piksel olmalı.");
    const QByteArray hugeJpeg = QByteArray(jpeg).replace(jpeg.indexOf("\xFF\xC0") + 5, 4, "\xF0\x01\xF0\x01");
    QImage hugePng(9000, 9000, QImage::Format_Mono);
    hugePng.fill(0);
    for (const QByteArray& content : {hugeJpeg, Encoded(hugePng, "png")})
        EXPECT_TRUE(ErrorOf([&] { Load(content); }).startsWith("Görsel açılamayacak kadar büyük."));
}

TEST_P(PhotoTracing, ATubeThatEndsAgainstAnotherEndsAtItsSide)
{
    // The halo fills the gap where a tube ends beside another, or a letter's bowl beside its own stem. Their lines met
    // in a junction, where the passing tube came out as two routes and the ending one reached into its middle.
    const TPolygonD stem{{{100, 60}, {100, 340}}}, bar{{{100 + 8 + 2, 200}, {200, 200}}};
    TPolygonD letter{{{250, 340}, {250, 60}}};
    for (int step = 0; step <= 180; step += 5)
        letter.Points.push_back(PointD(290 + 80 * std::sin(step * std::numbers::pi / 180),
                                       140 - 80 * std::cos(step * std::numbers::pi / 180)));
    letter.Points.push_back({250 + 8 + 2, 220});
    std::vector<TDrawnTube> tubes;
    for (const TPolygonD& path : {stem, bar, letter})
        tubes.push_back({.Path = path, .Width = 8, .HaloReach = 14});
    const TNeonPhotoRoutes traced =
        TraceNeonPhoto(DrawNeonPhoto({420, 400}, tubes), QRect(0, 0, 420, 400), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 3u);
    for (const TDrawnTube& tube : tubes) {
        const double drawn = PolygonLength(tube.Path);
        EXPECT_EQ(std::ranges::count_if(traced,
                                        [&](const TNeonPhotoRoute& route) {
                                            return std::abs(PolygonLength(route.Path) - drawn) < 0.03 * drawn;
                                        }),
                  1)
            << drawn;
    }
}

TEST_P(PhotoTracing, ATubeThatEndsShortOfAnotherEndsWhereItsLightEnds)
{
    // A blue E on a brick wall, 16 px tubes in a moderate halo: its middle bar, from x 52.5 to 102 at y 102.5, ends
    // 6 px short of the upright's side, and the glow fills the gap above the threshold with no neck. The bar's line
    // ran on across the gap and came out 29 % long.
    const QImage photo(FIXTURES "blue-e-in-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 2u);
    const TPolygonD bar{{{52.5, 102.5}, {102, 102.5}}};
    EXPECT_NEAR(PolygonLength(NearestRoute(traced, bar).Path), 49.5, 0.03 * 49.5);
    // The outline keeps its length: its ends lie in its own light.
    const double outline = 309.1;
    EXPECT_EQ(std::ranges::count_if(traced,
                                    [&](const TNeonPhotoRoute& route) {
                                        return std::abs(PolygonLength(route.Path) - outline) < 0.03 * outline;
                                    }),
              1);
}

TEST(PhotoTracer, AnEsMiddleBarStopsAtItsCapBesideAHoledUprightWhoseCornerIsRebuilt)
{
    // A green E, 16 px tubes in a strong glow, its outline and middle bar clicked and traced by tube centres: the
    // glow between bar and upright leaves holes along the upright, and their junction lies on a hole's edge. The bar's
    // line crosses the hole to its cap, judged by the passing upright's width a tube's width or two along its lines.
    // Rebuilding the square top corner put a point on the upper line where it keeps to the hole's edge, 2 px inside the
    // mask: the upright was taken for that narrow, the bar stopped at the junction and came out 21 % long.
    const QImage photo(FIXTURES "green-e-clicked-with-holed-upright.png");
    ASSERT_FALSE(photo.isNull());
    const std::vector<TNeonPhotoInk> inks{SampleNeonInk(photo, {32, 69}), SampleNeonInk(photo, {58, 104})};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, true);
    const TPolygonD bar{{{53.5, 105}, {103, 104.5}}};
    const TNeonPhotoRoute& route = NearestRoute(traced, bar);
    EXPECT_NEAR(PolygonLength(route.Path), 49.4, 0.03 * 49.4);
    EXPECT_LT(Deviation(route.Path, {bar}), 3) << "it stays on the bar";
}

TEST(PhotoTracer, ATinyLoopOfTheThinningOnALettersUprightMakesNoCrossing)
{
    // A yellow E burnt out white in a noisy glow, 14 px tubes: below the middle bar's joint, the thinning runs round a
    // block of four cells on the upright and leaves a 3 px and a 1 px piece between two neighbouring cells. Nothing
    // else meets there, yet the 34 px of upright up to the joint were taken for a crossing's piece, and the lower
    // upright and bar came out as one diagonal from the joint, past the corner. The tube centres never did so.
    const QImage photo(FIXTURES "yellow-e-burnt-out-in-noisy-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TPolygonD outline{{{128.8, 27.5}, {48.8, 27.5}, {48.6, 169.8}, {128.8, 169.8}}};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, false);
    const TNeonPhotoRoute& route = NearestRoute(traced, outline);
    EXPECT_NEAR(PolygonLength(route.Path), PolygonLength(outline), 0.06 * PolygonLength(outline));
    EXPECT_LT(Deviation(route.Path, {outline}), 4) << "it stays on the tube";
    EXPECT_LT(Deviation({{outline.Points[2]}, false}, {route.Path}), 7) << "it runs round the lower corner";
}

TEST_P(PhotoTracing, ATubeThatNoiseBreaksIsJoinedAcrossTheBreak)
{
    // A saturated red arc of radius 150 with heavy noise, drawn with a paint program, from x 0 to 110: noise breaks it
    // twice, and the ends at each break lie beside each other rather than in line.
    const QImage photo(FIXTURES "broken-red-arc.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    ASSERT_EQ(traced.size(), 1u);
    const double drawn = 150 * (std::asin(0.7) + std::asin(0.5));
    EXPECT_NEAR(PolygonLength(traced[0].Path), drawn, 0.03 * drawn);
}

TEST_P(PhotoTracing, ThinTubesSideBySideRunOnWhereTheyTouch)
{
    // Tubes 3 pixels wide, one and a half widths apart, whose neighbour bows towards them at two places: there the
    // thinning joins their lines at a point or merges them for a few pixels, and each tube must still come out whole,
    // on its own course.
    const auto bowed = [](double y, double towards) {
        TPolygonD path{{}, false};
        for (double x = 40; x <= 560; x += 4) {
            const double bow = std::exp(-std::pow((x - 200) / 12, 2)) + std::exp(-std::pow((x - 420) / 12, 2));
            path.Points.push_back({x, y + towards * bow});
        }
        return path;
    };
    for (const auto& [count, bow] : {std::pair{2, 2.2}, {2, 2.5}, {3, 2.2}, {3, 2.5}}) {
        SCOPED_TRACE(testing::Message() << count << " tubes, bowed by " << bow);
        std::vector<TDrawnTube> tubes;
        for (int k = 0; k < count; ++k)
            tubes.push_back({.Path = bowed(60 + 4.5 * k, k % 2 == 1 ? -bow : 0), .Width = 3, .Halo = 0.4});
        const QImage photo = DrawNeonPhoto({600, 120}, tubes, 16, 3);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        EXPECT_EQ(traced.size(), tubes.size());
        for (const TDrawnTube& tube : tubes) {
            const auto on = std::ranges::count_if(traced, [&](const TNeonPhotoRoute& route) {
                return Deviation(route.Path, {tube.Path}) < 2 &&
                       std::abs(PolygonLength(route.Path) / PolygonLength(tube.Path) - 1) < 0.03;
            });
            EXPECT_EQ(on, 1) << tube.Path.Points[0].Y;
        }
    }
}

TEST_P(PhotoTracing, ThinTubesCurvingSideBySideDoNotJoinWhereTheDarkBetweenThemSteps)
{
    // Three pink, blue and green arcs whose light falls off like a bell 1.35 pixels wide, 4.5 pixels apart and burnt
    // bright, as a JPEG: the dark between them runs at every slant, and where it steps from one row to the next the
    // tubes' pixels touched at their corners, which joined the tubes and cut their lines into pieces.
    const std::array radii{180.0, 175.5, 171.0};
    const std::array colours{qRgb(255, 80, 190), qRgb(40, 110, 255), qRgb(40, 255, 110)};
    constexpr double From = 0.2, To = std::numbers::pi - 0.2, Sigma = 1.35, Peak = 340.0 / 255;
    QImage drawn(600, 260, QImage::Format_RGB32);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            const double dx = x + 0.5 - 300, dy = 230 - (y + 0.5), angle = std::atan2(dy, dx);
            std::array light{20.0, 20.0, 20.0};
            for (std::size_t k = 0; k < radii.size(); ++k) {
                const double end = std::clamp(angle, From, To);
                const double off = angle == end
                                       ? std::abs(std::hypot(dx, dy) - radii[k])
                                       : std::hypot(dx - radii[k] * std::cos(end), dy - radii[k] * std::sin(end));
                const double share = Peak * std::exp(-off * off / (2 * Sigma * Sigma));
                light[0] += qRed(colours[k]) * share;
                light[1] += qGreen(colours[k]) * share;
                light[2] += qBlue(colours[k]) * share;
            }
            const auto channel = [](double value) { return std::min(255, static_cast<int>(std::lround(value))); };
            drawn.setPixel(x, y, qRgb(channel(light[0]), channel(light[1]), channel(light[2])));
        }
    }
    const QImage photo = Load(Encoded(drawn, "JPG"));
    std::vector<TPolygonD> arcs;
    for (const double radius : radii) {
        TPolygonD arc{{}, false};
        for (double angle = From; angle <= To + 1e-9; angle += 0.02)
            arc.Points.push_back({300 + radius * std::cos(angle), 230 - radius * std::sin(angle)});
        arcs.push_back(arc);
    }

    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    for (const TNeonPhotoRoute& route : traced) {
        EXPECT_TRUE(std::ranges::any_of(arcs, [&](const TPolygonD& arc) { return Deviation(route.Path, {arc}) < 2; }))
            << "a line of " << PolygonLength(route.Path) << " pixels crosses from one tube to another";
    }
    // The middle tube, in the light of both others, still comes out short.
    for (const TPolygonD& arc : {arcs[0], arcs[2]}) {
        const auto whole = std::ranges::count_if(traced, [&](const TNeonPhotoRoute& route) {
            return Deviation(route.Path, {arc}) < 2 &&
                   std::abs(PolygonLength(route.Path) / PolygonLength(arc) - 1) < 0.03;
        });
        EXPECT_EQ(whole, 1) << PolygonLength(arc);
    }
}

namespace {

/// Thin tubes 3 pixels wide side by side, `apart` pixels from middle to middle, under a strong glow of their own
/// colour, whose cores burn out white, with noise of up to ± `noise` on each channel. Tube k runs from (60, 50 + apart
/// × k) to (540, 50 + apart × k + 28.8) in pixels.
QImage CloseThinTubes(const std::vector<QRgb>& colours, double apart, int noise = 0)
{
    constexpr double Sigma = 1.3, Peak = 2.4, Glow = 1.6, Reach = 4, Slope = 0.06;
    QImage drawn(600, 160, QImage::Format_RGB32);
    std::mt19937 random(7);
    for (int y = 0; y < drawn.height(); ++y) {
        for (int x = 0; x < drawn.width(); ++x) {
            std::array light{22.0, 22.0, 22.0};
            for (std::size_t k = 0; k < colours.size(); ++k) {
                const double along = std::clamp(x + 0.5, 60.0, 540.0);
                const double off =
                    std::hypot(x + 0.5 - along, y + 0.5 - (50 + apart * double(k) + Slope * along)) * std::cos(Slope);
                const double share = Peak * std::exp(-off * off / (2 * Sigma * Sigma)) + Glow * std::exp(-off / Reach);
                light[0] += qRed(colours[k]) * share;
                light[1] += qGreen(colours[k]) * share;
                light[2] += qBlue(colours[k]) * share;
            }
            const auto channel = [&](double value) {
                const int shake = noise == 0 ? 0 : static_cast<int>(random() % (2 * noise + 1)) - noise;
                return std::clamp(static_cast<int>(std::lround(value)) + shake, 0, 255);
            };
            const int red = channel(light[0]), green = channel(light[1]), blue = channel(light[2]);
            drawn.setPixel(x, y, qRgb(red, green, blue));
        }
    }
    return Load(Encoded(drawn, "JPG"));
}

std::vector<TPolygonD> CloseThinTubeLines(int count, double apart)
{
    std::vector<TPolygonD> tubes;
    for (int k = 0; k < count; ++k)
        tubes.push_back({{{60, 50 + apart * k + 3.6}, {540, 50 + apart * k + 32.4}}, false});
    return tubes;
}

} // namespace

TEST_P(PhotoTracing, CloseThinTubesOfTwoColoursBurntOutTogetherAreTracedApart)
{
    // Red, pink and white tubes 9 pixels apart: their cores and the glow between the pink and the white one all reach
    // the top of the brightness scale, and without samples the two came out as one line that zigzagged between them.
    // The glow still shows the tubes' colour.
    const QImage photo = CloseThinTubes({qRgb(255, 35, 45), qRgb(255, 80, 190), qRgb(235, 240, 255)}, 9);
    const std::vector<TPolygonD> tubes = CloseThinTubeLines(3, 9);

    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    EXPECT_EQ(traced.size(), tubes.size());
    for (const TPolygonD& tube : tubes) {
        SCOPED_TRACE(tube.Points[0].Y);
        const TNeonPhotoRoute& route = NearestRoute(traced, tube);
        // An end bends by a pixel or two where the glows of the tubes meet past it.
        EXPECT_LT(Deviation(route.Path, {tube}), 3);
        EXPECT_NEAR(PolygonLength(route.Path), PolygonLength(tube), 0.03 * PolygonLength(tube));
    }
}

TEST_P(PhotoTracing, ADeepColouredTubeBetweenTwoPalerOnesLeavesNoStrayPieces)
{
    // A red tube between a pink and a blue one, 5 pixels apart with noise, burns out white with them, but its least
    // channel stays low: that looked like a gap from one pale core to the other, found only in pieces, and the tubes
    // broke up into stray pieces. Too close to be told apart, the tubes may come out as one line, but not as pieces.
    const QRgb pink = qRgb(255, 80, 190), red = qRgb(255, 35, 45), blue = qRgb(40, 110, 255);
    const std::vector<TPolygonD> tubes = CloseThinTubeLines(3, 5);
    for (const std::vector<QRgb>& colours : {std::vector{pink, red, blue}, std::vector{blue, red, pink}}) {
        SCOPED_TRACE(qBlue(colours[0]));
        const QImage photo = CloseThinTubes(colours, 5, 6);
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        EXPECT_GE(traced.size(), 1u);
        EXPECT_LE(traced.size(), tubes.size());
        for (const TNeonPhotoRoute& route : traced) {
            EXPECT_LT(Deviation(route.Path, tubes), 3);
            EXPECT_GT(PolygonLength(route.Path), 0.8 * PolygonLength(tubes[0]));
        }
    }
}

TEST_P(PhotoTracing, CloseThinTubesApartOnlyInTheirLeastChannelComeOutWhole)
{
    // Crops of photos of thin tubes side by side under a glow that fills the gap between them, so that the brightness
    // shows it only in pieces or not at all. Each tube passes a point given here.
    const struct {
        const char* Photo;
        std::vector<std::pair<TPointD, double>> Tubes;
    } photos[] = {
        // A night photo: red, pink and white tubes 3 px wide, 9 px apart and 283 px long, under a glow that burns the
        // pink and the white one out with the light between them. Only the least channel shows that glow, and its
        // 3 × 3 means found it in pieces at the steps of the slant: the pieces were taken back, and the two tubes came
        // out as one line, joined at an end.
        {FIXTURES "red-pink-white-tubes-in-glow.jpg",
         {{PointD(124, 33), 283}, {PointD(110, 40), 283}, {PointD(115, 50), 283}}},
        // A night photo with noise: pink, blue and green tubes 3 px wide, 9 px apart, under a glow that burns the blue
        // and the green one out. Between them the brightness dips by a few levels only, and the glow was found in
        // pieces; where the pieces broke off, the two tubes touched and came out as a loop and pieces of both. Only
        // the channels that their colours leave low fall between them all along, red or green as the cores burn out
        // more or less.
        {FIXTURES "pink-blue-green-tubes-in-glow.jpg",
         {{PointD(140, 15), 303.6}, {PointD(140, 24), 286.3}, {PointD(140, 33), 269.0}}},
        // Pink and pale blue tubes 6 px wide, 9 px apart, under a glow that burns both out with the light between
        // them. Their least channel falls between them by 20 to 40 levels, but for a step or two at a time by only 3
        // to 10: the glow's run broke there, the tubes touched through the breaks, and the pale blue one came out as
        // two pieces.
        {FIXTURES "pink-and-pale-blue-tubes-in-glow.png", {{PointD(130, 35.5), 218.7}, {PointD(127, 45.8), 199.0}}},
        // Three green tubes 3 px wide and 8 px apart, 386.2 px long, under a glow as bright as their rims, amid noise.
        // The camera's curve lifts them near its top without burning them out: between them the means of the
        // brightness dip by 6 to 14 levels, short of the contrast along three quarters of the way, and those of the
        // least channel by 12 to 28. It was trusted only beside burnt-out cores, so the glow between the tubes was
        // found in pieces, and the tubes touched between them and came out as a dozen pieces zigzagging from one to
        // the next.
        {FIXTURES "three-green-thin-tubes-in-strong-glow-amid-noise.png",
         {{PointD(200, 82), 386.2}, {PointD(200, 89.5), 386.2}, {PointD(200, 97.5), 386.2}}},
        // Warm white and yellow tubes 3 px wide, 4.5 px apart centre to centre, with a gap of a pixel and a half
        // between them, straight: the brightness dips in the gap only in short pieces, where it lies on one row of
        // pixels, and the least channel, which shows it all along, was not asked where the brightness dipped. The
        // tubes touched between the pieces and came out as six routes.
        {FIXTURES "warm-white-and-yellow-tubes-in-glow.png", {{PointD(85, 29.9), 224.2}, {PointD(85, 35.8), 225.5}}},
        // The same tubes curving: the gap moves over by a row every few pixels along the curve; its least channel fills
        // in where it lies across two rows and deepens where it lies on one, and within a step of the cores the glow
        // outside them falls off. The least channel was trusted only in pieces, the brightness showed the gap in other
        // pieces, and the tubes, touching between them, came out as six routes.
        {FIXTURES "warm-white-and-yellow-tubes-curving-in-glow.png",
         {{PointD(115, 77.5), 241.3}, {PointD(115, 82), 220.4}}},
    };
    for (const auto& [file, tubes] : photos) {
        SCOPED_TRACE(file);
        const QImage photo(file);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), tubes.size());
        ExpectARouteEach(traced, tubes);
    }
}

TEST_P(PhotoTracing, CloseNarrowTubesBurntOutTogetherAreToldApartByTheirLeastChannel)
{
    struct TCase {
        const char* Fixture;
        double Across[3]; ///< A point in each tube at x = 190.
        double Share;
    };
    // Night photos: red, pink and white tubes 8 px wide, 12 px apart and 283 px long, under a glow that burns them out
    // with the light between them. Only the least channel falls between them, as between thin tubes, but it was
    // trusted only beside cores no wider than a thin tube's, and the pink and white ones came out as one line. The
    // pink one's ends bend a few pixels into the glow where the three glows meet past them.
    // Amid stronger noise the white tube's own glow burns out as far as its core, so past it the light fell below the
    // threshold only beyond the reach asked of a narrow tube, although both cores beside the gap are white in every
    // channel: the pink and white ones came out as one line again, by the tube centres with the pink one missing.
    const TCase cases[] = {
        {"red-pink-white-narrow-tubes-in-glow.jpg", {67.5, 79.3, 91.1}, 0.06},
        {"red-pink-white-tubes-burnt-out-amid-noise.jpg", {66.5, 78.5, 92.5}, 0.03},
    };
    for (const TCase& tubes : cases) {
        SCOPED_TRACE(tubes.Fixture);
        const QImage photo(QStringLiteral(FIXTURES) + tubes.Fixture);
        ASSERT_FALSE(photo.isNull());
        const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
        ASSERT_EQ(traced.size(), 3u);
        ExpectARouteEach(traced,
                         {{PointD(190, tubes.Across[0]), 283},
                          {PointD(190, tubes.Across[1]), 283},
                          {PointD(190, tubes.Across[2]), 283}},
                         tubes.Share);
    }
}

TEST(PhotoTracer, AWideTubeOnAGlowBurntOutInItsColourIsTracedAlongItsWhiteCore)
{
    // A purple S-curve 24 px wide, 232.5 px long, on brick, photographed twice as bright as it should be: its core
    // burnt out white, and its strong glow burnt out too in purple, red and blue at the top. Its brightness stood at
    // 240-255 some 18 px out on either side, so the bright areas held the glow, three times the tube's width: the line
    // through that band came out 202 px long, its ends a glow's width short of the tube's.
    const QImage photo(FIXTURES "purple-s-burnt-out-white-in-its-burnt-out-glow.jpg");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, false);
    ASSERT_EQ(traced.size(), 1u);
    ExpectARouteEach(traced, {{PointD(145, 183), 232.5}});
}

TEST_P(PhotoTracing, AlikeClicksOnTubesBurntOutSideBySideLeaveEachTubeToItsOwnInk)
{
    // A crop of a photo: pink, purple and red tubes 6 px wide and 9 px apart, bent round together, all three burnt out
    // white under a glow, one click on each. The three samples are near white and alike, so their colours could not
    // tell the tubes apart, and the light between them never falls below the threshold: the tubes made one lit band,
    // whose pixels the inks split between them, and pink and purple came out as some ten pieces zigzagging across it.
    // The pink and red tubes' ends at the crop's edges run on into the glow there by the tube centres.
    const QImage photo(FIXTURES "pink-purple-red-tubes-burnt-out-clicked.png");
    ASSERT_FALSE(photo.isNull());
    const std::vector inks{SampleNeonInk(photo, {48, 126}), SampleNeonInk(photo, {34, 27}),
                           SampleNeonInk(photo, {73, 128})};
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
    ASSERT_EQ(traced.size(), 3u);
    const std::vector<std::pair<TPointD, double>> tubes{
        {PointD(36.4, 101.2), 250.2}, {PointD(46.3, 99.9), 237.3}, {PointD(57.1, 102.1), 223.4}};
    ExpectARouteEach(traced, tubes, 0.06);
    for (std::size_t i = 0; i < tubes.size(); ++i) {
        const auto distance = [&](const TNeonPhotoRoute& route) {
            return Deviation({{tubes[i].first}, false}, {route.Path});
        };
        EXPECT_EQ(std::ranges::min_element(traced, std::less{}, distance)->Color, inks[i].Color);
    }
}

TEST_P(PhotoTracing, TwoPaleClicksOnALetterOfOneColourLeaveItToOneInk)
{
    // A crop of a noisy photo: a purple A 10 px wide, burnt out white under a strong glow, clicked on its legs and on
    // its bar. Noise and the glow hid the tube's rim from the click on the bar, so the two near-white samples could
    // not be told to be of one colour: each ink took the pixels it matched best, the cores one and the rims the other,
    // and the A came out as its lines and as many again along its rims, twice its length.
    const QImage photo(FIXTURES "purple-a-clicked-twice-in-glow.png");
    ASSERT_FALSE(photo.isNull());
    const std::vector inks{SampleNeonInk(photo, {56, 106}), SampleNeonInk(photo, {96, 145})};
    ASSERT_LT(std::max(inks[0].Saturation, inks[1].Saturation), 0.1);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0].Color, traced[1].Color);
    EXPECT_NEAR(PolygonLength(traced[0].Path) + PolygonLength(traced[1].Path), 385.7, 0.05 * 385.7);
}

TEST_P(PhotoTracing, PaleClicksOnALettersPointSeeItsGlowNotTheHolesInItsCore)
{
    // A crop of a noisy photo: an orange B and A 24 px wide, burnt out white under a strong glow, two clicks on each.
    // Amid the A's wide core lie bright pixels that no ink took; around its point their white edges outweighed the
    // glow, so its two clicks could not be told to be of one colour. The B's ink, whose rim shows orange, then took
    // the A's rims, and the bright areas traced them as some fifty short pieces beside the A's own lines.
    const QImage photo(FIXTURES "orange-b-and-a-burnt-out-clicked.jpg");
    ASSERT_FALSE(photo.isNull());
    std::vector<TNeonPhotoInk> inks;
    for (const QPoint click : {QPoint(81, 311), QPoint(318, 95), QPoint(578, 130), QPoint(552, 321)})
        inks.push_back(SampleNeonInk(photo, click));
    ASSERT_LT(std::ranges::max(inks, {}, &TNeonPhotoInk::Saturation).Saturation, 0.1);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
    EXPECT_LE(traced.size(), 8u);
    EXPECT_EQ(
        std::ranges::count_if(traced, [](const TNeonPhotoRoute& route) { return PolygonLength(route.Path) < 50; }), 0);
}

TEST_P(PhotoTracing, APaleClickElsewhereLeavesAnLedTubeOfAnotherColourWhole)
{
    // A white L and a red LED O 16 px wide, one click on each. The O's LEDs burn out to nearly white, and the white
    // ink matched their cores better than the red one, whose light shows only between them and on their rims: the O
    // was cut at its LEDs into a ring and strays.
    const QImage photo(FIXTURES "white-l-and-red-led-o.jpg");
    ASSERT_FALSE(photo.isNull());
    const std::vector inks{SampleNeonInk(photo, {42, 219}), SampleNeonInk(photo, {323, 140})};
    ASSERT_LT(inks[0].Saturation, 0.1);
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
    ASSERT_EQ(traced.size(), 2u);
    const auto ring = std::ranges::find_if(traced, [](const TNeonPhotoRoute& route) { return route.Path.Closed; });
    ASSERT_NE(ring, traced.end());
    EXPECT_NE(ring->Color, traced[ring == traced.begin() ? 1 : 0].Color);
    EXPECT_NEAR(PolygonLength(ring->Path), 446.6, 0.03 * 446.6);
}

TEST_P(PhotoTracing, TubesOfTwoClickedColoursThatCrossComeOutWholeEach)
{
    // "EXIT" in LED tubes 10 px wide under a strong glow, one click on each of its seven tubes; the X is an ice-blue
    // and a red tube that cross. The crossing burns out to white, where the pale inks clicked on the I and the T's
    // matched it best: both tubes were cut there, into four routes of 60-67 px and a stray. Given back to the X's own
    // inks, the crossing is one of them, and the other's two lines face each other across it.
    const QImage photo(FIXTURES "led-exit-in-strong-glow.png");
    ASSERT_FALSE(photo.isNull());
    std::vector<TNeonPhotoInk> inks;
    for (const QPoint click : {QPoint(50, 115), QPoint(78, 78), QPoint(238, 123), QPoint(197, 106), QPoint(336, 77),
                               QPoint(431, 16), QPoint(454, 84)})
        inks.push_back(SampleNeonInk(photo, click));
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), inks, 55, GetParam());
    EXPECT_EQ(traced.size(), 7u);
    ExpectARouteEach(traced, {{PointD(177.9, 23), 159.9}, {PointD(252.7, 16.5), 159.7}, {PointD(336, 77), 134.5}});
}

TEST_P(PhotoTracing, ATubeEndingInAnothersGlowKeepsItsOwnEnd)
{
    // Without clicks, the T's stem ends in the glow below its bar, and a burr leaves the stem 14 px short of its end.
    // That end was cut with the burr, and the stem's line was drawn on again to one side of the end; a speck of the
    // glow between the stem and the bar then lay too far from it to go, and came out as a 3 px route.
    const QImage photo(FIXTURES "led-exit-in-strong-glow.png");
    ASSERT_FALSE(photo.isNull());
    const TNeonPhotoRoutes traced = TraceNeonPhoto(photo, photo.rect(), {}, 55, GetParam());
    for (const TNeonPhotoRoute& route : traced)
        EXPECT_GT(PolygonLength(route.Path), 40) << "no speck in the glow";
    const TPointD stemTop{455, 36};
    const TNeonPhotoRoute& stem = NearestRoute(traced, {{stemTop, stemTop + PointD(0, 100)}});
    EXPECT_LT(
        std::min(PointDistance(stem.Path.Points.front(), stemTop), PointDistance(stem.Path.Points.back(), stemTop)),
        1.5);
}
