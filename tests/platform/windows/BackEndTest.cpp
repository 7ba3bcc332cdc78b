/*
 * Tests the Windows back end for automation, registry, processes, versions and wake events against
 * the real system and a small server program. The fixture registers that server, and its
 * destructor asks it to quit and waits until its process is gone, so that the next test starts
 * without one. Tests get a server either through StartServer, which runs the program directly, or
 * through CreateObject. Registering writes to HKEY_CLASSES_ROOT, so the tests need the rights for
 * that.
 */
#include "platform/uPlatform.h"
#include "platform/uProcesses.h"
#include "platform/uWakeEvent.h"
#include "platform/windows/uWin32.h"
#include "tests/platform/windows/TestServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <functional>
#include <thread>

namespace {

const std::string ProgId = "Dralvo.TestServer";

// Taken from the running program and not from the current directory, which one of the tests
// changes. The server has to lie in the same folder.
std::filesystem::path OwnFolder()
{
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(path).parent_path();
}

std::string ServerPath()
{
    return ToUtf8((OwnFolder() / "test_server.exe").wstring());
}

void SetValue(HKEY root, const std::string& path, const std::string& name, const std::string& text, DWORD type = REG_SZ,
              REGSAM view = KEY_WOW64_64KEY)
{
    HKEY key = nullptr;
    ASSERT_EQ(RegCreateKeyExW(root, ToUtf16(path).c_str(), 0, nullptr, 0, KEY_WRITE | view, nullptr, &key, nullptr), 0);
    const std::wstring wide = ToUtf16(text);
    // The size is in bytes and includes the terminating zero: "32" takes 2 * 2 + 2 = 6.
    RegSetValueExW(key, ToUtf16(name).c_str(), 0, type, reinterpret_cast<const BYTE*>(wide.c_str()),
                   2 * wide.size() + 2);
    RegCloseKey(key);
}

bool Eventually(const std::function<bool()>& condition)
{
    // Waits at least 6000 * 20 ms, or two minutes, before giving up; a condition that already
    // holds costs no wait.
    for (int attempt = 0; attempt < 6000; ++attempt, Sleep(20)) {
        if (condition())
            return true;
    }
    return false;
}

/// The code is 0 when the call raises nothing.
EAutomationError FailureOf(const std::function<void()>& call)
{
    // Only EAutomationError becomes a result; any other exception passes through to the test.
    try {
        call();
        return {0, ""};
    } catch (const EAutomationError& error) {
        return error;
    }
}

/// The test server is registered but not running.
class WindowsBackEnd : public testing::Test {
protected:
    WindowsBackEnd()
    {
        // COM goes from the ProgId to the class and from there to the program. The path is quoted
        // because it may contain spaces.
        SetValue(HKEY_CLASSES_ROOT, ProgId + "\\CLSID", "", ServerClassText);
        SetValue(HKEY_CLASSES_ROOT, "CLSID\\" + std::string(ServerClassText) + "\\LocalServer32", "",
                 '"' + ServerPath() + '"');
    }

    ~WindowsBackEnd() override
    {
        // The server may not be running or may have crashed, and an exception must not leave a
        // destructor, so FailureOf absorbs it.
        FailureOf([this] { Host.RunningObject(ProgId).Call("Quit"); });
        EXPECT_TRUE(Eventually([this] { return Servers().empty(); }));
    }

    TVariant StartServer()
    {
        Processes.StartProcess(ServerPath());
        // The process exists before its object is registered, so wait until the lookup raises
        // nothing.
        EXPECT_TRUE(Eventually([this] { return FailureOf([this] { Host.RunningObject(ProgId); }).ErrorCode() == 0; }));
        return Host.RunningObject(ProgId);
    }

    // The capitals differ from the file's name on purpose: the case must not matter.
    std::vector<TProcessId> Servers() { return Processes.OwnProcessesNamed("TEST_SERVER.exe"); }

    IAutomationHost& Host = NativePlatform().Automation;
    IRegistry& Registry = NativePlatform().Registry;
    IProcesses& Processes = NativeProcesses();
    // Entered before the constructor's body and left after the destructor's, so both can make
    // automation calls.
    std::unique_ptr<IApartment> Apartment = Host.EnterApartment();
};

} // namespace

