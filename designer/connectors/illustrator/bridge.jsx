// Dralvo's work inside Illustrator. The program appends one call of selvonBridge to this text and gets one JSON
// object back. Illustrator's engine is ECMAScript 3: there is no JSON, and arrays have no forEach, map or indexOf.
// Lengths are points, y grows upward, and Illustrator's objects are compared with ==.

function selvonBridge(action, request) {
    var MAX_DEPTH = 32;
    var SHEET_GAP = 20 * 72 / 25.4;

    function fail(message) {
        throw new Error(message);
    }

    function messageOf(error) {
        return String(error && error.message ? error.message : error);
    }

    function map(list, convert) {
        var result = [];
        for (var i = 0, count = list.length; i < count; i++)
            result.push(convert(list[i]));
        return result;
    }

    function indexOf(list, item) {
        for (var i = 0, count = list.length; i < count; i++) {
            if (list[i] == item)
                return i;
        }
        return -1;
    }

    function quote(text) {
        return '"' + text.replace(/["\\\x00-\x1f\u2028\u2029]/g, function (character) {
            if (character === '"' || character === "\\")
                return "\\" + character;
            return "\\u" + ("000" + character.charCodeAt(0).toString(16)).slice(-4);
        }) + '"';
    }

    // Without blanks and in insertion order: an unchanged snapshot is the same text every time.
    function toJson(value) {
        if (typeof value === "string")
            return quote(value);
        if (typeof value === "number" && !isFinite(value))
            fail("Gecersiz sayisal deger.");
        if (value === null || typeof value !== "object")
            return String(value);
        if (value instanceof Array)
            return "[" + map(value, toJson).join(",") + "]";
        var members = [];
        for (var name in value) {
            if (value.hasOwnProperty(name))
                members.push(quote(name) + ":" + toJson(value[name]));
        }
        return "{" + members.join(",") + "}";
    }

    // Counted by walking the parent's lists: some versions cannot report the stacking order of a selected path.
    // A layer counts among its namesakes only, so that a new result layer does not shift it.
    function positionOf(item, parent) {
        var siblings;
        if (item.typename === "Layer") {
            siblings = [];
            for (var i = 0; i < parent.layers.length; i++) {
                if (parent.layers[i].name === item.name)
                    siblings.push(parent.layers[i]);
            }
        } else {
            siblings = parent.typename === "CompoundPathItem" ? parent.pathItems : parent.pageItems;
        }
        var position = indexOf(siblings, item);
        if (position < 0)
            fail("Kaynak nesne üst öğesinde bulunamadı.");
        return position;
    }

    function locate(item) {
        if (item.uuid)
            return String(item.uuid);
        var levels = [];
        for (var level = item; level.typename !== "Document"; level = level.parent) {
            if (!level.parent)
                fail("Kaynak nesnenin üst öğesi bulunamadı.");
            if (level.parent.typename === "Application")
                fail("Nesnenin kaynak belgesi belirlenemedi.");
            levels.push([level.typename, positionOf(level, level.parent), String(level.name)]);
        }
        return levels;
    }

    function readPoint(point) {
        return [map(point.anchor, Number), map(point.leftDirection, Number), map(point.rightDirection, Number)];
    }

    function readPath(path) {
        if (!path.closed || path.guides || path.clipping)
            fail("Yol kapali olmali ve kilavuz ya da kirpma yolu olmamali.");
        return {kind: "path", evenodd: Boolean(path.evenodd), points: map(path.pathPoints, readPoint)};
    }

    function directMembers(group) {
        var items = group.pageItems, members = [];
        for (var i = 0, count = items.length; i < count; i++) {
            if (items[i].parent == group)
                members.push(items[i]);
        }
        return members;
    }

    function readArt(item, depth) {
        function readChildren(members, whenEmpty) {
            if (members.length === 0)
                fail(whenEmpty);
            return map(members, function (member) { return readArt(member, depth + 1); });
        }

        if (depth > MAX_DEPTH)
            fail("Grup derinligi siniri asildi.");
        if (item.hidden || item.locked)
            fail("Gizli veya kilitli nesne.");
        if (item.typename === "PathItem")
            return readPath(item);
        if (item.typename === "CompoundPathItem")
            return {kind: "compound", children: readChildren(item.pathItems, "Bilesik yol bos.")};
        if (item.typename !== "GroupItem")
            fail("Desteklenmeyen nesne: " + item.typename);
        if (item.clipped)
            fail("Kirpma maskeli grup.");
        return {kind: "group", children: readChildren(directMembers(item), "Grup bos.")};
    }

    function readPart(item, number) {
        var name = String(item.name || "Parca " + number);
        try {
            return {name: name, key: locate(item), geometry: readArt(item, 0)};
        } catch (error) {
            fail(name + " - " + messageOf(error));
        }
    }

    // A layer is never part of a selection, and only layers stand above it.
    function hasSelectedAncestor(item, selection) {
        for (var above = item.parent; above && above.typename !== "Layer"; above = above.parent) {
            if (indexOf(selection, above) >= 0)
                return true;
        }
        return false;
    }

    function filePath(doc) {
        try {
            return String(doc.fullName.fsName);
        } catch (neverSaved) {
            return "";
        }
    }

    // The selection as data, and its live items in the same order.
    function capture(doc) {
        if (doc.scaleFactor !== undefined && doc.scaleFactor !== 1)
            fail("Buyuk tuval henuz desteklenmiyor.");
        // While the user types, the selection is a range of characters and no list of items.
        var selection = doc.selection;
        if (!selection || !selection.length || selection.typename === "TextRange")
            fail("Illustrator'da kapali vektorleri secin.");

        var items = [], parts = [];
        for (var i = 0; i < selection.length; i++) {
            if (!hasSelectedAncestor(selection[i], selection)) {
                parts.push(readPart(selection[i], i + 1));
                items.push(selection[i]);
            }
        }
        if (items.length === 0)
            fail("Secimde islenebilir nesne yok.");

        var board = doc.artboards.getActiveArtboardIndex();
        var rect = map(doc.artboards[board].artboardRect, Number);
        var snapshot = {document: String(doc.name), path: filePath(doc), board: board, rect: rect, parts: parts};
        return {items: items, right: rect[2], top: rect[1], snapshot: toJson(snapshot)};
    }

    function isWholeIn(value, lowest, highest) {
        return value === Math.floor(value) && value >= lowest && value <= highest;
    }

    function checkSheets() {
        if (!isWholeIn(request.sheetCount, 1, request.placements.length))
            fail("Gecersiz levha sayisi.");
        for (var i = 0; i < request.placements.length; i++) {
            if (!isWholeIn(request.placements[i].sheet, 0, request.sheetCount - 1))
                fail("Gecersiz parca levhasi.");
        }
    }

    // Turns the part about its origin (ox, oy) and brings that origin to (x, y) on the sheet.
    function placementMatrix(placement, sheetLeft, sheetBottom) {
        var angle = placement.angle * Math.PI / 180, cos = Math.cos(angle), sin = Math.sin(angle);
        var matrix = app.getIdentityMatrix();
        matrix.mValueA = cos;
        matrix.mValueB = sin;
        matrix.mValueC = -sin;
        matrix.mValueD = cos;
        matrix.mValueTX = sheetLeft + placement.x - (cos * placement.ox - sin * placement.oy);
        matrix.mValueTY = sheetBottom + placement.y - (sin * placement.ox + cos * placement.oy);
        return matrix;
    }

    // The sheets stand in a row to the right of the artboard, level with its top.
    function drawSheets(layer, source) {
        function leftOf(sheet) {
            return source.right + SHEET_GAP + sheet * (request.width + SHEET_GAP);
        }

        for (var sheet = 0; sheet < request.sheetCount; sheet++) {
            var frame = layer.pathItems.rectangle(source.top, leftOf(sheet), request.width, request.height);
            frame.name = "LEVHA_" + (sheet + 1);
            frame.filled = false;
            frame.stroked = true;
        }
        for (var i = 0; i < request.placements.length; i++) {
            var placement = request.placements[i];
            var matrix = placementMatrix(placement, leftOf(placement.sheet), source.top - request.height);
            var copy = source.items[placement.index].duplicate(layer, ElementPlacement.PLACEATEND);
            copy.transform(matrix, true, true, true, true, 100, Transformation.DOCUMENTORIGIN);
        }
    }

    // Leaves one new layer with everything on it, or nothing.
    function exportLayout(doc) {
        var source = capture(doc);
        if (source.snapshot !== request.snapshot)
            fail("Kaynak belge, calisma yuzeyi veya secim degisti. Secimi yeniden okuyun.");
        checkSheets();

        var activeLayer = doc.activeLayer;
        var layer = doc.layers.add();
        try {
            layer.name = request.layer;
            drawSheets(layer, source);
            doc.activeLayer = activeLayer;
            return {layer: String(layer.name), sheetCount: request.sheetCount, count: request.placements.length};
        } catch (error) {
            var message = messageOf(error);
            try {
                layer.remove();
            } catch (cleanupError) {
                message += " Temizleme hatasi: " + messageOf(cleanupError);
            }
            try {
                doc.activeLayer = activeLayer;
            } catch (ignored) {
            }
            fail(message);
        }
    }

    function dispatch() {
        if (action === "probe")
            return {version: String(app.version), build: String(app.buildNumber)};
        if (app.documents.length === 0)
            fail("Illustrator'da acik belge yok.");

        var coordinateSystem = app.coordinateSystem;
        try {
            app.coordinateSystem = CoordinateSystem.DOCUMENTCOORDINATESYSTEM;
            if (action === "read")
                return {snapshot: capture(app.activeDocument).snapshot};
            if (action === "export")
                return exportLayout(app.activeDocument);
            fail("Bilinmeyen Illustrator islemi.");
        } finally {
            app.coordinateSystem = coordinateSystem;
        }
    }

    try {
        return toJson(dispatch());
    } catch (error) {
        return toJson({error: messageOf(error)});
    }
}
