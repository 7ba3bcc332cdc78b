/*
 * Reads the selected shapes as neon sources and draws finished routes back on a layer of their
 * own. Reading remembers the document, the page and the sources it found. A write without colours
 * first checks that these still match, while a write of photo routes takes the page active at that
 * moment and drops the remembered sources. A pen converts the routes from millimetres to document
 * units, and checks that fail raise ECorelError with a message for the user.
 */
#include "designer/modules/neon/uNeonCorel.h"

#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/shared/uVariantText.h"
#include "designer/modules/neon/uNeonShapeReader.h"

#include <algorithm>

namespace {

constexpr QRgb DefaultOutlineColor = qRgb(255, 75, 31);
// In millimetres.
constexpr double OutlineWidth = 0.25;
// Added to both coordinates of photo routes; routes from read sources keep their place.
constexpr double PhotoOffset = 10;
constexpr double UnchangedTolerance = 1e-6;

int IndexOf(const TVariant& page)
{
    return page.Get("Index").AsInt();
}

// Points are compared in order, so the same outline begun at another node counts as changed, as
// does a different number of points.
bool IsSamePath(const TPolygonD& first, const TPolygonD& second)
{
    const auto unmoved = [](TPointD a, TPointD b) { return PointDistance(a, b) <= UnchangedTolerance; };
    return first.Closed == second.Closed && std::ranges::equal(first.Points, second.Points, unmoved);
}

// The comparison ignores case: with "NEON LED" and "Neon LED 2" on the page, the result is "Neon
// LED 3".
QString FreeLayerName(const TVariant& page)
{
    QStringList taken;
    for (const TVariant& layer : ItemsOf(page.Get("Layers")))
        taken << TextOf(layer.Get("Name"));
    QString name = "Neon LED";
    for (int number = 2; taken.contains(name, Qt::CaseInsensitive); ++number)
        name = Format("Neon LED %d", number);
    return name;
}

/// Draws routes that are given in millimetres.
struct TRoutePen {
    TVariant Application;
    TVariant Document;
    double Scale = 1;
    double Offset = 0;

    void Draw(const TVariant& layer, const TPolygonD& path, const TNeonCurves& beziers, QRgb color) const
    {
        const TVariant shape = InvokeMethod(layer, "CreateCurve", {NewCurve(path, beziers)});
        InvokeMethodNoArgs(shape.Get("Fill"), "ApplyNoFill");
        const TVariant outline = shape.Get("Outline");
        outline.Put("Width", OutlineWidth / Scale);
        InvokeMethod(outline.Get("Color"), "CopyAssign",
                     {InvokeMethod(Application, "CreateRGBColor", {qRed(color), qGreen(color), qBlue(color)})});
    }

    // With Béziers, the path supplies just its first point and whether it is closed; the segments
    // carry the curve on from there. A path without points throws at at(0).
    TVariant NewCurve(const TPolygonD& path, const TNeonCurves& beziers) const
    {
        const TVariant curve = InvokeMethod(Application, "CreateCurve", {Document});
        const TVariant subPath = InvokeMethod(curve, "CreateSubPath", Coordinates({path.Points.at(0)}));
        const auto append = [&](const char* member, std::initializer_list<TPointD> points) {
            TVariants arguments = Coordinates(points);
            arguments.emplace_back(false); // At the end, not at the beginning.
            InvokeMethod(subPath, member, arguments);
        };
        for (const TNeonBezier& bezier : beziers)
            append("AppendCurveSegment2", {bezier.EndPoint, bezier.Control1, bezier.Control2});
        for (std::size_t i = 1; beziers.empty() && i < path.Points.size(); ++i)
            append("AppendLineSegment", {path.Points[i]});
        if (path.Closed)
            subPath.Put("Closed", true);
        return curve;
    }

    // Gives x and y in turn, in document units, with the offset added before the division: at 10
    // mm per unit and an offset of 10, x = 40 becomes (40 + 10) / 10 = 5.
    TVariants Coordinates(std::initializer_list<TPointD> points) const
    {
        TVariants coordinates;
        for (const TPointD point : points)
            coordinates.insert(coordinates.end(), {(point.X + Offset) / Scale, (point.Y + Offset) / Scale});
        return coordinates;
    }
};

} // namespace

