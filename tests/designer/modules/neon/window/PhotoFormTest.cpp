/*
 * Drives the photo tracing dialog with clicks, drags and typed values and checks the routes it
 * lists and returns. The fixture opens a drawn photo with known lines and converts its pixels to
 * preview positions. Tracing comes before joining, deleting or accepting; the accepted output is
 * scaled to the typed width, with its origin at the lower left.
 */
#include "designer/modules/neon/window/uNeonPhotoForm.h"
#include "tests/support/photo/uDrawnPhoto.h"
#include "tests/support/uWindowDriver.h"

#include <QRegularExpression>
#include <QTest>

using testing::ElementsAre;

namespace {

/// A red cross on the left, a blue line on the right, and a red elbow under them.
class PhotoForm : public testing::Test {
protected:
    PhotoForm()
    {
        Form.show();
        Asked.Files = {Folder.Path("tabela.png")};
        Photo.save(Asked.Files[0]);
        User.Click("btnOpen");
    }

    QPoint OnScreen(TPointD pixel) const { return TPhotoView(Photo, Preview).ImageToScreen(pixel); }
    void ClickAt(TPointD pixel) { QTest::mouseClick(&Preview, Qt::LeftButton, {}, OnScreen(pixel)); }
    void Drag(TPointD from, TPointD to)
    {
        QTest::mousePress(&Preview, Qt::LeftButton, {}, OnScreen(from));
        QTest::mouseRelease(&Preview, Qt::LeftButton, {}, OnScreen(to));
    }
    void Sample(TPointD pixel)
    {
        User.Click("btnSample");
        ClickAt(pixel);
    }
    qsizetype RouteCount() const { return User.Items("lstRoutes").size(); }
    QString Status() const { return User.Text("lblStatus"); }

    // Coordinates are photo pixels with y downwards. The first two lines cross at (100, 80), so a
    // plain trace finds six routes: four arms, the blue line and the elbow.
    const QImage Photo = DrawNeonPhoto({400, 300}, {{{{{30, 80}, {170, 80}}}},
                                                    {{{{100, 20}, {100, 140}}}},
                                                    {{{{230, 80}, {370, 80}}}, qRgb(40, 160, 255)},
                                                    {{{{100, 190}, {100, 270}, {300, 270}}}}});
    TTempFolder Folder;
    TPresetDialogs Asked;
    TfrmNeonPhoto Form{nullptr};
    TWindowDriver User{Form};
    QWidget& Preview = User.Find("Preview");
};

} // namespace

TEST_F(PhotoForm, ACroppedAreaArrivesInMillimetresWithYUp)
{
    User.Click("btnCrop");
    // A width of one pixel is refused, but cropping stays on, so the next drag needs no new click
    // on the button.
    Drag({50, 50}, {51, 200});
    EXPECT_TRUE(Status().startsWith("Tabelayı içine alan")) << "too narrow";
    // Drawn from the lower right, starting beyond the 400 × 300 photo; only the elbow lies inside.
    Drag({500, 400}, {50, 165});
    User.Type("edtSensitivity", " 70 ");
    User.Click("btnTrace");
    EXPECT_THAT(User.Items("lstRoutes"), ElementsAre("1. Açık hat"));
    for (const char* width : {"", "0", "100001", "on"}) {
        User.Type("edtWidth", width);
        User.Click("btnUse");
        EXPECT_EQ(Status(), "Hedef iz eni için 0’dan büyük ve en fazla 100.000 mm gir.");
        EXPECT_TRUE(Form.isVisible() && Form.Output().empty());
    }
    User.Type("edtWidth", "1000,5");
    User.Click("btnUse");
    EXPECT_EQ(Form.result(), QDialog::Accepted);
    const TPolygonD& elbow = Form.Output().at(0).Path;
    EXPECT_DOUBLE_EQ(PathBounds(elbow.Points).MaxX, 1000.5);
    // The elbow is 200 × 80 pixels, so 1000.5 mm gives about 5 mm a pixel and a height of 400; its
    // corner is the origin.
    EXPECT_LT(Deviation(elbow, {{{{0, 400}, {0, 0}, {1000, 0}}}}), 10);
}