TEST_F(WindowsBackEnd, OnlyCreationStartsAServer)
{
    EXPECT_EQ(Host.ClassIdOf(ProgId), ServerClassText);
    EXPECT_EQ(FailureOf([&] { Host.RunningObject("No.Such"); }).ErrorCode(), rcUnknownClass);
    // Looking for a running object must not start the server, although it is registered.
    EXPECT_EQ(FailureOf([&] { Host.RunningObject(ProgId); }).ErrorCode(), rcNotRunning);
    EXPECT_TRUE(Servers().empty());

    EXPECT_EQ(Host.CreateObject(ProgId).Call("Describe").AsText(), "1");
    EXPECT_EQ(Servers().size(), 1U);
}

TEST_F(WindowsBackEnd, ArgumentsArriveInOrderWithTheirTypesAndTheKindOfCall)
{
    const TVariant server = StartServer();
    // The leading 1 is DISPATCH_METHOD. Then come the variant types: 3 is a 32-bit integer, 5 a
    // double, 8 a string, 11 a Boolean whose true is -1, and 20 a 64-bit integer.
    EXPECT_EQ(server.Call("Describe", {7, 2.5, "İş", true, std::int64_t{1} << 40}).AsText(),
              "1 3=7 5=2.5 8=İş 11=-1 20=1099511627776");
    // Reading with an argument sends DISPATCH_METHOD and DISPATCH_PROPERTYGET together, 1 + 2 = 3.
    EXPECT_EQ(server.Get("Describe", {1}).AsText(), "3 3=1");
}

TEST_F(WindowsBackEnd, EveryKindOfValueSurvivesAPutAndAGet)
{
    const TVariant server = StartServer();
    // The values include an integer that a double cannot hold exactly and a character that takes
    // two UTF-16 units.
    for (const TVariant& value : TVariants{{},
                                           true,
                                           false,
                                           -5,
                                           (std::int64_t{1} << 62) + 1,
                                           0.1,
                                           "",
                                           "ığŞ\u2028😀",
                                           std::vector{1.5, -2.0, 0.0},
                                           TVariant::TObject()}) {
        server.Put("Value", value);
        // The kind is compared as well as the value, so -5 coming back as a double would fail; the
        // index names the kind.
        EXPECT_TRUE(server.Get("Value").Value() == value.Value()) << value.Value().index();
    }
    EXPECT_EQ(server.Get("Shorts").AsArray(), (std::vector{-3.0, 7.0}));
    // An array of two dimensions is not passed off as a flat one.
    EXPECT_FALSE(server.Get("Matrix").IsArray());
}

TEST_F(WindowsBackEnd, ObjectsKeepTheirIdentity)
{
    const TVariant server = StartServer(), self = server.Get("Self"), child = server.Get("Child");
    EXPECT_EQ(self.AsObject().Identity(), server.AsObject().Identity());
    EXPECT_NE(child.AsObject().Identity(), server.AsObject().Identity());
    // The object travels back to the server, which compares it with its own address.
    EXPECT_TRUE(server.Call("IsSelf", {self}).AsBool());
    EXPECT_FALSE(server.Call("IsSelf", {child}).AsBool());
}

TEST_F(WindowsBackEnd, FailuresCarryTheirCodeAndDescription)
{
    const TVariant server = StartServer();
    const EAutomationError refused = FailureOf([&] { server.Call("Fail"); });
    EXPECT_EQ(refused.ErrorCode(), 0x80041234);
    EXPECT_STREQ(refused.what(), "Katman kilitli: ığş");
    EXPECT_EQ(FailureOf([&] { server.Get("Missing"); }).ErrorCode(), rcUnknownMember);

    // The server ends during this call, so no answer comes back.
    EXPECT_THROW(server.Call("Crash"), EAutomationError);
    const EAutomationError dead = FailureOf([&] { server.Get("Value"); });
    // The code for a vanished server is left open; it only has to differ from 0, which stands for
    // success.
    EXPECT_NE(dead.ErrorCode(), 0U);
    EXPECT_STRNE(dead.what(), "");
}

