#pragma once

#include "designer/modules/codes/uDesignerCode.h"

#include <QImage>

/// What a real decoder reads in the image; empty when it finds no symbol.
QString Scan(const QImage& image);
QString Scan(const TDesignerCode& code);
