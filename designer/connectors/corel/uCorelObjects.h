#pragma once

#include "designer/connectors/corel/uCorelConnection.h"
#include "designer/geometry/uNestTypes.h"

#include <functional>
#include <optional>

// What every user of CorelDRAW's object model needs.

/// The values of Shape.Type that the program tells apart.
enum TCorelShapeType : int {
    cstRectangle = 1,
    cstEllipse = 2,
    cstCurve = 3,
    cstPolygon = 4,
    cstBitmap = 5,
    cstText = 6,
    cstGroup = 7,
    cstPerfectShape = 26,
};

/// CorelDRAW's unit code.
constexpr int CorelMillimetre = 3;
/// Members this many levels below a selected group are still read.
constexpr int MaxCorelGroupDepth = 32;

int CountOf(const TVariant& collection);
/// Collections count from 1.
TVariant ItemOf(const TVariant& collection, int number);
TVariants ItemsOf(const TVariant& collection);

/// Lengths cross in the document's unit; this turns them into millimetres.
double MillimetresPerUnit(const TVariant& application, const TVariant& document);

int ShapeTypeOf(const TVariant& shape);
bool HasEffects(const TVariant& shape);
/// True when the shape is filled by the non-zero rule.
bool HasWindingFill(const TVariant& shape);
/// The page's shape with that static id, also inside a group; no object when there is none.
TVariant FindShape(const TVariant& page, int staticId);
/// A line or a cubic segment with its coordinates multiplied by the scale; nothing for any other kind.
std::optional<TCurveSegment> ReadSegment(const TVariant& segment, double scale);

/// Runs the step and puts the context in front of the message of an automation error that leaves it.
template <class TStep>
auto WithContext(const QString& context, const TStep& step)
{
    try {
        return step();
    } catch (const EAutomationError& error) {
        throw EAutomationError(error.ErrorCode(), context.toStdString() + ": " + error.what());
    }
}

/// Makes the changes to a document one undo step. Call End after the last one; after a failure the destructor closes
/// the group, without hiding that failure behind one of its own.
class TCommandGroup {
public:
    TCommandGroup(TVariant document, const QString& name);
    ~TCommandGroup();
    TCommandGroup(const TCommandGroup&) = delete;
    TCommandGroup& operator=(const TCommandGroup&) = delete;

    void End();

private:
    TVariant FDocument; ///< No object once the group is closed.
};

/// Creates a layer and lets `draw` fill it, all as one undo step. After a failure the layer is deleted again.
void DrawOnNewLayer(const TVariant& document, const TVariant& page, const QString& undoName, const QString& layerName,
                    const std::function<void(const TVariant& layer)>& draw);
