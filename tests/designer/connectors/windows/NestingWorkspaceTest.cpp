/*
 * Drives the manual nesting workspace through its edits and buttons and reads the outcome from the
 * status line, the part list and the painted sheet. Enter types a rectangle in the regional number
 * format, presses the given button and returns the status. A part just added is the selected one,
 * so an update or removal that follows acts on it.
 */
#include "designer/connectors/windows/uNestingWorkspace.h"
#include "tests/support/uWindowDriver.h"

using testing::ElementsAre;

namespace {

class NestingWorkspace : public testing::Test {
protected:
    NestingWorkspace() { Form.show(); }

    /// Returns the status line.
    QString Enter(const char* button, const QString& width, const QString& height, const QString& x, const QString& y)
    {
        Ui.Type("edtPartWidth", Regional(width));
        Ui.Type("edtPartHeight", Regional(height));
        Ui.Type("edtPartX", Regional(x));
        Ui.Type("edtPartY", Regional(y));
        Ui.Click(button);
        return Ui.Text("pnlStatus");
    }

    TfrmNestingWorkspace Form{nullptr};
    TWindowDriver Ui{Form};
};

} // namespace

TEST_F(NestingWorkspace, RectanglesMayTouchButNeitherOverlapNorLeaveTheSheet)
{
    EXPECT_EQ(Enter("btnAdd", "100", "60", "900,1", "440"), "Parça levha sınırını aşıyor.");
    EXPECT_EQ(Enter("btnAdd", "100", "60", "900", "440,1"), "Parça levha sınırını aşıyor.");
    EXPECT_EQ(Enter("btnAdd", "100", "60", "900", "440"), "1000 × 500 mm levha  |  1 parça");
    EXPECT_EQ(Enter("btnAdd", "12,5", "60", "887,5", "440"), "1000 × 500 mm levha  |  2 parça");
    // 887.501 + 12.5 = 900.001 reaches into the first part, which starts at 900; ending exactly
    // there was accepted.
    EXPECT_EQ(Enter("btnUpdate", "12,5", "60", "887,501", "440"), "Parça, 1 numaralı parçayla çakışıyor.");
    // The new place, 880 to 892.5, overlaps the part's own old one, 887.5 to 900, so an update
    // must not be tested against itself.
    EXPECT_EQ(Enter("btnUpdate", "12,5", "70", "880", "430"), "1000 × 500 mm levha  |  2 parça");
    EXPECT_THAT(Ui.Items("lstParts"), ElementsAre("1   100 × 60 mm", Regional("2   12,5 × 70 mm")));
}

TEST_F(NestingWorkspace, ABadNumberSendsTheUserBackToItsEdit)
{
    const QString otherMark = Regional("1,5") == "1,5" ? "1.5" : "1,5";
    const std::pair<const char*, QString> cases[] = {
        {"edtPartY", "-1"}, {"edtPartX", otherMark}, {"edtPartHeight", "1000001"}, {"edtPartWidth", "0"}};
    // The bad texts pile up from the last edit to the first, so each case needs its edit to be
    // checked before those that are already wrong.
    for (const auto& [edit, text] : cases) {
        Ui.Type(edit, text);
        Ui.Click("btnAdd");
        EXPECT_EQ(Ui.Text("pnlStatus"), "Geçerli bir mm değeri girin.");
        EXPECT_EQ(Form.focusWidget(), &Ui.Find(edit));
        EXPECT_EQ(Ui.Find<QLineEdit>(edit).selectedText(), text);
    }
    EXPECT_FALSE(Form.HasParts());
}

TEST_F(NestingWorkspace, TheSheetShrinksOnlyAsFarAsItsRectanglesAllow)
{
    Ui.Click("btnAdd");
    Ui.Type("edtSheetWidth", "99");
    Ui.Click("btnSheet");
    EXPECT_EQ(Ui.Text("pnlStatus"), "Yeni ölçü mevcut parçaların tümünü kapsamıyor.");
    // The status still speaks of 1000 mm: the refused width was not kept.
    EXPECT_EQ(Enter("btnAdd", "100", "60", "100", "0"), "1000 × 500 mm levha  |  2 parça");
    Ui.Type("edtSheetWidth", "200");
    Ui.Click("btnSheet");
    EXPECT_EQ(Ui.Text("pnlStatus"), "200 × 500 mm levha  |  2 parça");

    const QImage picture = Ui.Find("pbSheet").grab().toImage();
    // The sheet is 500 mm high and drawn inside margins of 16 pixels, so a fifth of the drawn
    // height is 100 mm, where the two parts meet.
    const int middle = 16 + (picture.height() - 32) / 5;
    EXPECT_EQ(picture.pixel(middle - 5, 20), qRgb(169, 204, 232));
    EXPECT_EQ(picture.pixel(middle + 5, 20), qRgb(37, 109, 190));
}

TEST_F(NestingWorkspace, TheSelectionFillsTheEditsAndSurvivesARemoval)
{
    for (const char* x : {"0", "100", "200", "300"})
        Enter("btnAdd", "100", "60", x, "0");
    // Removing the last part moves the selection back to the one at 200; removing the first one
    // later hands it to the next, at 100.
    Ui.Click("btnRemove");
    EXPECT_EQ(Ui.Text("edtPartX"), "200");
    Ui.Choose("lstParts", 0);
    EXPECT_EQ(Ui.Text("edtPartX"), "0");
    Ui.Click("btnRemove");
    EXPECT_EQ(Ui.Text("edtPartX"), "100");
    Ui.Click("btnRemove");
    Ui.Click("btnRemove");
    EXPECT_FALSE(Form.HasParts() || Ui.IsEnabled("btnUpdate") || Ui.IsEnabled("btnRemove"));
}
