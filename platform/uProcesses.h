#pragma once

#include <cstdint>
#include <string>
#include <vector>

using TProcessId = std::uint32_t;

/// The process table and the windows of other programs. A failure raises with the operating system's text.
class IProcesses {
public:
    virtual ~IProcesses() = default;

    /// The processes of this login whose executable has that file name.
    virtual std::vector<TProcessId> OwnProcessesNamed(const std::string& fileName) = 0;
    /// True when the process runs that very file; false also when it cannot be asked.
    virtual bool IsProcessImage(TProcessId process, const std::string& path) = 0;
    /// Restores the process's first visible, titled window and brings it forward; nothing when it has none.
    virtual void ActivateProcessWindow(TProcessId process) = 0;
    /// Starts the program in its own folder, without arguments or inherited handles, and does not wait.
    virtual void StartProcess(const std::string& path) = 0;
};

IProcesses& NativeProcesses();
