/*
 * Operates the DXF nesting window as a user would: it clicks buttons by name, answers file dialogs
 * in advance and reads back status, lists and enabled controls. Work runs in the background, so
 * Run and Open return only once the form is no longer busy. The tests follow the path from opening
 * over nesting to saving, and check what each change, failure or cancellation leaves available.
 */
#include "designer/connectors/windows/uDxfNestingForm.h"
#include "tests/designer/connectors/dxf/uDxfSamples.h"
#include "tests/support/uWindowDriver.h"

#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class DxfNestingForm : public testing::Test {
protected:
    void Finish()
    {
        WaitUntil([&] { return !Form.Busy(); });
    }

    void Run(const char* button, const QString& file = {})
    {
        // The answer must be in place before the click, because the dialog is opened while the
        // click is being handled.
        Dialogs.Files = {file};
        Ui.Click(button);
        Finish();
    }

    void Open(const QString& entities) { Run("FRead", Folder.Write("iş.v2.dxf", DxfFile(entities))); }

    QString EnabledControls() const
    {
        QStringList names;
        // Names are joined in this fixed order, so one comparison checks both what is enabled and,
        // by absence, what is disabled.
        for (const char* name : {"FRead", "FNest", "FExport", "FCancel", "FManual", "FHoles", "FKnife", "FSheets"}) {
            if (Ui.IsEnabled(name))
                names << name;
        }
        return names.join(u' ');
    }

    TTempFolder Folder;
    TPresetDialogs Dialogs;
    TfrmDxfNesting Form;
    // Refers to Form and therefore has to be declared after it.
    TWindowDriver Ui{Form};
};

/// On sheets of 210 × 297: one each for the first two, and none for the third.
const QString LargeParts =
    RectangleGroups(0, 0, 200, 200) + RectangleGroups(300, 0, 190, 190) + RectangleGroups(600, 0, 400, 400);

} // namespace

TEST_F(DxfNestingForm, OpenNestInspectAndSave)
{
    // With no file chosen, the window stays as it was at the start.
    Run("FRead");
    EXPECT_EQ(Ui.Text("FStatus"), "Başlamak için bir DXF dosyası açın.");
    EXPECT_EQ(EnabledControls(), "FRead FManual FHoles FKnife");

    Open(LargeParts);
    EXPECT_EQ(Ui.Text("FStatus"), "iş.v2.dxf · 1 çizim birimi = 1 mm · 3 parça okundu.");
    EXPECT_EQ(EnabledControls(), "FRead FNest FManual FHoles FKnife");

    Run("FNest");
    EXPECT_EQ(Ui.Text("FStatus"), "Yerleşim hazır.");
    EXPECT_THAT(Ui.Items("FList"), ElementsAre("1. DXF parçası 1 (Levha 1)", "2. DXF parçası 2 (Levha 2)",
                                               "3. DXF parçası 3 (yerleşmedi)"));
    EXPECT_THAT(Ui.Items("FSheets"), ElementsAre("Tüm levhalar", "Levha 1 (1 parça)", "Levha 2 (1 parça)"));
    // The fill is averaged over both sheets: (200² + 190²) / (2 × 210 × 297) = 76100 / 124740, or
    // 61.0%. The decimal separator depends on the regional settings, hence Regional.
    EXPECT_TRUE(Ui.Text("FSummary").startsWith(Regional("2 / 3 parça · 2 levha · Ortalama doluluk 61,0% · ")));
    const QImage allSheets = Ui.Find("FPreview").grab().toImage();
    // Entry 0 shows all sheets, so entry 2 is the second sheet and must change the picture.
    Ui.Choose("FSheets", 2);
    EXPECT_NE(Ui.Find("FPreview").grab().toImage(), allSheets);

    Run("FExport", Folder.Path("out.dxf"));
    // The suggested name drops just the last extension, so the dot within "iş.v2" survives.
    EXPECT_EQ(Dialogs.LastFileDialog.FileName, Folder.Path("iş.v2_nesting.dxf"));
    EXPECT_EQ(Ui.Text("FStatus"), "DXF kaydedildi · " + Folder.Path("out.dxf"));
    // Two sheets and two placed parts make four entities; the part that did not fit is not
    // written.
    EXPECT_EQ(ReadDxfFile(Folder.Path("out.dxf")).Entities.size(), 4u);
    EXPECT_EQ(EnabledControls(), "FRead FNest FExport FManual FHoles FKnife FSheets");
    EXPECT_THAT(Dialogs.TakeMessages(), IsEmpty());
}

