#pragma once

#include "engine/base/Enum.h"

#include <optional>
#include <string>

namespace dischost {

enum class Platform { Desktop, Ios, Android };
DISCHOST_ENUM(Platform, Desktop, Ios, Android)

/// What the running application is and where it keeps things: `Global<Application>()`. The host fills it in at launch.
struct Application {
    std::string version = "1.0.0";
    std::string buildId;
    std::string identifier = "dischost";
    /// What players call it: the package's name for it, else the identifier.
    std::string productName = "dischost";
    /// The platform that the engine reports, whatever it runs on.
    Platform platform = Platform::Android;

    /// Absolute paths without a slash at the end.
    std::string packageFolder; ///< the installed application, with the packaged content
    std::string privateFolder; ///< the preferences, and whatever else must outlast a repair
    std::string dataFolder;    ///< the writable data folder, inside the private one

    /// The device's own pixels.
    int displayWidth = 720;
    int displayHeight = 1280;
    /// The pixels that are drawn, and that screen points count. Setting fewer stretches them over the display.
    int screenWidth = 720;
    int screenHeight = 1280;

    /// No window is open and nobody is watching.
    bool headless = true;
    int targetFrameRate = 60;
    /// Seconds until the screen dims; -1 never, -2 as the device is set.
    int sleepTimeout = -2;

    /// Set once the application is to end, after the current frame.
    std::optional<int> exitStatus;

    /// The first request decides the status.
    void Quit(int status = 0) { exitStatus = exitStatus.value_or(status); }
};

} // namespace dischost
