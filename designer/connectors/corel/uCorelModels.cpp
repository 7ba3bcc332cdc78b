/*
 * Gives a shape type code its Turkish label for the user; a code without a label keeps its number,
 * so 26 becomes "Diğer (26)".
 */
#include "designer/connectors/corel/uCorelModels.h"

#include "common/uFormat.h"
#include "designer/connectors/corel/uCorelObjects.h"

QString ShapeTypeName(int shapeType)
{
    switch (shapeType) {
    case cstRectangle:
        return "Dikdörtgen";
    case cstEllipse:
        return "Elips";
    case cstCurve:
        return "Eğri";
    case cstPolygon:
        return "Çokgen";
    case cstBitmap:
        return "Bitmap";
    case cstText:
        return "Metin";
    case cstGroup:
        return "Grup";
    default:
        return Format("Diğer (%d)", shapeType);
    }
}
