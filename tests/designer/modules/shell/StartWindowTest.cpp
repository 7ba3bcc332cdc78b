/*
 * Drives the start window through its cards, menu and rail, and checks which tool windows are on
 * the screen and when the application may exit. The simulated CorelDRAW holds its calls on a flag,
 * so a window that talks to it stays busy until a test releases it. Shown windows are looked up
 * afresh among the application's top-level widgets, since sliding in and out takes time and
 * changes the answer. The exit is only recorded, so a test can go on after it.
 */
#include "designer/modules/shell/uDralvoMain.h"
#include "designer/modules/shell/uModulePanel.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/uWindowDriver.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <atomic>

namespace {

/// The workspaces and tools on the screen.
std::vector<TToolWindow*> ShownTools()
{
    std::vector<TToolWindow*> shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* tool = dynamic_cast<TToolWindow*>(window); tool && tool->isVisible())
            shown.push_back(tool);
    }
    return shown;
}

TToolWindow& OnlyTool()
{
    // A reference is returned, so a wrong count has to throw; an assertion macro could not leave
    // this function.
    if (ShownTools().size() != 1)
        throw std::runtime_error("Not exactly one tool is shown.");
    return *ShownTools().front();
}

/// Null while it is not shown.
QWidget* Rail()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (dynamic_cast<TfrmModulePanel*>(window) && window->isVisible())
            return window;
    }
    return nullptr;
}

void ClickRail(const char* icon)
{
    // ASSERT_TRUE returns from this helper alone; the test itself goes on.
    ASSERT_TRUE(Rail());
    TWindowDriver(*Rail()).Click(icon);
}

/// The start window over a CorelDRAW that does not answer until it is released, which keeps a window busy.
class StartWindow : public testing::Test {
protected:
    explicit StartWindow(bool hasTray = true) : FWindow(FSystem.Platform(), NativeProcesses(), hasTray)
    {
        FCorel.NewDocument();
        // Blocks the calling thread while the flag is false; once it is true, later calls pass
        // straight through.
        FSystem.BeforeCall = [this](const std::string&) { FReleased.wait(false); };
        FWindow.OnExit = [this] { FExited = true; };
        FWindow.show();
    }
    // The release must come before the members go, or a window with a call still waiting could not
    // finish its work.
    ~StartWindow() override { ReleaseCorel(); }

    void ReleaseCorel()
    {
        FReleased = true;
        FReleased.notify_all();
    }

    TPresetDialogs FDialogs;
    TSimulatedPlatform FSystem;
    TSimulatedCorel FCorel{FSystem};
    std::atomic<bool> FReleased = false;
    bool FExited = false;
    TfrmDralvoMain FWindow;
    TWindowDriver FUser{FWindow};
};

class StartWindowWithoutTray : public StartWindow {
protected:
    StartWindowWithoutTray() : StartWindow(false) {}
};

} // namespace

TEST_F(StartWindow, EveryCardAndMenuItemOpensItsOwnWindowAndKeepsIt)
{
    const std::pair<const char*, const char*> tools[] = {
        {"btnCorel", "Corel Nesting"}, {"btnIllustrator", "Illustrator"}, {"btnAutoCAD", "AutoCAD"},
        {"btnFiles", "Dosyadan"},      {"miDesignerCodes", "QR"},         {"miNeon", "Neon"},
        {"miColorConverter", "Renk"},  {"miSalesPrice", "Tahmini"},       {"miMarketplacePrice", "Platform"},
        {"miExifReader", "EXIF"},      {"miFontGuide", "Font"},           {"miSuggestion", "Öner"},
    };
    for (const auto& [control, title] : tools) {
        FUser.Click(control);
        TToolWindow& tool = OnlyTool();
        EXPECT_TRUE(tool.windowTitle().contains(title)) << control;
        const QPoint centred = tool.pos();
        // Moved by 80 in all, so a distance below 10 on reopening shows that the window was
        // centred again rather than left where it was.
        tool.move(centred + QPoint(40, 40));
        tool.close();

        FUser.Click(control);
        EXPECT_EQ(&OnlyTool(), &tool);
        EXPECT_LT((tool.pos() - centred).manhattanLength(), 10) << control;
        tool.close();
    }
    EXPECT_EQ(FDialogs.TakeMessages(), QStringList{});
}

