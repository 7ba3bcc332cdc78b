#pragma once

#include "platform/uPlatform.h"

#include <QString>

#include <vector>

/// One registered automation server of Illustrator. Several versions can stand side by side.
struct TIllustratorInstall {
    QString ProgID;
    QString Server;        ///< The executable's full path.
    QString ClassID;       ///< In registry form, with braces.
    int ExpectedMajor = 0; ///< From the executable's version resource; 0 when that cannot be read.

    QString DisplayName() const;
};

/// A connection, for the thread that made it. Dropping it never closes Illustrator.
struct TIllustratorSession {
    TVariant App;
    QString VersionText;
};

/// In place of an index: the newest version that is running, or else the newest of all.
inline constexpr int AutomaticInstall = -1;

/// The registered installations, newest first. Starts nothing, and needs no apartment.
std::vector<TIllustratorInstall> DiscoverIllustrator(TPlatform platform);

/// Attaches to the installation's running copy; without one, `launch` starts it.
TIllustratorSession ConnectInstall(IAutomationHost& host, const TIllustratorInstall& install, bool launch);

TIllustratorSession ConnectIllustrator(IAutomationHost& host, const std::vector<TIllustratorInstall>& installs,
                                       int selectedIndex, bool allowLaunch);