std::vector<TNeonSource> TNeonCorel::ReadSelection(bool allowStart)
{
    UseActivePage(allowStart);
    FPageIndex = IndexOf(FPage);
    const TVariant selection = FConnection.App().Get("ActiveSelectionRange");
    if (!HasDispatch(selection) || CountOf(selection) == 0)
        throw ECorelError("CorelDRAW’da neon uygulanacak yazı veya eğrileri seçin.");
    const double scale = GetUnitScale();
    // Gathered locally, so that an error halfway leaves FSources empty, as UseActivePage set it,
    // and not half filled.
    std::vector<TNeonSource> sources;
    for (const TVariant& shape : ItemsOf(selection))
        ReadNeonItem(shape, scale, sources);
    FSources = std::move(sources);
    return FSources;
}

QString TNeonCorel::WritePaths(const std::vector<TPolygonD>& paths, const std::vector<QRgb>& colors, bool allowStart,
                               const std::vector<TNeonCurves>& beziers)
{
    if (paths.empty())
        throw ECorelError("Önce neon yollarını hesaplayın.");
    const bool fromPhoto = !colors.empty();
    if (fromPhoto && colors.size() != paths.size())
        throw ECorelError("Neon hat renkleri eksik.");
    // Whichever branch runs must come before the pen is made: the first sets FDocument and FPage,
    // the second confirms that those of the last read still hold.
    if (fromPhoto)
        UseActivePage(allowStart);
    else
        VerifySources();

    const TRoutePen pen{FConnection.App(), FDocument, GetUnitScale(), fromPhoto ? PhotoOffset : 0};
    const QString layerName = FreeLayerName(FPage);
    // A path beyond the end of the Béziers list is drawn with its straight edges.
    DrawOnNewLayer(FDocument, FPage, "Dralvo - Neon LED dizimi", layerName, [&](const TVariant& layer) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            pen.Draw(layer, paths[i], i < beziers.size() ? beziers[i] : TNeonCurves{},
                     fromPhoto ? colors[i] : DefaultOutlineColor);
        }
    });
    return layerName;
}

void TNeonCorel::UseActivePage(bool allowStart)
{
    FSources.clear();
    if (!FConnection.IsConnected())
        FConnection.Connect(allowStart);
    FDocument = FConnection.ActiveDocument();
    FPage = FDocument.Get("ActivePage");
}

double TNeonCorel::GetUnitScale() const
{
    const double scale = MillimetresPerUnit(FConnection.App(), FDocument);
    // Written this way round, the test also stops NaN; the pen divides by this value.
    if (!(scale > 0))
        throw ECorelError("Belge ölçü birimi okunamadı.");
    return scale;
}

void TNeonCorel::VerifySources()
{
    if (FSources.empty())
        throw ECorelError("Önce CorelDRAW seçimini okuyun.");
    FConnection.RequireConnected();
    // The remembered page's own index is checked too, since moving that page within the document
    // can leave another one active at the old index.
    if (!FDocument.Get("Active").AsBool() || IndexOf(FDocument.Get("ActivePage")) != FPageIndex ||
        IndexOf(FPage) != FPageIndex)
        throw ECorelError("CorelDRAW belgesi veya sayfası değişti. Seçimi yeniden okuyun.");
    // The scale is fetched again because the document unit may have been switched since the read.
    const double scale = GetUnitScale();
    for (const TNeonSource& read : FSources) {
        const TVariant shape = FindShape(FPage, read.ID);
        if (!HasDispatch(shape))
            throw ECorelError("Kaynak nesne silinmiş. Seçimi yeniden okuyun.");
        if (IndexOf(shape.Get("Page")) != FPageIndex)
            throw ECorelError("Kaynak nesnenin sayfası değişti. Seçimi yeniden okuyun.");
        const TNeonSource now = ReadShape(shape, scale);
        if (now.Filled != read.Filled || now.NonZero != read.NonZero || now.Paths.size() != read.Paths.size())
            throw ECorelError("Kaynak nesne değişti. Seçimi yeniden okuyun.");
        if (!std::ranges::equal(now.Paths, read.Paths, IsSamePath))
            throw ECorelError("Kaynak eğri değişti. Seçimi yeniden okuyun.");
    }
}
