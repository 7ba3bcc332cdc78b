#pragma once

#include "platform/uPlatform.h"

#include <QString>

#include <functional>
#include <map>

/// A system with a registry and automation servers that the test sets up before it hands out Platform().
class TSimulatedPlatform : private IAutomationHost, private IRegistry, private IVersionResources {
public:
    TPlatform Platform() { return {*this, *this, *this}; }

    /// Writes a text value, and so creates its key and the keys above it.
    void SetText(const TRegistryKey& key, const std::string& name, const std::string& text);

    std::map<std::string, TVariant> Running;                    ///< By ProgID.
    std::map<std::string, std::function<TVariant()>> Startable; ///< By ProgID.
    std::map<std::string, int> MajorVersions;                   ///< By the executable's path.
    bool ApartmentFails = false;

    /// Runs on the caller's thread before every call on a simulated object: raise to fail it, or wait to hold it.
    std::function<void(const std::string& member)> BeforeCall;

private:
    friend class TSimulatedObject;

    std::unique_ptr<IApartment> EnterApartment() override;
    TVariant RunningObject(const std::string& progId) override;
    TVariant CreateObject(const std::string& progId) override;
    std::string ClassIdOf(const std::string& progId) override;

    bool KeyExists(const TRegistryKey& key) override;
    std::vector<std::string> SubKeys(const TRegistryKey& key) override;
    std::string ReadText(const TRegistryKey& key, const std::string& name) override;

    int ProductMajorVersion(const std::string& path) override;

    std::map<QString, std::string> FValues; ///< By full key path, a line break and the value's name.
};

/// The base of the simulated applications' objects. Like a real server it refuses unknown members, the wrong kind of
/// call, and a thread that is in no apartment.
class TSimulatedObject : public IAutomationObject {
public:
    using TMethod = std::function<TVariant(const TVariants&)>;

    explicit TSimulatedObject(TSimulatedPlatform& platform) : FPlatform(platform) {}

    void Property(const std::string& name, std::function<TVariant()> get,
                  std::function<void(const TVariant&)> put = {});
    /// A method or an indexed property.
    void Method(const std::string& name, std::size_t argumentCount, TMethod call);

    TVariant Invoke(const std::string& member, TCallKind kind, const TVariants& arguments) override;
    const void* Identity() override { return this; }

private:
    struct TMember {
        std::size_t ArgumentCount = 0;
        TMethod Call;
    };

    TSimulatedPlatform& FPlatform;
    std::map<std::pair<std::string, TCallKind>, TMember> FMembers;
};