TEST_F(WindowsBackEnd, TheRegistryHasTwoViews)
{
    // At 1008 characters, this is far longer than MAX_PATH.
    const std::string longText = "C:\\Işık\\" + std::string(1000, 'x');
    SetValue(HKEY_LOCAL_MACHINE, "Software\\DralvoTest\\Geniş", "Dir", longText);
    SetValue(HKEY_LOCAL_MACHINE, "Software\\DralvoTest\\Geniş", "Bytes", "x", REG_BINARY);
    // Software has separate 32-bit and 64-bit views, so each of the two keys shows up in only one
    // of them.
    SetValue(HKEY_LOCAL_MACHINE, "Software\\DralvoTest\\Dar", "", "32", REG_SZ, KEY_WOW64_32KEY);
    const auto key = [](const std::string& path, TRegistryView view = TRegistryView::Bits64) {
        return TRegistryKey{TRegistryRoot::LocalMachine, "Software\\DralvoTest" + path, view};
    };

    EXPECT_EQ(Registry.SubKeys(key("")), std::vector<std::string>{"Geniş"});
    EXPECT_EQ(Registry.SubKeys(key("", TRegistryView::Bits32)), std::vector<std::string>{"Dar"});
    EXPECT_FALSE(Registry.KeyExists(key("\\Dar")));
    // Key names ignore case, and the empty name reads the key's default value.
    EXPECT_EQ(Registry.ReadText(key("\\dar", TRegistryView::Bits32), ""), "32");
    EXPECT_EQ(Registry.ReadText(key("\\Geniş"), "Dir"), longText);
    EXPECT_EQ(Registry.ReadText(key("\\Geniş"), "Missing"), "");
    // A missing value reads as empty, but one that is not text is an error.
    EXPECT_THROW(Registry.ReadText(key("\\Geniş"), "Bytes"), std::runtime_error);

    SetValue(HKEY_CLASSES_ROOT, std::string(256, 'k'), "", "The longest name that a key can have.");
    // The listing has to cope with the very long name and still contain ProgId exactly once.
    const auto classes = Registry.SubKeys({});
    EXPECT_EQ(std::ranges::count(classes, ProgId), 1);
}

TEST_F(WindowsBackEnd, TheVersionIsTheProductsAndNotTheFiles)
{
    EXPECT_EQ(NativePlatform().Versions.ProductMajorVersion(ServerPath()), 28);
    // A missing file gives 0 and no exception.
    EXPECT_EQ(NativePlatform().Versions.ProductMajorVersion(ServerPath() + ".missing"), 0);
}

TEST_F(WindowsBackEnd, AStartedProgramRunsInItsFolderAndIsFoundAndRestored)
{
    // A started program inherits the current directory unless told otherwise; then the server
    // would report this folder instead of its own.
    SetCurrentDirectoryW(L"C:\\");
    EXPECT_EQ(StartServer().Get("Folder").AsText(), ToUtf8(OwnFolder().wstring()));
    ASSERT_EQ(Servers().size(), 1U);
    const TProcessId server = Servers().front();
    // The path differs in case and in the direction of its slashes, yet means the same file.
    EXPECT_TRUE(Processes.IsProcessImage(server, ToUtf8((OwnFolder() / "Test_Server.EXE").generic_wstring())));
    EXPECT_FALSE(Processes.IsProcessImage(server, "C:/test_server.exe"));

    const HWND window = FindWindowW(nullptr, ServerWindowTitle);
    ASSERT_TRUE(IsIconic(window));
    Processes.ActivateProcessWindow(server);
    // The window belongs to another process, so its change may come a little later.
    EXPECT_TRUE(Eventually([&] { return !IsIconic(window); }));

    EXPECT_THROW(Processes.StartProcess("C:/missing.exe"), std::runtime_error);
}

TEST_F(WindowsBackEnd, AWaitingThreadServesItsWindows)
{
    TWakeEvent wake;
    std::atomic<HWND> window = nullptr;
    std::thread waiter([&] {
        // A window's messages are handled by the thread that created it, so this one can answer
        // only while Wait serves messages.
        window = CreateWindowW(L"STATIC", L"four", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
        wake.Wait();
    });
    EXPECT_TRUE(Eventually([&] { return window != nullptr; }));
    DWORD_PTR length = 0;
    // If nobody answers within two minutes, length stays 0; otherwise it is the length of "four".
    SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_NORMAL, 120'000, &length);
    EXPECT_EQ(length, 4U);
    wake.Set();
    waiter.join();
}
