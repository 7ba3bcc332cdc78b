#include "platform/windows/uDispatch.h"

#include "platform/windows/uWin32.h"

#include <oleauto.h>

#include <algorithm>
#include <new>

namespace {

using TSystemString = std::unique_ptr<wchar_t, TClosedBy<&SysFreeString>>;

/// A VARIANT that frees what it holds. It adds no member, so an array of these is an array of VARIANT.
struct TOwnedVariant : VARIANT {
    TOwnedVariant() { VariantInit(this); }
    ~TOwnedVariant() { VariantClear(this); }
    TOwnedVariant(const TOwnedVariant&) = delete;
    TOwnedVariant& operator=(const TOwnedVariant&) = delete;
};

class TDispatchObject : public IAutomationObject {
public:
    explicit TDispatchObject(TComPtr<IDispatch> dispatch) : FDispatch(std::move(dispatch)) {}

    TVariant Invoke(const std::string& member, TCallKind kind, const TVariants& arguments) override;
    const void* Identity() override;
    TComPtr<IDispatch> Dispatch() const { return FDispatch; }

private:
    TComPtr<IDispatch> FDispatch;
    TComPtr<IUnknown> FIdentity;
};

std::string TextOf(BSTR text)
{
    return ToUtf8({text, SysStringLen(text)});
}

template <class T>
T* Allocated(T* memory)
{
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

/// Stores a value of ours in an empty VARIANT.
struct TStore {
    VARIANT& Target;

    template <class T>
    void Set(VARTYPE type, T& field, std::type_identity_t<T> value) const
    {
        field = value;
        Target.vt = type;
    }

    void operator()(std::monostate) const {}
    void operator()(bool value) const { Set(VT_BOOL, Target.boolVal, value ? VARIANT_TRUE : VARIANT_FALSE); }
    void operator()(std::int32_t value) const { Set(VT_I4, Target.lVal, value); }
    void operator()(std::int64_t value) const { Set(VT_I8, Target.llVal, value); }
    void operator()(double value) const { Set(VT_R8, Target.dblVal, value); }

    void operator()(const std::string& text) const
    {
        const std::wstring wide = ToUtf16(text);
        Set(VT_BSTR, Target.bstrVal, Allocated(SysAllocStringLen(wide.data(), wide.size())));
    }

    void operator()(const std::vector<double>& numbers) const
    {
        Set(VT_ARRAY | VT_R8, Target.parray, Allocated(SafeArrayCreateVector(VT_R8, 0, numbers.size())));
        std::ranges::copy(numbers, static_cast<double*>(Target.parray->pvData));
    }

    void operator()(const TVariant::TObject& object) const
    {
        Set(VT_DISPATCH, Target.pdispVal,
            object ? dynamic_cast<TDispatchObject&>(*object).Dispatch().Detach() : nullptr);
    }
};

/// Converts in place.
const VARIANT& Changed(VARIANT& value, VARTYPE type)
{
    CheckResult(VariantChangeTypeEx(&value, &value, LOCALE_INVARIANT, 0, type));
    return value;
}

/// Only an array of one dimension is an array to us; any other is the empty value.
TVariant ArrayValue(SAFEARRAY* array, VARTYPE elementType)
{
    if (!array || SafeArrayGetDim(array) != 1)
        return {};
    if (elementType == VT_RECORD || elementType == VT_DECIMAL)
        CheckResult(DISP_E_TYPEMISMATCH);

    std::vector<double> numbers(array->rgsabound[0].cElements);
    LONG index = array->rgsabound[0].lLbound;
    for (double& number : numbers) {
        TOwnedVariant element;
        if (elementType == VT_VARIANT) {
            CheckResult(SafeArrayGetElement(array, &index, &element));
        } else {
            CheckResult(SafeArrayGetElement(array, &index, &element.llVal));
            element.vt = elementType;
        }
        number = Changed(element, VT_R8).dblVal;
        ++index;
    }
    return numbers;
}

TVariant ValueOf(VARIANT& value)
{
    if (value.vt & VT_BYREF)
        CheckResult(VariantCopyInd(&value, &value));
    if (value.vt & VT_ARRAY)
        return ArrayValue(value.parray, value.vt & VT_TYPEMASK);

    switch (value.vt) {
    case VT_EMPTY:
    case VT_NULL:
        return {};
    case VT_BOOL:
        return value.boolVal != VARIANT_FALSE;
    case VT_I1:
    case VT_UI1:
    case VT_I2:
    case VT_UI2:
    case VT_I4:
    case VT_INT:
        return static_cast<std::int32_t>(Changed(value, VT_I4).lVal);
    case VT_UI4:
    case VT_UINT:
    case VT_I8:
    case VT_UI8:
        return static_cast<std::int64_t>(Changed(value, VT_I8).llVal);
    case VT_BSTR:
        return TextOf(value.bstrVal);
    case VT_DISPATCH:
    case VT_UNKNOWN:
        return ObjectValue(value.punkVal);
    default:
        return Changed(value, VT_R8).dblVal;
    }
}

[[noreturn]] void RaiseServerException(EXCEPINFO& info)
{
    if (info.pfnDeferredFillIn)
        info.pfnDeferredFillIn(&info);
    const TSystemString source(info.bstrSource), description(info.bstrDescription), helpFile(info.bstrHelpFile);
    const HRESULT code = FAILED(info.scode) ? info.scode : DISP_E_EXCEPTION;
    const std::string text = TextOf(description.get());
    throw EAutomationError(code, text.empty() ? SystemText(code) : text);
}

TVariant TDispatchObject::Invoke(const std::string& member, TCallKind kind, const TVariants& arguments)
{
    std::wstring name = ToUtf16(member);
    wchar_t* names = name.data();
    DISPID id = 0;
    CheckResult(FDispatch->GetIDsOfNames(IID_NULL, &names, 1, 0, &id));

    // IDispatch takes the last argument first.
    std::vector<TOwnedVariant> reversed(arguments.size());
    for (std::size_t i = 0; i < arguments.size(); ++i)
        std::visit(TStore{reversed[arguments.size() - 1 - i]}, arguments[i].Value());

    const bool isPut = kind == TCallKind::Put;
    DISPID newValue = DISPID_PROPERTYPUT;
    DISPPARAMS parameters{reversed.data(), isPut ? &newValue : nullptr, static_cast<UINT>(reversed.size()), isPut};
    const WORD flags = isPut                    ? DISPATCH_PROPERTYPUT
                       : kind == TCallKind::Get ? DISPATCH_METHOD | DISPATCH_PROPERTYGET
                                                : DISPATCH_METHOD;
    TOwnedVariant value;
    EXCEPINFO exception{};
    const HRESULT result =
        FDispatch->Invoke(id, IID_NULL, 0, flags, &parameters, isPut ? nullptr : &value, &exception, nullptr);
    if (result == DISP_E_EXCEPTION)
        RaiseServerException(exception);
    CheckResult(result);
    return ValueOf(value);
}

const void* TDispatchObject::Identity()
{
    if (!FIdentity)
        CheckResult(FDispatch.As(&FIdentity));
    return FIdentity.Get();
}

} // namespace

void CheckResult(HRESULT result)
{
    if (FAILED(result))
        throw EAutomationError(result, SystemText(result));
}

TVariant ObjectValue(IUnknown* object)
{
    if (!object)
        return TVariant::TObject();
    TComPtr<IDispatch> dispatch;
    CheckResult(object->QueryInterface(IID_PPV_ARGS(&dispatch)));
    return std::make_shared<TDispatchObject>(std::move(dispatch));
}
