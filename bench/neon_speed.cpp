// Times the neon tools.
//   neon_speed               traces a drawn sign of 1000 × 1000 pixels and finds the centre lines of 20 letters
//   neon_speed draw <file>   writes that sign as a photo of 48 megapixels
//   neon_speed open <file>   opens a photo; a run of its own, so that the peak memory is that of opening

#include "common/uFormat.h"
#include "designer/modules/neon/uNeonPhoto.h"
#include "designer/modules/neon/uNeonPhotoFile.h"
#include "designer/modules/neon/uNeonRoutes.h"
#include "tests/support/photo/uDrawnPhoto.h"

#include <QElapsedTimer>
#include <QFont>
#include <QGuiApplication>
#include <QPainterPath>

#include <sys/resource.h>

#include <iostream>

namespace {

// Runs the work once, so a time is a single sample with no warm-up. The clock also covers building
// the text that the work returns; whatever the callers prepare beforehand stays out of it.
void Measure(const QString& title, const std::function<QString()>& work)
{
    QElapsedTimer clock;
    clock.start();
    const QString result = work();
    std::cout << Format("%s: %s in %d ms\n", title, result, clock.elapsed()).toStdString();
}

// Each of the ten rows holds one wave and four rings, 50 tubes in all. Row 3, for example, lies at
// y = 50 + 100 × 3 = 350.
QImage DrawSign()
{
    std::vector<TDrawnTube> tubes;
    for (int row = 0; row < 10; ++row) {
        tubes.push_back({WavePath({30, 50.0 + 100 * row}, 540, 25)});
        for (int column = 0; column < 4; ++column)
            tubes.push_back({RingPath({650.0 + 100 * column, 50.0 + 100 * row}, 32), qRgb(40, 160, 255)});
    }
    return DrawNeonPhoto({1000, 1000}, tubes);
}

TNeonSource Letter(QChar letter)
{
    // Qt substitutes another font when this one is not installed, which changes the outlines and
    // so the timing.
    QFont font("Liberation Sans");
    font.setPixelSize(400);
    font.setBold(true);
    QPainterPath outline;
    outline.addText(0, 0, font, letter);
    TNeonSource source{.Name = letter, .Filled = true, .NonZero = true};
    for (const QPolygonF& polygon : outline.toSubpathPolygons()) {
        TPolygonD& path = source.Paths.emplace_back(TPolygonD{{}, true});
        // Qt's y axis points down, so a point 290 above the baseline comes as -290 and is stored
        // as 290.
        for (const QPointF& point : polygon)
            path.Points.push_back({point.x(), -point.y()});
    }
    return source;
}

void MeasureTracing()
{
    const QImage sign = DrawSign();
    // These points depend on the layout in DrawSign: x = 682 is 650 + 32, on the first ring of the
    // top row. Move them together with the tubes.
    const std::vector inks{SampleNeonInk(sign, {300, 50}), SampleNeonInk(sign, {682, 50})};
    for (const bool tubeCentre : {true, false}) {
        Measure(tubeCentre ? "tube centres" : "bright areas",
                [&] { return Format("%d routes", TraceNeonPhoto(sign, sign.rect(), inks, 55, tubeCentre).size()); });
    }
    std::vector<TNeonSource> letters;
    // The outlines are built before the clock starts, so only the search for routes is timed.
    std::ranges::transform(QString("ABCDEFGĞHKMNOÖRSŞUWZ"), std::back_inserter(letters), Letter);
    Measure("centre lines of 20 letters", [&] {
        std::size_t routes = 0;
        for (const TNeonSource& letter : letters)
            routes += RoutesOfSource(letter, TNeonMode::Inside, 0, false).size();
        return Format("%d routes", routes);
    });
}

void MeasureOpening(const QString& path)
{
    Measure(path, [&] {
        const QSize size = LoadNeonPhoto(path).size();
        rusage usage{};
        // The peak covers the whole process since its start and does not fall when the image is
        // freed. Linux gives it in kilobytes, so 204800 prints as 200 MB.
        getrusage(RUSAGE_SELF, &usage);
        return Format("%d × %d pixels at a peak of %d MB", size.width(), size.height(), usage.ru_maxrss / 1024);
    });
}

} // namespace

int main(int argc, char** argv)
try {
    // Must come before the application object, which picks its platform plugin when constructed;
    // offscreen needs no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    const QString command = application.arguments().value(1), path = application.arguments().value(2);
    // The square sign is stretched 8 times across and 6 times down. The file's suffix decides the
    // format.
    if (command == "draw")
        return DrawSign().scaled(8000, 6000).save(path, nullptr, 92) ? 0 : 1;
    if (command == "open")
        MeasureOpening(path);
    else
        MeasureTracing();
} catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
    return 1;
}