TEST_F(StartWindow, ACardOpensOnEnterButNotOnAReleaseOutsideIt)
{
    QWidget* card = &FUser.Find("btnZorvalen");
    QTest::mousePress(card, Qt::LeftButton);
    // If this release opened the card, two messages would be found below instead of one.
    QTest::mouseRelease(card, Qt::LeftButton, {}, {-5, 5});
    QTest::keyClick(card, Qt::Key_Return);
    EXPECT_EQ(FDialogs.TakeMessages(),
              QStringList{"Zorvalen açılamadı.\r\nZorvalen kurulumu bulunamadı. Zorvalen’yu kurup tekrar deneyin."});
}

TEST_F(StartWindow, OneWindowAtATimeDocksAndRestoringPutsItAway)
{
    FUser.Click("btnModulePanel");
    EXPECT_TRUE(FWindow.isMinimized());
    ClickRail("btnPanelFiles");
    ClickRail("btnPanelAutoCAD");
    EXPECT_EQ(OnlyTool().windowTitle(), "AutoCAD Nesting - Dralvo");

    ClickRail("btnPanelAutoCAD");
    EXPECT_EQ(ShownTools().size(), 1U) << "It slides out before it is hidden.";
    WaitUntil([] { return ShownTools().empty(); });

    // With the rail out, a menu item docks its window as well. right() is the last pixel inside
    // the frame, hence the + 1.
    FUser.Click("miExifReader");
    WaitUntil([] { return OnlyTool().frameGeometry().right() + 1 == Rail()->x(); });
    FWindow.showNormal();
    EXPECT_FALSE(Rail());
    EXPECT_TRUE(ShownTools().empty());
}

TEST_F(StartWindow, ABusyNestingWindowStaysDockedAndHoldsUpTheExit)
{
    // With a tray, closing only puts the window away and brings out the rail.
    FWindow.close();
    EXPECT_FALSE(FWindow.isVisible() || FExited);
    ClickRail("btnPanelCorel");
    TToolWindow& corel = OnlyTool();
    // The call to CorelDRAW does not return yet, which makes the window busy.
    TWindowDriver(corel).Click("btnConnect");

    ClickRail("btnPanelFiles");
    EXPECT_EQ(&OnlyTool(), &corel);
    ClickRail("btnPanelExit");
    EXPECT_EQ(FDialogs.TakeMessages(),
              QStringList{"Corel Nesting - Dralvo: İşlemin bitmesini bekleyin veya Nesting işlemini iptal edin."});
    // Bringing back the start window puts the rail away, but a busy tool stays visible.
    FUser.Click("miWelcome");
    EXPECT_TRUE(FWindow.isVisible() && corel.isVisible() && !Rail() && !FExited);

    ReleaseCorel();
    WaitUntil([&] { return !corel.Busy(); });
    FUser.Click("miExit");
    EXPECT_TRUE(FExited);
}

TEST_F(StartWindow, ABusyNeonWindowSlidesOutAloneAndComesBackAtTheExit)
{
    FUser.Click("miModulePanel");
    FUser.Click("miNeon");
    TToolWindow& neon = OnlyTool();
    TWindowDriver(neon).Click("btnRead");

    // The Neon window slides out although it is busy, and the files window does not take its
    // place.
    ClickRail("btnPanelFiles");
    WaitUntil([] { return ShownTools().empty(); });

    FUser.Click("miExit");
    EXPECT_EQ(&OnlyTool(), &neon);
    EXPECT_EQ(FDialogs.TakeMessages(),
              QStringList{"CorelDRAW işlemi sürüyor. Uygulamayı kapatmadan önce işlemin bitmesini bekleyin."});
    EXPECT_FALSE(FExited);
}

TEST_F(StartWindowWithoutTray, ClosingExitsButAsksAboutManualParts)
{
    FUser.Click("btnFiles");
    const TWindowDriver dxf(OnlyTool());
    bool added = false;
    // The click on FManual may not return while the modal dialog is open, so the steps inside the
    // dialog are queued first and run from its event loop.
    QTimer::singleShot(0, [&] {
        dxf.Click("btnAdd");
        QApplication::activeModalWidget()->close();
        added = true;
    });
    dxf.Click("FManual");
    WaitUntil([&] { return added; });

    // Used in order: the first close is turned down and the second agreed to.
    FDialogs.Answers = {false, true};
    FWindow.close();
    EXPECT_EQ(FDialogs.TakeMessages(),
              QStringList{"Manuel dizilimler oturum sonunda silinir. Uygulama kapatılsın mı?"});
    EXPECT_TRUE(FWindow.isVisible() && !FExited && !Rail());
    FWindow.close();
    EXPECT_TRUE(FExited);
}
