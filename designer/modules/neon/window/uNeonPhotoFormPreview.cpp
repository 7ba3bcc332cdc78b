/*
 * Paints the photo with its routes, and turns mouse input into cropping, colour sampling, joining
 * and node dragging. PreviewDown acts by the chosen tool, while PreviewMove and PreviewUp continue
 * and finish a drag it began. Reach is measured in screen pixels but edits are stored in photo
 * pixels, with a TPhotoView converting between them. The view is built afresh when needed, so it
 * follows the size of the box.
 */
#include "common/uFormat.h"
#include "designer/modules/neon/window/uNeonPhotoForm.h"

#include <QPainter>

namespace {

constexpr QRgb CurveColor = qRgb(55, 220, 83);
constexpr QPoint CaptionPosition(8, 6);
// In pixels of the preview.
constexpr double NodeReach = 8;
constexpr double EndReach = 18;
constexpr int MarkRadius = 4;

// Left squared to spare the root, so callers compare it with a squared reach. Offsets of 6 and 5
// give 61, within a reach of 8 (64).
double SquaredDistance(QPoint a, QPoint b)
{
    return DotProduct(PointOf(a - b), PointOf(a - b));
}

} // namespace

void TfrmNeonPhoto::PreviewPaint(QPainter& painter) const
{
    painter.fillRect(Preview->rect(), NeonBackdrop);
    if (FBitmap.isNull())
        return DrawNote(painter, {20, 20}, "Başlamak için PNG veya JPG görseli aç.", Qt::white);
    const TPhotoView view = View();
    view.DrawPhoto(painter);
    if (cmbMethod->currentIndex() == SideBySide)
        DrawNote(painter, CaptionPosition, "Tüp merkezi", Qt::white);
    // During a drag the frame follows the mouse; FArea changes only on release.
    view.DrawFrame(painter, FDragging ? CropRectangle() : FArea);
    const int selected = SelectedRow(lstRoutes);
    for (int route = 0; route < std::ssize(FRoutes); ++route)
        PaintRoute(painter, FRoutes[route], route == selected);
    if (FTool != ptJoin)
        return;
    painter.setPen(Qt::cyan);
    for (const TRouteEnd end : OpenEnds(FRoutes)) {
        // An empty FFirstEnd equals no end, so all marks are black until the first one is chosen.
        painter.setBrush(end == FFirstEnd ? Qt::yellow : Qt::black);
        painter.drawEllipse(view.ImageToScreen(end.Position(FRoutes)), MarkRadius, MarkRadius);
    }
}

void TfrmNeonPhoto::PaintRoute(QPainter& painter, const TNeonPhotoRoute& route, bool selected) const
{
    const TPhotoView view = View();
    // The plain path stands in for the curves while joining, and for a route not fitted yet.
    if (!chkBezier->isChecked() || route.Curves.empty() || FTool == ptJoin)
        return view.DrawPath(painter, route.Path, selected ? Qt::yellow : Qt::black);
    view.DrawCurves(painter, route.Curves, selected ? QColor(Qt::green) : QColor(CurveColor));
    if (!selected)
        return;
    painter.setPen(Qt::darkRed);
    painter.setBrush(Qt::red);
    for (const TPointD node : BezierNodes(route)) {
        const QPoint centre = view.ImageToScreen(node);
        painter.drawRect(centre.x() - MarkRadius, centre.y() - MarkRadius, 2 * MarkRadius, 2 * MarkRadius);
    }
}

void TfrmNeonPhoto::BaselinePaint(QPainter& painter) const
{
    painter.fillRect(Baseline->rect(), NeonBackdrop);
    // Baseline has its own size, so it needs its own view rather than View().
    const TPhotoView view(FBitmap, *Baseline);
    view.DrawPhoto(painter);
    DrawNote(painter, CaptionPosition, "Parlak alan", Qt::white);
    for (const TNeonPhotoRoute& route : FBaseline)
        view.DrawPath(painter, route.Path, Qt::black);
}

void TfrmNeonPhoto::PreviewDown(QPoint at)
{
    switch (FTool) {
    case ptNone:
        return GrabNode(at);
    case ptCrop:
        FDragging = true;
        // Setting both corners keeps the end of an earlier drag out of the new rectangle.
        FCropStart = FCropEnd = View().ScreenToImage(at);
        return;
    case ptSample:
        return ReportRefusal([&] { SampleAt(at); });
    case ptJoin:
        return ReportRefusal([&] { JoinAtEnd(at); });
    }
}

