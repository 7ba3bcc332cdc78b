/*
 * Checks which CorelDRAW the connection picks from registry entries, running copies and startable
 * ones, and when it gives a connection up. Simulated programs of chosen versions share one
 * simulated platform with the connection, and most checks compare the error text of a call, which
 * is empty on success. The connection belongs to the thread that made it.
 */
#include "designer/connectors/corel/uCorelConnection.h"
#include "tests/support/corel/uSimulatedCorel.h"
#include "tests/support/uTesting.h"

namespace {

const QString NotRegistered = "CorelDRAW X7 veya daha yeni bir sürüm için COM kaydı bulunamadı.";
const QString NotRunning =
    "Çalışan CorelDRAW bağlantısı bulunamadı. CorelDRAW’ı açın veya başlatma seçeneğini işaretleyin.";

struct CorelConnection : testing::Test {
    void Register(const std::string& path) { System.SetText({TRegistryRoot::ClassesRoot, path}, "", "x"); }

    QString Connect(bool allowStart)
    {
        return ErrorOf([&] { Connection.Connect(allowStart); });
    }

    TSimulatedPlatform System;
    // Entered before the connection is built and left after it is destroyed, because members are
    // destroyed in reverse order.
    std::unique_ptr<IApartment> Apartment = System.Platform().Automation.EnterApartment();
    TCorelConnection Connection{System.Platform()};
};

} // namespace

TEST_F(CorelConnection, OnlyWellFormedRegistrationsOfX7OrNewerCount)
{
    // Each path breaks one rule: 16 is older than X7, which is version 17, then come a leading
    // zero, a plus sign and a key other than CLSID.
    for (const char* path : {"CorelDRAW.Application.16\\CLSID", "CorelDRAW.Application.017\\CLSID",
                             "CorelDRAW.Application.+18\\CLSID", "CorelDRAW.Application.19\\Other"})
        Register(path);
    EXPECT_EQ(Connect(true), NotRegistered);
    // Letter case does not matter. The error moves on from not registered to not running, which
    // shows that this entry counted.
    Register("coreldraw.APPLICATION.18\\CLSID");
    EXPECT_EQ(Connect(false), NotRunning);
}

TEST_F(CorelConnection, TheNewestRunningCopyComesBeforeStartingTheNewestInstalled)
{
    // Versions rank as numbers: compared as text, 100 would come before 17 and 22.
    TSimulatedCorel x7(System, 17), middle(System, 22), newest(System, 100);
    x7.Start();
    EXPECT_EQ(Connect(true), "");
    EXPECT_EQ(Connection.Version(), "Version 17.0");
    middle.Start();
    // Connecting again looks for a newer running copy instead of keeping the working link to 17.
    EXPECT_EQ(Connect(true), "");
    EXPECT_EQ(Connection.Version(), "Version 22.0");
    EXPECT_FALSE(x7.Visible || middle.Visible);

    x7.Quit();
    middle.Quit();
    EXPECT_EQ(Connect(false), NotRunning);
    EXPECT_FALSE(HasDispatch(Connection.App()));
    EXPECT_EQ(Connect(true), "");
    EXPECT_EQ(Connection.Version(), "Version 100.0");
    EXPECT_TRUE(newest.Visible);
}

TEST_F(CorelConnection, TheVersionFreeNameServesUnlessItLeadsToAnOlderVersion)
{
    TSimulatedCorel x6(System, 16);
    Register("CorelDRAW.Application\\CurVer");
    // The name without a version leads to 16 both for attaching and for starting. Attaching passes
    // the old copy over as if none ran, while starting reveals the version only afterwards and so
    // ends in the version error.
    System.Running["CorelDRAW.Application"] = x6.Start();
    System.Startable["CorelDRAW.Application"] = [&] { return x6.Start(); };
    EXPECT_EQ(Connect(false), NotRunning);
    EXPECT_EQ(Connect(true), "Tavrix Pro, CorelDRAW X7 veya daha yeni bir sürüm gerektirir.");
    EXPECT_FALSE(Connection.IsConnected());

    TSimulatedPlatform elsewhere;
    // Lives on another platform, so System gets no entry for version 18 and only the name without
    // a version can lead to it.
    TSimulatedCorel x8(elsewhere, 18);
    System.Running["CorelDRAW.Application"] = x8.Start();
    EXPECT_EQ(Connect(false), "");
}

TEST_F(CorelConnection, TheActiveDocumentNeedsALivingProgramWithADocument)
{
    const auto activeDocument = [&] { return ErrorOf([&] { Connection.ActiveDocument(); }); };
    TSimulatedCorel corel(System);
    Connection.Connect(true);
    EXPECT_EQ(activeDocument(), "CorelDRAW’da açık belge yok. Bir belge açın.");
    corel.NewDocument();
    EXPECT_EQ(activeDocument(), "");
    // The document stays open but none is active, which has its own message, unlike a program
    // without documents.
    corel.ActiveDocument.reset();
    EXPECT_EQ(activeDocument(), "Aktif CorelDRAW belgesi bulunamadı.");
    corel.Quit();
    EXPECT_EQ(activeDocument(), "CorelDRAW bağlantısı yok veya kesildi. Yeniden bağlanın.");
    EXPECT_FALSE(HasDispatch(Connection.App()));
    EXPECT_EQ(Connection.Version(), "");
}

TEST_F(CorelConnection, AnotherThreadIsRefused)
{
    TSimulatedCorel corel(System);
    corel.NewDocument();
    Connection.Connect(false);
    const TVariant document = Connection.ActiveDocument();
    std::thread([&] {
        // The thread enters an apartment of its own, so the refusal comes from the change of
        // thread and not from a lack of COM.
        const auto apartment = System.Platform().Automation.EnterApartment();
        EXPECT_EQ(Connect(false), "CorelDRAW COM erişimi kendi STA iş parçacığında yapılmalıdır.");
        EXPECT_THROW(document.Get("Name"), EAutomationError);
    }).join();
    EXPECT_TRUE(Connection.IsConnected());
}
