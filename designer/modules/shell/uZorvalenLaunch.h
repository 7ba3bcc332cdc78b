#pragma once

#include "platform/uProcesses.h"
#include "platform/uRegistry.h"

#include <QString>

/// Where the planner is looked for, and what it consists of.
struct TZorvalenFiles {
    QString DralvoFolder;
    QString Executable;
    QString DrawingLibrary; ///< Must lie beside the executable; empty where the system provides it.
    QString DefaultFolder;  ///< Empty where there is none.
};

TZorvalenFiles NativeZorvalenFiles();

/// Brings a running Zorvalen forward, or else starts one. A failure raises with its message for the user.
void LaunchZorvalen(const TZorvalenFiles& files, IRegistry& registry, IProcesses& processes);
