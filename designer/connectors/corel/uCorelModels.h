#pragma once

#include "designer/geometry/uNestModels.h"

// The values that cross between the CorelDRAW window and its worker.

QString ShapeTypeName(int shapeType);

enum TGroupPlacementMode {
    gpmBounds,  ///< The group nests as its bounding rectangle.
    gpmContour, ///< The group nests as the union of its members' outlines.
};

/// One mode for each selected shape, of which only the groups' matter; empty when all are gpmBounds.
using TGroupPlacementModes = std::vector<TGroupPlacementMode>;

/// A group's true outline could not be read. The selection stays, so that the user can choose the rectangle instead.
class ECorelGroupContourError : public EGeometryError {
public:
    using EGeometryError::EGeometryError;
};

struct TCorelShapeInfo {
    int StaticID = 0;
    QString Name;
    int ShapeType = 0;
    QString LayerName;
    double LeftMM = 0;
    double BottomMM = 0;
    double WidthMM = 0;
    double HeightMM = 0;
    double Rotation = 0; ///< Degrees.
};

struct TCorelSelectionInfo {
    QString DocumentName;
    QString PageName;
    int PageIndex = 0;
    std::vector<TCorelShapeInfo> Shapes; ///< In selection order.
};

enum TCorelCommand { ccConnect, ccReadSelection, ccNest, ccExportNest };

struct TCorelReply {
    TCorelCommand Command = ccConnect;
    bool Success = false;
    bool Connected = false;
    bool HasSelection = false;
    QString Version;
    QString MessageText; ///< The result or the error; in a progress reply a new stage, or empty.
    QString LayerName;
    int CopiedCount = 0;
    TCorelSelectionInfo Selection;
    TNestResult NestResult;
    bool IsProgress = false;
    int ProgressDone = 0;
    int ProgressTotal = 0;
};
