#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "designer/connectors/corel/uCorelWorker.h"

#include <QElapsedTimer>
#include <QTimer>

class QProgressBar;
class QTableWidget;
class TSheetRowPreview;

/// The "Corel Nesting" workspace. It builds requests, shows replies and draws; its worker talks to CorelDRAW.
class TfrmTavrixing : public TToolWindow {
public:
    explicit TfrmTavrixing(TPlatform platform);

    bool Busy() const override { return FBusy; }

private:
    /// An edit that holds one number of the settings.
    struct TNumberField {
        QLineEdit* Edit = nullptr;
        const char* Label = ""; ///< Names it in an error.
        double TNestSettings::*Setting = nullptr;
    };

    static constexpr int GroupModeColumn = 3;

    void CreateControls();
    QWidget* NewActionColumn();
    QLayout* NewSettingsGrid();
    QWidget* NewContent();
    QWidget* NewGroupRow();
    QWidget* NewPreviewPanel();
    QWidget* NewStatusBar();

    void RunCommand(TCorelCommand command);
    void CancelClick();
    void GroupPlacementChange();
    void SettingsChanged();
    void WorkerCompleted(const TCorelReply& reply);
    void ShowProgress(const TCorelReply& reply);
    void ElapsedTimerTick();
    bool QueryClose() override;

    TNestSettings ReadSettings() const;
    int ReadProductionQuantity() const;
    /// -1 when none is selected.
    int SelectedRow() const;
    bool IsNesting() const { return FBusy && FCommand == ccNest; }

    void ShowSelection(const TCorelSelectionInfo& info);
    void ShowResult(const TNestResult& result);
    void UpdateControls();
    void Log(const QString& text);
    void SetStatus(const QString& text);

    bool FBusy = false;
    bool FConnected = false;
    bool FHasSelection = false;
    TCorelCommand FCommand = ccConnect; ///< Of the running or the last request.
    TGroupPlacementModes FGroupModes;   ///< One for each row of the list.
    QWidget* FResumeFocus = nullptr;    ///< Had the focus when the request disabled it.

    QTimer FElapsedTimer;
    QElapsedTimer FStartedAt;
    QString FStage;
    int FProgressDone = 0;
    int FProgressTotal = 0;

    QPushButton* FConnect = nullptr;
    QCheckBox* FAllowStart = nullptr;
    QPushButton* FRead = nullptr;
    std::vector<TNumberField> FFields;
    QLineEdit* FKnife = nullptr;
    QLineEdit* FQuantity = nullptr;
    QCheckBox* FHoles = nullptr;
    QPushButton* FNest = nullptr;
    QPushButton* FExport = nullptr;
    QPushButton* FCancel = nullptr;
    QLabel* FDocument = nullptr;
    QWidget* FGroupRow = nullptr;
    QComboBox* FGroupMode = nullptr;
    QTableWidget* FShapes = nullptr;
    QLabel* FProductionSummary = nullptr;
    TSheetRowPreview* FPaint = nullptr;
    QPlainTextEdit* FLog = nullptr;
    QLabel* FStatus = nullptr;
    QProgressBar* FProgress = nullptr;

    std::unique_ptr<TCorelWorker> FWorker; ///< Null when it could not be started.
};
