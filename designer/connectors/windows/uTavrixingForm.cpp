/*
 * Runs the Corel nesting window, one command at a time: connect, read the selection, nest, export.
 * RunCommand hands a command to the worker and marks the window busy; WorkerCompleted takes the
 * replies, updates the table, the layout and the flags, and ends the busy state. UpdateControls
 * derives what is enabled from those flags and from the shown layout, so it has to run after they
 * change. SettingsChanged drops the layout, which also disables the export.
 */
#include "designer/connectors/windows/uTavrixingForm.h"

#include "common/uFormat.h"
#include "common/ui/uDialogs.h"
#include "designer/connectors/corel/uCorelObjects.h"
#include "designer/connectors/windows/uSheetRowPreview.h"

#include <QProgressBar>
#include <QTableWidget>
#include <QTime>

namespace {

constexpr int ElapsedIntervalMs = 250;

// The label goes into the message, so the user learns which edit is wrong. RunCommand catches and
// logs the error.
double ParseNumber(const QLineEdit* edit, const QString& label)
{
    const auto value = ParseFloatAnyMark(edit->text());
    if (!value)
        throw EGeometryError(label + ": geçerli bir sayı girin.");
    return *value;
}

QString StartedText(TCorelCommand command)
{
    static const QStringList texts{"CorelDRAW bağlantısı kuruluyor…", "Seçili nesneler okunuyor…",
                                   "Eğriler alınıyor ve kontur nesting hesaplanıyor…",
                                   "Nesting sonucu özgün vektör kopyalarıyla aktarılıyor…"};
    // The command's value is the index, so the texts must keep the order of the enum.
    return texts[command];
}

QStringList ShapeCells(const TCorelShapeInfo& shape, const QString& groupMode)
{
    // The cells follow the order of the table's columns, and groupMode has to land in
    // GroupModeColumn. It is empty for anything but a group, which UpdateControls uses to tell
    // groups apart.
    QStringList cells{Format("%d", shape.StaticID), shape.Name, ShapeTypeName(shape.ShapeType), groupMode,
                      shape.LayerName};
    for (const double value : {shape.LeftMM, shape.BottomMM, shape.WidthMM, shape.HeightMM, shape.Rotation})
        cells << FormatFloat("0.###", value);
    return cells;
}

} // namespace

TfrmTavrixing::TfrmTavrixing(TPlatform platform) : TToolWindow("Corel Nesting - Dralvo", {1140, 708})
{
    // The controls come first, since both outcomes below write to the log.
    CreateControls();
    FElapsedTimer.setInterval(ElapsedIntervalMs);
    On(&FElapsedTimer, &QTimer::timeout, [this] { ElapsedTimerTick(); });
    try {
        FWorker = std::make_unique<TCorelWorker>(
            platform, [this](const TCorelReply& reply) { Attempt(this, {}, [&] { WorkerCompleted(reply); }); });
        Log("Hazır. CorelDRAW’a bağlanın, seçimi okuyun ve Nesting Başlat düğmesini kullanın.");
    } catch (const std::exception& error) {
        Log("Başlatma hatası: " + ErrorMessage(error));
    }
    UpdateControls();
}

void TfrmTavrixing::RunCommand(TCorelCommand command)
{
    if (FBusy || !FWorker)
        return;
    // Nothing in the window changes until the worker has the command. A bad number or a failed
    // submit is only logged, and the previous layout stays.
    try {
        if (command == ccNest) {
            const TNestSettings settings = ReadSettings();
            FWorker->SubmitNest(settings, ReadProductionQuantity(), FGroupModes);
        } else {
            FWorker->Submit(command, FAllowStart->isChecked());
        }
    } catch (const std::exception& error) {
        Log("Hata: " + ErrorMessage(error));
        return;
    }

    // Replies come through the event loop, so none can arrive before this.
    if (command != ccExportNest)
        ShowResult({});
    FCommand = command;
    FBusy = true;
    // Has to be read before UpdateControls disables the control that was clicked.
    FResumeFocus = focusWidget();
    FStartedAt.start();
    UpdateControls();
    ShowProgress({.MessageText = "Geometri okunuyor"});
    Log(StartedText(command));
}

