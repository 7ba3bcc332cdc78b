#pragma once

#include "common/ui/uScreenFit.h"

#include <QRect>

// Where the rail and its docked window go, in screen pixels.

/// At the right edge, halfway down.
QPoint DefaultRailPosition(QSize rail, const QRect& workArea);

/// Beside the rail and centred on it: on its left, unless the window does not fit there and the right has more room.
QPoint FlyoutPosition(QSize flyout, const QRect& rail, const QRect& workArea);

/// The left edge at a fraction of the slide's time. Opening slows down towards its end; closing speeds up.
int SlideX(int from, int to, double fraction, bool closing);
