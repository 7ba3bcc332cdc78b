/*
 * Checks the nesting form and the layout preview without running a nest. A form subclass stores
 * the settings that reach Submit, so a click on FNest shows how the typed texts were read or, when
 * nothing was stored, that they were refused. The preview is painted into an image whose pixel
 * rows and columns are reduced to short strings of colour marks, which show the order of sheets,
 * parts and holes.
 */
#include "designer/connectors/windows/uLayoutPreview.h"
#include "designer/connectors/windows/uNestingForm.h"
#include "designer/geometry/uPolygonValidation.h"
#include "tests/support/uWindowDriver.h"

#include <QPainter>

namespace {

/// Notes the settings of a nest instead of starting one.
class TSettingsForm : public TNestingForm {
public:
    explicit TSettingsForm(const QString& holesCaption) : TNestingForm({.HolesCaption = holesCaption})
    {
        WorkerReply({.Parts = {{}}});
    }

    // Stays empty until Submit is reached, which is how a refusal is told from an accepted nest.
    std::optional<TNestSettings> Submitted;

private:
    bool Submit(TNestingStep, const TNestSettings& settings) override
    {
        Submitted = settings;
        return false;
    }
    void CancelWorker() override {}
};

TPolygonD Square(double left, double bottom, double side)
{
    return {{{left, bottom}, {left + side, bottom}, {left + side, bottom + side}, {left, bottom + side}}, true};
}

/// The colours met along a line of pixels, as runs of "." (background), "s" (sheet) and "P" (part).
QString Runs(const QImage& image, QPoint from, QPoint step)
{
    const std::map<QRgb, QChar> marks{{qRgb(23, 36, 54), u'.'}, {qRgb(244, 247, 248), u's'}, {qRgb(0, 168, 150), u'P'}};
    QString runs;
    for (QPoint pixel = from; image.valid(pixel); pixel += step) {
        // Pixels of other colours, such as blended edges, are skipped and do not end a run: P,
        // blend, P gives one P.
        const auto mark = marks.find(image.pixel(pixel));
        if (mark != marks.end() && !runs.endsWith(mark->second))
            runs += mark->second;
    }
    return runs;
}

} // namespace

TEST(NestingForm, SettingsAreReadWithEitherDecimalMark)
{
    TSettingsForm form("Delikler");
    const TWindowDriver ui(form);
    // The gap 2 and the knife 0.5 add up to the clearance 2.5, and 1.000 is read as 1, not as a
    // thousand.
    for (const auto& [edit, text] : {std::pair("FWidth", " 120,5 "),
                                     {"FHeight", "80.25"},
                                     {"FGap", "2"},
                                     {"FKnife", "0,5"},
                                     {"FBorder", "1.000"},
                                     {"FRotation", "45"},
                                     {"FSeconds", "7"}})
        ui.Type(edit, text);
    ui.Click("FNest");
    EXPECT_EQ(form.Submitted, (TNestSettings{120.5, 80.25, 2.5, 1, 45, 10, 7, 0.1, true}));
    ui.Click("FHoles");
    ui.Click("FNest");
    EXPECT_FALSE(form.Submitted->AllowInsideHoles);

    TSettingsForm withoutCheckBox("");
    TWindowDriver(withoutCheckBox).Click("FNest");
    // No edit was touched, so the form's initial texts must match the defaults of TNestSettings.
    EXPECT_EQ(withoutCheckBox.Submitted, (TNestSettings{.AllowInsideHoles = false}));
}

TEST(NestingForm, TheFirstBadSettingShowsInTheStatusLineAlone)
{
    TPresetDialogs dialogs;
    TSettingsForm form("");
    const TWindowDriver ui(form);
    // Each fault comes before those that are already there.
    const std::tuple<const char*, QString, QString> cases[] = {
        {"FSeconds", "0", "Süre 1..3600 saniye olmalıdır."},
        {"FSeconds", "", "Süre için geçerli bir sayı girin."},
        {"FRotation", "nan", "Dönüş adımı için geçerli bir sayı girin."},
        {"FBorder", "abc", "Kenar boşluğu için geçerli bir sayı girin."},
        {"FGap", "-1", "İlave parça aralığı ve bıçak genişliği negatif olamaz."},
        {"FKnife", "1 mm", "Bıçak genişliği için geçerli bir sayı girin."},
        {"FGap", "-", "İlave parça aralığı için geçerli bir sayı girin."},
        {"FHeight", "1e999", "Levha boyu için geçerli bir sayı girin."},
        {"FWidth", "1.000,5", "Levha eni için geçerli bir sayı girin."},
    };
    // Earlier bad texts stay in their edits, so the cases also prove the order of the checks. The
    // signs of gap and knife, for example, are tested after both are read but before the border.
    for (const auto& [edit, text, message] : cases) {
        ui.Type(edit, text);
        ui.Click("FNest");
        EXPECT_EQ(ui.Text("FStatus"), message);
    }
    EXPECT_FALSE(form.Submitted);
    EXPECT_TRUE(dialogs.TakeMessages().isEmpty());
}

TEST(LayoutPreview, SheetsStandSideBySideWithYUpAndHolesOpen)
{
    const TNestResult layout{
        .Settings = {.SheetWidth = 100, .SheetHeight = 100},
        .Placements = {{.SheetIndex = 1, .Geometry = BuildRegion({Square(20, 0, 60), Square(30, 44, 12)})}},
        .TotalCount = 1,
        .SheetCount = 3};
    const auto picture = [&](std::optional<int> onlySheet) {
        QImage image(400, 400, QImage::Format_RGB32);
        QPainter painter(&image);
        PaintLayoutPreview(painter, image.size(), layout, onlySheet);
        return image;
    };
    // Row 210 crosses the middle sheet at the hole, which spans heights 44 to 56 of 100; hence the
    // s between the two P.
    EXPECT_EQ(Runs(picture({}), {0, 210}, {1, 0}), ".s.sPsPs.s.");
    EXPECT_EQ(Runs(picture(1), {0, 210}, {1, 0}), ".sPsPs.");
    // Column 250 passes to the right of the hole. The part stands on the sheet's lower edge, so
    // with Y pointing up the free sheet comes first and no s follows the P.
    EXPECT_EQ(Runs(picture(1), {250, 0}, {0, 1}), ".sP.");
    EXPECT_EQ(Runs(picture(2), {0, 210}, {1, 0}), ".s.");
}
