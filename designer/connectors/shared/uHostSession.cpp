/*
 * Carries out the connect, read, nest and export steps against one host document that is kept
 * between requests. Connect replaces the document, Read and Nest take parts from it, and Export
 * hands it the layout that the last Nest left in FLayout. The first three steps drop what they
 * make stale before anything can raise, so a failure leaves no old layout behind.
 */
#include "designer/connectors/shared/uHostSession.h"

#include "designer/geometry/uNestEngine.h"

#include <array>

namespace {

/// By the engine's stage number.
constexpr std::array StageTexts{"Hızlı yerleşim", "Kontur yerleşimi", "Hassas tamamlama", "Yerel iyileştirme",
                                "Sonuç doğrulama"};

} // namespace

TNestingOutcome THostJob::Connect(const std::function<THostConnection()>& connect)
{
    FHasParts = false;
    FLayout = {};
    // Released before connect() runs, so that a failed connect leaves no document and the later
    // steps raise FNotConnected.
    FDocument.reset();
    THostConnection connection = connect();
    FDocument = std::move(connection.Document);
    return {.Description = connection.Description};
}

TNestingOutcome THostJob::Read(const TNestSettings& settings, const TNestCancel& cancel)
{
    FHasParts = false;
    FLayout = {};
    THostSelection selection = Document().ReadSelection(EffectiveFlattenTolerance(settings), cancel);
    // Noted before the return statement moves the parts out.
    FHasParts = !selection.Parts.empty();
    return {.Description = selection.DocumentName, .Parts = std::move(selection.Parts)};
}

TNestingOutcome THostJob::Nest(const TNestSettings& settings, const TNestCancel& cancel,
                               const TNestingProgressEvent& report)
{
    FLayout = {};
    IHostDocument& document = Document();
    if (!FHasParts)
        throw EInvalidOperation("Önce seçili vektörleri okuyun.");
    const auto parts = document.PartsForNesting(EffectiveFlattenTolerance(settings), cancel);
    // at() raises for a stage number that has no text.
    const auto reportStage = [&](TNestStageNumber stage) { report(QString(StageTexts.at(stage)) + "…"); };
    FLayout = CalculateNest(parts, settings, cancel, {}, reportStage);
    return {.Layout = FLayout};
}

TNestingOutcome THostJob::Export()
{
    return {.Description = Document().ExportNest(FLayout)};
}

IHostDocument& THostJob::Document() const
{
    if (!FDocument)
        throw EInvalidOperation(FNotConnected);
    return *FDocument;
}
