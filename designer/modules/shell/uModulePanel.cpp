#include "designer/modules/shell/uModulePanel.h"

#include "common/ui/uWidgets.h"
#include "designer/modules/shell/uRailButtons.h"
#include "designer/modules/shell/uRailPlacement.h"
#include "platform/uPointer.h"

#include <QDir>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QScreen>
#include <QSettings>
#include <QWindow>

#include <algorithm>

namespace {

constexpr int TickMilliseconds = 15;
constexpr double SlideMilliseconds = 230;

constexpr auto LeftSetting = "ModulePanel/Left";
constexpr auto TopSetting = "ModulePanel/Top";

QString IconFolder()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    return programFolder.filePath(programFolder.exists("Assets/Icons") ? "Assets/Icons" : "../../../Assets/Icons");
}

const QScreen& MonitorNearest(QPoint point)
{
    const auto distance = [point](const QScreen* screen) {
        return (ClampToWorkArea(point, {1, 1}, screen->geometry()) - point).manhattanLength();
    };
    return *std::ranges::min(QGuiApplication::screens(), {}, distance);
}

} // namespace

void SetPopupParent(QWidget& window, const QWidget& parent)
{
    window.winId(); // Creates the native window.
    window.windowHandle()->setTransientParent(parent.windowHandle());
}

TfrmModulePanel::TfrmModulePanel()
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus)
{
    setWindowTitle("Dralvo");
    setFixedSize(60, 448);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_AlwaysShowToolTips);
    SetBackground(this, Qt::black);

    btnPanelMove = new TRailGrip(this);
    btnPanelMove->setObjectName("btnPanelMove");
    btnPanelMove->setToolTip("İkonları taşımak için sürükleyin");
    btnPanelMove->move(11, 0);
    btnPanelMove->installEventFilter(this);
    AddIcons();
    ApplyRoundRegion();

    slideTimer.callOnTimeout([this] { SlideTick(); });
    gripTimer.callOnTimeout([this] { GripTick(); });
    LoadRailPosition();
}

TfrmModulePanel::~TfrmModulePanel()
{
    SaveRailPosition();
}

void TfrmModulePanel::AddIcons()
{
    const std::tuple<const char*, TModuleTag, const char*> icons[] = {
        {"btnPanelCorel", TModuleTag::Corel, "Corel Nesting"},
        {"btnPanelIllustrator", TModuleTag::Illustrator, "Illustrator Nesting"},
        {"btnPanelAutoCAD", TModuleTag::AutoCad, "AutoCAD Nesting"},
        {"btnPanelZorvalen", TModuleTag::Zorvalen, "Zorvalen"},
        {"btnPanelFiles", TModuleTag::Files, "Dosyadan Nesting"},
        {"btnPanelExit", TModuleTag::Exit, "Kapat"},
    };
    int top = 48;
    for (const auto& [name, tag, hint] : icons) {
        auto* icon = new TRailIcon(tag, IconFolder(), this);
        icon->setObjectName(name);
        icon->setToolTip(hint);
        icon->move(0, top);
        top += icon->height() + 8;
        On(icon, &QAbstractButton::clicked, [this, module = tag] {
            if (!FDragging)
                module == TModuleTag::Exit ? OnExitClick() : OnModuleClick(module);
        });
    }
}

void TfrmModulePanel::ApplyRoundRegion()
{
    QRegion circles;
    for (const QWidget* control : findChildren<QWidget*>())
        circles += QRegion(control->geometry(), QRegion::Ellipse);
    setMask(circles);
}

void TfrmModulePanel::LoadRailPosition()
{
    const QSettings settings;
    bool hasLeft = false, hasTop = false;
    const QPoint position(settings.value(LeftSetting).toInt(&hasLeft), settings.value(TopSetting).toInt(&hasTop));
    if (hasLeft && hasTop)
        FRailPosition = position;
}

void TfrmModulePanel::SaveRailPosition()
{
    if (!FRailPositionDirty)
        return;
    QSettings settings;
    settings.setValue(LeftSetting, FRailPosition->x());
    settings.setValue(TopSetting, FRailPosition->y());
    settings.sync();
    FRailPositionDirty = settings.status() != QSettings::NoError;
}

void TfrmModulePanel::ShowPanel(const QScreen& targetMonitor)
{
    if (const QScreen* remembered = FRailPosition ? QGuiApplication::screenAt(*FRailPosition) : nullptr)
        move(ClampToWorkArea(*FRailPosition, size(), remembered->availableGeometry()));
    else
        move(DefaultRailPosition(size(), targetMonitor.availableGeometry()));
    show();
}

void TfrmModulePanel::hideEvent(QHideEvent* event)
{
    // The desktop hides windows too, for instance while another workspace is shown; the docking outlasts that.
    if (event->spontaneous())
        return;
    EndRailDrag();
    FDockedFlyout = nullptr;
}

