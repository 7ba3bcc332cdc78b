/*
 * Runs the designer's cycle: sources come in from CorelDRAW or a photo, Calculate turns them into
 * routes, and ExportClick sends these to the worker. FPartModes and, for photo sources,
 * FPhotoRoutes share the row numbers of FSources, while FPathOwners leads from a route back to its
 * source, so they must change together. New sources or settings empty the routes through
 * ClearRoutes, which keeps the routes in step with FLimits. A request ends in RequestCompleted,
 * and both panels are disabled in between.
 */
#include "designer/modules/neon/window/uNeonForm.h"

#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "designer/modules/neon/window/uNeonPhotoForm.h"

namespace {

/// In mm, for the pieces of a photo route that has been cut.
constexpr double RefitTolerance = 0.05;

} // namespace

void TfrmNeon::ReadClick()
{
    // Drops the old sources first, so a failed read leaves nothing that could be taken for the new
    // selection.
    SetSources({});
    lblStatus->setText("CorelDRAW bağlantısı ve seçili eğriler okunuyor…");
    SubmitRequest({ncRead, chkStartCorel->isChecked()});
}

void TfrmNeon::PhotoClick()
{
    auto* photo = new TfrmNeonPhoto(this);
    photo->setAttribute(Qt::WA_DeleteOnClose);
    // TakePhotoRoutes keeps copies, since the dialog deletes itself once closed.
    connect(photo, &QDialog::accepted, this, Guarded(this, [this, photo] { TakePhotoRoutes(photo->Output()); }));
    photo->show();
}

void TfrmNeon::TakePhotoRoutes(const TNeonPhotoRoutes& routes)
{
    std::vector<TNeonSource> sources;
    // Pushed in route order, so source i and FPhotoRoutes[i] are the same line; the names count
    // from 1.
    for (const TNeonPhotoRoute& route : routes)
        sources.push_back({.Name = Format("Görsel hattı %d", sources.size() + 1), .Paths = {route.Path}});
    SetSources(std::move(sources), routes);
    CalculateClick();
}

void TfrmNeon::SetSources(std::vector<TNeonSource> sources, TNeonPhotoRoutes photoRoutes)
{
    // All three are replaced before PartSelected, which reads FPartModes by the selected row. The
    // routes go as well, because their owners are positions in the old sources.
    FSources = std::move(sources);
    FPhotoRoutes = std::move(photoRoutes);
    FPartModes.assign(FSources.size(), TNeonMode::General);
    const bool fromPhoto = !FPhotoRoutes.empty();
    QStringList rows;
    for (const TNeonSource& source : FSources)
        rows << (fromPhoto ? source.Name
                           : Format("%s · %s", source.Name, source.Filled ? "vektör dolgu" : "hazır çizgi"));
    FillList(lstParts, rows, fromPhoto ? NoRow : 0);
    ClearRoutes();
    PartSelected();
}

void TfrmNeon::SettingsChanged()
{
    UpdateGuide();
    ClearRoutes();
}

void TfrmNeon::PartSelected()
{
    // The entries of cboPartMode stand in the order of TNeonMode, so a plain cast converts between
    // them, here and in PartModeChanged.
    cboPartMode->setCurrentIndex(static_cast<int>(SelectedPartMode()));
    cboPartMode->setEnabled(SelectedRow(lstParts) >= 0 && FPhotoRoutes.empty());
    UpdateGuide();
    Preview->update();
}

void TfrmNeon::PartModeChanged()
{
    FPartModes.at(SelectedRow(lstParts)) = static_cast<TNeonMode>(cboPartMode->currentIndex());
    SettingsChanged();
}

TNeonMode TfrmNeon::GeneralMode() const
{
    return cboMode->currentIndex() == 0 ? TNeonMode::Around : TNeonMode::Inside;
}

TNeonMode TfrmNeon::SelectedPartMode() const
{
    const int part = SelectedRow(lstParts);
    return part >= 0 ? FPartModes[part] : TNeonMode::General;
}

void TfrmNeon::CalculateClick()
{
    if (FSources.empty())
        return lblStatus->setText("Önce CorelDRAW’da nesne seçin ve seçimi okuyun.");
    // Cleared first, so that input that fails to parse leaves an empty list and not routes from
    // earlier settings.
    ClearRoutes();
    try {
        Calculate();
    } catch (const std::exception& error) {
        ShowFailure(ErrorMessage(error));
    }
}

void TfrmNeon::Calculate()
{
    const TWaitCursor wait;
    const double offset = ParseMillimetres(edtOffset->text(), "Dış ofset");
    FLimits = {ParseMillimetres(edtRadius->text(), "Büküm yarıçapı"), ParseMillimetres(edtCut->text(), "Kesim adımı"),
               ParseMillimetres(edtRun->text(), "Azami hat")};
    // Filled aside and moved in at the end: if a source raises halfway, FPaths and FPathOwners
    // stay empty and equally long.
    std::vector<TPolygonD> paths;
    std::vector<std::size_t> owners;
    for (std::size_t source = 0; source < FSources.size(); ++source) {
        // A part's own mode wins over the main choice. A part left at General while cboMode is at
        // index 1 is laid Inside.
        const TNeonMode mode = FPartModes[source] == TNeonMode::General ? GeneralMode() : FPartModes[source];
        // One source may give several routes: two from source 0 and one from source 1 make the
        // owners {0, 0, 1}.
        for (TPolygonD& path : RoutesOfSource(FSources[source], mode, offset, chkHoles->isChecked())) {
            paths.push_back(std::move(path));
            owners.push_back(source);
        }
    }
    FPaths = std::move(paths);
    FPathOwners = std::move(owners);
    RefreshRoutes(0);
}

