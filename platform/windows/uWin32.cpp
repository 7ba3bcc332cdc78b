#include "platform/windows/uWin32.h"

#include <cwctype>
#include <stdexcept>

std::wstring ToUtf16(std::string_view text)
{
    std::wstring result(text.size(), L'\0');
    result.resize(MultiByteToWideChar(CP_UTF8, 0, text.data(), text.size(), result.data(), result.size()));
    return result;
}

std::string ToUtf8(std::wstring_view text)
{
    constexpr int maxBytesPerUnit = 3;
    std::string result(text.size() * maxBytesPerUnit, '\0');
    result.resize(
        WideCharToMultiByte(CP_UTF8, 0, text.data(), text.size(), result.data(), result.size(), nullptr, nullptr));
    return result;
}

std::string SystemText(DWORD code)
{
    wchar_t text[1024];
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                                  std::size(text), nullptr);
    while (length > 0 && std::iswspace(text[length - 1]))
        --length;
    return length > 0 ? ToUtf8({text, length}) : "Sistem hatası " + std::to_string(code) + ".";
}

void RaiseSystemError(DWORD code)
{
    throw std::runtime_error(SystemText(code));
}
