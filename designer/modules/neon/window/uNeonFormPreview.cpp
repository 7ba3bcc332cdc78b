/*
 * Draws the sources and routes scaled to fit the preview, and cuts the selected route where the
 * user clicks. ComputeBounds measures the drawing, and ToScreen fits those bounds into the box for
 * painting and hit testing alike. SplitClick only arms the cut; the next usable press in
 * PreviewMouseDown carries it out.
 */
#include "designer/modules/neon/window/uNeonForm.h"

#include <QPainter>

namespace {

constexpr QRgb SourceColor = qRgb(78, 95, 120);
constexpr QRgb SelectedSourceColor = qRgb(148, 170, 189);
constexpr QRgb SelectedRouteColor = qRgb(255, 204, 110);
// In pixels.
constexpr int PreviewMargin = 22;
constexpr double PickReach = 12;

} // namespace

void TfrmNeon::ComputeBounds()
{
    FBounds = {};
    for (const TNeonSource& source : FSources) {
        for (const TPolygonD& path : source.Paths)
            UnionBounds(FBounds, PathBounds(path.Points));
    }
    for (const TPolygonD& path : FPaths)
        UnionBounds(FBounds, PathBounds(path.Points));
}

TPolygonD TfrmNeon::ToScreen(const TPolygonD& path) const
{
    const double width = Preview->width(), height = Preview->height();
    // The tighter side sets the scale: a 444 by 344 box around a 200 by 100 drawing gives min(2,
    // 3) = 2. The 0.1 floor avoids dividing by zero for a flat drawing, and 0.001 keeps the scale
    // positive in a box smaller than its margins.
    const double scale = std::max(0.001, std::min((width - 2 * PreviewMargin) / std::max(0.1, FBounds.Width()),
                                                  (height - 2 * PreviewMargin) / std::max(0.1, FBounds.Height())));
    const TPointD centre{(FBounds.MinX + FBounds.MaxX) / 2, (FBounds.MinY + FBounds.MaxY) / 2};
    return PathOnScreen(path, [&](TPointD point) {
        // Y is subtracted because it grows upwards in the drawing and downwards on the screen.
        return NearestPixel({width / 2 + (point.X - centre.X) * scale, height / 2 - (point.Y - centre.Y) * scale});
    });
}

void TfrmNeon::PreviewPaint(QPainter& painter) const
{
    painter.fillRect(Preview->rect(), NeonBackdrop);
    if (!FBounds.Valid)
        return DrawNote(painter, {20, 20}, "Önizleme için CorelDRAW’dan seçimi okuyun.", NeonPaleText);
    const int selectedPart = SelectedRow(lstParts), selectedRoute = SelectedRow(lstRoutes);
    for (int part = 0; part < std::ssize(FSources); ++part) {
        for (const TPolygonD& path : FSources[part].Paths)
            DrawScreenPath(painter, ToScreen(path), part == selectedPart ? SelectedSourceColor : SourceColor, 1);
    }
    for (int route = 0; route < std::ssize(FPaths); ++route) {
        const QRgb color = FPhotoRoutes.empty() ? NeonGreen : FPhotoRoutes[FPathOwners[route]].Color;
        if (route != selectedRoute)
            DrawScreenPath(painter, ToScreen(FPaths[route]), color, 2);
    }
    // Drawn last so that crossing routes can't cover it.
    if (selectedRoute >= 0)
        DrawScreenPath(painter, ToScreen(FPaths[selectedRoute]), SelectedRouteColor, 3);
}

void TfrmNeon::SplitClick()
{
    FChoosingCut = true;
    Preview->setCursor(Qt::CrossCursor);
    lblStatus->setText("Önizlemede sarı hattın üzerinde bir nokta seçin.");
}

void TfrmNeon::PreviewMouseDown(QPoint at)
{
    const int route = SelectedRow(lstRoutes);
    if (!FChoosingCut || route < 0)
        return;
    // Searching on the screen path keeps the reach at 12 pixels whatever the scale. The place
    // found is then applied to the unscaled route, so both paths must match point for point.
    const TPolygonD onScreen = ToScreen(FPaths[route]);
    const std::optional<TRoutePlace> place = NearestRoutePlace(onScreen, PointOf(at), PickReach);
    if (!place)
        return;
    if (IsRouteEnd(onScreen, *place))
        return lblStatus->setText("Hattı bölmek için iki uç arasında bir nokta seçin.");

    const std::vector<TPolygonD> pieces = CutRoute(FPaths[route], *place);
    FPaths[route] = pieces.front();
    FPaths.insert(FPaths.begin() + route + 1, pieces.begin() + 1, pieces.end());
    // FPathOwners runs parallel to FPaths, so each added piece inherits the owner. Cutting route 2
    // in two puts the new piece and its owner at index 3.
    FPathOwners.insert(FPathOwners.begin() + route + 1, pieces.size() - 1, FPathOwners[route]);
    RefreshRoutes(route);
}
