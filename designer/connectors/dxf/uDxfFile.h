#pragma once

#include "designer/geometry/uNestModels.h"

enum TDxfKind { dkPolyline, dkCircle, dkSpline };

/// One Model Space contour, in mm.
struct TDxfEntity {
    TDxfKind Kind = dkPolyline;
    bool Closed = false;
    std::vector<TPointD> Points; ///< The vertices, the one centre, or the control points.
    std::vector<double> Bulges;  ///< Polylines: one for each vertex.
    std::vector<double> Knots;   ///< Splines.
    double Radius = 0;           ///< Circles.
    int Flags = 0;               ///< Group 70, written back as it was read.
};

struct TDxfDrawing {
    std::vector<TDxfEntity> Entities;
    double Scale = 1; ///< Millimetres per drawing unit; the entities are already scaled.
};

/// For each part, the indices of the drawing's entities that it is made of.
using TPartEntities = std::vector<std::vector<int>>;

/// A finite real with a point as its decimal mark, whatever the user's region.
double ParseDxfNumber(const QString& text);

/// Reads the lightweight polylines, circles and cubic splines of an ASCII file, and refuses any other Model Space
/// entity.
TDxfDrawing ReadDxfFile(const QString& fileName, const TNestCancel& cancel = {});

/// Writes the sheet frames side by side and the source entities of every placed part, so that curves stay curves. The
/// layout is verified first; a failure leaves the target as it was.
void WriteDxfFile(const QString& fileName, const TDxfDrawing& drawing, const std::vector<TNestPart>& parts,
                  const TPartEntities& partEntities, const TNestResult& layout);
