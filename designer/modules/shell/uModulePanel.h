#pragma once

#include "designer/modules/shell/uModuleTag.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

class TRailGrip;

/// Makes the window stay above another one, without becoming its child.
void SetPopupParent(QWidget& window, const QWidget& parent);

/// The rail: round module icons that float above all windows while the start window is away. It never takes the
/// focus, remembers where it was dragged to, and docks one window at a time beside itself.
class TfrmModulePanel : public QWidget {
public:
    TfrmModulePanel();
    ~TfrmModulePanel() override;

    std::function<void(TModuleTag)> OnModuleClick;
    std::function<void()> OnExitClick;
    std::function<void(QWidget&)> OnFlyoutHidden;

    /// At the remembered place while a monitor still shows that, else at the right edge of the given one.
    void ShowPanel(const QScreen& targetMonitor);
    /// Docks the window and slides it in.
    void ShowFlyout(QWidget& flyout);
    /// Slides the window out, and hides it at the end.
    void HideFlyout(QWidget& flyout);
    /// Ends a running slide at its target.
    void FinishSlide();

protected:
    void hideEvent(QHideEvent* event) override;
    /// The grip's mouse events.
    bool eventFilter(QObject* grip, QEvent* event) override;

private:
    void AddIcons();
    void ApplyRoundRegion();
    void LoadRailPosition();
    void SaveRailPosition();

    void GripMouseDown(QPoint cursor);
    void GripTick();
    void DragRail(QPoint cursor);
    void EndRailDrag();

    const QScreen& Monitor() const;
    int OffscreenX() const;
    void FitToWorkArea(QWidget& flyout) const;
    QPoint DockedPosition(const QWidget& flyout) const;
    QPoint SlideTarget() const;
    void StartSlide(QWidget& form, bool closing);
    void SlideTick();

    TRailGrip* btnPanelMove = nullptr;
    QTimer slideTimer;
    QTimer gripTimer;

    std::optional<QPoint> FRailPosition;
    bool FRailPositionDirty = false;
    bool FDragging = false;
    QPoint FDragOffset;

    QPointer<QWidget> FDockedFlyout;
    QPointer<QWidget> FSlidingForm;
    int FSlideFrom = 0;
    bool FSlideClosing = false;
    QElapsedTimer FSlideStarted;
};
