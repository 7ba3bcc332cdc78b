/*
 * Checks the exact text WriteDxfFile produces, and that a failed write leaves the old target
 * alone. The fixture reads a sample drawing, builds its parts and places two of the three by hand.
 * Output is made from the source entities, moved and turned, so curves remain curves and are not
 * replaced by the flattened contours used for nesting.
 */
#include "designer/connectors/dxf/uDxfContours.h"
#include "tests/designer/connectors/dxf/uDxfSamples.h"
#include "tests/support/uTesting.h"

using testing::ElementsAre;

namespace {

class DxfWriting : public testing::Test {
protected:
    void Write() const { WriteDxfFile(Target, Drawing, Built.Parts, Built.PartEntities, Layout); }

    TTempFolder Folder;
    // Exists beforehand with known content, so the tests can tell a replaced file from an
    // untouched one.
    const QString Target = Folder.Write("out.dxf", "old");
    // The order of these members matters: the parts are built from this drawing, and the
    // placements in Layout are computed from the parts.
    const TDxfDrawing Drawing = ReadDxfFile(Folder.Write("in.dxf", DxfFile(CurvedGroups)));
    const TDxfParts Built = BuildDxfParts(Drawing, 0.1);
    TNestResult Layout{
        .Settings = {.SheetWidth = 1000, .SheetHeight = 500},
        .Placements = {PlacementOf(Built.Parts, 1, 0, {10.5, 20}), PlacementOf(Built.Parts, 0, 1, {100, 200}, 90)},
        .Unplaced = {2},
        .TotalCount = 3,
        .SheetCount = 2};
};

QString Layer(const char* handle, const char* name, int colour)
{
    return Format(
        "0 LAYER 5 %s 330 10 100 AcDbSymbolTableRecord 100 AcDbLayerTableRecord 2 %s 70 0 62 %d 6 CONTINUOUS ", handle,
        name, colour);
}

} // namespace

TEST_F(DxfWriting, FramesAndMovedSourceEntitiesReplaceTheTarget)
{
    Write();
    // Sheet 2 starts at x = 1020, which is the width of 1000 and a gap of 20. The hole's centre
    // lies at (30, 20) from the plate's corner; a turn of 90° makes that (-20, 30), and adding
    // (100, 200) and the sheet's 1020 gives (1100, 230). The unplaced disc does not appear.
    // Handles count on in hexadecimal, from 19 to 1A.
    const QString expected =
        "0 SECTION 2 HEADER 9 $ACADVER 1 AC1015 9 $INSUNITS 70 4 9 $HANDSEED 5 10000 0 ENDSEC "
        "0 SECTION 2 TABLES 0 TABLE 2 LAYER 5 10 330 0 100 AcDbSymbolTable 70 4 " +
        Layer("11", "0", 7) + Layer("12", "KESIM", 7) + Layer("13", "LEVHA_1", 8) + Layer("14", "LEVHA_2", 8) +
        "0 ENDTAB 0 ENDSEC 0 SECTION 2 ENTITIES "
        "0 LWPOLYLINE 5 15 100 AcDbEntity 8 LEVHA_1 100 AcDbPolyline 90 4 70 1 "
        "10 0 20 0 10 1000 20 0 10 1000 20 500 10 0 20 500 "
        "0 LWPOLYLINE 5 16 100 AcDbEntity 8 LEVHA_2 100 AcDbPolyline 90 4 70 1 "
        "10 1020 20 0 10 2020 20 0 10 2020 20 500 10 1020 20 500 "
        "0 SPLINE 5 17 100 AcDbEntity 8 KESIM 100 AcDbSpline 210 0 220 0 230 1 70 8 71 3 72 8 73 4 74 0 "
        "40 0 40 0 40 0 40 0 40 2.5 40 2.5 40 2.5 40 2.5 "
        "10 10.5 20 20 30 0 10 10.5 20 50 30 0 10 60.5 20 50 30 0 10 60.5 20 20 30 0 "
        "0 LWPOLYLINE 5 18 100 AcDbEntity 8 KESIM 100 AcDbPolyline 90 2 70 0 10 10.5 20 20 10 60.5 20 20 "
        "0 LWPOLYLINE 5 19 100 AcDbEntity 8 KESIM 100 AcDbPolyline 90 4 70 129 "
        "10 1120 20 200 10 1120 20 280 42 0.5 10 1080 20 280 10 1080 20 200 "
        "0 CIRCLE 5 1A 100 AcDbEntity 8 KESIM 100 AcDbCircle 10 1100 20 230 30 0 40 8 "
        "0 ENDSEC 0 EOF";
    EXPECT_EQ(ContentOf(Target).toStdString(), DxfLines(expected).toStdString());
    // Also shows that no temporary file stays behind.
    EXPECT_THAT(Folder.Names(), ElementsAre("in.dxf", "out.dxf"));
}

TEST_F(DxfWriting, AFailureLeavesTheFolderAsItWas)
{
    {
        // Makes the write fail partway, after 200 bytes. The block ends the limit before the cases
        // below.
        const TFileSizeLimit fullDisk(200);
        EXPECT_THROW(Write(), EFileError);
    }
    // The part is 50 wide and would reach x = 1040 on a sheet of 1000.
    Layout.Placements[0] = PlacementOf(Built.Parts, 1, 0, {990, 20});
    EXPECT_EQ(ErrorOf([&] { Write(); }), "Parça levha sınırını aşıyor.");
    Layout = {};
    EXPECT_EQ(ErrorOf([&] { Write(); }), "Kaydedilecek yerleşim yok.");
    EXPECT_EQ(ContentOf(Target), "old");
    EXPECT_THAT(Folder.Names(), ElementsAre("in.dxf", "out.dxf"));
}
