/*
 * Packs a small source tree into a package and drives one host on it, frame by frame. The
 * constructor sets the folders and default scripts, Launch packs if needed and creates the host,
 * and the frame functions then advance it until Exit or destruction.
 */
#include "support/host/PackedGame.h"

#include "app/Frame.h"
#include "app/Types.h"
#include "core/lua/LuaFileManager.h"
#include "engine/base/Clock.h"
#include "engine/storage/Settings.h"
#include "pack/Packer.h"
#include "support/Expect.h"

namespace dischost {

PackedGame::PackedGame()
{
    options.package = folder / "out/package";
    options.data = folder / "data";
    options.headless = true;
    options.fixedStep = true;
    Source("scripts/LuaInitFiles.lua", "return {'game'}");
    Source("scripts/game.lua", "function Main() end");
}

void PackedGame::Pack(const std::string& version, const std::vector<std::string>& roots) const
{
    // Without a host there are no Globals to pack with, so a scope with registered types lives for
    // this call. With one, its own are used.
    std::optional<GlobalScope> scope;
    if (!host_) {
        scope.emplace();
        RegisterTypes();
        if (!options.settings.empty())
            Global<Settings>() = Settings::Read(options.settings);
    }
    dischost::Pack({folder / "source", folder / "out", version, roots});
}

Host& PackedGame::Launch()
{
    // The old host must be gone before the new one is made.
    host_.reset();
    if (!folder.Has("out/package"))
        Pack();
    host_.emplace(options);
    Global<Clock>().DetachRealTime();
    return *host_;
}

int PackedGame::Exit()
{
    const int status = host_.value().Finish();
    host_.reset();
    return status;
}

void PackedGame::Frames(int count, double seconds)
{
    for (int i = 0; i < count; ++i)
        RunFrame(seconds);
}

bool PackedGame::RunUntil(const std::function<bool()>& condition)
{
    bool holds = condition();
    auto last = std::chrono::steady_clock::now();
    const auto step = [&] {
        const auto now = std::chrono::steady_clock::now();
        RunFrame(std::chrono::duration<double>(now - std::exchange(last, now)).count());
        holds = condition();
        // Quitting also ends the wait, so the return below checks `holds` again to tell the two
        // apart.
        return holds || Global<Application>().exitStatus;
    };
    return holds || (WaitUntil(step) && holds);
}

bool PackedGame::RunUntilMain()
{
    return RunUntil([] { return LuaFileManager::Instance().HasInit; });
}

} // namespace dischost
