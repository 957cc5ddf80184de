/*
 * Sets the application up from its options, runs its frames and takes it down. The constructor
 * goes as far as loading the first scene, OpenDisplay chooses a window or an offscreen context,
 * and Run repeats frames until their number, an exit status or an interruption ends them. The exit
 * status in the global Application is shared: Run looks at it before each frame, SaveScreenshot
 * may set it, and Finish returns it.
 */
#include "app/Host.h"

#include "app/ExitStatus.h"
#include "app/Frame.h"
#include "app/GameLauncher.h"
#include "app/Prompts.h"
#include "app/Types.h"
#include "device/desktop/Journal.h"
#include "engine/base/Log.h"
#include "engine/render/Graphics.h"
#include "engine/scene/SceneLoad.h"
#include "engine/scene/World.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/PackageInfo.h"
#include "engine/storage/Settings.h"
#include "engine/tasks/PendingWork.h"
#include "engine/window/Window.h"

#include <chrono>
#include <thread>

namespace dischost {
namespace {

constexpr int kDefaultFrameRate = 60;

/// Spaces the frames out on the machine's clock.
class FramePacer {
public:
    /// Sleeps until the next frame is due, and returns the seconds since the last.
    double Wait()
    {
        // Read anew for each frame, so a changed rate takes effect at once; zero or less means the
        // default.
        const int rate = Global<Application>().targetFrameRate;
        // At 50 frames a second the period is 20 ms. If the last frame was due at 100 ms, the next
        // is due at 120; if it is already 130, it is due at once and the following one at 150.
        const Steady::duration period =
            Steady::duration(std::chrono::seconds(1)) / (rate > 0 ? rate : kDefaultFrameRate);
        // Counting from when the last was due keeps the rate exact; frames that were missed are not made up for.
        due_ = std::max(due_ + period, Steady::now());
        std::this_thread::sleep_until(due_);
        const Steady::time_point now = Steady::now();
        // The time is measured after the sleep, so the result includes any oversleeping.
        return std::chrono::duration<double>(now - std::exchange(last_, now)).count();
    }

private:
    using Steady = std::chrono::steady_clock;

    Steady::time_point last_ = Steady::now();
    Steady::time_point due_ = last_;
};

/// Screen fitting may have lowered the resolution, which the display makes up for.
Bitmap AsDisplayed(Bitmap frame)
{
    const Application& application = Global<Application>();
    if (frame.width() == application.displayWidth && frame.height() == application.displayHeight)
        return frame;
    const auto source = std::make_shared<Texture>(std::move(frame));
    // Keeps the scaling from mixing in pixels of the opposite edge.
    source->wrapMode = WrapMode::Clamp;
    const auto display = RenderTexture::GetTemporary({application.displayWidth, application.displayHeight});
    Global<Graphics>().Blit(*source, *display);
    return display->ReadPixels();
}

void PrepareFolders()
{
    const Application& application = Global<Application>();
    Files::MakeFolders(application.dataFolder);
    Journal::MoveOlderJournal(application.dataFolder);
    AtomicFile::RemoveLeftovers(application.privateFolder);
    AtomicFile::RemoveLeftovers(application.dataFolder);
}

} // namespace

Host::Host(HostOptions options) : options_(std::move(options))
{
    // The settings come first, so that every later step finds them loaded.
    if (!options_.settings.empty())
        Global<Settings>() = Settings::Read(options_.settings);
    // The order matters: this sets the folders that PrepareFolders works on, and the types must be
    // registered before a scene that uses them is loaded.
    DescribeApplication();
    PrepareFolders();
    RegisterTypes();
    ConnectPrompts();
    LoadScene(options_.viewer ? "viewer" : "launch");
}

Host::~Host()
{
    // Covers a host whose Run was never called or ended in an exception. After a complete Run this
    // is the second call, so Finish must bear repeating.
    Finish();
}

void Host::OpenDisplay()
{
    if (!options_.headless && !(window_ = Window::Open(Global<Application>().identifier)))
        Log::Warning("there is no display: drawing offscreen");
    // A headless run gets a context only if it has a screenshot to take; any other run without a
    // window gets one regardless.
    if (!window_ && (!options_.headless || !options_.screenshot.empty()))
        Global<Graphics>().UseOffscreenContext();
}

int Host::Run(const std::function<bool()>& interrupted)
{
    FramePacer pacer;
    // A negative number of frames is never reached, so the run has no limit; zero runs none.
    for (std::int64_t frame = 0; frame != options_.frames; ++frame) {
        if (Global<Application>().exitStatus || (interrupted && interrupted()))
            break;
        // A fixed step neither sleeps nor measures: every frame counts as 1/60 of a second,
        // however long it took.
        const double seconds = options_.fixedStep ? 1.0 / kDefaultFrameRate : pacer.Wait();
        if (window_)
            window_->PumpEvents();
        RunFrame(seconds);
        if (window_)
            Log::Failures([this] { window_->Present(); });
        if (options_.fixedStep)
            Global<PendingWork>().Await(seconds);
    }
    // The picture has to be taken before Finish destroys the world.
    if (!options_.screenshot.empty())
        SaveScreenshot();
    return Finish();
}

int Host::Finish()
{
    // The launcher goes first, so that the scripts still find their objects when it tells them of the end.
    if (GameLauncher* launcher = GameLauncher::instance().get())
        launcher->DestroyNow();
    Global<World>().DestroyAll();
    return Global<Application>().exitStatus.value_or(0);
}

void Host::SaveScreenshot() const
{
    const auto save = [this] {
        Files::Write(options_.screenshot, AsDisplayed(Global<Graphics>().Screenshot()).EncodePng());
    };
    std::optional<int>& status = Global<Application>().exitStatus;
    // A failed screenshot only replaces a missing status or 0, so an earlier failure such as
    // kScriptsFailed is still the one reported.
    if (!Log::Failures(save) && status.value_or(0) == 0)
        status = ExitStatus::kBadLaunch;
}

void Host::DescribeApplication() const
{
    Application& application = Global<Application>();
    application.packageFolder = Files::Absolute(options_.package);
    const PackageInfo package = PackageInfo::Read(application.packageFolder);
    application.version = package.version;
    application.buildId = package.buildId;
    application.productName = package.productName.empty() ? application.identifier : package.productName;
    application.privateFolder = Files::Absolute(options_.data);
    application.dataFolder = application.privateFolder + "/files";
    application.platform = options_.platform;
    // Both sizes start out equal; AsDisplayed compares the frame with the display's to see whether
    // it must be scaled.
    application.screenWidth = application.displayWidth = options_.screenWidth;
    application.screenHeight = application.displayHeight = options_.screenHeight;
    application.headless = options_.headless;
}

} // namespace dischost
