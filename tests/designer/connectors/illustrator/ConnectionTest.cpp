/*
 * Checks how installs are found in the registry and how a connection to one of them is chosen, all
 * against a simulated platform. The discovery test fills a fresh registry for each row of a table
 * and compares the names listed. The connection tests use two simulated versions, found by the
 * same discovery, and vary which one runs, whether starting is allowed and what the registration
 * says.
 */
#include "common/uFormat.h"
#include "designer/connectors/illustrator/uIllustratorConnection.h"
#include "tests/support/illustrator/uSimulatedIllustrator.h"

using enum TRegistryRoot;
using enum TRegistryView;

namespace {

// One registered ProgID with its server. Entries that share a Class number point to the same COM
// class and should be listed once.
struct TRegistration {
    std::string Suffix; ///< What follows "Illustrator.Application".
    int Class = 0;
    QString Command; ///< "@" stands for the folder of the programs.
    TRegistryRoot Hive = LocalMachine;
    TRegistryView View = Bits64;
};

// One row of the discovery test: what is registered, and the display names expected, in order.
// Name only appears when the row fails.
struct TRegistryState {
    const char* Name;
    std::vector<TRegistration> Registrations;
    QStringList Listed;
    std::string CurVer;
};

// The version shown comes from the program file, not from the ProgID: .1 with the program in
// folder 28 is listed as 28. For one class, a ProgID with a version is preferred to the
// version-free one, whichever is met first, and CurVer helps only if it leads to the same class.
// An unquoted command ends at the first .exe, so later switches do not matter. In the last row
// each entry fails for a different reason.
const TRegistryState RegistryStates[] = {
    {"nothing", {}, {}},
    {"side by side, in both hives and views",
     {{".25", 1, "@25/Illustrator.exe", CurrentUser, Bits32}, {".28", 2, "@28/Illustrator.exe"}},
     {"Illustrator 28  (Illustrator.Application.28)", "Illustrator 25  (Illustrator.Application.25)"}},
    {"equal majors by ProgID, and an unreadable version last",
     {{".1", 1, "@unknown/ILLUSTRATOR.EXE"},
      {".C", 2, "@28/Illustrator.exe"},
      {".b", 3, "@28/Illustrator.exe", LocalMachine, Bits32}},
     {"Illustrator 28  (Illustrator.Application.b)", "Illustrator 28  (Illustrator.Application.C)",
      "Illustrator.Application.1"}},
    {"version-free met first",
     {{"", 1, "@28/Illustrator.exe"},
      {".28", 1, "@28/Illustrator.exe"},
      {".28", 1, "@28/Illustrator.exe", CurrentUser}},
     {"Illustrator 28  (Illustrator.Application.28)"}},
    {"version-free met last",
     {{".28", 1, "@28/Illustrator.exe"}, {"", 1, "@28/Illustrator.exe", LocalMachine, Bits32}},
     {"Illustrator 28  (Illustrator.Application.28)"}},
    {"named by CurVer alone",
     {{"", 1, "@28/Illustrator.exe"}, {".28", 1, "@28/Illustrator.exe", ClassesRoot}},
     {"Illustrator 28  (Illustrator.Application.28)"},
     "Illustrator.Application.28"},
    {"CurVer of another class",
     {{"", 1, "@28/Illustrator.exe"}, {".25", 2, "@25/Illustrator.exe", ClassesRoot}},
     {"Illustrator 28  (Illustrator.Application)"},
     "Illustrator.Application.25"},
    {"quotes and switches",
     {{".1", 1, " \"@28/Illustrator.exe\" /Automation"},
      {".2", 2, "@25/Illustrator.exe /Automation x.exe"},
      {".3", 3, "\"@25/Illustrator.exe"}},
     {"Illustrator 28  (Illustrator.Application.1)", "Illustrator 25  (Illustrator.Application.2)",
      "Illustrator 25  (Illustrator.Application.3)"}},
    {"another program, a missing file, no server, a bad class and a foreign ProgID",
     {{".1", 1, "@28/Other.exe"},
      {".2", 2, "@gone/Illustrator.exe"},
      {".3", 3, ""},
      {".4", -4, "@28/Illustrator.exe"},
      {"s", 5, "@28/Illustrator.exe"}},
     {}},
};

void Register(TSimulatedPlatform& system, const TRegistration& entry, const QString& folder)
{
    const std::string progId = "Illustrator.Application" + entry.Suffix;
    // Padded to 12 digits, so 4 gives a valid identifier, while -4 gets a minus sign in front and
    // becomes the bad class of the last row.
    const std::string classId = Format("{ABCDEF00-0000-0000-0000-%.12d}", entry.Class).toStdString();
    // Puts the ProgID where the hives are searched. With ClassesRoot as the hive this key lies
    // outside that search, so the ProgID can be reached only through CurVer.
    system.SetText({entry.Hive, "Software\\Classes\\" + progId, entry.View}, "", "");
    system.SetText({ClassesRoot, progId + "\\CLSID", entry.View}, "", classId);
    system.SetText({ClassesRoot, "CLSID\\" + classId + "\\LocalServer32", entry.View}, "",
                   QString(entry.Command).replace("@", folder).toStdString());
}

struct IllustratorConnection : testing::Test {
    /// The version connected to, or the error.
    QString Connect(int index, bool allowLaunch)
    {
        QString version;
        const QString error = ErrorOf([&] {
            version = ConnectIllustrator(System.Platform().Automation, Installs, index, allowLaunch).VersionText;
        });
        // One of the two is always empty: if connecting throws, version was never assigned.
        return version + error;
    }

