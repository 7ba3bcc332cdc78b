// A small model of Illustrator's scripting objects, and `sim`, through which tests build and inspect documents.
// It ends by removing the built-ins that Illustrator's ECMAScript 3 engine lacks, so it must not need them later.

var app, sim;
var CoordinateSystem = {DOCUMENTCOORDINATESYSTEM: "document", ARTBOARDCOORDINATESYSTEM: "artboard"};
var ElementPlacement = {PLACEATBEGINNING: "beginning", PLACEATEND: "end"};
var Transformation = {DOCUMENTORIGIN: "origin", CENTER: "center"};
var Justification = {LEFT: "left", CENTER: "center", RIGHT: "right"};

function RGBColor() {
    this.red = this.green = this.blue = 0;
}

(function (global) {
    var define = Object.defineProperty, stringify = JSON.stringify, parse = JSON.parse;
    var encoder = new TextEncoder(), decoder = new TextDecoder();
    var documents = [], lastId = 0, failures = {};

    function assign(target, values) {
        for (var name in values)
            target[name] = values[name];
        return target;
    }

    function map(list, convert) {
        var result = [];
        for (var i = 0; i < list.length; i++)
            result.push(convert(list[i]));
        return result;
    }

    /// Links between objects are not enumerable, so that sim.json shows a document as a tree.
    function link(object, name, value) {
        define(object, name, {value: value, writable: true});
    }

    function computed(object, name, get, set) {
        define(object, name, {get: get, set: set});
    }

    /// Every change of a document passes here, and fails when the test has asked for it.
    function step(name) {
        if (name in failures && --failures[name] === 0)
            throw new Error(name + " failed");
    }

    // Points are stored in document coordinates. In the artboard system scripts see them from the active
    // artboard's top left corner.
    function shifted(point, sign) {
        var rect = app.activeDocument.boards[app.activeDocument.activeBoard];
        var moves = app.coordinateSystem === CoordinateSystem.ARTBOARDCOORDINATESYSTEM ? sign : 0;
        return [point[0] + moves * rect[0], point[1] + moves * rect[1]];
    }
    function shown(point) { return shifted(point, -1); }
    function stored(point) { return shifted(point, 1); }

    /// As in Illustrator, index 0 is the front.
    function insert(parent, list, object, atEnd) {
        link(object, "parent", parent);
        list.splice(atEnd ? list.length : 0, 0, object);
        link(object, "remove", function () {
            step("remove");
            for (var i = list.length - 1; i >= 0; i--) {
                if (list[i] === object)
                    list.splice(i, 1);
            }
        });
        return object;
    }

    function ofType(items, typename) {
        var result = [];
        map(items, function (item) { if (item.typename === typename) result.push(item); });
        return result;
    }

    /// A group's page items include those of its inner groups.
    function descendants(group) {
        return [].concat.apply([], map(group.items, function (item) {
            return item.typename === "GroupItem" ? [item].concat(descendants(item)) : [item];
        }));
    }

    function makeContainer(owner) {
        function requireWritable(name) {
            step(name);
            if (owner.locked)
                throw new Error("Target layer cannot be modified");
        }
        function rectangle(top, left, width, height) {
            requireWritable("rectangle");
            var corner = stored([left, top - height]);
            return sim.rectangle(owner, corner[0], corner[1], width, height);
        }
        function addGroup() {
            requireWritable("groupItems.add");
            return sim.item(owner, "GroupItem");
        }
        function pointText(anchor) {
            requireWritable("pointText");
            var textRange = {characterAttributes: {size: 12}, paragraphAttributes: {justification: Justification.LEFT}};
            return sim.item(owner, "TextFrame", {anchor: stored(anchor), contents: "", textRange: textRange});
        }
        function collection(name, typename, methods) {
            computed(owner, name, function () { return assign(ofType(owner.items, typename), methods); });
        }

        owner.items = [];
        collection("pathItems", "PathItem", {rectangle: rectangle});
        if (owner.typename === "CompoundPathItem")
            return;
        collection("groupItems", "GroupItem", {add: addGroup});
        collection("textFrames", "TextFrame", {pointText: pointText});
        computed(owner, "pageItems", function () {
            return owner.typename === "GroupItem" ? descendants(owner) : owner.items.slice(0);
        });
    }

    function transform(item, m) {
        function apply(point) {
            var p = shown(point);
            return stored([m.mValueA * p[0] + m.mValueC * p[1] + m.mValueTX,
                           m.mValueB * p[0] + m.mValueD * p[1] + m.mValueTY]);
        }
        if (item.points)
            item.points = map(item.points, function (point) { return map(point, apply); });
        map(item.items || [], function (child) { transform(child, m); });
    }

    function copyInto(parent, item, atEnd) {
        var values = parse(stringify(item));
        delete values.items;
        delete values.uuid;
        var copy = newItem(parent, item.typename, values, atEnd);
        map(item.items || [], function (child) { copyInto(copy, child, true); });
        return copy;
    }

    function newItem(parent, typename, values, atEnd) {
        var item = {typename: typename, name: "", hidden: false, locked: false};
        if (sim.hasUuids)
            item.uuid = String(++lastId);
        if (typename === "GroupItem" || typename === "CompoundPathItem")
            makeContainer(item);
        if (typename === "PathItem") {
            assign(item, {closed: true, guides: false, clipping: false, evenodd: false, filled: true, stroked: false});
            computed(item, "pathPoints", function () {
                return map(item.points, function (p) {
                    return {anchor: shown(p[0]), leftDirection: shown(p[1]), rightDirection: shown(p[2])};
                });
            });
        }
        link(item, "duplicate", function (target, placement) {
            step("duplicate");
            return copyInto(target, item, placement === ElementPlacement.PLACEATEND);
        });
        link(item, "transform", function (matrix, positions, patterns, gradients, strokes, lineWidths, about) {
            step("transform");
            var whole = positions && patterns && gradients && strokes;
            if (!whole || lineWidths !== 100 || about !== Transformation.DOCUMENTORIGIN)
                throw new Error("This kind of transformation is not simulated");
            transform(item, matrix);
        });
        return insert(parent, parent.items, assign(item, values), atEnd);
    }

    function newDocument(name, artboard) {
        var doc = {typename: "Document", id: ++lastId, name: name, boards: [artboard], activeBoard: 0, stack: []};
        var activeLayer;
        function addLayer() {
            step("layers.add");
            activeLayer = {typename: "Layer", name: "Layer " + (doc.stack.length + 1), locked: false};
            makeContainer(activeLayer);
            return insert(doc, doc.stack, activeLayer);
        }

        link(doc, "selection", []);
        computed(doc, "fullName", function () {
            if (!doc.file)
                throw new Error("The document was never saved");
            return {fsName: doc.file};
        });
        computed(doc, "layers", function () { return assign(doc.stack.slice(0), {add: addLayer}); });
        computed(doc, "activeLayer", function () { return activeLayer; }, function (layer) {
            step("activeLayer");
            activeLayer = layer;
        });
        computed(doc, "artboards", function () {
            var boards = map(doc.boards, function (rect) {
                return {artboardRect: shown(rect.slice(0, 2)).concat(shown(rect.slice(2)))};
            });
            return assign(boards, {getActiveArtboardIndex: function () { return doc.activeBoard; }});
        });
        addLayer();
        documents.push(doc);
        return app.activeDocument = doc;
    }

    documents.add = function () {
        step("documents.add");
        return newDocument("Untitled-1", [0, 792, 612, 0]);
    };

    app = {
        documents: documents,
        coordinateSystem: CoordinateSystem.ARTBOARDCOORDINATESYSTEM,
        getIdentityMatrix: function () {
            return {mValueA: 1, mValueB: 0, mValueC: 0, mValueD: 1, mValueTX: 0, mValueTY: 0};
        },
        textFonts: {
            getByName: function (name) {
                if (!sim.fonts[name])
                    throw new Error("No such element");
                return {name: name};
            }
        }
    };

    sim = {
        hasUuids: true, ///< Older versions give their items no identifier.
        fonts: {ArialMT: true},

        /// Opens and activates a document with one layer. The artboard is [left, top, right, bottom].
        open: newDocument,
        /// An item of any type in front of the parent's others.
        item: function (parent, typename, values) { return newItem(parent, typename, values); },
        /// A closed path. A point is a corner [x, y], or [anchor, left direction, right direction].
        path: function (parent, points, values) {
            var full = map(points, function (point) { return point.length === 2 ? [point, point, point] : point; });
            return newItem(parent, "PathItem", assign({points: full}, values));
        },
        rectangle: function (parent, left, bottom, width, height, values) {
            var right = left + width, top = bottom + height;
            return sim.path(parent, [[left, bottom], [right, bottom], [right, top], [left, top]], values);
        },
        /// Makes the count-th next use of a step fail with "<name> failed".
        fail: function (name, count) { failures[name] = count || 1; },
        /// A document shows its layers as `stack`, a container its members as `items`, a path its `points`.
        json: stringify,
        /// The way in and out for texts: Duktape's own strings are not UTF-8 beyond the basic plane.
        run: function (utf8) { return encoder.encode(String(global.eval(decoder.decode(utf8)))); }
    };

    function withdraw(owner, names) {
        map(names.split(" "), function (name) { delete owner[name]; });
    }
    withdraw(Array.prototype, "every filter forEach indexOf lastIndexOf map reduce reduceRight some");
    withdraw(Array, "isArray");
    withdraw(String.prototype, "trim startsWith endsWith includes repeat codePointAt");
    withdraw(Function.prototype, "bind");
    withdraw(Date, "now");
    withdraw(Math, "cbrt clz32 hypot imul log10 log2 sign trunc");
    withdraw(Object, "assign create defineProperties defineProperty freeze getOwnPropertyNames getPrototypeOf is keys");
    withdraw(global, "JSON Proxy Reflect TextDecoder TextEncoder");
})(this);
