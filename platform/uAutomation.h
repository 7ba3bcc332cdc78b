#pragma once

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

// Late-bound automation of other desktop applications. Every text in platform/ is UTF-8.

/// The result codes (HRESULT) that are raised on this side of a call.
enum TResultCode : std::uint32_t {
    rcFailed = 0x80004005,
    rcNoObject = 0x80004003,
    rcServerGone = 0x800706BA,
    rcWrongThread = 0x8001010E,
    rcTypeMismatch = 0x80020005,
    rcUnknownMember = 0x80020006,
    rcServerException = 0x80020009,
    rcOverflow = 0x8002000A,
    rcUnknownClass = 0x800401F3,
    rcNotRunning = 0x800401E3,
};

/// A failed automation call: its result code and the server's description.
class EAutomationError : public std::runtime_error {
public:
    EAutomationError(std::uint32_t errorCode, const std::string& description)
        : std::runtime_error(description), FErrorCode(errorCode)
    {
    }

    std::uint32_t ErrorCode() const { return FErrorCode; }

private:
    std::uint32_t FErrorCode;
};

class IAutomationObject;
class TVariant;
using TVariants = std::vector<TVariant>;

/// A value that crosses to or from an automation server. An object value keeps the server's object alive.
class TVariant {
public:
    using TObject = std::shared_ptr<IAutomationObject>;
    using TValue = std::variant<std::monostate, bool, std::int32_t, std::int64_t, double, std::string,
                                std::vector<double>, TObject>;

    TVariant() = default;
    TVariant(bool value) : FValue(value) {}
    TVariant(std::int32_t value) : FValue(value) {}
    TVariant(std::int64_t value) : FValue(value) {}
    TVariant(double value) : FValue(value) {}
    TVariant(const char* text) : FValue(std::string(text)) {}
    TVariant(std::string text) : FValue(std::move(text)) {}
    /// A one-dimensional array of numbers, such as a point.
    TVariant(std::vector<double> numbers) : FValue(std::move(numbers)) {}
    template <class T>
    TVariant(std::shared_ptr<T> object) : FValue(TObject(std::move(object)))
    {
    }

    const TValue& Value() const { return FValue; }
    bool IsArray() const { return std::holds_alternative<std::vector<double>>(FValue); }
    /// False also for an object value that refers to nothing.
    bool IsObject() const;

    // Numbers and Booleans convert into each other; any other mismatch raises EAutomationError.
    bool AsBool() const;
    std::int32_t AsInt() const;
    std::int64_t AsInt64() const;
    double AsDouble() const;
    /// An empty value is the empty text, and a whole number its digits.
    std::string AsText() const;
    const std::vector<double>& AsArray() const;
    IAutomationObject& AsObject() const;

    TVariant Get(const std::string& member, const TVariants& indices = {}) const;
    void Put(const std::string& member, const TVariant& value) const;
    TVariant Call(const std::string& member, const TVariants& arguments = {}) const;

private:
    TValue FValue;
};

enum class TCallKind { Get, Put, Method };

/// An object of an automation server. It serves only the thread that obtained it.
class IAutomationObject {
public:
    virtual ~IAutomationObject() = default;

    virtual TVariant Invoke(const std::string& member, TCallKind kind, const TVariants& arguments) = 0;
    /// The same for all living references to one object of the server.
    virtual const void* Identity() = 0;
};

/// The calling thread's stay in a single-threaded apartment. It must outlive every object obtained inside.
class IApartment {
public:
    virtual ~IApartment() = default;
};

/// Finds and starts automation servers by ProgID. Every failure raises EAutomationError.
class IAutomationHost {
public:
    virtual ~IAutomationHost() = default;

    [[nodiscard]] virtual std::unique_ptr<IApartment> EnterApartment() = 0;
    virtual TVariant RunningObject(const std::string& progId) = 0;
    virtual TVariant CreateObject(const std::string& progId) = 0;
    /// The class identifier in registry form, with braces.
    virtual std::string ClassIdOf(const std::string& progId) = 0;
};
