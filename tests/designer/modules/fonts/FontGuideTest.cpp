/*
 * Tests the font guide from its plain functions up to its window. ListFonts and CheckTurkishGlyphs
 * are called directly with given names, then the window is driven through category, search and
 * selection to show that preview, coverage and copy button follow the selected font.
 */
#include "designer/modules/fonts/uFontGuide.h"
#include "designer/modules/fonts/window/uFontGuideForm.h"
#include "tests/support/uWindowDriver.h"

#include <QClipboard>
#include <QFontDatabase>
#include <QGuiApplication>

TEST(FontGuide, ListsInstalledFontsOnceInTheCategorysOrder)
{
    const QStringList installed{"@Arial", "Barlow Condensed", "ARIAL", "", "Georgia", "Arial", "Bahnschrift"};
    const auto categories = FontCategories();
    // "@Arial" and the empty name are dropped, and of "ARIAL" and "Arial" the first spelling
    // stays.
    EXPECT_EQ(ListFonts(categories[0], installed, ""), (QStringList{"Bahnschrift", "ARIAL", "Barlow Condensed"}));
    EXPECT_EQ(ListFonts(categories[0], installed, " aR "), (QStringList{"ARIAL", "Barlow Condensed"}));
    EXPECT_EQ(ListFonts(categories[3], installed, ""),
              (QStringList{"Barlow Condensed", "ARIAL", "Georgia", "Bahnschrift"}));
}

TEST(FontGuide, NoOtherFontStandsInForAMissingLetterOrAMissingFont)
{
    ASSERT_GE(QFontDatabase::addApplicationFont(FIXTURES "incomplete.ttf"), 0);
    EXPECT_EQ(CheckTurkishGlyphs("Eksik Harfler"), "Eksik Türkçe karakterler: İ ı");
    EXPECT_EQ(CheckTurkishGlyphs("liberation serif"), "Türkçe karakterler destekleniyor.");
    // Qt would quietly substitute another font here, whose letters must not count as this one's.
    EXPECT_EQ(CheckTurkishGlyphs("Kurulu Olmayan Font"), "Türkçe karakter desteği doğrulanamadı.");
}

TEST(FontGuide, TheWindowFollowsTheSearchAndPreviewsTheSelection)
{
    TfrmFontGuide window;
    const TWindowDriver user(window);
    window.show();
    user.Choose("cmbCategory", 3);
    user.Type("edtSearch", "liberation");
    user.Choose("lstFonts", static_cast<int>(user.Items("lstFonts").indexOf("Liberation Serif")));
    // The narrower search still matches the selected font, so the selection has to survive the
    // refilled list.
    user.Type("edtSearch", "liberation s");
    user.Click("btnCopyName");
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "Liberation Serif");

    user.Type("memoSample", "Işık");
    user.Choose("cmbSize", 0);
    EXPECT_EQ(user.Text("memoPreview"), "Işık");
    // fontInfo tells the font really used, while font only repeats what was requested.
    EXPECT_EQ(user.Find("memoPreview").fontInfo().family(), "Liberation Serif");
    EXPECT_EQ(user.Find("memoPreview").font().pointSize(), 16);
    EXPECT_EQ(user.Text("btnCopyName"), "Kopyalandı");

    user.Type("edtSearch", "liberation mono");
    EXPECT_EQ(user.Text("lblCount"), "1 yüklü font");
    EXPECT_EQ(user.Text("lblCoverage"), "Türkçe karakterler destekleniyor.");
    // A changed selection resets the caption that confirmed the copy.
    EXPECT_EQ(user.Text("btnCopyName"), "Font Adını Kopyala");

    user.Type("edtSearch", "böyle bir font yok");
    EXPECT_EQ(user.Text("lblCount"), "Font bulunamadı.");
    EXPECT_EQ(user.Text("memoPreview") + user.Text("lblCoverage"), "Önizleme için bir font seçin.");
    EXPECT_FALSE(user.IsEnabled("btnCopyName"));
}
