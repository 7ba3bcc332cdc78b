#include "common/ui/uScreenFit.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QScrollBar>
#include <QWindow>

#include <algorithm>

namespace {

// What a window keeps between its showings, as properties of its own.
constexpr auto WantedSize = "screenFitWanted";  ///< The client size that it asks for.
constexpr auto GivenSize = "screenFitGiven";    ///< The size that it was last given here.
constexpr auto OwnMinimum = "screenFitMinimum"; ///< Its minimum before it was lowered here.
constexpr auto OwnMaximum = "screenFitMaximum"; ///< Its maximum then.
constexpr auto PlacedAt = "screenFitPlacedAt";  ///< Where it was put here, while no other code has moved it.
constexpr auto Centre = "screenFitCentre";      ///< Where its frame was centred then.
constexpr auto FittedFrame = "screenFitFrame";  ///< The frame that it was fitted with, as left, top, right, bottom.

/// Windows 10 and 11 at 100 %: a 31 px title bar and 8 px borders, the invisible ones to resize by included.
constexpr QMargins TypicalFrame(8, 31, 8, 8);

/// QRect::right() is the last pixel inside; this is the first one outside.
int RightEdge(const QRect& rect)
{
    return rect.x() + rect.width();
}

int ClampToRange(int value, int low, int high, int size)
{
    return std::clamp(value, low, std::max(low, high - size));
}

QSize Thickness(const QMargins& margins)
{
    return {margins.left() + margins.right(), margins.top() + margins.bottom()};
}

QMargins OwnFrame(const QWidget& window)
{
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
            frame.bottom() - client.bottom()};
}

bool HasFrame(const QWidget& window)
{
    const Qt::WindowType type = window.windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !window.windowFlags().testFlag(Qt::FramelessWindowHint);
}

QSize SizeProperty(const QWidget& window, const char* name, QSize otherwise)
{
    const QVariant value = window.property(name);
    return value.isValid() ? value.toSize() : otherwise;
}

/// What the window needs to show all of its content without scrolling.
QSize NaturalMinimum(QWidget& window, const QList<TScrollPage*>& pages, QSize client)
{
    for (TScrollPage* page : pages)
        page->SetCramped(false);
    QSize minimum = SizeProperty(window, OwnMinimum, window.minimumSize());
    if (QLayout* layout = window.layout()) {
        layout->activate();
        minimum = minimum.expandedTo(layout->totalMinimumSize());
        if (layout->hasHeightForWidth())
            minimum.setHeight(std::max(minimum.height(), layout->minimumHeightForWidth(client.width())));
    }
    return minimum;
}

/// A window that has no page of its own scrolls as a whole: its layout moves into one.
TScrollPage* ScrollWholeClient(QWidget& window)
{
    QLayout* layout = window.layout();
    if (!layout || qobject_cast<QMainWindow*>(&window))
        return nullptr;
    auto* content = new QWidget;
    content->setLayout(layout); // Takes the layout and its controls over from the window.
    auto* page = new TScrollPage(content, "pgWindow");
    auto* whole = new QVBoxLayout(&window);
    whole->setContentsMargins({});
    whole->addWidget(page);
    return page;
}

QScreen* ScreenAt(QPoint point, const QWidget& window)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    return screen ? screen : window.screen();
}

/// Where the frame of a window that nothing has placed goes: centred on the window that it belongs to, or on its
/// screen.
QPoint DefaultCentre(const QWidget& window)
{
    const QWidget* owner = window.parentWidget() ? window.parentWidget()->window() : nullptr;
    if (owner && owner->isVisible() && !owner->isMinimized())
        return owner->frameGeometry().center();
    return window.screen()->availableGeometry().center();
}

void PlaceFrame(QWidget& window, QPoint centre, const QRect& workArea)
{
    FitSizeToWorkArea(window, workArea);
    const QMargins frame = ExpectedFrameMargins(window);
    const TWindowFit fit = FitToWorkArea(window.size(), window.minimumSize(), frame, centre, workArea);
    // A native window that the desktop has not framed yet is moved by its client area; any other by its frame.
    const bool byClient = window.testAttribute(Qt::WA_WState_Created) && OwnFrame(window).isNull();
    window.move(byClient ? fit.Client.topLeft() : fit.Client.topLeft() - QPoint(frame.left(), frame.top()));
    window.setProperty(PlacedAt, window.pos());
    window.setProperty(Centre, centre);
}

