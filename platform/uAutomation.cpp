#include "platform/uAutomation.h"

#include <cmath>
#include <utility>

namespace {

[[noreturn]] void RaiseMismatch()
{
    throw EAutomationError(rcTypeMismatch, "Uygulama beklenmeyen türde bir değer döndürdü.");
}

[[noreturn]] void RaiseOverflow()
{
    throw EAutomationError(rcOverflow, "Uygulamanın döndürdüğü sayı geçerli aralığın dışında.");
}

} // namespace

bool TVariant::IsObject() const
{
    const auto* object = std::get_if<TObject>(&FValue);
    return object && *object;
}

bool TVariant::AsBool() const
{
    return AsDouble() != 0;
}

std::int32_t TVariant::AsInt() const
{
    const std::int64_t value = AsInt64();
    if (!std::in_range<std::int32_t>(value))
        RaiseOverflow();
    return static_cast<std::int32_t>(value);
}

std::int64_t TVariant::AsInt64() const
{
    if (const auto* value = std::get_if<std::int64_t>(&FValue))
        return *value;
    const double value = AsDouble();
    if (!(std::abs(value) < 0x1p63))
        RaiseOverflow();
    return std::llrint(value);
}

double TVariant::AsDouble() const
{
    return std::visit(
        []<class T>(const T& value) -> double {
            if constexpr (std::is_arithmetic_v<T>)
                return static_cast<double>(value);
            else
                RaiseMismatch();
        },
        FValue);
}

std::string TVariant::AsText() const
{
    if (const auto* text = std::get_if<std::string>(&FValue))
        return *text;
    if (std::holds_alternative<std::monostate>(FValue))
        return {};
    if (std::holds_alternative<std::int32_t>(FValue) || std::holds_alternative<std::int64_t>(FValue))
        return std::to_string(AsInt64());
    RaiseMismatch();
}

const std::vector<double>& TVariant::AsArray() const
{
    if (!IsArray())
        RaiseMismatch();
    return std::get<std::vector<double>>(FValue);
}

IAutomationObject& TVariant::AsObject() const
{
    if (!IsObject())
        throw EAutomationError(rcNoObject, "Uygulama beklenen nesneyi döndürmedi.");
    return *std::get<TObject>(FValue);
}

TVariant TVariant::Get(const std::string& member, const TVariants& indices) const
{
    return AsObject().Invoke(member, TCallKind::Get, indices);
}

void TVariant::Put(const std::string& member, const TVariant& value) const
{
    AsObject().Invoke(member, TCallKind::Put, {value});
}

TVariant TVariant::Call(const std::string& member, const TVariants& arguments) const
{
    return AsObject().Invoke(member, TCallKind::Method, arguments);
}
