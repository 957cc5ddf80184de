#pragma once

#include "engine/base/Application.h"
#include "engine/base/Error.h"
#include "script/BindingTable.h"
#include "support/TempFolder.h"
#include "support/script/ScriptTest.h"

#include <unistd.h>

#include <filesystem>

/// What the walks over the whole binding table share.
namespace dischost::walk {

/// Members that would end the run or leave the machine, whatever their arguments.
inline bool IsLeftAlone(const ClassInfo& info, const std::string& member)
{
    const std::string name = info.FullName() + "." + member;
    for (const char* alone : {"Engine.Application.Quit", "Utils.updateAndroidAutoExitConfig"})
        if (name == alone)
            return true;
    return false;
}

inline bool DerivesFrom(const ClassInfo& info, std::string_view base)
{
    for (const ClassInfo* at = &info; at; at = at->base)
        if (at->FullName() == base)
            return true;
    return false;
}

inline bool IsComponent(const ClassInfo& info)
{
    return DerivesFrom(info, "Engine.Component");
}

inline bool IsObject(const ClassInfo& info)
{
    return DerivesFrom(info, "Engine.Object");
}

/// A whole binding table over an empty scene, in a data folder of its own that is also the working folder, since
/// some members write files.
struct Walk : ScriptTest {
    Walk()
    {
        Global<Application>().dataFolder = Global<Application>().privateFolder = folder / "";
        if (chdir(folder.path().c_str()) != 0)
            Fail("cannot enter {}", folder.path());
    }
    ~Walk() override
    {
        if (chdir(previous.c_str()) != 0)
            Log::Error("cannot go back to {}", previous);
    }

    std::string previous = std::filesystem::current_path();
    TempFolder folder;
};

} // namespace dischost::walk
