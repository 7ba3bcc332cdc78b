/*
 * Finds, attaches to or starts a CorelDRAW of a supported version and hands out its active
 * document. Connect collects the registered ProgIDs, tries each for a running copy and starts the
 * first in the list only if the caller allows it. Every later use goes through IsConnected, which
 * asks the application itself and clears a link that fails. Public calls that touch the link are
 * bound to the thread that constructed the object.
 */
#include "designer/connectors/corel/uCorelConnection.h"

#include "designer/connectors/shared/uVariantText.h"

#include <algorithm>

namespace {

constexpr int VersionX7 = 17;
constexpr char PlainProgId[] = "CorelDRAW.Application";

/// The registered ProgIDs of the supported versions, newest first, and then the version-free one.
std::vector<std::string> FindCorelVersions(IRegistry& registry)
{
    const auto exists = [&](const std::string& path) { return registry.KeyExists({TRegistryRoot::ClassesRoot, path}); };
    const QString prefix = QString(PlainProgId) + u'.';

    std::vector<int> versions;
    for (const std::string& key : registry.SubKeys({TRegistryRoot::ClassesRoot, ""})) {
        const QString name = QString::fromStdString(key);
        if (!name.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        const QString number = name.sliced(prefix.size());
        const int version = number.toInt();
        // Comparing the text with the number printed back accepts "17" but not "017" or "17.1".
        // The CLSID key must exist as well, so a bare version key is not enough.
        if (version >= VersionX7 && number == QString::number(version) && exists(key + "\\CLSID"))
            versions.push_back(version);
    }
    std::ranges::sort(versions, std::greater());

    std::vector<std::string> progIds;
    for (const int version : versions)
        progIds.push_back(prefix.toStdString() + std::to_string(version));
    if (const std::string plain = PlainProgId; exists(plain + "\\CLSID") || exists(plain + "\\CurVer"))
        progIds.push_back(plain);
    return progIds;
}

// Reads a property of the application, so it raises when a connected copy no longer answers.
bool IsSupported(const TVariant& application)
{
    return HasDispatch(application) && application.Get("VersionMajor").AsInt() >= VersionX7;
}

/// The first of them that is running in a supported version, or no object.
TVariant TryGetActiveCorel(IAutomationHost& host, const std::vector<std::string>& progIds)
{
    for (const std::string& progId : progIds) {
        try {
            // The version-free ProgID tells nothing about the version, so the running copy is
            // asked. One that is too old is passed over like one that is not running.
            if (TVariant application = host.RunningObject(progId); IsSupported(application))
                return application;
        } catch (const EAutomationError&) {
            // Not running, or not answering.
        }
    }
    return {};
}

TVariant StartCorel(IAutomationHost& host, const std::string& progId)
{
    TVariant application = host.CreateObject(progId);
    if (!IsSupported(application))
        throw ECorelError("Tavrix Pro, CorelDRAW X7 veya daha yeni bir sürüm gerektirir.");
    // An application started through automation may stay hidden until it is told to show itself.
    application.Put("Visible", true);
    return application;
}

} // namespace

// The old link is dropped first and FApplication is set last, after the version has been read, so
// a failure on the way leaves none.
void TCorelConnection::Connect(bool allowStart)
{
    Disconnect();
    const std::vector<std::string> progIds = FindCorelVersions(FPlatform.Registry);
    if (progIds.empty())
        throw ECorelError("CorelDRAW X7 veya daha yeni bir sürüm için COM kaydı bulunamadı.");

    TVariant application = TryGetActiveCorel(FPlatform.Automation, progIds);
    if (!HasDispatch(application)) {
        if (!allowStart)
            throw ECorelError(
                "Çalışan CorelDRAW bağlantısı bulunamadı. CorelDRAW’ı açın veya başlatma seçeneğini işaretleyin.");
        // The list is sorted newest first, so its front is the newest numbered version, or the
        // version-free ProgID if there is no other.
        application = StartCorel(FPlatform.Automation, progIds.front());
    }
    FVersion = TextOf(application.Get("Version"));
    FApplication = std::move(application);
}

void TCorelConnection::Disconnect()
{
    CheckThread();
    FApplication = {};
    FVersion.clear();
}

// The thread check stays outside the try block: a call from the wrong thread raises instead of
// passing for a lost connection. Without a link the answer is false, with no call to CorelDRAW.
bool TCorelConnection::IsConnected()
{
    CheckThread();
    try {
        return IsSupported(FApplication);
    } catch (const std::exception&) {
        Disconnect();
        return false;
    }
}

void TCorelConnection::RequireConnected()
{
    if (!IsConnected())
        throw ECorelError("CorelDRAW bağlantısı yok veya kesildi. Yeniden bağlanın.");
}

TVariant TCorelConnection::ActiveDocument()
{
    RequireConnected();
    // Counted first, so that having no open document gets its own message.
    if (FApplication.Get("Documents").Get("Count").AsInt() == 0)
        throw ECorelError("CorelDRAW’da açık belge yok. Bir belge açın.");
    TVariant document = FApplication.Get("ActiveDocument");
    if (!HasDispatch(document))
        throw ECorelError("Aktif CorelDRAW belgesi bulunamadı.");
    return document;
}

void TCorelConnection::CheckThread() const
{
    // FThreadID is taken when the object is constructed, not when Connect is called.
    if (std::this_thread::get_id() != FThreadID)
        throw ECorelError("CorelDRAW COM erişimi kendi STA iş parçacığında yapılmalıdır.");
}
