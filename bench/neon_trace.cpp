// Traces a photo as the photo tracing window does, and prints the routes as one JSON line.
//   neon_trace PHOTO [--centre] [--sensitivity N] [--ink X,Y]... [--join] [--width MM] [--radius MM]
// Without --centre it follows the bright areas, as the window does at first. Each --ink is a colour click, in the
// photo's pixels. --join joins the lines that run straight through a crossing, as the Bézier view does when it is
// first switched on. --width hands the routes over at that width and adds their total in millimetres; --radius then
// also counts the routes that the neon window warns of a tight turn.

#include "common/uErrors.h"
#include "common/uJson.h"
#include "common/uNumbers.h"
#include "designer/modules/neon/uNeonPhotoEditing.h"
#include "designer/modules/neon/uNeonPhotoFile.h"
#include "designer/modules/neon/uNeonRoutes.h"

#include <QGuiApplication>
#include <QImageReader>

#include <iostream>
#include <optional>

namespace {

constexpr auto Usage = "Kullanım: neon_trace GÖRSEL [--centre] [--sensitivity N] [--ink X,Y]... [--join] "
                       "[--width MM] [--radius MM]";
constexpr auto TightTurnWarning = "Dar dönüşü kontrol edin.";

struct TSettings {
    QString Photo;
    bool TubeCentre = false;
    int Sensitivity = 55;
    std::vector<QPoint> Clicks;
    bool Join = false;
    std::optional<double> Width;
    std::optional<double> Radius;
};

TSettings ReadArguments(QStringList arguments)
{
    TSettings settings;
    const auto value = [&] {
        if (arguments.isEmpty())
            throw EArgumentError(Usage);
        return arguments.takeFirst();
    };
    while (!arguments.isEmpty()) {
        const QString argument = arguments.takeFirst();
        if (argument == "--centre") {
            settings.TubeCentre = true;
        } else if (argument == "--sensitivity") {
            const std::optional<std::int64_t> sensitivity = ParseInteger(value());
            if (!sensitivity || *sensitivity < 0 || *sensitivity > 100)
                throw EArgumentError("Hassasiyet için 0 ile 100 arasında bir değer gir.");
            settings.Sensitivity = static_cast<int>(*sensitivity);
        } else if (argument == "--ink") {
            const QStringList xy = value().split(',');
            const std::optional<std::int64_t> x = ParseInteger(xy.value(0)), y = ParseInteger(xy.value(1));
            if (xy.size() != 2 || !x || !y || std::abs(*x) > 1'000'000 || std::abs(*y) > 1'000'000)
                throw EArgumentError("Renk örneği için görselde X,Y piksel konumu gir.");
            settings.Clicks.emplace_back(static_cast<int>(*x), static_cast<int>(*y));
        } else if (argument == "--join") {
            settings.Join = true;
        } else if (argument == "--width") {
            const std::optional<double> width = ParseFloatAnyMark(value());
            if (!width || *width <= 0 || *width > 100'000)
                throw EArgumentError("Hedef iz eni için 0’dan büyük ve en fazla 100.000 mm gir.");
            settings.Width = width;
        } else if (argument == "--radius") {
            settings.Radius = ParseMillimetres(value(), "Büküm yarıçapı");
        } else if (settings.Photo.isEmpty() && !argument.startsWith("--")) {
            settings.Photo = argument;
        } else {
            throw EArgumentError(Usage);
        }
    }
    if (settings.Photo.isEmpty() || (settings.Radius && !settings.Width))
        throw EArgumentError(Usage);
    return settings;
}

/// The window works on a copy of at most 2000 pixels; a click lands on the pixel of that copy under it.
QPoint OnBitmap(QPoint click, QSize photo, QSize bitmap)
{
    return {static_cast<int>(click.x() * static_cast<double>(bitmap.width()) / photo.width()),
            static_cast<int>(click.y() * static_cast<double>(bitmap.height()) / photo.height())};
}

TJson RoutesAsJson(const TNeonPhotoRoutes& routes, double photoPixelsPerBitmapPixel, double& total)
{
    std::vector<TJson> items;
    for (const TNeonPhotoRoute& route : routes) {
        const double length = PolygonLength(route.Path) * photoPixelsPerBitmapPixel;
        total += length;
        items.push_back(TJson::Object({{"length_px", length},
                                       {"closed", route.Path.Closed},
                                       {"points", static_cast<qint64>(route.Path.Points.size())}}));
    }
    return TJson::Array(items);
}

int Run(const TSettings& settings)
{
    const QImage bitmap = LoadNeonPhoto(settings.Photo);
    const QImageReader reader(settings.Photo);
    const QSize stored = reader.size().isValid() ? reader.size() : bitmap.size();
    const QSize upright =
        reader.transformation() & QImageIOHandler::TransformationRotate90 ? stored.transposed() : stored;
    if (settings.Clicks.size() > MaxNeonInks)
        throw EArgumentError("En fazla sekiz renk örneği seçebilirsin.");
    std::vector<TNeonPhotoInk> inks;
    for (const QPoint click : settings.Clicks)
        inks.push_back(SampleNeonInk(bitmap, OnBitmap(click, upright, bitmap.size())));

    TNeonPhotoRoutes routes = TraceNeonPhoto(bitmap, bitmap.rect(), inks, settings.Sensitivity, settings.TubeCentre);
    if (settings.Join)
        routes = JoinAtCrossings(routes, bitmap.size());
    double total = 0;
    std::vector<std::pair<QString, TJson>> members{
        {"routes", RoutesAsJson(routes, static_cast<double>(upright.width()) / bitmap.width(), total)},
        {"total_px", total}};
    if (settings.Width) {
        const TNeonPhotoRoutes output = routes.empty() ? routes : RoutesInMillimetres(routes, false, *settings.Width);
        double millimetres = 0;
        int tight = 0;
        for (const TNeonPhotoRoute& route : output) {
            millimetres += PolygonLength(route.Path);
            if (settings.Radius)
                tight += RouteWarnings(route.Path, {.Radius = *settings.Radius}).contains(TightTurnWarning);
        }
        members.emplace_back("total_mm", millimetres);
        if (settings.Radius)
            members.emplace_back("tight", tight);
    }
    std::cout << TJson::Object(members).Text().toStdString() << '\n';
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);
    try {
        return Run(ReadArguments(application.arguments().mid(1)));
    } catch (const std::exception& error) {
        std::cerr << ErrorMessage(error).toStdString() << '\n';
        return 1;
    }
}