/// Until some other code moves the window, its place is kept here.
bool PlacedHere(const QWidget& window)
{
    return window.property(PlacedAt).isValid();
}

/// Fits each window as it is shown, and once more when its real frame is known.
class TScreenFit : public QObject {
public:
    using QObject::QObject;

private:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Expose && object->isWindowType())
            return Exposed(static_cast<QWindow*>(object));
        if (type != QEvent::Show && type != QEvent::Move && type != QEvent::Resize)
            return false;
        auto* window = qobject_cast<QWidget*>(object);
        if (!window || !window->isWindow() || !HasFrame(*window))
            return false;
        if (type == QEvent::Move && !event->spontaneous() && window->property(PlacedAt).toPoint() != window->pos())
            window->setProperty(PlacedAt, {}); // Placed by other code, such as the rail that docks it.
        if (type == QEvent::Show && !event->spontaneous())
            Shown(*window);
        else if (type != QEvent::Show && window->isVisible() && window->windowState() == Qt::WindowNoState &&
                 FrameChanged(*window))
            Framed(*window);
        return false;
    }

    /// The desktop may frame a window without moving it: then its frame is known once it is on the screen.
    static bool Exposed(const QWindow* native)
    {
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window->windowHandle() == native && window->isVisible() && window->windowState() == Qt::WindowNoState &&
                FrameChanged(*window))
                Framed(*window);
        return false;
    }

    static void Shown(QWidget& window)
    {
        if (!window.testAttribute(Qt::WA_Moved)) {
            const QPoint owner = DefaultCentre(window);
            const QRect workArea = ScreenAt(owner, window)->availableGeometry();
            // Where it fits, the desktop or Qt place it as they always do.
            if (FitSizeToWorkArea(window, workArea))
                PlaceFrame(window, owner, workArea);
            return;
        }
        const QSize outer = ExpectedFrameSize(window);
        Refit(window, window.pos() + QPoint(outer.width(), outer.height()) / 2);
    }

    /// The desktop has drawn the frame, or drawn it anew: it may differ from the guess.
    static bool FrameChanged(const QWidget& window)
    {
        const QMargins own = OwnFrame(window);
        const QRect fitted = window.property(FittedFrame).toRect();
        return !own.isNull() && own != QMargins(fitted.x(), fitted.y(), fitted.width(), fitted.height());
    }

    static void Framed(QWidget& window)
    {
        Refit(window, PlacedHere(window) ? window.property(Centre).toPoint() : window.frameGeometry().center());
    }

    static void Refit(QWidget& window, QPoint middle)
    {
        const QRect workArea = ScreenAt(middle, window)->availableGeometry();
        if (PlacedHere(window))
            PlaceFrame(window, middle, workArea);
        else
            FitSizeToWorkArea(window, workArea); // Its place is its owner's business, such as a docked window's.
    }
};

} // namespace

QPoint ClampToWorkArea(QPoint corner, QSize size, const QRect& workArea)
{
    return {ClampToRange(corner.x(), workArea.x(), RightEdge(workArea), size.width()),
            ClampToRange(corner.y(), workArea.y(), workArea.y() + workArea.height(), size.height())};
}

TWindowFit FitToWorkArea(QSize client, QSize minimum, const QMargins& frame, QPoint centre, const QRect& workArea)
{
    const QSize room = (workArea.size() - Thickness(frame)).expandedTo({1, 1});
    const QSize size = client.boundedTo(room);
    QRect outer({}, size + Thickness(frame));
    outer.moveCenter(centre);
    outer.moveTopLeft(ClampToWorkArea(outer.topLeft(), outer.size(), workArea));
    return {outer.marginsRemoved(frame), minimum.boundedTo(room)};
}

QMargins ExpectedFrameMargins(const QWidget& window)
{
    if (const QMargins own = OwnFrame(window); !own.isNull() || !HasFrame(window))
        return own;
    for (const QWidget* other : QApplication::topLevelWidgets()) {
        if (other->isVisible() && HasFrame(*other))
            if (const QMargins frame = OwnFrame(*other); !frame.isNull())
                return frame;
    }
    return TypicalFrame;
}

