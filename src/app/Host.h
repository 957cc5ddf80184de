#pragma once

#include "engine/base/Application.h"
#include "engine/base/Global.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace dischost {

class Window;

struct HostOptions {
    std::string package;
    /// The private folder, made if need be. The writable data folder is "files" in it.
    std::string data;
    /// Empty for the default settings.
    std::string settings;
    Platform platform = Platform::Android;
    int screenWidth = 720;
    int screenHeight = 1280;
    bool headless = false;
    /// Whether to start the scene viewer in place of the game.
    bool viewer = false;

    /// Ends the run after so many frames.
    std::optional<std::int64_t> frames;
    /// Whether the frames come as fast as they can, each counting as a sixtieth of a second. While content is being
    /// loaded or downloaded, one waits up to that long for it.
    bool fixedStep = false;
    /// Where to write a PNG of the last frame; empty for none.
    std::string screenshot;
};

/// One run of the application, from launch to exit. It owns every Global, so there is one at a time.
class Host {
public:
    /// Loads the first scene, whose launcher starts in the first frame. Throws when the package, the settings or the
    /// data folder are of no use.
    explicit Host(HostOptions options);
    ~Host();

    /// Opens the window or, without a display, a context to draw offscreen. A headless run needs one only for a
    /// screenshot. Throws when the machine has no usable GL.
    void OpenDisplay();

    /// Runs frames until the application quits, they are used up or `interrupted` says so, and then finishes.
    int Run(const std::function<bool()>& interrupted = {});

    /// Lets the scripts hear of the end, takes the scene down and returns the exit status.
    int Finish();

private:
    void DescribeApplication() const;
    void SaveScreenshot() const;

    HostOptions options_;
    GlobalScope scope_;
    std::unique_ptr<Window> window_;
};

} // namespace dischost
