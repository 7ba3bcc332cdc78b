/*
 * Takes commands from the window, runs them against a session and sends replies back. TrySubmit
 * hands FThread a step that executes the command and one that turns an exception into a failed
 * reply; both report through Deliver, as progress does. The session is created on first use and
 * keeps the connection, the selection and the last layout between commands. An export therefore
 * needs a successful reading and nesting before it, with no other command in between.
 */
#include "designer/connectors/corel/uCorelWorker.h"

#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelSelection.h"
#include "designer/geometry/uNestEngine.h"

#include <QElapsedTimer>

namespace {

QString StageText(TNestStageNumber stage)
{
    static const QStringList texts{"İlk yerleşim aranıyor", "Kontur yerleşimi hesaplanıyor",
                                   "Kalan boşluklar taranıyor", "Yerleşim iyileştiriliyor", "Sonuç doğrulanıyor"};
    // The texts must stand in the order of the stage numbers, from 0. For a number outside the
    // list, value() returns an empty text.
    return texts.value(stage);
}

QString NestSummary(const TNestResult& layout, double totalSeconds)
{
    QString text = Format(
        "%d / %d parça %d levhaya yerleşti. Yerleşmeyen: %d. Ortalama doluluk: %s%%. Hesap: %s sn. Toplam: %s sn.",
        layout.Placements.size(), layout.TotalCount, layout.SheetCount, layout.Unplaced.size(),
        FormatFloat("0.0", layout.UsagePercent), FormatFloat("0.00", layout.ElapsedSeconds),
        FormatFloat("0.00", totalSeconds));
    if (layout.TimeLimitReached)
        text += " En az bir levhada arama süre sınırına ulaştı.";
    if (layout.PartBudgetReached)
        text += " Bazı parçalar sınırlı aday aramasında yerleştirilemedi.";
    return text;
}

QString FailureText(const std::exception& error)
{
    if (const auto* automation = dynamic_cast<const EAutomationError*>(&error))
        return ErrorMessage(error) + Format(" (COM 0x%.8x)", automation->ErrorCode());
    return ErrorMessage(error);
}

} // namespace

/// The commands, and what the worker keeps between them.
class TCorelWorker::TSession {
public:
    TSession(TPlatform platform, TNestCancel isCancelled, TCorelCompletedEvent report)
        : FConnection(platform), FIsCancelled(std::move(isCancelled)), FReport(std::move(report))
    {
    }

    void Execute(const TCorelRequest& request, TCorelReply& reply)
    {
        // The old layout is dropped before the command runs, so a nesting that fails cannot leave
        // an earlier layout behind for export.
        if (request.Command != ccExportNest)
            FLastResult = {};
        switch (request.Command) {
        case ccConnect:
            // Comes before Connect because the selection holds objects obtained through the
            // previous connection.
            FSelection.Clear();
            FConnection.Connect(request.AllowStart);
            reply.MessageText = "CorelDRAW bağlantısı kuruldu.";
            break;
        case ccReadSelection:
            reply.Selection = FSelection.ReadSelection();
            reply.MessageText = Format("%d nesne okundu.", reply.Selection.Shapes.size());
            break;
        case ccNest:
            Nest(request, reply);
            break;
        case ccExportNest:
            Export(reply);
            break;
        }
    }

    // Drops what may no longer match the document. After ECorelGroupContourError the selection
    // stays for another try, but the layout goes after every error, a failed export included.
    void ForgetAfter(const std::exception& error)
    {
        if (!dynamic_cast<const ECorelGroupContourError*>(&error))
            FSelection.Clear();
        FLastResult = {};
    }

    void AddState(TCorelReply& reply)
    {
        reply.Connected = FConnection.IsConnected();
        reply.Version = FConnection.Version();
        reply.HasSelection = FSelection.HasSelection();
    }

private:
    void Nest(const TCorelRequest& request, TCorelReply& reply)
    {
        QElapsedTimer clock;
        // Started before the import, so the total time in the summary includes reading the
        // outlines.
        clock.start();
        const TNestSettings& settings = request.Settings;
        const auto parts =
            FSelection.ImportParts(EffectiveFlattenTolerance(settings), FIsCancelled, request.GroupModes);
        // Progress replies leave Command at its default, ccConnect, and Success at false, so a
        // receiver must test IsProgress before it looks at either.
        FReport({.MessageText = "Yerleşim hesaplanıyor", .IsProgress = true});

        const TNestProgress reportProgress = [this](int done, int total) {
            FReport({.IsProgress = true, .ProgressDone = done, .ProgressTotal = total});
        };
        const TNestStage reportPhase = [this](TNestStageNumber stage) {
            FReport({.MessageText = StageText(stage), .IsProgress = true});
        };
        // A quantity of 1 nests the selected shapes once each. From 2 upwards one shape is
        // repeated, and so the selection must hold exactly one.
        if (request.ProductionQuantity < 2)
            FLastResult = CalculateNest(parts, settings, FIsCancelled, reportProgress, reportPhase);
        else if (parts.size() == 1)
            FLastResult = CalculateProductionNest(parts.front(), request.ProductionQuantity, settings, FIsCancelled,
                                                  reportProgress, reportPhase);
        else
            throw ECorelError("Üretim adedi için tek bir nesne veya grup seçin.");

        // The reply gets a copy; the session's own result stays for a later export.
        reply.NestResult = FLastResult;
        reply.MessageText = NestSummary(FLastResult, clock.elapsed() / 1000.0);
    }