    TSimulatedPlatform System;
    TSimulatedIllustrator Older{System, 25};
    TSimulatedIllustrator Newer{System, 28};
    // Initialised after both simulated programs, so that discovery finds them. The list is newest
    // first: index 0 is version 28 and index 1 is 25.
    std::vector<TIllustratorInstall> Installs = DiscoverIllustrator(System.Platform());
    std::unique_ptr<IApartment> Apartment = System.Platform().Automation.EnterApartment();
};

} // namespace

TEST(IllustratorDiscovery, ListsEachServerOnceAndNewestFirst)
{
    const TTempFolder folder;
    // The blank in the folder name is deliberate, as unquoted commands must not be cut at the
    // first blank.
    const QString programs = folder.Path("Program Files") + u'/';
    for (const QString file : {"28/Illustrator.exe", "28/Other.exe", "25/Illustrator.exe", "unknown/ILLUSTRATOR.EXE"})
        folder.Write("Program Files/" + file, {});

    for (const TRegistryState& state : RegistryStates) {
        TSimulatedPlatform system;
        // The files are written empty, so versions come from this map. The program in the folder
        // "unknown" is left out and therefore has no readable version.
        system.MajorVersions = {{(programs + "28/Illustrator.exe").toStdString(), 28},
                                {(programs + "25/Illustrator.exe").toStdString(), 25}};
        system.SetText({ClassesRoot, "Illustrator.Application\\CurVer"}, "", state.CurVer);
        for (const TRegistration& entry : state.Registrations)
            Register(system, entry, programs);

        QStringList listed;
        for (const TIllustratorInstall& install : DiscoverIllustrator(system.Platform()))
            listed << install.DisplayName();
        EXPECT_EQ(listed, state.Listed) << state.Name;
    }
}

TEST_F(IllustratorConnection, AutomaticPrefersWhatRunsToStartingTheNewest)
{
    Older.Start();
    // Starting is allowed here, and still the running 25 is taken. Once both run, the newest is
    // chosen.
    EXPECT_EQ(Connect(AutomaticInstall, true), "25.1.0");
    EXPECT_FALSE(Newer.IsRunning());
    EXPECT_EQ(Connect(0, true), "28.1.0");
    EXPECT_EQ(Connect(AutomaticInstall, false), "28.1.0");
}

TEST_F(IllustratorConnection, StartsIllustratorOnlyWhenAllowed)
{
    const QString notRunning = "Illustrator.Application.25 için açık bir COM oturumu bulunamadı. Gerekirse Illustrator "
                               "başlatma seçeneğini işaretleyin. (Not running)";
    EXPECT_EQ(Connect(1, false), notRunning);
    // The automatic choice tries each install in turn and appends the last failure, here that of
    // version 25.
    EXPECT_EQ(Connect(AutomaticInstall, false),
              "Kayıtlı sürümlerde açık Illustrator COM oturumu bulunamadı. " + notRunning);
    EXPECT_EQ(Connect(AutomaticInstall, true), "28.1.0");
    EXPECT_FALSE(Older.IsRunning());
}

TEST_F(IllustratorConnection, RefusesAnotherVersionOrAChangedRegistration)
{
    Older.Start();
    Newer.Start();
    // The running program now reports 27.9 where 28 is expected. The automatic choice passes over
    // it and settles for 25.
    Newer.Run("app.version = '27.9'");
    EXPECT_EQ(Connect(0, true),
              "Illustrator.Application.28 için Illustrator 27.9 döndü. Bağlantıyı ve sürümü kontrol edin.");
    EXPECT_EQ(Connect(AutomaticInstall, false), "25.1.0");

    // Zero switches off the comparison of major versions, so 27.9 is accepted. A version that does
    // not start with a number is refused even then.
    Installs[0].ExpectedMajor = 0;
    EXPECT_EQ(Connect(0, false), "27.9");
    Newer.Run("app.version = 'CS6'");
    EXPECT_TRUE(Connect(0, false).contains("Illustrator CS6 döndü."));

    // The ProgID of version 25 now leads to a class other than the one stored in the list, as if
    // the registry had changed since discovery.
    Installs[1].ClassID = Installs[0].ClassID;
    EXPECT_EQ(Connect(1, true), "Illustrator COM kaydı değişti. Sürümleri yeniden tara.");
    Installs.clear();
    EXPECT_EQ(Connect(AutomaticInstall, true), "Kayıtlı Illustrator kurulumu bulunamadı.");
}
