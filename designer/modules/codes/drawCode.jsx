// Draws a designer code in the middle of Illustrator's active artboard, and returns "OK" or what went wrong.
// The program appends the call, with the code as its argument. Illustrator's engine is ECMAScript 3.
// The code is measured in modules with y downward; Illustrator in points with y upward.

(function (code) {
    var unit = code.scale * 72 / 25.4;
    var group, left, top;

    function grey(level) {
        var colour = new RGBColor();
        colour.red = colour.green = colour.blue = level;
        return colour;
    }

    function addRectangle(box, colour) {
        var item = group.pathItems.rectangle(top - box[1] * unit, left + box[0] * unit, box[2] * unit, box[3] * unit);
        item.stroked = false;
        item.filled = true;
        item.fillColor = colour;
    }

    function findFont(name) {
        try {
            return app.textFonts.getByName(name);
        } catch (missing) {
            return null;
        }
    }

    function addLabel(label, font, colour) {
        var frame = group.textFrames.pointText([left + label[0] * unit, top - label[1] * unit]);
        frame.contents = label[3];
        frame.textRange.paragraphAttributes.justification = Justification.CENTER;
        var letters = frame.textRange.characterAttributes;
        letters.size = label[2] * unit;
        letters.fillColor = colour;
        if (font)
            letters.textFont = font;
    }

    function draw(doc) {
        var area = doc.artboards[doc.artboards.getActiveArtboardIndex()].artboardRect;
        left = (area[0] + area[2] - code.width * unit) / 2;
        top = (area[1] + area[3] + code.height * unit) / 2;
        group = doc.activeLayer.groupItems.add();
        group.name = "Dralvo";

        var black = grey(0), font = code.labels.length > 0 ? findFont("ArialMT") : null, i;
        addRectangle([0, 0, code.width, code.height], grey(255));
        for (i = 0; i < code.bars.length; i++)
            addRectangle(code.bars[i], black);
        for (i = 0; i < code.labels.length; i++)
            addLabel(code.labels[i], font, black);
    }

    var previousSystem = app.coordinateSystem;
    try {
        var target = app.documents.length > 0 ? app.activeDocument : app.documents.add();
        app.coordinateSystem = CoordinateSystem.DOCUMENTCOORDINATESYSTEM;
        draw(target);
        return "OK";
    } catch (error) {
        try {
            if (group)
                group.remove();
        } catch (ignored) {
            // The first error is the one to report.
        }
        return String(error && error.message ? error.message : error);
    } finally {
        app.coordinateSystem = previousSystem;
    }
})