bool TfrmModulePanel::eventFilter(QObject*, QEvent* event)
{
    const auto* mouse = dynamic_cast<QMouseEvent*>(event);
    if (!mouse || mouse->button() != Qt::LeftButton)
        return false;
    if (event->type() != QEvent::MouseButtonRelease) {
        GripMouseDown(mouse->globalPosition().toPoint());
    } else if (FDragging) {
        DragRail(mouse->globalPosition().toPoint());
        EndRailDrag();
    }
    return true;
}

void TfrmModulePanel::GripMouseDown(QPoint cursor)
{
    FinishSlide();
    FDragOffset = cursor - pos();
    FDragging = true;
    btnPanelMove->SetDragging(true);
    gripTimer.start(TickMilliseconds);
}

void TfrmModulePanel::GripTick()
{
    // A window that is never active cannot count on getting the release, so the button itself is asked.
    if (PrimaryButtonDown().value_or(QGuiApplication::mouseButtons().testFlag(Qt::LeftButton)))
        DragRail(QCursor::pos());
    else
        EndRailDrag();
}

void TfrmModulePanel::DragRail(QPoint cursor)
{
    const QPoint place = ClampToWorkArea(cursor - FDragOffset, size(), MonitorNearest(cursor).availableGeometry());
    if (place == pos())
        return;
    move(place);
    FRailPosition = place;
    FRailPositionDirty = true;
    if (FDockedFlyout && FDockedFlyout->isVisible() && FDockedFlyout->windowState() == Qt::WindowNoState)
        FDockedFlyout->move(DockedPosition(*FDockedFlyout));
}

void TfrmModulePanel::EndRailDrag()
{
    if (!std::exchange(FDragging, false))
        return;
    gripTimer.stop();
    SaveRailPosition();
    btnPanelMove->SetDragging(false);
}

const QScreen& TfrmModulePanel::Monitor() const
{
    return MonitorNearest(geometry().center());
}

int TfrmModulePanel::OffscreenX() const
{
    const QRect bounds = Monitor().geometry();
    return bounds.x() + bounds.width() + 32;
}

void TfrmModulePanel::FitToWorkArea(QWidget& flyout) const
{
    FitSizeToWorkArea(flyout, Monitor().availableGeometry());
}

QPoint TfrmModulePanel::DockedPosition(const QWidget& flyout) const
{
    return FlyoutPosition(ExpectedFrameSize(flyout), geometry(), Monitor().availableGeometry());
}

void TfrmModulePanel::ShowFlyout(QWidget& flyout)
{
    if (!flyout.isVisible()) {
        FinishSlide();
        FDockedFlyout = &flyout;
        SetPopupParent(flyout, *this);
        FitToWorkArea(flyout);
        flyout.move(OffscreenX(), DockedPosition(flyout).y());
        flyout.show();
        StartSlide(flyout, false);
    }
    flyout.raise();
    flyout.activateWindow();
}

void TfrmModulePanel::HideFlyout(QWidget& flyout)
{
    if (FSlidingForm != &flyout)
        FinishSlide();
    else if (FSlideClosing)
        return;
    StartSlide(flyout, true);
}

void TfrmModulePanel::StartSlide(QWidget& form, bool closing)
{
    FSlidingForm = &form;
    FSlideFrom = form.x();
    FSlideClosing = closing;
    FSlideStarted.start();
    slideTimer.start(TickMilliseconds);
}

/// Worked out anew at every step: the size of a window's border is known only a moment after it was first shown.
QPoint TfrmModulePanel::SlideTarget() const
{
    return FSlideClosing ? QPoint(OffscreenX(), FSlidingForm->y()) : DockedPosition(*FSlidingForm);
}

void TfrmModulePanel::SlideTick()
{
    const double fraction = FSlideStarted.elapsed() / SlideMilliseconds;
    if (!FSlidingForm || !FSlidingForm->isVisible() || fraction >= 1) {
        FinishSlide();
        return;
    }
    const QPoint target = SlideTarget();
    if (const int x = SlideX(FSlideFrom, target.x(), fraction, FSlideClosing); x != FSlidingForm->x())
        FSlidingForm->move(x, target.y());
}

void TfrmModulePanel::FinishSlide()
{
    slideTimer.stop();
    if (!FSlidingForm)
        return;
    QWidget& form = *FSlidingForm;
    if (!FSlideClosing)
        FitToWorkArea(form);
    form.move(SlideTarget());
    FSlidingForm = nullptr;
    if (!FSlideClosing)
        return;

    if (FDockedFlyout == &form)
        FDockedFlyout = nullptr;
    form.hide();
    OnFlyoutHidden(form);
}
