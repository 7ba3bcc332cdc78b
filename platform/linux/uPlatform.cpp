#include "platform/uPlatform.h"

namespace {

/// Linux has no automation servers and no registry: it answers like a Windows on which nothing is installed.
class TNothingInstalled : public IAutomationHost, public IRegistry, public IVersionResources {
public:
    std::unique_ptr<IApartment> EnterApartment() override { return std::make_unique<IApartment>(); }
    TVariant RunningObject(const std::string& progId) override { throw UnknownClass(progId); }
    TVariant CreateObject(const std::string& progId) override { throw UnknownClass(progId); }
    std::string ClassIdOf(const std::string& progId) override { throw UnknownClass(progId); }

    bool KeyExists(const TRegistryKey&) override { return false; }
    std::vector<std::string> SubKeys(const TRegistryKey&) override { return {}; }
    std::string ReadText(const TRegistryKey&, const std::string&) override { return {}; }

    int ProductMajorVersion(const std::string&) override { return 0; }

private:
    static EAutomationError UnknownClass(const std::string& progId)
    {
        return {rcUnknownClass, "Uygulama kayıtlı değil: " + progId};
    }
};

} // namespace

TPlatform NativePlatform()
{
    static TNothingInstalled system;
    return {system, system, system};
}
