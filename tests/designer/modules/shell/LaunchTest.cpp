/*
 * Starts dummy programs from three candidate folders and checks which folder is chosen and whether
 * a second copy is started. The folder named Zorvalen beats the one in the registry, which beats
 * the default, and a folder without the library is passed over while a complete one exists. Files
 * and processes are real and the registry is simulated; running copies are found by program name
 * and told apart by working folder.
 */
#include "designer/modules/shell/uZorvalenLaunch.h"
#include "tests/support/uSimulatedPlatform.h"
#include "tests/support/uTesting.h"

#include <QCoreApplication>

#include <csignal>

namespace {

/// Real files and real processes, under the Windows rules: a drawing library, a registry and a default folder.
class Launch : public testing::Test {
protected:
    Launch()
    {
        FSystem.SetText({TRegistryRoot::LocalMachine, R"(Software\Kemvar Yazilim\Zorvalen\Setup)"}, "InstallDir",
                        FFolder.Path("registered").toStdString());
    }
    // Runs while the members still exist, so that no idle program outlives its test or its folder.
    ~Launch() override { EndAll(); }

    void Install(const QString& folder, bool withLibrary = true)
    {
        const QString program = FFolder.Write(folder + "/" + FFiles.Executable, ContentOf(IDLE_PROGRAM));
        // Writing the contents alone does not carry over the right to run.
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (withLibrary)
            FFolder.Write(folder + "/Qt6Gui.dll", "");
    }

    QString Click()
    {
        return ErrorOf([this] { LaunchZorvalen(FFiles, FSystem.Platform().Registry, NativeProcesses()); });
    }

    std::vector<TProcessId> Running() const
    {
        return NativeProcesses().OwnProcessesNamed(FFiles.Executable.toStdString());
    }

    /// The working folders of the running copies.
    QStringList RunningIn() const
    {
        QStringList folders;
        for (const TProcessId process : Running())
            folders << QFileInfo(QFile::symLinkTarget(QString("/proc/%1/cwd").arg(process))).fileName();
        // Process order says nothing about the folders, so the names are sorted; capitals come
        // before small letters.
        folders.sort();
        return folders;
    }

    void EndAll() const
    {
        for (const TProcessId process : Running())
            kill(static_cast<pid_t>(process), SIGKILL);
        // A killed process may still be listed for a moment.
        WaitUntil([this] { return Running().empty(); });
    }

    TTempFolder FFolder;
    TSimulatedPlatform FSystem;
    // The name is this test run's own, so that two runs do not see each other's programs.
    TZorvalenFiles FFiles{FFolder.Path(), QString("Zorvalen%1").arg(QCoreApplication::applicationPid()), "Qt6Gui.dll",
                          FFolder.Path("default")};
};

} // namespace

TEST_F(Launch, EachBetterFolderWinsAndStartsItsOwnCopy)
{
    EXPECT_EQ(Click(), "Zorvalen kurulumu bulunamadı. Zorvalen’yu kurup tekrar deneyin.");

    Install("default");
    // This folder ranks first but lacks the library, so the default is used.
    Install("Zorvalen", false);
    EXPECT_EQ(Click(), "");
    EXPECT_EQ(RunningIn(), QStringList{"default"});

    Install("registered");
    Click();
    EXPECT_EQ(RunningIn(), (QStringList{"default", "registered"}));

    Install("Zorvalen");
    Click();
    EXPECT_EQ(RunningIn(), (QStringList{"Zorvalen", "default", "registered"}));
}

TEST_F(Launch, ARunningCopyIsNotStartedAgainAndOnlyAStartNeedsTheLibrary)
{
    Install("registered");
    Click();
    // The running copy is enough for the next click, so the missing file is not noticed until a
    // new start is needed.
    QFile::remove(FFolder.Path("registered/Qt6Gui.dll"));
    EXPECT_EQ(Click(), "");
    EXPECT_EQ(Running().size(), 1U);

    EndAll();
    EXPECT_EQ(Click(), "Zorvalen klasöründe Qt6Gui.dll eksik. Kurulumu onarın.");
}

TEST_F(Launch, AProgramThatCannotRunIsReported)
{
    // Without a library name only the program file counts, so the attempt gets as far as starting
    // it.
    FFiles.DrawingLibrary.clear();
    FFolder.Write("Zorvalen/" + FFiles.Executable, "damaged");
    EXPECT_TRUE(Click().startsWith("Program başlatılamadı"));
}
