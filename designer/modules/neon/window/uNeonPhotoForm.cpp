/*
 * Carries a photo from opening through tracing and editing to routes in millimetres. Changes to
 * the photo, inks, method or sensitivity drop the old result through ResetTrace, and TraceClick
 * computes a new one. Both go through RefreshRouteList, which keeps the list, the buttons and the
 * editing state in step with FRoutes. UseClick converts the routes into FOutput and closes the
 * window.
 */
#include "designer/modules/neon/window/uNeonPhotoForm.h"

#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "designer/modules/neon/uNeonPhotoFile.h"

namespace {

/// In pixels of the photo.
constexpr double FitTolerance = 0.85;
constexpr double MaxTargetWidth = 100'000;

} // namespace

void TfrmNeonPhoto::OpenClick()
{
    const QString path = Dialogs().ChooseFileToOpen(this, {"Görseller (*.png *.jpg *.jpeg)"});
    if (path.isEmpty())
        return;
    const TWaitCursor wait;
    FBitmap = LoadNeonPhoto(path);
    // The whole photo is the area until the user crops it. ResetTrace comes after these
    // assignments because it sets the buttons from FBitmap and FInks.
    FArea = FBitmap.rect();
    FInks.clear();
    ResetTrace();
    lblStatus->setText("Görsel açıldı. Alanı daraltabilir, renk örneği seçebilir veya doğrudan İzle’ye basabilirsin.");
}

void TfrmNeonPhoto::CropClick()
{
    ChooseTool(ptCrop, "Tabelayı içine alan bir dikdörtgen sürükle. Tüm görseli seçmek için kenardan kenara sürükle.");
}

void TfrmNeonPhoto::SampleClick()
{
    ChooseTool(ptSample, "Neonun parlak çizgisine tıkla. Farklı renkteki her neon için bu düğmeyi yeniden kullan.");
}

void TfrmNeonPhoto::JoinClick()
{
    ChooseTool(ptJoin, "Birleşecek iki açık ucun üzerine sırayla tıkla.");
}

void TfrmNeonPhoto::ChooseTool(TPhotoTool tool, const QString& status)
{
    FTool = tool;
    // Choosing a tool abandons a half-made join.
    FFirstEnd.reset();
    lblStatus->setText(status);
    Preview->update();
}

void TfrmNeonPhoto::ResetColorsClick()
{
    FInks.clear();
    ResetTrace();
    lblStatus->setText("Renk örnekleri temizlendi. İzle düğmesi tüm parlak hatları arar.");
}

void TfrmNeonPhoto::SensitivityChanged()
{
    if (FRoutes.empty())
        return;
    ResetTrace();
    lblStatus->setText("Hassasiyet değişti. Hatları tekrar izlemek için İzle’ye bas.");
}

void TfrmNeonPhoto::MethodChanged()
{
    // Also covers a call made while BuildTools is still setting the index, when lstRoutes and
    // Baseline don't exist yet.
    if (FBitmap.isNull())
        return;
    ResetTrace();
    lblStatus->setText("İzleme yöntemi değişti. Yeniden hesaplamak için İzle’ye bas.");
}

void TfrmNeonPhoto::TraceClick()
{
    const std::optional<std::int64_t> sensitivity = ParseInteger(edtSensitivity->text());
    // Checked before ResetTrace, so a bad entry leaves the current routes in place. Both 0 and 100
    // are accepted.
    if (!sensitivity || *sensitivity < 0 || *sensitivity > 100)
        return lblStatus->setText("Hassasiyet için 0 ile 100 arasında bir değer gir.");
    ResetTrace();
    // A failure can come halfway, for example in the baseline after FRoutes is filled, so the
    // second reset drops the partial result.
    if (!Attempt(this, {}, [&] { Trace(static_cast<int>(*sensitivity)); }))
        ResetTrace();
}

void TfrmNeonPhoto::Trace(int sensitivity)
{
    const TWaitCursor wait;
    const bool comparing = cmbMethod->currentIndex() == SideBySide;
    // The last argument is true for TubeCentre and SideBySide. When comparing, FRoutes therefore
    // holds the tube centres, which can be edited, and FBaseline the bright areas.
    FRoutes = TraceNeonPhoto(FBitmap, FArea, FInks, sensitivity, cmbMethod->currentIndex() != BrightAreas);
    if (comparing) {
        FBaseline = TraceNeonPhoto(FBitmap, FArea, FInks, sensitivity, false);
        Baseline->show();
    }
    RefreshRouteList();
    // BezierClick writes its own status, so the summary of the trace has to be set after it.
    if (chkBezier->isChecked() && !FRoutes.empty())
        BezierClick();

    if (comparing)
        lblStatus->setText(Format("Tüp merkezi %d hat, parlak alan %d hat. Soldaki sonucu düzenleyip kullanabilirsin.",
                                  FRoutes.size(), FBaseline.size()));
    else if (FRoutes.empty())
        lblStatus->setText("Neon hattı bulunamadı. Hassasiyeti artır veya renk örneklerini yeniden seç.");
    else
        lblStatus->setText(
            Format("%d hat bulundu. Önizlemeyi kontrol et. Hedef iz enini gir ve hatları kullan.", FRoutes.size()));
}

