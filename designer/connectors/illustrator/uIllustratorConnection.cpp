/*
 * Finds the Illustrator servers in the registry and connects to one of them. Discovery scans the
 * 64-bit and 32-bit views, merges entries for the same server and sorts the newest first; the
 * automatic choice relies on that order. Each attempt to connect goes through ConnectInstall,
 * which checks the registration before it attaches and the reported version afterwards.
 */
#include "designer/connectors/illustrator/uIllustratorConnection.h"

#include "common/uErrors.h"
#include "common/uFormat.h"
#include "designer/connectors/shared/uVariantText.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr QLatin1StringView VersionFreeProgID("Illustrator.Application");

bool SameText(const QString& first, const QString& second)
{
    return first.compare(second, Qt::CaseInsensitive) == 0;
}

bool IsVersionFree(const QString& progId)
{
    return SameText(progId, VersionFreeProgID);
}

bool IsVersioned(const QString& progId)
{
    // The dot matters: "Illustrator.Application.28" passes, while the bare name and a longer word
    // such as "Illustrator.Applications" do not.
    return progId.startsWith(VersionFreeProgID + u'.', Qt::CaseInsensitive);
}

bool IsClassId(const QString& text)
{
    // The anchors tie the pattern to the whole text, so not even a trailing line break gets
    // through into the key path built from it.
    const QRegularExpression form(R"(\A\{[[:xdigit:]]{8}(-[[:xdigit:]]{4}){3}-[[:xdigit:]]{12}\}\z)");
    return form.match(text).hasMatch();
}

QString ReadDefaultValue(IRegistry& registry, TRegistryView view, const QString& classesKey)
{
    return QString::fromStdString(registry.ReadText({TRegistryRoot::ClassesRoot, classesKey.toStdString(), view}, ""));
}

/// The executable of a server's command line, without quotes or switches.
QString ExtractExePath(const QString& commandLine)
{
    // A quoted path is whatever stands between the first two quotes. Without quotes the text is
    // cut after the first ".exe", so C:\My Apps\x.exe /auto gives C:\My Apps\x.exe with its space
    // intact. Text without that extension is returned whole.
    const QString text = commandLine.trimmed();
    if (text.startsWith(u'"'))
        return text.section(u'"', 1, 1);
    const QString extension = ".exe";
    const qsizetype at = text.indexOf(extension, 0, Qt::CaseInsensitive);
    return at < 0 ? text : text.first(at + extension.size());
}

int FileMajorVersion(IVersionResources& versions, const QString& path)
{
    return versions.ProductMajorVersion(path.toStdString());
}

/// The ProgIDs of the machine and of the user, each once and in alphabetical order.
QStringList CollectProgIDs(IRegistry& registry, TRegistryView view)
{
    QStringList progIds;
    for (const auto root : {TRegistryRoot::LocalMachine, TRegistryRoot::CurrentUser}) {
        for (const std::string& key : registry.SubKeys({root, "Software\\Classes", view})) {
            const QString name = QString::fromStdString(key);
            // The same ProgID can be registered for both the machine and the user, possibly in
            // different case.
            if ((IsVersionFree(name) || IsVersioned(name)) && !progIds.contains(name, Qt::CaseInsensitive))
                progIds << name;
        }
    }
    progIds.sort(Qt::CaseInsensitive);
    return progIds;
}

/// A server is listed once, under its versioned ProgID when it has one.
void AddOrMerge(std::vector<TIllustratorInstall>& installs, const TIllustratorInstall& found)
{
    // One server can turn up under several ProgIDs and in both views. The first find keeps its
    // place, and only a version-free name gives way to a versioned one.
    const auto known = std::ranges::find_if(installs, [&](const TIllustratorInstall& install) {
        return SameText(install.ClassID, found.ClassID) && SameText(install.Server, found.Server);
    });
    if (known == installs.end())
        installs.push_back(found);
    else if (IsVersionFree(known->ProgID) && !IsVersionFree(found.ProgID))
        *known = found;
}

