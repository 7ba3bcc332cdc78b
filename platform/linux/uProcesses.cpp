#include "platform/uProcesses.h"

#include "platform/linux/uWindowManager.h"

#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <thread>

namespace {

namespace fs = std::filesystem;

fs::path ProcessFolder(TProcessId process)
{
    return fs::path("/proc") / std::to_string(process);
}

/// Empty when the process has ended or cannot be asked.
fs::path ImagePath(TProcessId process)
{
    std::error_code unreadable;
    std::string path = fs::read_symlink(ProcessFolder(process) / "exe", unreadable);
    // A program that was replaced on disk since its start is still that program.
    if (const std::string_view mark = " (deleted)"; path.ends_with(mark))
        path.resize(path.size() - mark.size());
    return path;
}

/// The same user stands for the same login.
bool IsOwn(TProcessId process)
{
    struct stat status = {};
    return stat(ProcessFolder(process).c_str(), &status) == 0 && status.st_uid == geteuid();
}

class TLinuxProcesses : public IProcesses {
public:
    std::vector<TProcessId> OwnProcessesNamed(const std::string& fileName) override
    {
        std::vector<TProcessId> found;
        for (const auto& entry : fs::directory_iterator("/proc")) {
            const std::string name = entry.path().filename();
            TProcessId process = 0;
            std::from_chars(name.data(), name.data() + name.size(), process);
            if (process != 0 && IsOwn(process) && ImagePath(process).filename() == fileName)
                found.push_back(process);
        }
        return found;
    }

    bool IsProcessImage(TProcessId process, const std::string& path) override
    {
        std::error_code error;
        const fs::path file = fs::weakly_canonical(path, error);
        return !error && ImagePath(process) == file;
    }

    void ActivateProcessWindow(TProcessId process) override { ActivateX11Window(process); }

    void StartProcess(const std::string& path) override
    {
        std::string program = path;
        char* arguments[] = {program.data(), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, fs::path(path).parent_path().c_str());
        posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
        pid_t child = 0;
        const int error = posix_spawn(&child, program.c_str(), &actions, nullptr, arguments, environ);
        posix_spawn_file_actions_destroy(&actions);
        if (error != 0)
            throw std::system_error(error, std::system_category(), "Program başlatılamadı");

        // Collects the exit status, so that the ended program leaves the process table.
        std::thread([child] { waitpid(child, nullptr, 0); }).detach();
    }
};

} // namespace

IProcesses& NativeProcesses()
{
    static TLinuxProcesses processes;
    return processes;
}