    void Export(TCorelReply& reply)
    {
        const TCorelExport written = FSelection.ExportNest(FLastResult);
        reply.LayerName = written.LayerName;
        reply.CopiedCount = written.CopiedCount;
        reply.MessageText = Format(
            "%d vektör kopyası %d levhayla %s katmanına aktarıldı. Levhalar sayfanın sağındadır ve tek Geri Al işlemiyle kaldırılabilir.",
            written.CopiedCount, FLastResult.SheetCount, written.LayerName);
    }

    TCorelConnection FConnection;
    // Holds a reference to FConnection, which must stay declared above it so that it is built
    // first and destroyed last.
    TCorelSelection FSelection{FConnection};
    TNestResult FLastResult;
    TNestCancel FIsCancelled;
    TCorelCompletedEvent FReport;
};

// The callback given to FThread releases the session, and with it the automation objects that the
// session holds.
TCorelWorker::TCorelWorker(TPlatform platform, TCorelCompletedEvent onCompleted)
    : FPlatform(platform), FOnCompleted(std::move(onCompleted)),
      FThread(platform.Automation, [this] { FSession.reset(); })
{
}

// Defined here because TSession is complete only in this file, and destroying the unique_ptr to it
// needs the full type.
TCorelWorker::~TCorelWorker() = default;

void TCorelWorker::Submit(TCorelCommand command, bool allowStart)
{
    if (!TrySubmit({command, allowStart}))
        throw ECorelError("CorelDRAW işlem kuyruğu meşgul.");
}

void TCorelWorker::SubmitNest(const TNestSettings& settings, int productionQuantity,
                              const TGroupPlacementModes& groupModes)
{
    // Invalid input throws to the caller at once, before anything is queued, and does not come
    // back as a reply.
    ValidateNestSettings(settings);
    if (productionQuantity <= 0)
        throw ECorelError("Üretim adedi pozitif bir tam sayı olmalıdır.");
    if (!TrySubmit({ccNest, false, settings, productionQuantity, groupModes}))
        throw ECorelError("İşlem kuyruğu meşgul.");
}

bool TCorelWorker::TrySubmit(const TCorelRequest& request)
{
    // The request is captured by value, since the caller's object may be gone by the time the step
    // runs.
    const auto run = [this, request] {
        TCorelReply reply{.Command = request.Command, .Success = true};
        Session().Execute(request, reply);
        Session().AddState(reply);
        Deliver(std::move(reply));
    };
    const auto fail = [this, command = request.Command](const std::exception& error) {
        TCorelReply reply{.Command = command, .MessageText = FailureText(error)};
        // Tests FSession directly because creating the session may be the very thing that failed.
        // The reply then keeps its defaults and reports no connection.
        if (FSession) {
            // Must precede AddState, so that HasSelection in the reply tells what is left after
            // the failure.
            FSession->ForgetAfter(error);
            FSession->AddState(reply);
        }
        Deliver(std::move(reply));
    };
    return FThread.TrySubmit({run, fail});
}

TCorelWorker::TSession& TCorelWorker::Session()
{
    if (!FSession) {
        const auto report = [this](const TCorelReply& reply) { Deliver(reply); };
        // The session gets the thread's cancel probe and a report function that leads back to
        // Deliver, so progress takes the same way out as the final reply.
        FSession = std::make_unique<TSession>(FPlatform, FThread.CancelProbe(), report);
    }
    return *FSession;
}

void TCorelWorker::Deliver(TCorelReply reply)
{
    // The reply is moved into the posted function, which keeps it alive after this call has
    // returned. Without a handler nothing is posted.
    if (FOnCompleted)
        FThread.Post([this, reply = std::move(reply)] { FOnCompleted(reply); });
}
