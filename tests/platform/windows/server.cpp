// A small automation server for the tests of the Windows back end. It shows one minimised window.

#include "tests/platform/windows/TestServer.h"

#include <oleauto.h>

#include <algorithm>
#include <string>

namespace {

// The values serve as dispatch identifiers and as indexes into MemberNames, so both lists must
// keep the same order. mCount stays last, as it gives their size.
enum TMember { mDescribe, mValue, mSelf, mChild, mIsSelf, mShorts, mMatrix, mFail, mFolder, mQuit, mCrash, mCount };
const std::wstring MemberNames[mCount] = {L"Describe", L"Value", L"Self",   L"Child", L"IsSelf", L"Shorts",
                                          L"Matrix",   L"Fail",  L"Folder", L"Quit",  L"Crash"};

/// The objects of this server are never freed; they end with the process.
template <class TInterface>
class TImmortal : public TInterface {
public:
    HRESULT QueryInterface(REFIID id, void** object) override
    {
        *object = id == IID_IUnknown || id == __uuidof(TInterface) ? this : nullptr;
        return *object ? S_OK : E_NOINTERFACE;
    }
    // A constant above zero tells callers that the object lives on.
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
};

HRESULT Answer(VARIANT* result, const std::wstring& text)
{
    result->vt = VT_BSTR;
    // The string passes to the caller, who frees it.
    result->bstrVal = SysAllocString(text.c_str());
    return S_OK;
}

/// The call's flags, then "type=value" of each argument from first to last.
std::wstring Describe(WORD flags, const DISPPARAMS& parameters)
{
    std::wstring text = std::to_wstring(flags);
    // Automation passes arguments last to first, so counting down restores their order. With two
    // arguments i is 1 and then 0; with none the loop is skipped.
    for (UINT i = parameters.cArgs; i-- > 0;) {
        VARIANT value{};
        // The invariant locale keeps 2.5 written with a point whatever the system's settings.
        VariantChangeTypeEx(&value, &parameters.rgvarg[i], LOCALE_INVARIANT, 0, VT_BSTR);
        text += L" " + std::to_wstring(parameters.rgvarg[i].vt) + L"=" + value.bstrVal;
    }
    return text;
}

class TServerObject : public TImmortal<IDispatch> {
public:
    HRESULT GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }

    HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT, LCID, DISPID* id) override
    {
        *id = std::ranges::find(MemberNames, *names) - MemberNames;
        return *id < mCount ? S_OK : DISP_E_UNKNOWNNAME;
    }

    HRESULT Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* parameters, VARIANT* result, EXCEPINFO* exception,
                   UINT*) override
    {
        switch (id) {
        case mDescribe:
            return Answer(result, Describe(flags, *parameters));
        case mValue:
            // Tested as a bit, because a client may set DISPATCH_METHOD together with it.
            if (flags & DISPATCH_PROPERTYGET)
                return VariantCopy(result, &FValue);
            // A put must carry its value as the one named argument DISPID_PROPERTYPUT; anything
            // else is refused, which holds the client to the convention.
            if (flags != DISPATCH_PROPERTYPUT || parameters->cNamedArgs != 1 ||
                parameters->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
                return DISP_E_PARAMNOTOPTIONAL;
            // The copy frees the previous value and has its own string or array, so it outlasts
            // the call.
            return VariantCopy(&FValue, parameters->rgvarg);
        case mSelf:
        case mChild:
            result->vt = VT_DISPATCH;
            // Every request for a child makes a new object, so its identity never equals that of
            // its parent.
            result->pdispVal = id == mSelf ? this : new TServerObject;
            return S_OK;
        case mIsSelf:
            result->vt = VT_BOOL;
            // The addresses match only if COM turns the client's proxy back into the original
            // object. The argument has to be an object.
            result->boolVal = parameters->rgvarg[0].pdispVal == this ? VARIANT_TRUE : VARIANT_FALSE;
            return S_OK;
        case mShorts:
        case mMatrix: {
            // Each bound is a count and a lowest index. The single dimension runs from 5 to 6, so
            // a client that assumes a start at 0 fails; the matrix has 2 * 2 elements, of which
            // the copy below sets two.
            SAFEARRAYBOUND bounds[] = {{2, 5}, {2, 0}};
            result->vt = VT_ARRAY | VT_I2;
            result->parray = SafeArrayCreate(VT_I2, id == mShorts ? 1 : 2, bounds);
            std::ranges::copy(std::initializer_list<short>{-3, 7}, static_cast<short*>(result->parray->pvData));
            return S_OK;
        }
        case mFail:
            exception->scode = 0x80041234;
            exception->bstrDescription = SysAllocString(L"Katman kilitli: ığş");
            // This result tells the caller to take the code and text from the exception record.
            return DISP_E_EXCEPTION;
        case mFolder: {
            wchar_t folder[MAX_PATH];
            GetCurrentDirectoryW(MAX_PATH, folder);
            return Answer(result, folder);
        }
        case mQuit:
            // Only ends the message loop in main, so this call is still answered.
            PostQuitMessage(0);
            return S_OK;
        default:
            // Ends the process in the middle of the call, so that the client sees a server die.
            ExitProcess(1);
        }
    }

private:
    VARIANT FValue{};
};

class TFactory : public TImmortal<IClassFactory> {
public:
    HRESULT CreateInstance(IUnknown*, REFIID id, void** object) override
    {
        // Created objects are separate from the one that main registers as active.
        return (new TServerObject)->QueryInterface(id, object);
    }
    HRESULT LockServer(BOOL) override { return S_OK; }
};

} // namespace

int main()
{
    // In this kind of apartment, calls from other processes arrive as window messages, so the loop
    // below is what serves them.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    const WNDCLASSW windowClass{.lpfnWndProc = DefWindowProcW, .lpszClassName = ServerWindowTitle};
    RegisterClassW(&windowClass);
    CreateWindowW(ServerWindowTitle, ServerWindowTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_MINIMIZE, 0, 0, 200, 200,
                  nullptr, nullptr, nullptr, nullptr);

    DWORD active = 0, factory = 0;
    // Registered after the window is created, so a client that finds the object can count on the
    // window too.
    RegisterActiveObject(new TServerObject, ServerClass, ACTIVEOBJECT_STRONG, &active);
    // Multiple use lets this one process serve every later creation.
    CoRegisterClassObject(ServerClass, new TFactory, CLSCTX_LOCAL_SERVER, REGCLS_MULTIPLEUSE, &factory);
    for (MSG message; GetMessageW(&message, nullptr, 0, 0) > 0;)
        DispatchMessageW(&message);
    CoRevokeClassObject(factory);
    RevokeActiveObject(active, nullptr);
    CoUninitialize();
}
