#pragma once

#include "platform/uAutomation.h"
#include "platform/uRegistry.h"

class IVersionResources {
public:
    virtual ~IVersionResources() = default;

    /// The major number of an executable's product version; 0 when it cannot be read.
    virtual int ProductMajorVersion(const std::string& path) = 0;
};

/// What the connectors need of the operating system. It is handed in, so that tests can hand in another.
struct TPlatform {
    IAutomationHost& Automation;
    IRegistry& Registry;
    IVersionResources& Versions;
};

/// The services of the system that the program runs on; they live as long as the program.
TPlatform NativePlatform();
