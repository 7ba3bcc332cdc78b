#pragma once

#include "common/uNumbers.h"
#include "designer/geometry/uPolygon.h"

#include <QPoint>

#include <algorithm>
#include <limits>

/// A rectangle of cells, row after row.
template <class T>
struct TRaster {
    TRaster() = default;
    TRaster(int width, int height, const T& value = {})
        : Width(width), Height(height), Cells(static_cast<std::size_t>(width) * height, value)
    {
    }

    T& operator()(int x, int y) { return Cells[y * Width + x]; }
    const T& operator()(int x, int y) const { return Cells[y * Width + x]; }
    T& operator[](QPoint cell) { return (*this)(cell.x(), cell.y()); }
    const T& operator[](QPoint cell) const { return (*this)(cell.x(), cell.y()); }

    /// The nearest cell inside the raster.
    QPoint Clamp(QPoint cell) const
    {
        return {std::clamp(cell.x(), 0, Width - 1), std::clamp(cell.y(), 0, Height - 1)};
    }

    /// How many steps, up to most, from a cell inside the raster stay inside it.
    int StepsInside(QPoint at, QPoint step, int most) const
    {
        // Mostly the last step stays inside, and no division is needed.
        const QPoint last = at + step * most;
        if (last == Clamp(last))
            return most;
        const auto along = [](int from, int delta, int size) {
            return delta > 0 ? (size - 1 - from) / delta : delta < 0 ? from / -delta : std::numeric_limits<int>::max();
        };
        return std::min({most, along(at.x(), step.x(), Width), along(at.y(), step.y(), Height)});
    }
    /// How far apart in Cells are two cells one step apart.
    std::ptrdiff_t Stride(QPoint step) const { return static_cast<std::ptrdiff_t>(step.y()) * Width + step.x(); }

    int Width = 0;
    int Height = 0;
    std::vector<T> Cells;
};

/// 1 for foreground, 0 for background. The outermost rows and columns are always background.
using TMask = TRaster<std::uint8_t>;

/// What the tube-centre method finds at a lit pixel that has no ridge, as bits: its light curves down in every
/// direction or is flat, and it may be about as bright as the brightest light around it.
enum TLitKind : std::uint8_t { LitSpot = 1, LitFlat = 2, LitAsBright = 4 };

/// Halves go to even.
inline QPoint NearestPixel(TPointD point)
{
    return {static_cast<int>(Round(point.X)), static_cast<int>(Round(point.Y))};
}
