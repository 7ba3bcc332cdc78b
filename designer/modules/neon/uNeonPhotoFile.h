#pragma once

#include <QImage>

/// The working copy of a PNG or JPEG photo: upright, on black where it is transparent, and at most 2000 pixels on its
/// longer side. Raises an EError when the file is no such photo, or is damaged, too small or too large.
QImage LoadNeonPhoto(const QString& path);