void TfrmTavrixing::CancelClick()
{
    // This only asks. The window stays busy until the final reply arrives. The button is enabled
    // only while nesting, so the worker exists.
    FWorker->Cancel();
    Log("İptal isteniyor…");
}

void TfrmTavrixing::GroupPlacementChange()
{
    const int row = SelectedRow();
    // The order of the choices must match TGroupPlacementMode. The mode is stored before
    // SettingsChanged, because UpdateControls sets the choice again from FGroupModes.
    FGroupModes.at(row) = static_cast<TGroupPlacementMode>(FGroupMode->currentIndex());
    FShapes->item(row, GroupModeColumn)->setText(FGroupMode->currentText());
    SettingsChanged();
}

void TfrmTavrixing::SettingsChanged()
{
    ShowResult({});
    UpdateControls();
}

void TfrmTavrixing::WorkerCompleted(const TCorelReply& reply)
{
    // A progress reply leaves the request running, so the busy state and the flags stay untouched.
    if (reply.IsProgress) {
        ShowProgress(reply);
        return;
    }

    FBusy = false;
    FConnected = reply.Connected;
    FHasSelection = reply.HasSelection;
    // Any failure drops the layout, but the table is emptied only if the selection is gone too.
    // After a failed nest the user can therefore try again without reading anew.
    if (!reply.Success) {
        ShowResult({});
        if (!FHasSelection)
            ShowSelection({});
    } else if (reply.Command == ccConnect) {
        ShowSelection({});
        Log("Sürüm: " + reply.Version);
    } else if (reply.Command == ccReadSelection) {
        ShowSelection(reply.Selection);
    } else if (reply.Command == ccNest) {
        ShowResult(reply.NestResult);
    }
    Log(reply.Success ? reply.MessageText : "Hata: " + reply.MessageText);
    UpdateControls();
    // Comes after UpdateControls, since a disabled control cannot take the focus.
    if (FResumeFocus)
        FResumeFocus->setFocus();
}

void TfrmTavrixing::ShowProgress(const TCorelReply& reply)
{
    // An empty message means the same stage goes on; the counts are replaced in either case.
    if (!reply.MessageText.isEmpty())
        FStage = reply.MessageText;
    FProgressDone = reply.ProgressDone;
    FProgressTotal = reply.ProgressTotal;
    ElapsedTimerTick();
}

void TfrmTavrixing::ElapsedTimerTick()
{
    if (!IsNesting())
        return;
    const std::int64_t seconds = FStartedAt.elapsed() / 1000;
    // 135 seconds show as 02:15. The counts are left out until a total is known.
    QString text = Format("%s | Geçen: %.2d:%.2d", FStage, seconds / 60, seconds % 60);
    if (FProgressTotal > 0)
        text += Format(" | Denenen: %d / %d", FProgressDone, FProgressTotal);
    SetStatus(text);
}

bool TfrmTavrixing::QueryClose()
{
    if (FBusy)
        Log("İşlem sürüyor. İptal düğmesini kullanıp işlemin bitmesini bekleyin.");
    return !FBusy;
}

TNestSettings TfrmTavrixing::ReadSettings() const
{
    TNestSettings settings;
    // Each field carries a pointer to the setting it fills, so this loop serves them all.
    for (const TNumberField& field : FFields)
        settings.*field.Setting = ParseNumber(field.Edit, field.Label);
    const double knife = ParseNumber(FKnife, "Bıçak genişliği");
    // Checked before the addition, where a negative value could hide: a clearance of 10 and a
    // knife of -2 would pass as 8.
    if (knife < 0 || settings.Clearance < 0)
        throw EGeometryError("Bıçak genişliği ve ilave parça aralığı negatif olamaz.");
    // The knife's width is added to the space between parts, so 9 mm of clearance and a 3 mm knife
    // keep them 12 mm apart.
    settings.Clearance += knife;
    settings.AllowInsideHoles = FHoles->isChecked();
    ValidateNestSettings(settings);
    return settings;
}