QSize ExpectedFrameSize(const QWidget& window)
{
    return window.size() + Thickness(ExpectedFrameMargins(window));
}

bool FitSizeToWorkArea(QWidget& window, const QRect& workArea)
{
    const bool asGiven = window.property(GivenSize).toSize() == window.size();
    const QSize wanted = asGiven ? SizeProperty(window, WantedSize, window.size()) : window.size();
    window.setProperty(WantedSize, wanted);
    if (!window.property(OwnMinimum).isValid()) {
        window.setProperty(OwnMinimum, window.minimumSize());
        window.setProperty(OwnMaximum, window.maximumSize());
    }

    const QMargins frame = ExpectedFrameMargins(window);
    window.setProperty(FittedFrame, QRect(frame.left(), frame.top(), frame.right(), frame.bottom()));
    QList<TScrollPage*> pages;
    for (QScrollArea* area : window.findChildren<QScrollArea*>()) // Without Q_OBJECT, qobject_cast takes any.
        if (auto* page = dynamic_cast<TScrollPage*>(area))
            pages.append(page);
    const QSize natural = NaturalMinimum(window, pages, wanted.boundedTo(workArea.size() - Thickness(frame)));
    const TWindowFit fit = FitToWorkArea(wanted, natural, frame, {}, workArea);
    const bool cramped = fit.Minimum != natural;
    if (cramped) {
        for (TScrollPage* page : pages.isEmpty() ? QList{ScrollWholeClient(window)} : pages)
            if (page)
                page->SetCramped(true);
        window.setMinimumSize(fit.Minimum);
    } else {
        window.setMinimumSize(window.property(OwnMinimum).toSize());
    }
    // A window of a fixed size gets smaller all the same.
    if (const QSize maximum = window.property(OwnMaximum).toSize(); maximum != QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX))
        window.setMaximumSize(maximum.boundedTo(fit.Client.size()).expandedTo(window.minimumSize()));
    window.resize(fit.Client.size());
    window.setProperty(GivenSize, window.size());
    return window.size() != wanted;
}

void PlaceCentred(QWidget& window, QPoint centre)
{
    PlaceFrame(window, centre, ScreenAt(centre, window)->availableGeometry());
}

void FitWindowsToScreens(QApplication& application)
{
    application.installEventFilter(new TScreenFit(&application));
}

void SetScrollingPage(QWidget& window, QLayout* content, QWidget* closingRow)
{
    auto* inner = new QWidget;
    inner->setLayout(content);
    auto* page = new QVBoxLayout(&window);
    page->setContentsMargins({});
    page->setSpacing(0);
    page->addWidget(new TScrollPage(inner, "pgContent"), 1);
    page->addWidget(closingRow);
}

TScrollPage::TScrollPage(QWidget* content, const char* name)
{
    setObjectName(name);
    setFrameShape(QFrame::NoFrame);
    setWidget(content);
    content->setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
}

bool TScrollPage::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Resize)
        FitContent();
    return QScrollArea::viewportEvent(event);
}

bool TScrollPage::eventFilter(QObject* object, QEvent* event)
{
    if (object == widget() && event->type() == QEvent::LayoutRequest)
        FitContent();
    return QScrollArea::eventFilter(object, event);
}

void TScrollPage::FitContent()
{
    QWidget* content = widget();
    const QSize view = viewport()->size();
    int height = content->minimumSizeHint().height();
    if (const QLayout* layout = content->layout(); layout && layout->hasHeightForWidth())
        height = std::max(height, layout->minimumHeightForWidth(view.width()));
    content->resize(view.expandedTo({content->minimumSizeHint().width(), height}));
}

void TScrollPage::SetCramped(bool cramped)
{
    if (std::exchange(FCramped, cramped) != cramped)
        updateGeometry();
}

QSize TScrollPage::sizeHint() const
{
    return widget()->sizeHint();
}

QSize TScrollPage::minimumSizeHint() const
{
    if (FCramped)
        return {verticalScrollBar()->sizeHint().width() * 3, horizontalScrollBar()->sizeHint().height() * 3};
    return widget()->minimumSizeHint().expandedTo(widget()->minimumSize());
}

bool TScrollPage::hasHeightForWidth() const
{
    return !FCramped && widget()->hasHeightForWidth();
}

int TScrollPage::heightForWidth(int width) const
{
    return widget()->heightForWidth(width);
}
