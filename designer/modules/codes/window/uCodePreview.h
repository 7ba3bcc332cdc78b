#pragma once

#include "designer/modules/codes/uDesignerCode.h"

#include <QPainter>

#include <optional>

/// Paints the symbol as large as fits, centred in a box of that size; without one, a placeholder text.
void PreviewPaint(QPainter& painter, QSize box, const std::optional<TDesignerCode>& code);
