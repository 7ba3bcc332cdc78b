/*
 * Holds the drawing model behind the automation objects: pages own layers, layers own shapes, and
 * groups own member shapes to any depth. Outlines come from QPainterPath and are turned back into
 * one when bounds are needed. Shapes enter a layer through Insert, which copies them and numbers
 * the copies from LastStaticID. Find locates them by that number, and Delete depends on it.
 */
#include "tests/support/corel/uCorelDrawing.h"

#include "common/uFormat.h"

namespace {

constexpr int GroupType = 7;

// Copying the struct copies only the member pointers, so each member is replaced by its own copy.
// A group takes its number before its members: with 5 as the last id, a group of two becomes 6 and
// its members 7 and 8.
std::shared_ptr<TCdrShape> DeepCopy(const TCdrShape& shape, int& lastStaticId)
{
    auto copy = std::make_shared<TCdrShape>(shape);
    copy->StaticID = ++lastStaticId;
    for (auto& member : copy->Members)
        member = DeepCopy(*member, lastStaticId);
    return copy;
}

// Searches depth first and fills in Siblings and Shape on a hit; Page and Layer are the caller's
// to set.
bool FindAmong(TCdrShapes& shapes, int staticId, TCdrPlace& place)
{
    for (const auto& shape : shapes) {
        if (shape->StaticID == staticId) {
            place.Siblings = &shapes;
            place.Shape = shape;
            return true;
        }
        if (FindAmong(shape->Members, staticId, place))
            return true;
    }
    return false;
}

} // namespace

TCdrCurve CdrCurve(const QPainterPath& path)
{
    TCdrCurve curve;
    // A cubic takes three elements: the first control point, the second, then the end. The two
    // after the first match no branch below, so the loop passes over them.
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element element = path.elementAt(i);
        if (element.isMoveTo())
            curve.push_back({element});
        else if (element.isLineTo())
            curve.back().Segments.push_back({element});
        else if (element.isCurveTo())
            curve.back().Segments.push_back({path.elementAt(i + 2), 1, element, path.elementAt(i + 1)});
    }
    // Must come before the closing test, which calls back() on the segments and needs at least
    // one. It drops moves that draw nothing.
    std::erase_if(curve, [](const TCdrSubPath& subPath) { return subPath.Segments.empty(); });
    for (TCdrSubPath& subPath : curve)
        subPath.Closed = subPath.Segments.back().End == subPath.Start;
    return curve;
}

TCdrCurve CdrRectangle(double left, double bottom, double width, double height)
{
    QPainterPath path;
    path.addRect(left, bottom, width, height);
    return CdrCurve(path);
}

TCdrCurve CdrCircle(QPointF centre, double radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return CdrCurve(path);
}

// Needs at least one corner. Three corners give three segments when closed and two when open; do
// not repeat the first corner at the end, or closing adds a segment of no length.
TCdrCurve CdrPolygon(const QList<QPointF>& corners, bool closed)
{
    TCdrSubPath subPath{corners.front(), {}, closed};
    for (const QPointF& corner : corners.sliced(1))
        subPath.Segments.push_back({corner});
    if (closed)
        subPath.Segments.push_back({subPath.Start});
    return {subPath};
}

QPainterPath TCdrShape::Path() const
{
    QPainterPath path;
    for (const TCdrSubPath& subPath : Curve) {
        path.moveTo(subPath.Start);
        for (const TCdrSegment& segment : subPath.Segments) {
            if (segment.Type == 1)
                path.cubicTo(segment.Control1, segment.Control2, segment.End);
            else
                path.lineTo(segment.End);
        }
    }
    for (const auto& member : Members)
        path.addPath(member->Path());
    return path;
}

void TCdrShape::Transform(const QTransform& transform)
{
    for (TCdrSubPath& subPath : Curve) {
        subPath.Start = transform.map(subPath.Start);
        for (TCdrSegment& segment : subPath.Segments) {
            for (QPointF* point : {&segment.End, &segment.Control1, &segment.Control2})
                *point = transform.map(*point);
        }
    }
    for (const auto& member : Members)
        member->Transform(transform);
}

std::shared_ptr<TCdrLayer> TCdrPage::AddLayer(const QString& name)
{
    return Layers.emplace_back(std::make_shared<TCdrLayer>(TCdrLayer{name}));
}

QStringList TCdrPage::LayerNames() const
{
    QStringList names;
    for (const auto& layer : Layers)
        names << layer->Name;
    return names;
}

TCdrDocument::TCdrDocument(const QString& name) : Name(name)
{
    AddPage();
}

TCdrPage& TCdrDocument::AddPage()
{
    ActivePage = Pages.emplace_back(std::make_shared<TCdrPage>());
    // The new page is already counted, so the second one is named "Sayfa 2".
    ActivePage->Name = Format("Sayfa %d", Pages.size());
    ActivePage->AddLayer("Katman 1");
    return *ActivePage;
}

std::shared_ptr<TCdrShape> TCdrDocument::Insert(TCdrLayer& layer, const TCdrShape& shape)
{
    return layer.Shapes.emplace_back(DeepCopy(shape, LastStaticID));
}

std::shared_ptr<TCdrShape> TCdrDocument::Draw(const TCdrCurve& curve, int type, const QString& name)
{
    return Selection.emplace_back(Insert(ActiveLayer(), {.Type = type, .Name = name, .Curve = curve}));
}

std::shared_ptr<TCdrShape> TCdrDocument::Group(const TCdrShapes& members, const QString& name)
{
    const TCdrShapes moved = members; // They may be the selection itself.
    for (const auto& member : moved)
        Delete(member);
    auto group = Draw({}, GroupType, name);
    // Members are attached after Draw because Insert would copy them; this way they keep their
    // static ids and existing pointers to them stay good.
    group->Members = moved;
    group->HasDisplayCurve = false;
    return group;
}

// Taken by value, so the pointer compared with stays intact while the lists are erased from. A
// shape that is not in the document makes value() throw.
void TCdrDocument::Delete(std::shared_ptr<TCdrShape> shape)
{
    std::erase(*Find(shape->StaticID).value().Siblings, shape);
    std::erase(Selection, shape);
}

std::optional<TCdrPlace> TCdrDocument::Find(int staticId) const
{
    for (const auto& page : Pages) {
        for (const auto& layer : page->Layers) {
            if (TCdrPlace place{page, layer}; FindAmong(layer->Shapes, staticId, place))
                return place;
        }
    }
    return std::nullopt;
}