void TfrmNeonPhoto::BezierClick()
{
    FDragRoute = -1;
    Preview->update();
    if (!chkBezier->isChecked())
        return lblStatus->setText("Algılanan çizgiler gösteriliyor.");
    // Joining replaces the routes, so it runs once per trace; ResetTrace clears the flag.
    // Unticking the box leaves the joined routes as they are.
    if (!FCrossingsChecked) {
        FRoutes = JoinAtCrossings(FRoutes, FBitmap.size());
        FCrossingsChecked = true;
        RefreshRouteList();
    }
    std::size_t segments = 0;
    for (TNeonPhotoRoute& route : FRoutes) {
        // Routes that already have curves are skipped, so nodes moved by hand survive switching
        // the box off and on.
        if (route.Curves.empty())
            FitRoute(route);
        segments += route.Curves.size();
    }
    lblStatus->setText(Format("%d Bézier parçası. Düğümleri taşımak için önce listeden hattı seç.", segments));
}

void TfrmNeonPhoto::DeleteClick()
{
    // Needs a selected row, since -1 would point before the first route. RouteSelect keeps
    // btnDelete disabled without one.
    FRoutes.erase(FRoutes.begin() + SelectedRow(lstRoutes));
    RefreshRouteList();
    lblStatus->setText(Format("%d hat kaldı.", FRoutes.size()));
}

void TfrmNeonPhoto::UseClick()
{
    const std::optional<double> width = ParseFloatAnyMark(edtWidth->text());
    if (!width || *width <= 0 || *width > MaxTargetWidth) {
        lblStatus->setText("Hedef iz eni için 0’dan büyük ve en fazla 100.000 mm gir.");
        return FocusAndSelect(edtWidth);
    }
    // When the conversion raises EGeometryError, accept() is not reached: the window stays open
    // with the reason in the status line, and FOutput is not assigned.
    ReportRefusal([&] {
        FOutput = RoutesInMillimetres(FRoutes, chkBezier->isChecked(), *width);
        accept();
    });
}

void TfrmNeonPhoto::RouteSelect()
{
    btnDelete->setEnabled(SelectedRow(lstRoutes) >= 0);
    Preview->update();
}

void TfrmNeonPhoto::ResetTrace()
{
    FRoutes.clear();
    FBaseline.clear();
    FCrossingsChecked = false;
    Baseline->hide();
    for (QPushButton* button : {btnCrop, btnSample, btnTrace})
        button->setEnabled(!FBitmap.isNull());
    btnResetColors->setEnabled(!FInks.empty());
    RefreshRouteList();
}

void TfrmNeonPhoto::RefreshRouteList()
{
    QStringList rows;
    for (const TNeonPhotoRoute& route : FRoutes)
        rows << Format("%d. %s hat", rows.size() + 1, route.Path.Closed ? "Kapalı" : "Açık");
    FillList(lstRoutes, rows, NoRow);
    // Row n of the list stands for FRoutes[n]. Deleting, painting the selection and grabbing nodes
    // all rely on this, so a change in the number or order of routes must be followed by this
    // method.
    for (int row = 0; row < lstRoutes->count(); ++row)
        RouteDraw(*lstRoutes->item(row), FRoutes[row]);
    for (QWidget* control : std::initializer_list<QWidget*>{btnUse, chkBezier, btnJoin})
        control->setEnabled(!FRoutes.empty());
    // The drag and the first end refer to routes by their old positions, which may now belong to
    // others. The tool is dropped too, so each sample or join needs its button pressed again.
    FDragRoute = -1;
    FFirstEnd.reset();
    FTool = ptNone;
    // Brings btnDelete in line with the rebuilt list and repaints the preview.
    RouteSelect();
}

void TfrmNeonPhoto::FitRoute(TNeonPhotoRoute& route)
{
    // Works from the traced path, so any existing curves, moved nodes included, are replaced.
    route.Curves = FitBeziers(route.Path, FitTolerance);
}

void TfrmNeonPhoto::ReportRefusal(const THandler& action)
{
    try {
        action();
    } catch (const EGeometryError& refusal) {
        lblStatus->setText(ErrorMessage(refusal));
    }
}
