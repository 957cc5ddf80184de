#pragma once

#include "app/Host.h"
#include "support/TempFolder.h"

namespace dischost {

/// A game in a folder of its own, with source/, out/ and data/, and a headless host that runs it frame by frame.
/// Until a test replaces them, its scripts are an init list of "game" alone, and a game.lua with an empty "Main".
class PackedGame {
public:
    PackedGame();

    /// A file of the source, such as "scripts/game.lua" or "scenes/park.scene".
    void Source(std::string_view path, std::string_view bytes) const
    {
        folder.Write("source/" + std::string(path), bytes);
    }

    /// The first call writes the package, and one with a higher patch version a hop, also while the host runs.
    void Pack(const std::string& version = "1.0.0", const std::vector<std::string>& roots = {}) const;

    /// Packs if that has not been done, ends the host if there is one, and makes a new one. No frame has run yet, so
    /// this is the time to adjust its Globals. Its real time passes only with the frames.
    Host& Launch();
    /// Ends the host as a normal exit does, and returns the exit status.
    int Exit();

    static void Frames(int count = 1, double seconds = 1.0 / 60);

    /// Runs frames until `condition` holds; false if it never does or the application quits first. They follow the
    /// machine's clock, so that time-outs do not overtake the threads that the host is waiting for.
    [[nodiscard]] static bool RunUntil(const std::function<bool()>& condition);
    /// Until "Main" has returned.
    [[nodiscard]] static bool RunUntilMain();

    TempFolder folder;
    HostOptions options;

private:
    std::optional<Host> host_;
};

} // namespace dischost