TEST_F(DxfNestingForm, AnyChangeOfASettingDropsTheLayout)
{
    Open(RectangleGroups(0, 0, 50, 50));
    // Each round nests again first, because the change in the round before has dropped the layout.
    // With a single sheet there is nothing to choose, so FSheets stays disabled even while a
    // layout exists.
    for (const THandler& change : {THandler([&] { Ui.Type("FKnife", "1"); }), THandler([&] { Ui.Click("FHoles"); })}) {
        Run("FNest");
        EXPECT_EQ(EnabledControls(), "FRead FNest FExport FManual FHoles FKnife");
        change();
        EXPECT_FALSE(Ui.IsEnabled("FExport"));
        EXPECT_EQ(Ui.Text("FSummary"), "");
        EXPECT_THAT(Ui.Items("FSheets"), IsEmpty());
        EXPECT_THAT(Ui.Items("FList"), ElementsAre("1. DXF parçası 1"));
    }
}

TEST_F(DxfNestingForm, AFailedSaveKeepsTheLayoutAndAFailedReadKeepsNothing)
{
    Open(RectangleGroups(0, 0, 50, 50));
    Run("FNest");
    // The target is the file that was opened. Refusing it must not cost the user the layout, so
    // export stays enabled.
    Run("FExport", Folder.Path("iş.v2.dxf"));
    EXPECT_THAT(Dialogs.TakeMessages(), ElementsAre("Sonuç için kaynak dosyadan farklı bir ad seçin."));
    EXPECT_TRUE(Ui.IsEnabled("FExport"));

    // The read fails on the ARC entity after an earlier read succeeded. The old parts go too, so
    // nothing can be nested that no longer matches the file.
    Open("0 ARC");
    EXPECT_EQ(Ui.Text("FStatus"), "Desteklenmeyen Model Space nesnesi: ARC");
    EXPECT_THAT(Dialogs.TakeMessages(), ElementsAre(Ui.Text("FStatus")));
    EXPECT_THAT(Ui.Items("FList"), IsEmpty());
    EXPECT_EQ(EnabledControls(), "FRead FManual FHoles FKnife");
}

TEST_F(DxfNestingForm, ClosingDuringANestCancelsItInstead)
{
    Form.show();
    Open(EndlessJobGroups());
    // A fine rotation step and an hour of allowed time keep the job running until it is cancelled.
    Ui.Type("FRotation", "1");
    Ui.Type("FSeconds", "3600");
    Ui.Click("FNest");
    EXPECT_EQ(Ui.Text("FStatus"), "İşlem sürüyor…");
    EXPECT_EQ(EnabledControls(), "FCancel");

    // The first attempt to close asks for cancellation and keeps the window open. From then on
    // even FCancel is disabled, and a second attempt only reports the wait.
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(Ui.Text("FStatus"), "İptal bekleniyor…");
    EXPECT_EQ(EnabledControls(), "");
    EXPECT_FALSE(Form.close());
    EXPECT_EQ(Ui.Text("FStatus"), "İşlemin bitmesi bekleniyor…");

    Finish();
    EXPECT_TRUE(Dialogs.TakeMessages().value(0).endsWith("iptal edildi."));
    // The parts survive the cancellation, so nesting can start again, but there is no layout to
    // export.
    EXPECT_EQ(EnabledControls(), "FRead FNest FManual FHoles FKnife");
    EXPECT_TRUE(Form.close());
}

TEST_F(DxfNestingForm, TheKeyboardGoesFromOpenOverNestToSave)
{
    Form.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&Form, 60'000));
    // The answers are used in order: the first for opening, the second for saving.
    Dialogs.Files = {Folder.Write("a.dxf", DxfFile(RectangleGroups(0, 0, 50, 50))), Folder.Path("out.dxf")};
    for (const char* button : {"FRead", "FNest", "FExport"}) {
        ASSERT_EQ(Form.focusWidget(), &Ui.Find(button)) << button;
        QTest::keyClick(Form.focusWidget(), Qt::Key_Space);
        Finish();
        // Tab is pressed only after the job is done, because the next button is disabled until
        // then and Tab would skip it.
        QTest::keyClick(Form.focusWidget(), Qt::Key_Tab);
    }
    EXPECT_EQ(Form.focusWidget(), &Ui.Find("FManual"));
    EXPECT_THAT(Folder.Names(), ElementsAre("a.dxf", "out.dxf"));
}

TEST_F(DxfNestingForm, TheManualWorkspaceKeepsItsPartsBetweenOpenings)
{
    const auto inWorkspace = [&](const char* button) {
        // The click on FManual returns only when the modal workspace has closed. The timer is
        // therefore set beforehand and fires inside the workspace's own event loop, where it
        // clicks the button and closes the window.
        QTimer::singleShot(0, [button] {
            QWidget* workspace = QApplication::activeModalWidget();
            TWindowDriver(*workspace).Click(button);
            workspace->close();
        });
        Ui.Click("FManual");
        return Form.HasManualParts();
    };
    EXPECT_FALSE(Form.HasManualParts());
    // The workspace is closed again by the time this is asked, so the added part has outlived it.
    EXPECT_TRUE(inWorkspace("btnAdd"));
    EXPECT_FALSE(inWorkspace("btnRemove"));
}
