#pragma once

#include <string>
#include <vector>

enum class TRegistryRoot { ClassesRoot, LocalMachine, CurrentUser };
enum class TRegistryView { Bits64, Bits32 };

struct TRegistryKey {
    TRegistryRoot Root = TRegistryRoot::ClassesRoot;
    std::string Path; ///< Separated by backslashes, none in front; empty for the root itself.
    TRegistryView View = TRegistryView::Bits64;
};

/// Read-only access to the registry. Names compare without regard to case; what is missing reads as empty.
class IRegistry {
public:
    virtual ~IRegistry() = default;

    virtual bool KeyExists(const TRegistryKey& key) = 0;
    virtual std::vector<std::string> SubKeys(const TRegistryKey& key) = 0;
    /// The empty name is the key's default value. Raises when the value is not a text.
    virtual std::string ReadText(const TRegistryKey& key, const std::string& name) = 0;
};
