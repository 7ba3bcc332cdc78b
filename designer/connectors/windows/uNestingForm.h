#pragma once

#include "common/ui/uToolWindow.h"
#include "common/ui/uWidgets.h"
#include "designer/connectors/shared/uNestingWorker.h"

class QListWidget;

/// The words in which the nesting windows differ. A control without a caption is left out.
struct TNestingTexts {
    QString Title;
    QString ScopeHint;
    QString ConnectCaption;
    QString ReadCaption;
    QString ExportCaption;
    QString HolesCaption; ///< Without the check box, holes are never used.
    QString PartsCaption = "Seçili parçalar";
    QString FirstStatus;
    QString ConnectedPrefix; ///< Stands before the description of a new connection.
    QString WrittenPrefix = "Aktarıldı · ";
    QString SheetWidth = "1000";
    QString SheetHeight = "2000";
    QString Gap = "9";
    QString Border = "9";
};

/// What the DXF, AutoCAD and Illustrator windows share: the settings, the part list, the preview, and the rule of one
/// request at a time. Each of them adds its worker, which reports to WorkerReply and SetStatus.
class TNestingForm : public TToolWindow {
public:
    bool Busy() const override { return FBusy; }
    /// Empty unless the last nest still fits the parts and the settings.
    const TNestResult& ShownLayout() const { return FLayout; }

protected:
    explicit TNestingForm(const TNestingTexts& texts);

    /// Hands the step to the worker; false when the user backs out and nothing was submitted.
    virtual bool Submit(TNestingStep step, const TNestSettings& settings) = 0;
    virtual void CancelWorker() = 0;
    virtual bool CanConnect() const { return true; }

    /// Controls that choose what to connect to. They stand beside the title and are disabled while busy.
    void AddSourceControls(const QWidgetList& controls);
    /// A button after the others, disabled while busy.
    void AddButton(QPushButton* button);

    void WorkerReply(const TNestingOutcome& reply);
    void SetStatus(const QString& text);
    void UpdateControls();

private:
    QWidget* NewHeader();
    QLayout* NewActionRow();
    QLayout* NewSettingsRow();
    QWidget* NewSidebar();
    QWidget* NewFooter();
    void SetTabOrder();

    void ActionClick(TNestingStep step);
    void CancelClick();
    void SettingsChange();
    void SheetSelectionChange();
    void PaintPreview(QPainter& painter);
    bool QueryClose() override;

    TNestSettings ReadSettings() const;
    void ShowOutcome(const TNestingOutcome& reply);
    void FillPartList();
    void ShowLayout(const TNestResult& layout);

    const TNestingTexts FTexts;
    bool FBusy = false;
    bool FConnected = false;
    bool FCanCancel = false;
    TNestingStep FStep = TNestingStep::Read; ///< Of the running or the last request.
    std::vector<TNestPart> FParts;
    TNestResult FLayout;

    QHBoxLayout* FTitleRow = nullptr;
    QHBoxLayout* FButtonRow = nullptr;
    QWidgetList FIdleOnly;           ///< The controls that are enabled whenever the window is not busy.
    QWidget* FResumeFocus = nullptr; ///< Had the focus when the request disabled it.

    QPushButton* FConnect = nullptr; ///< Null where there is nothing to connect to.
    QPushButton* FRead = nullptr;
    QPushButton* FNest = nullptr;
    QPushButton* FExport = nullptr;
    QPushButton* FCancel = nullptr;
    QCheckBox* FHoles = nullptr; ///< May be null.
    QLineEdit* FWidth = nullptr;
    QLineEdit* FHeight = nullptr;
    QLineEdit* FGap = nullptr;
    QLineEdit* FBorder = nullptr;
    QLineEdit* FRotation = nullptr;
    QLineEdit* FSeconds = nullptr;
    QLineEdit* FKnife = nullptr;
    QComboBox* FSheets = nullptr;
    QListWidget* FList = nullptr;
    TPaintBox* FPreview = nullptr;
    QLabel* FStatus = nullptr;
    QLabel* FSummary = nullptr;
};
