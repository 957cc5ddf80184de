/*
 * Starts the host from the command line and turns its end into an exit status. main() lets
 * DeclareOptions() bind the options to a HostOptions, parses, installs the signal handlers and
 * calls Launch(), which builds the host and runs it. The handlers share only `caughtSignal` with
 * the rest: the running host polls it through a callback, and main() reads it again afterwards to
 * end by the same signal.
 */
#include "app/ExitStatus.h"
#include "app/Host.h"
#include "engine/base/Text.h"
#include "engine/render/Bitmap.h"

#include <CLI/CLI.hpp>
#include <fmt/core.h>
#include <unistd.h>

#include <csignal>

namespace dischost {
namespace {

// A signal handler may interrupt any instruction, and this is the type that it can portably write.
volatile std::sig_atomic_t caughtSignal = 0;

/// Asks for an orderly end, which saves the preferences. The alarm ends a script that never returns.
void OnSignal(int signal)
{
    constexpr unsigned kGraceSeconds = 5;
    // Only the first signal sets the alarm; a later one would otherwise push the deadline back.
    // SIGALRM has no handler here, so its default action ends the process.
    if (!caughtSignal)
        alarm(kGraceSeconds);
    caughtSignal = signal;
}

// Reads "720x1280" as width 720 and height 1280. A part that is no number becomes 0 and fails the
// range check. The count of parts is checked too, since a lone "720" would serve as both front and
// back.
void ReadScreen(const std::string& text, HostOptions& options)
{
    constexpr int kMaxPixels = Bitmap::kMaxSide;
    const std::vector<std::string_view> parts = Split(text, "x");
    options.screenWidth = ParseInt(parts.front()).value_or(0);
    options.screenHeight = ParseInt(parts.back()).value_or(0);
    const auto [shorter, longer] = std::minmax(options.screenWidth, options.screenHeight);
    if (parts.size() != 2 || shorter < 1 || longer > kMaxPixels)
        throw CLI::ValidationError("--screen", fmt::format("expected WxH, each from 1 to {}", kMaxPixels));
}

// The callbacks stay in `command` and write to `options` during the parse, after this function has
// returned, so `options` must still be alive then.
void DeclareOptions(CLI::App& command, HostOptions& options)
{
    const auto readPlatform = [&](const std::string& name) {
        // The IsMember check runs before this callback, so the last branch is reached for
        // "desktop" alone.
        options.platform = name == "android" ? Platform::Android : name == "ios" ? Platform::Ios : Platform::Desktop;
    };
    const auto readScreen = [&](const std::string& text) { ReadScreen(text, options); };
    // For CLI11 an empty result means that the value is valid, and other text is the error.
    const CLI::Validator notEmpty([](const std::string& text) { return text.empty() ? "the path is empty" : ""; }, "");

    command.set_version_flag("--version", "dischost " DISCHOST_VERSION);
    command.add_option("--package", options.package, "The installed application: OUT/package of dischost-pack")
        ->type_name("DIR")
        ->required();
    command.add_option("--data", options.data, "Gets the preferences, and the writable data folder files/")
        ->type_name("DIR")
        ->check(notEmpty)
        ->required();
    command.add_option("--settings", options.settings, "The deployment's settings, in JSON")->type_name("FILE");
    command.add_option_function<std::string>("--platform", readPlatform, "What the engine reports (default: android)")
        ->check(CLI::IsMember({"android", "ios", "desktop"}));
    command.add_option_function<std::string>("--screen", readScreen, "In pixels (default: 720x1280)")->type_name("WxH");
    command.add_flag("--headless", options.headless, "Open no window, and exit when the start-up cannot go on");
    command.add_option("--frames", options.frames, "Exit after so many frames")
        ->type_name("N")
        ->check(CLI::Range(std::int64_t{0}, std::numeric_limits<std::int64_t>::max()).description(""));
    command.add_flag("--fixed-step", options.fixedStep, "Run the frames as fast as they can, 1/60 s each");
    command.add_option("--screenshot", options.screenshot, "Write a PNG of the last frame")
        ->type_name("FILE")
        ->check(notEmpty);
    command.add_flag("--viewer", options.viewer, "Start the scene viewer in place of the game");
}

int Launch(const HostOptions& options)
{
    // Declared outside the `try`, so that only errors of construction and of OpenDisplay() count
    // as a bad launch; what Run() throws is not caught here.
    std::optional<Host> host;
    try {
        host.emplace(options);
        host->OpenDisplay();
    } catch (const std::exception& e) {
        fmt::print(stderr, "dischost: {}\n", e.what());
        return ExitStatus::kBadLaunch;
    }
    return host->Run([] { return caughtSignal != 0; });
}

} // namespace
} // namespace dischost

int main(int argc, char** argv)
{
    using namespace dischost;

    HostOptions options;
    CLI::App command("Runs a game that dischost-pack has packed.", "dischost");
    DeclareOptions(command, options);
    try {
        command.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // exit() prints the help, the version or the error. It gives 0 for the first two, and its
        // other codes all become kBadLaunch.
        return command.exit(e) == 0 ? 0 : ExitStatus::kBadLaunch;
    }

    // Whoever reads the scripts' output through a pipe sees each line as it is printed.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // A write to a closed pipe then fails with an error instead of killing the process.
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGINT, OnSignal);
    std::signal(SIGTERM, OnSignal);

    // The host is destroyed by the time Launch() returns, which matters because raise() below ends
    // the process without running destructors.
    const int status = Launch(options);
    if (caughtSignal) {
        // So that the caller does not take an interrupted run for a good one.
        std::signal(caughtSignal, SIG_DFL);
        std::raise(caughtSignal);
    }
    return status;
}
