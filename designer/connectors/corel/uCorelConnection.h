#pragma once

#include "common/uErrors.h"
#include "platform/uPlatform.h"

#include <thread>

/// A failure that the program itself detects while it works with CorelDRAW.
class ECorelError : public EError {
public:
    using EError::EError;
};

/// The link to CorelDRAW X7 or newer. It serves only the thread that created it, which must be in an apartment.
/// Letting go of it never closes CorelDRAW.
class TCorelConnection {
public:
    explicit TCorelConnection(TPlatform platform) : FPlatform(platform) {}
    TCorelConnection(const TCorelConnection&) = delete;
    TCorelConnection& operator=(const TCorelConnection&) = delete;

    /// Attaches to the newest running copy, or starts the newest installed one. A failure leaves no connection.
    void Connect(bool allowStart);
    void Disconnect();
    /// Asks the application, and drops the connection when that no longer answers.
    bool IsConnected();
    void RequireConnected();
    /// Raises when no document is open.
    TVariant ActiveDocument();

    const TVariant& App() const { return FApplication; }
    const QString& Version() const { return FVersion; }

private:
    void CheckThread() const;

    TPlatform FPlatform;
    std::thread::id FThreadID = std::this_thread::get_id();
    TVariant FApplication;
    QString FVersion;
};

inline TVariant InvokeMethod(const TVariant& object, const std::string& name, const TVariants& arguments)
{
    return object.Call(name, arguments);
}

inline TVariant InvokeMethodNoArgs(const TVariant& object, const std::string& name)
{
    return object.Call(name);
}

/// CorelDRAW answers with no object, not with an error, where there is nothing to give.
inline bool HasDispatch(const TVariant& value)
{
    return value.IsObject();
}
