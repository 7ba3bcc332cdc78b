#pragma once

#include "platform/uProcesses.h"

/// Asks the X11 window manager to activate the process's first titled window. Nothing happens without a display.
void ActivateX11Window(TProcessId process);