void TfrmNeon::ClearRoutes()
{
    FPaths.clear();
    FPathOwners.clear();
    RefreshRoutes(NoRow);
    if (!FSources.empty())
        lblStatus->setText("Önizleme için Hesapla düğmesine basın.");
}

void TfrmNeon::RefreshRoutes(int index)
{
    QStringList rows;
    double total = 0;
    for (std::size_t i = 0; i < FPaths.size(); ++i) {
        const double length = PolygonLength(FPaths[i]);
        rows << Format("%d. %s · %.1f mm", i + 1, FSources[FPathOwners[i]].Name, length);
        total += length;
    }
    FillList(lstRoutes, rows, index);
    btnExport->setEnabled(!FPaths.empty());
    if (!FPaths.empty())
        lblStatus->setText(
            Format("%d ayrı hat · toplam %.1f mm · kontrol etmek için bir hat seçin.", FPaths.size(), total));
    ComputeBounds();
    RouteSelected();
}

void TfrmNeon::RouteSelected()
{
    // A change of selection calls off a cut point still being chosen, which was meant for the
    // earlier route.
    FChoosingCut = false;
    Preview->unsetCursor();
    const int route = SelectedRow(lstRoutes);
    btnSplit->setEnabled(route >= 0);
    QStringList details;
    if (route >= 0) {
        const bool closed = FPaths[route].Closed;
        btnSplit->setText(closed ? "Birleşim noktası seç" : "Hattı böl");
        details << (closed ? "Kapalı hat · birleşim noktası seçilebilir." : "Açık hat · iki ayrı parçaya bölünebilir.")
                << RouteWarnings(FPaths[route], FLimits);
    }
    lblRouteDetails->setText(details.join(u'\n'));
    Preview->update();
}

void TfrmNeon::ExportClick()
{
    const auto failsACheck = [this](const TPolygonD& path) { return !RouteWarnings(path, FLimits).isEmpty(); };
    if (std::ranges::any_of(FPaths, failsACheck) &&
        !Dialogs().Confirm(
            this,
            "Bazı hatların kesim adımı, dönüşü veya azami uzunluğu kontrol gerektiriyor. Çizim yollarını aktarmak istiyor musunuz?"))
        return;
    if (!FPhotoRoutes.empty() &&
        !Dialogs().Confirm(this, "Görselden çıkarılan hatlar aktif CorelDRAW sayfasına eklenecek. Devam edilsin mi?"))
        return;
    lblStatus->setText("Neon hatları CorelDRAW’a aktarılıyor…");
    SubmitRequest(WriteRequest());
}

TNeonRequest TfrmNeon::WriteRequest() const
{
    // Routes from shapes belong into the document that they were read from, so they never start CorelDRAW.
    if (FPhotoRoutes.empty())
        return {ncWrite, false, FPaths};
    TNeonRequest request{ncWrite, chkStartCorel->isChecked(), FPaths};
    for (std::size_t i = 0; i < FPaths.size(); ++i) {
        const TNeonPhotoRoute& traced = FPhotoRoutes[FPathOwners[i]];
        const bool uncut = FPaths[i] == traced.Path;
        request.Colors.push_back(traced.Color);
        // An uncut route keeps its traced curves, and one traced without curves stays without.
        // After a cut the traced curves no longer match the path, so new ones are fitted: a line
        // split in two gives two entries, each fitted with a tolerance of 0.05 mm. Each pass adds
        // one colour and one set of curves, which keeps both aligned with FPaths.
        request.Beziers.push_back(uncut || traced.Curves.empty() ? traced.Curves
                                                                 : FitBeziers(FPaths[i], RefitTolerance));
    }
    return request;
}

void TfrmNeon::SubmitRequest(TNeonRequest request)
{
    try {
        if (!FWorker) {
            FWorker.emplace(FPlatform,
                            [this](const TNeonReply& reply) { Attempt(this, {}, [&] { RequestCompleted(reply); }); });
        }
        FWorker->Submit(std::move(request));
        // Reached only if Submit did not raise, so a refused request leaves the window usable. The
        // reply arrives on this thread and cannot run before this line.
        SetBusy(true);
    } catch (const std::exception& error) {
        ShowFailure(ErrorMessage(error));
    }
}

void TfrmNeon::RequestCompleted(const TNeonReply& reply)
{
    // Unlocked before anything that may raise or show a message, so the window is usable after
    // either outcome.
    SetBusy(false);
    if (!reply.ErrorText.isEmpty()) {
        ShowFailure(reply.ErrorText);
    } else if (reply.Command == ncWrite) {
        lblStatus->setText(Format("%d hat “%s” katmanına aktarıldı.", FPaths.size(), reply.LayerName));
    } else {
        SetSources(reply.Sources);
        // Set after SetSources, whose ClearRoutes writes its own status text over an earlier one.
        lblStatus->setText(Format("%d nesne okundu. Hesapla ile yolları önizleyin.", FSources.size()));
    }
}

void TfrmNeon::SetBusy(bool busy)
{
    FBusy = busy;
    pnlSettings->setEnabled(!busy);
    pnlWorkspace->setEnabled(!busy);
}

void TfrmNeon::ShowFailure(const QString& message)
{
    lblStatus->setText(message);
    if (isVisible())
        ShowWarning(this, message);
}