void ScanRegistryView(TPlatform platform, TRegistryView view, std::vector<TIllustratorInstall>& installs)
{
    const auto read = [&](const QString& key) { return ReadDefaultValue(platform.Registry, view, key); };
    // CurVer names the versioned ProgID that the version-free one currently stands for.
    const QString current = read(QString(VersionFreeProgID) + "\\CurVer");

    for (const QString& progId : CollectProgIDs(platform.Registry, view)) {
        const QString classId = read(progId + "\\CLSID");
        if (!IsClassId(classId))
            continue;
        const QString server = ExtractExePath(read("CLSID\\" + classId + "\\LocalServer32"));
        // Drops registrations whose executable is gone or is another program.
        if (const QFileInfo file(server); !SameText(file.fileName(), "Illustrator.exe") || !file.isFile())
            continue;
        // The version-free name is swapped for the current versioned one only if both lead to the
        // same class ID; otherwise the entry would name a different server from the one just
        // examined.
        const bool isCurrent =
            IsVersionFree(progId) && IsVersioned(current) && SameText(read(current + "\\CLSID"), classId);
        AddOrMerge(installs,
                   {isCurrent ? current : progId, server, classId, FileMajorVersion(platform.Versions, server)});
    }
}

// Unknown versions count as 0 and so come last: 28, 27, 0. The ProgID only settles ties.
bool CompareInstalls(const TIllustratorInstall& first, const TIllustratorInstall& second)
{
    if (first.ExpectedMajor != second.ExpectedMajor)
        return first.ExpectedMajor > second.ExpectedMajor;
    return first.ProgID.compare(second.ProgID, Qt::CaseInsensitive) < 0;
}

TVariant AttachOrStart(IAutomationHost& host, const QString& progId, bool launch)
{
    try {
        // A running copy is preferred even when launching is allowed. Only an automation error
        // counts as not running; other exceptions pass through.
        return host.RunningObject(progId.toStdString());
    } catch (const EAutomationError& error) {
        if (!launch) {
            throw EError(Format(
                "%s için açık bir COM oturumu bulunamadı. Gerekirse Illustrator başlatma seçeneğini işaretleyin. (%s)",
                progId, ErrorMessage(error)));
        }
    }
    // Reached only with launch set, since the handler raises otherwise.
    return host.CreateObject(progId.toStdString());
}

} // namespace

QString TIllustratorInstall::DisplayName() const
{
    return ExpectedMajor > 0 ? Format("Illustrator %d  (%s)", ExpectedMajor, ProgID) : ProgID;
}

std::vector<TIllustratorInstall> DiscoverIllustrator(TPlatform platform)
{
    std::vector<TIllustratorInstall> installs;
    for (const auto view : {TRegistryView::Bits64, TRegistryView::Bits32})
        ScanRegistryView(platform, view, installs);
    // Being stable, the sort keeps 64-bit finds ahead of 32-bit ones that have the same version
    // and ProgID.
    std::ranges::stable_sort(installs, CompareInstalls);
    return installs;
}

TIllustratorSession ConnectInstall(IAutomationHost& host, const TIllustratorInstall& install, bool launch)
{
    // The registry may have changed since the scan. Checking before attaching means that no
    // unexpected server gets started.
    if (!SameText(QString::fromStdString(host.ClassIdOf(install.ProgID.toStdString())), install.ClassID))
        throw EError("Illustrator COM kaydı değişti. Sürümleri yeniden tara.");

    const TVariant app = AttachOrStart(host, install.ProgID, launch);
    const QString version = TextOf(app.Get("Version"));
    // "28.1.0" gives 28. Text that does not start with a whole number gives 0, which is refused
    // below.
    const std::int64_t major = ParseInteger(version.section(u'.', 0, 0)).value_or(0);
    // With an expected version of 0, any major version other than 0 is accepted.
    if (major == 0 || (install.ExpectedMajor > 0 && major != install.ExpectedMajor))
        throw EError(
            Format("%s için Illustrator %s döndü. Bağlantıyı ve sürümü kontrol edin.", install.ProgID, version));
    return {app, version};
}

TIllustratorSession ConnectIllustrator(IAutomationHost& host, const std::vector<TIllustratorInstall>& installs,
                                       int selectedIndex, bool allowLaunch)
{
    if (installs.empty())
        throw EError("Kayıtlı Illustrator kurulumu bulunamadı.");
    // An index outside the list raises from at().
    if (selectedIndex != AutomaticInstall)
        return ConnectInstall(host, installs.at(selectedIndex), allowLaunch);

    QString lastError;
    // The first pass never launches, so an older version that is running wins over starting a
    // newer one. Failures only move on to the next entry, and just the last message is kept.
    for (const TIllustratorInstall& install : installs) {
        try {
            return ConnectInstall(host, install, false);
        } catch (const std::exception& error) {
            lastError = ErrorMessage(error);
        }
    }
    if (!allowLaunch)
        throw EError("Kayıtlı sürümlerde açık Illustrator COM oturumu bulunamadı. " + lastError);
    // Nothing could be attached, so the first entry, the newest in a sorted list, may now be
    // started.
    return ConnectInstall(host, installs.front(), true);
}
