/*
 * Simulates the registry, the version resources and the automation servers in memory. A test fills
 * the public maps and `SetText`, and the code under test reads them through the platform's
 * interfaces. Registry values lie in one sorted map of full paths, and keys exist only as parts of
 * those paths. Objects answer from a table of members, and like the lookup and creation of objects
 * they demand that the calling thread has entered an apartment.
 */
#include "tests/support/uSimulatedPlatform.h"

#include "common/uFormat.h"

#include <QStringList>

#include <algorithm>

namespace {

// Counts the apartments that the thread has entered, so they can be nested. Each must be destroyed
// on the thread that entered it, as the destructor lowers the count of its own thread.
thread_local int ApartmentDepth = 0;

struct TSimulatedApartment : IApartment {
    TSimulatedApartment() { ++ApartmentDepth; }
    ~TSimulatedApartment() override { --ApartmentDepth; }
};

void RequireApartment()
{
    if (ApartmentDepth == 0)
        throw EAutomationError(rcWrongThread, "The calling thread is in no apartment.");
}

/// The key's path with its root and view, ending in a backslash.
QString FullPath(const TRegistryKey& key)
{
    // Root 1, view 2 and the path "Software\X" give "1 2\Software\X\". The closing backslash keeps
    // "Soft" from matching "Software" where paths are compared by their beginning.
    const QString root = Format("%d %d\\", static_cast<int>(key.Root), static_cast<int>(key.View));
    return key.Path.empty() ? root : root + QString::fromStdString(key.Path) + u'\\';
}

QString ValuePath(const TRegistryKey& key, const std::string& name)
{
    return FullPath(key) + u'\n' + QString::fromStdString(name);
}

} // namespace

void TSimulatedPlatform::SetText(const TRegistryKey& key, const std::string& name, const std::string& text)
{
    FValues[ValuePath(key, name)] = text;
}

std::unique_ptr<IApartment> TSimulatedPlatform::EnterApartment()
{
    if (ApartmentFails)
        throw EAutomationError(rcFailed, "No apartment");
    return std::make_unique<TSimulatedApartment>();
}

TVariant TSimulatedPlatform::RunningObject(const std::string& progId)
{
    RequireApartment();
    if (!Running.contains(progId))
        throw EAutomationError(rcNotRunning, "Not running");
    return Running.at(progId);
}

TVariant TSimulatedPlatform::CreateObject(const std::string& progId)
{
    RequireApartment();
    if (!Startable.contains(progId))
        throw EAutomationError(rcUnknownClass, "Unknown class");
    return Startable.at(progId)();
}

// The 64-bit view wins over the 32-bit one. An empty text counts as no entry, and no apartment is
// needed.
std::string TSimulatedPlatform::ClassIdOf(const std::string& progId)
{
    for (const auto view : {TRegistryView::Bits64, TRegistryView::Bits32}) {
        if (auto id = ReadText({TRegistryRoot::ClassesRoot, progId + "\\CLSID", view}, ""); !id.empty())
            return id;
    }
    throw EAutomationError(rcUnknownClass, "Unknown class");
}

bool TSimulatedPlatform::KeyExists(const TRegistryKey& key)
{
    // A key exists when it or a key below it holds a value.
    return std::ranges::any_of(
        FValues, [&](const auto& value) { return value.first.startsWith(FullPath(key), Qt::CaseInsensitive); });
}

std::vector<std::string> TSimulatedPlatform::SubKeys(const TRegistryKey& key)
{
    const QString parent = FullPath(key);
    std::vector<std::string> names;
    for (const auto& [path, text] : FValues) {
        // A line break right after the parent's path marks a value of the parent itself, not a
        // subkey.
        if (!path.startsWith(parent, Qt::CaseInsensitive) || path[parent.size()] == u'\n')
            continue;
        const std::string name = path.sliced(parent.size()).section(u'\\', 0, 0).toStdString();
        // Looking at the last name is enough, since the sorted map keeps paths with the same
        // beginning together.
        if (names.empty() || names.back() != name)
            names.push_back(name);
    }
    return names;
}

std::string TSimulatedPlatform::ReadText(const TRegistryKey& key, const std::string& name)
{
    // The map sorts by case but names are matched without it, so this has to search instead of
    // using `find`. A missing value reads as empty.
    for (const auto& [path, text] : FValues) {
        if (path.compare(ValuePath(key, name), Qt::CaseInsensitive) == 0)
            return text;
    }
    return {};
}

int TSimulatedPlatform::ProductMajorVersion(const std::string& path)
{
    return MajorVersions.contains(path) ? MajorVersions.at(path) : 0;
}

void TSimulatedObject::Property(const std::string& name, std::function<TVariant()> get,
                                std::function<void(const TVariant&)> put)
{
    // The argument counts, 0 to get and 1 to put, are checked by `Invoke`, so `values[0]` exists.
    // Without `put`, writing the property raises as an unknown member.
    FMembers[{name, TCallKind::Get}] = {0, [get](const TVariants&) { return get(); }};
    if (put) {
        FMembers[{name, TCallKind::Put}] = {1, [put](const TVariants& values) {
                                                put(values[0]);
                                                return TVariant();
                                            }};
    }
}

// Registering a name again replaces its earlier entry, a property's getter included; there are no
// overloads by argument count.
void TSimulatedObject::Method(const std::string& name, std::size_t argumentCount, TMethod call)
{
    // A late-bound get also reaches methods.
    FMembers[{name, TCallKind::Get}] = FMembers[{name, TCallKind::Method}] = {argumentCount, std::move(call)};
}

TVariant TSimulatedObject::Invoke(const std::string& member, TCallKind kind, const TVariants& arguments)
{
    RequireApartment();
    // Runs before the member is looked up, so it sees unknown members too, and an exception from
    // it prevents the call.
    if (FPlatform.BeforeCall)
        FPlatform.BeforeCall(member);
    const auto found = FMembers.find({member, kind});
    if (found == FMembers.end() || found->second.ArgumentCount != arguments.size())
        throw EAutomationError(rcUnknownMember, "Unknown member or wrong arguments: " + member);
    return found->second.Call(arguments);
}
