#pragma once

#include "designer/geometry/uNestModels.h"

#include <QSize>

#include <optional>

class QPainter;

/// Fits one sheet of the layout, or all of them side by side, into a box of the given size.
void PaintLayoutPreview(QPainter& painter, QSize box, const TNestResult& layout, std::optional<int> onlySheet);
