#pragma once

#include <windows.h>

#include <memory>
#include <string>
#include <string_view>

std::wstring ToUtf16(std::string_view text);
std::string ToUtf8(std::wstring_view text);

/// The system's text for an error or a result code, in the user's language.
std::string SystemText(DWORD code);
[[noreturn]] void RaiseSystemError(DWORD code = GetLastError());

/// A deleter that calls a function of the system.
template <auto Close>
struct TClosedBy {
    template <class T>
    void operator()(T* handle) const
    {
        Close(handle);
    }
};

using THandle = std::unique_ptr<void, TClosedBy<&CloseHandle>>;
