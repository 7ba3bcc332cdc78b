#include "designer/modules/shell/uRailPlacement.h"

#include "common/uNumbers.h"

#include <algorithm>

namespace {

/// QRect::right() is the last pixel inside; this is the first one outside.
int RightEdge(const QRect& rect)
{
    return rect.x() + rect.width();
}

} // namespace

QPoint DefaultRailPosition(QSize rail, const QRect& workArea)
{
    const QPoint corner(RightEdge(workArea) - rail.width(), workArea.y() + (workArea.height() - rail.height()) / 2);
    return ClampToWorkArea(corner, rail, workArea);
}

QPoint FlyoutPosition(QSize flyout, const QRect& rail, const QRect& workArea)
{
    const int roomLeft = rail.x() - workArea.x();
    const int roomRight = RightEdge(workArea) - RightEdge(rail);
    const int x = roomLeft < flyout.width() && roomLeft < roomRight ? RightEdge(rail) : rail.x() - flyout.width();
    return ClampToWorkArea({x, rail.y() + (rail.height() - flyout.height()) / 2}, flyout, workArea);
}

int SlideX(int from, int to, double fraction, bool closing)
{
    const double progress = closing ? fraction * fraction : 1 - (1 - fraction) * (1 - fraction);
    return static_cast<int>(Round(from + (to - from) * progress));
}
