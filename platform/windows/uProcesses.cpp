#include "platform/uProcesses.h"

#include "platform/windows/uWin32.h"

#include <tlhelp32.h>

#include <algorithm>

namespace {

std::wstring NativePath(const std::string& path)
{
    std::wstring native = ToUtf16(path);
    std::ranges::replace(native, L'/', L'\\');
    return native;
}

bool SameFileName(const wchar_t* first, const std::wstring& second)
{
    return CompareStringOrdinal(first, -1, second.c_str(), -1, TRUE) == CSTR_EQUAL;
}

HWND MainWindowOf(TProcessId process)
{
    struct TSearch {
        TProcessId Process;
        HWND Found;
    } search{process, nullptr};

    EnumWindows(
        [](HWND window, LPARAM parameter) -> BOOL {
            auto& state = *reinterpret_cast<TSearch*>(parameter);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == state.Process && IsWindowVisible(window) && IsWindowEnabled(window) &&
                GetWindowTextLengthW(window) > 0)
                state.Found = window;
            return !state.Found;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.Found;
}

class TWindowsProcesses : public IProcesses {
public:
    std::vector<TProcessId> OwnProcessesNamed(const std::string& fileName) override
    {
        DWORD ownLogin = 0;
        if (!ProcessIdToSessionId(GetCurrentProcessId(), &ownLogin))
            RaiseSystemError();
        const HANDLE taken = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
        if (taken == INVALID_HANDLE_VALUE)
            RaiseSystemError();
        const THandle snapshot(taken);

        std::vector<TProcessId> found;
        PROCESSENTRY32W entry{sizeof entry};
        for (bool more = Process32FirstW(snapshot.get(), &entry); more; more = Process32NextW(snapshot.get(), &entry)) {
            DWORD login = 0;
            if (SameFileName(entry.szExeFile, ToUtf16(fileName)) && ProcessIdToSessionId(entry.th32ProcessID, &login) &&
                login == ownLogin)
                found.push_back(entry.th32ProcessID);
        }
        return found;
    }

    bool IsProcessImage(TProcessId process, const std::string& path) override
    {
        const THandle handle(OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, process));
        std::vector<wchar_t> image(32768);
        DWORD length = image.size();
        return handle && QueryFullProcessImageNameW(handle.get(), 0, image.data(), &length) &&
               SameFileName(image.data(), NativePath(path));
    }

    void ActivateProcessWindow(TProcessId process) override
    {
        const HWND window = MainWindowOf(process);
        if (!window)
            return;
        if (IsIconic(window))
            ShowWindowAsync(window, SW_RESTORE);
        if (!SetForegroundWindow(window)) {
            FLASHWINFO flash{sizeof flash, window, FLASHW_TRAY, 3, 0};
            FlashWindowEx(&flash);
        }
    }

    void StartProcess(const std::string& path) override
    {
        const std::wstring program = NativePath(path);
        const std::wstring folder = program.substr(0, program.rfind(L'\\') + 1);
        STARTUPINFOW startup{sizeof startup};
        PROCESS_INFORMATION started{};
        if (!CreateProcessW(program.c_str(), nullptr, nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                            &started))
            RaiseSystemError();
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
};

} // namespace

IProcesses& NativeProcesses()
{
    static TWindowsProcesses processes;
    return processes;
}