TEST_F(PhotoForm, BadInputLeavesTheTraceAndNewSettingsDiscardIt)
{
    User.Choose("cmbMethod", 2);
    User.Click("btnTrace");
    EXPECT_TRUE(Status().startsWith("Tüp merkezi 6 hat, parlak alan 6 hat.")) << qPrintable(Status());
    // The layout has to settle before the widths can be compared.
    QCoreApplication::processEvents();
    EXPECT_NEAR(User.Find("Baseline").width(), Preview.width(), 1);

    const QImage before = Form.grab().toImage();
    Asked.Files = {Folder.Write("yarım.png", ContentOf(Folder.Path("tabela.png")).first(5000))};
    User.Click("btnOpen");
    EXPECT_EQ(Asked.TakeMessages().filter("Görsel okunamadı.").size(), 1);
    EXPECT_EQ(Form.grab().toImage(), before);

    for (const char* sensitivity : {"abc", "-1", "101"}) {
        User.Type("edtSensitivity", sensitivity);
        User.Click("btnTrace");
        EXPECT_EQ(Status(), "Hassasiyet için 0 ile 100 arasında bir değer gir.");
    }
    EXPECT_EQ(RouteCount(), 0);
    EXPECT_FALSE(User.Find("Baseline").isVisible() || User.IsEnabled("btnUse"));
}

TEST_F(PhotoForm, ColourSamplesChooseWhatIsTraced)
{
    // No tube is there, so sampling stays on and the next click needs no button.
    Sample({300, 180});
    EXPECT_EQ(Status(), "Neonun parlak çizgisine tıklayın.");
    ClickAt({300, 80});
    User.Click("btnTrace");
    EXPECT_EQ(RouteCount(), 1);
    // With the sample above these make nine; a repeated colour counts again, so the last one is
    // refused.
    for (int more = 0; more < 8; ++more)
        Sample({300, 80});
    EXPECT_EQ(Status(), "En fazla sekiz renk örneği seçebilirsin.");
    User.Click("btnResetColors");
    User.Click("btnTrace");
    EXPECT_EQ(RouteCount(), 6);
    User.Choose("lstRoutes", 5);
    User.Click("btnDelete");
    EXPECT_EQ(Status(), "5 hat kaldı.");
    EXPECT_FALSE(User.IsEnabled("btnDelete"));
}

TEST_F(PhotoForm, JoiningAndDraggingInTheBezierView)
{
    Sample({60, 80});
    Sample({300, 80});
    User.Click("btnTrace");
    User.Click("chkBezier");
    EXPECT_EQ(RouteCount(), 4) << "the cross has become two lines";

    User.Click("btnJoin");
    ClickAt({170, 80});
    // The refused blue end leaves the first end chosen, so the click after it joins (170, 80) to
    // the elbow. The second join links the two ends of that same route, which closes it and leaves
    // three routes.
    ClickAt({230, 80});
    EXPECT_EQ(Status(), "Aynı renkteki iki hattın uçlarını seç.");
    ClickAt({300, 270});
    User.Click("btnJoin");
    ClickAt({30, 80});
    ClickAt({100, 190});
    const int closed = User.Items("lstRoutes").indexOf(QRegularExpression(".*Kapalı hat"));
    ASSERT_GE(closed, 0);
    EXPECT_EQ(RouteCount(), 3);

    User.Choose("lstRoutes", closed);
    Drag({30, 80}, {-50, 80});
    // Leaving the view and entering it again must keep the moved node.
    User.Click("chkBezier");
    User.Click("chkBezier");
    // The blue line ends at x = 370, so with the node stopped at x = 0 this width gives 1 mm a
    // pixel. The node's y becomes 270 − 80 = 190.
    User.Type("edtWidth", "370");
    User.Click("btnUse");
    const TPathD nodes = BezierNodes(Form.Output().at(closed));
    EXPECT_TRUE(std::ranges::any_of(nodes, [](TPointD node) { return PointDistance(node, {0, 190}) < 4; }));
    EXPECT_NEAR(PathBounds(Form.Output().at(closed).Path.Points).MaxX, 300, 4)
        << "the node stopped at the photo's edge";
}
