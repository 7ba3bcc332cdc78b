#include "designer/modules/shell/uZorvalenLaunch.h"

#include "common/uErrors.h"
#include "common/uFormat.h"

#include <QCoreApplication>
#include <QDir>

#include <optional>

namespace {

bool Holds(const QString& folder, const QString& fileName)
{
    return !folder.isEmpty() && QFileInfo(QDir(folder), fileName).isFile();
}

bool HoldsDrawingLibrary(const QString& folder, const TZorvalenFiles& files)
{
    return files.DrawingLibrary.isEmpty() || Holds(folder, files.DrawingLibrary);
}

QString LocateZorvalenExe(const TZorvalenFiles& files, IRegistry& registry)
{
    QString folder = QDir(files.DralvoFolder).filePath("Zorvalen");
    if (!Holds(folder, files.Executable) || !HoldsDrawingLibrary(folder, files)) {
        const TRegistryKey setup{TRegistryRoot::LocalMachine, R"(Software\Kemvar Yazilim\Zorvalen\Setup)"};
        folder = QString::fromStdString(registry.ReadText(setup, "InstallDir"));
    }
    if (!Holds(folder, files.Executable))
        folder = files.DefaultFolder;
    if (!Holds(folder, files.Executable))
        throw EError("Zorvalen kurulumu bulunamadı. Zorvalen’yu kurup tekrar deneyin.");
    return QDir::cleanPath(QDir(folder).absoluteFilePath(files.Executable));
}

/// A copy that was started from another folder does not count.
std::optional<TProcessId> FindRunningZorvalen(const QFileInfo& executable, IProcesses& processes)
{
    for (const TProcessId process : processes.OwnProcessesNamed(executable.fileName().toStdString())) {
        if (processes.IsProcessImage(process, executable.filePath().toStdString()))
            return process;
    }
    return std::nullopt;
}

} // namespace

TZorvalenFiles NativeZorvalenFiles()
{
#ifdef Q_OS_WIN
    return {QCoreApplication::applicationDirPath(), "Zorvalen.exe", "Qt6Gui.dll", R"(C:\Zorvalen)"};
#else
    return {QCoreApplication::applicationDirPath(), "Zorvalen"};
#endif
}

void LaunchZorvalen(const TZorvalenFiles& files, IRegistry& registry, IProcesses& processes)
{
    const QFileInfo executable(LocateZorvalenExe(files, registry));
    if (const auto running = FindRunningZorvalen(executable, processes)) {
        processes.ActivateProcessWindow(*running);
        return;
    }
    if (!HoldsDrawingLibrary(executable.path(), files))
        throw EError(Format("Zorvalen klasöründe %s eksik. Kurulumu onarın.", files.DrawingLibrary));
    processes.StartProcess(executable.filePath().toStdString());
}