void TfrmNeonPhoto::PreviewMove(QPoint at)
{
    // The two drags don't overlap: a node is grabbed only when no tool is chosen.
    if (FDragRoute >= 0)
        DragNodeTo(at);
    else if (FDragging)
        FCropEnd = View().ScreenToImage(at);
    Preview->update();
}

void TfrmNeonPhoto::PreviewUp(QPoint at)
{
    // The release point counts as the last move. FDragRoute is cleared afterwards because
    // DragNodeTo uses it as an index.
    PreviewMove(at);
    FDragRoute = -1;
    const QRect area = CropRectangle();
    // The exchange comes first so that a rectangle that is too small still ends the drag. In that
    // case the old area and routes remain and the crop tool stays active for another try.
    if (!std::exchange(FDragging, false) || area.width() < MinPhotoSide || area.height() < MinPhotoSide)
        return;
    FArea = area;
    ResetTrace();
    lblStatus->setText("İzleme alanı seçildi. İzle’ye bas.");
}

QRect TfrmNeonPhoto::CropRectangle() const
{
    // Takes the corners in any order and includes both: (30, 40) and (10, 20) give a 21 by 21
    // rectangle at (10, 20).
    return QRect::span(FCropStart, FCropEnd);
}

void TfrmNeonPhoto::SampleAt(QPoint at)
{
    if (FInks.size() == MaxNeonInks)
        return lblStatus->setText("En fazla sekiz renk örneği seçebilirsin.");
    // If sampling raises an error, nothing is added and the existing routes are kept.
    FInks.push_back(SampleNeonInk(FBitmap, View().ScreenToImage(at)));
    ResetTrace();
    lblStatus->setText(
        Format("%d renk örneği seçildi. Bir renk daha ekleyebilir veya İzle’ye basabilirsin.", FInks.size()));
}

void TfrmNeonPhoto::GrabNode(QPoint at)
{
    const int route = SelectedRow(lstRoutes);
    if (!chkBezier->isChecked() || route < 0)
        return;
    const TPathD nodes = BezierNodes(FRoutes[route]);
    const auto grabbed = std::ranges::find_if(
        nodes, [&](TPointD node) { return SquaredDistance(View().ImageToScreen(node), at) <= NodeReach * NodeReach; });
    if (grabbed != nodes.end()) {
        FDragRoute = route;
        // An index into BezierNodes, which MoveBezierNode must count in the same way. The first
        // node within reach is taken.
        FDragNode = grabbed - nodes.begin();
    }
}

void TfrmNeonPhoto::DragNodeTo(QPoint at)
{
    // Uses the fractional position, so at scale 4 one screen pixel moves the node by a quarter of
    // a photo pixel.
    MoveBezierNode(FRoutes[FDragRoute], FDragNode, View().ScreenToImagePoint(at));
}

void TfrmNeonPhoto::JoinAtEnd(QPoint at)
{
    std::optional<TRouteEnd> clicked;
    double nearest = EndReach * EndReach;
    for (const TRouteEnd end : OpenEnds(FRoutes)) {
        const double distance = SquaredDistance(View().ImageToScreen(end.Position(FRoutes)), at);
        // Leaving out the first end prevents joining it to itself. Lowering the limit with each
        // hit leaves the nearest end, starting from 18 * 18 = 324.
        if (end != FFirstEnd && distance < nearest) {
            nearest = distance;
            clicked = end;
        }
    }
    if (!clicked)
        return;
    if (!FFirstEnd) {
        FFirstEnd = clicked;
        Preview->update();
        return lblStatus->setText("İlk uç seçildi. Şimdi bağlanacak ikinci ucu seç.");
    }
    // The reference points into FRoutes, so the fit must be done before anything else changes that
    // list.
    TNeonPhotoRoute& joined = JoinRouteEnds(FRoutes, *FFirstEnd, *clicked);
    if (chkBezier->isChecked())
        FitRoute(joined);
    RefreshRouteList();
    lblStatus->setText("Uçlar birleştirildi. Eklenen bağlantıyı önizlemede kontrol et.");
}
