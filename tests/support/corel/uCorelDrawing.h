#pragma once

#include <QColor>
#include <QPainterPath>
#include <QStringList>
#include <QTransform>

#include <memory>
#include <optional>
#include <vector>

// The documents of the simulated CorelDRAW, for tests to draw in and to look at. All lengths here are millimetres with
// y up, so a QRectF's top() is the lower edge; only the automation objects speak the document's unit.

struct TCdrSegment {
    QPointF End;
    int Type = 0; ///< 0 a line, 1 a cubic curve.
    QPointF Control1;
    QPointF Control2;
};

struct TCdrSubPath {
    QPointF Start;
    std::vector<TCdrSegment> Segments;
    bool Closed = false;
};

using TCdrCurve = std::vector<TCdrSubPath>;

/// A sub-path that ends where it began is closed.
TCdrCurve CdrCurve(const QPainterPath& path);
TCdrCurve CdrRectangle(double left, double bottom, double width, double height);
TCdrCurve CdrCircle(QPointF centre, double radius);
TCdrCurve CdrPolygon(const QList<QPointF>& corners, bool closed = true);

struct TCdrShape;
using TCdrShapes = std::vector<std::shared_ptr<TCdrShape>>;

struct TCdrShape {
    int StaticID = 0;
    int Type = 3;
    QString Name;
    TCdrCurve Curve;
    TCdrShapes Members;          ///< Of a group.
    bool HasDisplayCurve = true; ///< Without one, the curve shows only after ConvertToCurves.
    int Effects = 0;
    bool Filled = true;
    bool WindingFill = false;
    double Rotation = 0;
    double OutlineWidth = 0.2;
    QColor OutlineColour = Qt::black;

    /// Its own curve and those of its members.
    QPainterPath Path() const;
    QRectF Bounds() const { return Path().boundingRect(); }
    void Transform(const QTransform& transform);
    void Move(double dx, double dy) { Transform(QTransform::fromTranslate(dx, dy)); }
};

struct TCdrImport {
    QString FileName;
    QByteArray Content;
};

struct TCdrLayer {
    QString Name;
    TCdrShapes Shapes;
    std::vector<TCdrImport> Imports;
};

struct TCdrPage {
    QString Name;
    QRectF Bounds{-105, -148.5, 210, 297};
    std::vector<std::shared_ptr<TCdrLayer>> Layers;

    std::shared_ptr<TCdrLayer> AddLayer(const QString& name);
    QStringList LayerNames() const;
};

/// Where a shape is: in the list of a layer, or of a group on that layer.
struct TCdrPlace {
    std::shared_ptr<TCdrPage> Page;
    std::shared_ptr<TCdrLayer> Layer;
    TCdrShapes* Siblings = nullptr;
    std::shared_ptr<TCdrShape> Shape;
};

/// It begins with one page, "Sayfa 1", that has one layer, "Katman 1".
struct TCdrDocument {
    explicit TCdrDocument(const QString& name);

    QString Name;
    QString FullFileName;
    int Unit = 1; ///< 1 inch, 3 millimetre, 4 centimetre.
    std::vector<std::shared_ptr<TCdrPage>> Pages;
    std::shared_ptr<TCdrPage> ActivePage;
    TCdrShapes Selection;
    int OpenCommandGroups = 0;
    QStringList UndoSteps; ///< A command group's name, or the member that changed the document outside of one.
    int LastStaticID = 0;

    /// Adds a page with one layer and makes it the active one.
    TCdrPage& AddPage();
    TCdrLayer& ActiveLayer() const { return *ActivePage->Layers.front(); }

    /// Puts a copy of the shape on the layer, with new static ids.
    std::shared_ptr<TCdrShape> Insert(TCdrLayer& layer, const TCdrShape& shape);
    /// Draws a shape on the active layer and adds it to the selection.
    std::shared_ptr<TCdrShape> Draw(const TCdrCurve& curve, int type = 3, const QString& name = {});
    /// Moves the shapes into a new group on the active layer, which takes their place in the selection.
    std::shared_ptr<TCdrShape> Group(const TCdrShapes& members, const QString& name = {});
    void Delete(std::shared_ptr<TCdrShape> shape);
    std::optional<TCdrPlace> Find(int staticId) const;
};
