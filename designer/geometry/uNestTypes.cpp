/*
 * Guards that throw EGeometryError for numbers, points and vertex counts outside the supported
 * range, and return silently otherwise.
 */
#include "designer/geometry/uNestTypes.h"

#include <cmath>

void CheckFinite(double value, const char* name)
{
    if (!std::isfinite(value))
        throw EGeometryError(QString(name) + ": sonlu bir sayı gerekiyor.");
}

void CheckPoint(TPointD point)
{
    // NaN fails these comparisons too, so it goes on to the finite checks, which name the bad
    // coordinate; the range message is left for finite values such as 1,000,001.
    if (std::abs(point.X) <= MaxCoordinate && std::abs(point.Y) <= MaxCoordinate)
        return;
    CheckFinite(point.X, "X");
    CheckFinite(point.Y, "Y");
    throw EGeometryError("Koordinat desteklenen ±1.000.000 mm aralığı dışında.");
}

void CheckVertexCount(std::size_t count, std::size_t limit)
{
    if (count > limit)
        throw EGeometryError("Poligonlaştırma köşe sınırı aşıldı; toleransı artırın.");
}