int TfrmTavrixing::ReadProductionQuantity() const
{
    // A quantity applies only to a selection of one shape; UpdateControls disables the edit
    // otherwise, and its text is then ignored.
    if (!FQuantity->isEnabled())
        return 1;
    // The edit takes nothing but digits.
    const auto quantity = ParseInteger(FQuantity->text());
    // The range is tested on the wide value, because the cast below would change a number too
    // large for int.
    if (!quantity || *quantity < 1 || !std::in_range<int>(*quantity))
        throw EGeometryError("Üretim adedi pozitif bir tam sayı olmalıdır.");
    return static_cast<int>(*quantity);
}

int TfrmTavrixing::SelectedRow() const
{
    // Without a selection, value(0) yields an invalid index, whose row is -1.
    return FShapes->selectionModel()->selectedRows().value(0).row();
}

void TfrmTavrixing::ShowSelection(const TCorelSelectionInfo& info)
{
    FQuantity->setText("1");
    FShapes->setRowCount(0);
    // One mode per table row, in the same order. The starting mode is the one whose text is put
    // into the cells of groups below.
    FGroupModes.assign(info.Shapes.size(), gpmBounds);
    FShapes->setRowCount(std::ssize(info.Shapes));
    bool hasGroup = false;
    for (int row = 0; row < std::ssize(info.Shapes); ++row) {
        const bool isGroup = info.Shapes[row].ShapeType == cstGroup;
        hasGroup = hasGroup || isGroup;
        const QStringList cells = ShapeCells(info.Shapes[row], isGroup ? FGroupMode->itemText(gpmBounds) : "");
        for (int column = 0; column < cells.size(); ++column)
            FShapes->setItem(row, column, new QTableWidgetItem(cells[column]));
    }

    FGroupRow->setVisible(hasGroup);
    // A lone group is selected at once, so its placement mode can be chosen without a click in the
    // table.
    if (hasGroup && info.Shapes.size() == 1)
        FShapes->selectRow(0);
    FDocument->setText(info.Shapes.empty()
                           ? "Henüz seçim okunmadı."
                           : Format("%s / Sayfa %d / %d nesne", info.DocumentName, info.PageIndex, info.Shapes.size()));
}

void TfrmTavrixing::ShowResult(const TNestResult& result)
{
    FProductionSummary->setText(Format("%d / %d adet yerleşti · %d levha · %d adet yerleşmedi",
                                       result.Placements.size(), result.TotalCount, result.SheetCount,
                                       result.Unplaced.size()));
    FProductionSummary->setVisible(result.IsProduction);
    FPaint->SetResult(result);
}

void TfrmTavrixing::UpdateControls()
{
    // Each condition includes the one before it: reading needs a connection, and nesting needs a
    // selection as well.
    const bool canConnect = FWorker && !FBusy;
    const bool canRead = canConnect && FConnected;
    const bool canNest = canRead && FHasSelection;
    FConnect->setEnabled(canConnect);
    FAllowStart->setEnabled(canConnect);
    FRead->setEnabled(canRead);
    FNest->setEnabled(canNest);
    FExport->setEnabled(canRead && !FPaint->Result().Placements.empty());
    FCancel->setEnabled(IsNesting());

    for (const TNumberField& field : FFields)
        field.Edit->setEnabled(!FBusy);
    FKnife->setEnabled(!FBusy);
    FHoles->setEnabled(!FBusy);
    FQuantity->setEnabled(canNest && FShapes->rowCount() == 1);

    const int row = SelectedRow();
    // The row is tested first, because there is no item to ask for its text at row -1. An index of
    // -1 below leaves the choice blank.
    const bool canChooseMode = canNest && row >= 0 && !FShapes->item(row, GroupModeColumn)->text().isEmpty();
    FGroupMode->setEnabled(canChooseMode);
    FGroupMode->setCurrentIndex(canChooseMode ? static_cast<int>(FGroupModes[row]) : -1);

    if (IsNesting())
        FElapsedTimer.start();
    else
        FElapsedTimer.stop();
    FProgress->setVisible(IsNesting());
    setCursor(FBusy ? Qt::BusyCursor : Qt::ArrowCursor);
}

void TfrmTavrixing::Log(const QString& text)
{
    FLog->appendPlainText(QTime::currentTime().toString(u"HH:mm:ss") + "  " + text);
    SetStatus(text);
}

void TfrmTavrixing::SetStatus(const QString& text)
{
    // A server's message may have several lines.
    FStatus->setText(text.simplified());
}
