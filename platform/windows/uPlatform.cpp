#include "platform/uPlatform.h"

#include "platform/windows/uDispatch.h"
#include "platform/windows/uWin32.h"

#include <oleauto.h>

namespace {

class TComApartment : public IApartment {
public:
    TComApartment() { CheckResult(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)); }
    ~TComApartment() override { CoUninitialize(); }
};

class TComHost : public IAutomationHost {
public:
    std::unique_ptr<IApartment> EnterApartment() override { return std::make_unique<TComApartment>(); }

    TVariant RunningObject(const std::string& progId) override
    {
        TComPtr<IUnknown> object;
        CheckResult(GetActiveObject(ClassOf(progId), nullptr, &object));
        return ObjectValue(object.Get());
    }

    TVariant CreateObject(const std::string& progId) override
    {
        TComPtr<IUnknown> object;
        CheckResult(CoCreateInstance(ClassOf(progId), nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER,
                                     IID_PPV_ARGS(&object)));
        return ObjectValue(object.Get());
    }

    std::string ClassIdOf(const std::string& progId) override
    {
        wchar_t text[40] = {};
        StringFromGUID2(ClassOf(progId), text, std::size(text));
        return ToUtf8(text);
    }

private:
    static CLSID ClassOf(const std::string& progId)
    {
        CLSID id{};
        CheckResult(CLSIDFromProgID(ToUtf16(progId).c_str(), &id));
        return id;
    }
};

class TWindowsRegistry : public IRegistry {
public:
    bool KeyExists(const TRegistryKey& key) override { return Open(key) != nullptr; }

    std::vector<std::string> SubKeys(const TRegistryKey& key) override
    {
        std::vector<std::string> names;
        const TOpenKey open = Open(key);
        for (DWORD index = 0; open; ++index) {
            wchar_t name[257]; // A name can have 256 characters, one more than is documented.
            DWORD length = std::size(name);
            const LSTATUS status = RegEnumKeyExW(open.get(), index, name, &length, nullptr, nullptr, nullptr, nullptr);
            if (status == ERROR_NO_MORE_ITEMS)
                break;
            if (status != ERROR_SUCCESS)
                RaiseSystemError(status);
            names.push_back(ToUtf8({name, length}));
        }
        return names;
    }

    std::string ReadText(const TRegistryKey& key, const std::string& name) override
    {
        const TOpenKey open = Open(key);
        if (!open)
            return {};
        std::vector<wchar_t> text;
        DWORD bytes = MAX_PATH;
        LSTATUS status = ERROR_MORE_DATA;
        while (status == ERROR_MORE_DATA) {
            text.resize(bytes / sizeof(wchar_t) + 1);
            status =
                RegGetValueW(open.get(), nullptr, ToUtf16(name).c_str(), RRF_RT_REG_SZ, nullptr, text.data(), &bytes);
        }
        if (status == ERROR_FILE_NOT_FOUND)
            return {};
        if (status != ERROR_SUCCESS)
            RaiseSystemError(status);
        return ToUtf8(text.data());
    }

private:
    using TOpenKey = std::unique_ptr<std::remove_pointer_t<HKEY>, TClosedBy<&RegCloseKey>>;

    static TOpenKey Open(const TRegistryKey& key)
    {
        const HKEY root = key.Root == TRegistryRoot::ClassesRoot    ? HKEY_CLASSES_ROOT
                          : key.Root == TRegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE
                                                                    : HKEY_CURRENT_USER;
        const REGSAM view = key.View == TRegistryView::Bits64 ? KEY_WOW64_64KEY : KEY_WOW64_32KEY;
        HKEY open = nullptr;
        const LSTATUS status = RegOpenKeyExW(root, ToUtf16(key.Path).c_str(), 0, KEY_READ | view, &open);
        return TOpenKey(status == ERROR_SUCCESS ? open : nullptr);
    }
};

class TWindowsVersions : public IVersionResources {
public:
    int ProductMajorVersion(const std::string& path) override
    {
        const std::wstring file = ToUtf16(path);
        std::vector<char> block(GetFileVersionInfoSizeW(file.c_str(), nullptr));
        void* fixed = nullptr;
        UINT size = 0;
        if (block.empty() || !GetFileVersionInfoW(file.c_str(), 0, block.size(), block.data()) ||
            !VerQueryValueW(block.data(), L"\\", &fixed, &size) || size < sizeof(VS_FIXEDFILEINFO))
            return 0;
        return HIWORD(static_cast<VS_FIXEDFILEINFO*>(fixed)->dwProductVersionMS);
    }
};

} // namespace

TPlatform NativePlatform()
{
    static TComHost automation;
    static TWindowsRegistry registry;
    static TWindowsVersions versions;
    return {automation, registry, versions};
}
