#pragma once

#include <optional>

/// Whether the primary mouse button is physically held, whichever window has the mouse. Nothing on a system that
/// always delivers the release to the window that got the press, where there is no need to ask.
std::optional<bool> PrimaryButtonDown();
