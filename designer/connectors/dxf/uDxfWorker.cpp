/*
 * Routes each request to one of three steps that hand their results on through the session's
 * fields. A read keeps the drawing and its parts, a nest rebuilds the parts from that drawing and
 * lays them out, and a save writes drawing, parts and layout together. A read must succeed first,
 * because the other two raise without a source name.
 */
#include "designer/connectors/dxf/uDxfWorker.h"

#include "common/uFiles.h"
#include "common/uFormat.h"
#include "designer/connectors/dxf/uDxfSheetReuse.h"
#include "designer/geometry/uNestEngine.h"

#include <QDir>
#include <QFileInfo>

TNestingOutcome TDxfSession::Perform(const TDxfRequest& request, const TNestCancel& cancel,
                                     const TNestingProgressEvent&)
{
    switch (request.Action) {
    case daRead:
        return Read(request.FileName, request.Settings, cancel);
    case daNest:
        return Nest(request.Settings, cancel);
    default:
        return Save(request.FileName);
    }
}

TNestingOutcome TDxfSession::Read(const QString& fileName, const TNestSettings& settings, const TNestCancel& cancel)
{
    *this = {};
    // The name is set only after both raising steps, so a failure leaves it empty and
    // RequireSource turns later requests away.
    FDrawing = ReadDxfFile(fileName, cancel);
    FBuilt = BuildDxfParts(FDrawing, EffectiveFlattenTolerance(settings), cancel);
    const QFileInfo source(fileName);
    FSourceName = source.absoluteFilePath();
    return {.Description = Format("%s · 1 çizim birimi = %g mm", source.fileName(), FDrawing.Scale),
            .Parts = FBuilt.Parts};
}

TNestingOutcome TDxfSession::Nest(const TNestSettings& settings, const TNestCancel& cancel)
{
    FLayout = {};
    RequireSource();
    // Rebuilt because the tolerance may differ from the one used at the read.
    FBuilt = BuildDxfParts(FDrawing, EffectiveFlattenTolerance(settings), cancel);
    TNestingOutcome outcome{.Parts = FBuilt.Parts, .Layout = CalculateNest(FBuilt.Parts, settings, cancel)};
    // Works on the outcome's layout, so a raise halfway leaves FLayout empty.
    ReuseSheets(FBuilt.Parts, outcome.Layout, cancel);
    FLayout = TNestResult(outcome.Layout); // Copied first, so that running out of memory keeps no half of a layout.
    return outcome;
}

TNestingOutcome TDxfSession::Save(const QString& fileName) const
{
    RequireSource();
    // Keeps the result from overwriting the drawing it came from.
    if (IsSameFile(fileName, FSourceName))
        throw EArgumentError("Sonuç için kaynak dosyadan farklı bir ad seçin.");
    WriteDxfFile(fileName, FDrawing, FBuilt.Parts, FBuilt.PartEntities, FLayout);
    return {.Description = QDir::toNativeSeparators(fileName)};
}

void TDxfSession::RequireSource() const
{
    if (FSourceName.isEmpty())
        throw EInvalidOperation("Önce bir DXF dosyası açın.");
}
