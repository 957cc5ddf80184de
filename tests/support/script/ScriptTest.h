#pragma once

#include "app/Frame.h"
#include "app/Types.h"
#include "app/bindings/LuaBinder.h"
#include "core/lua/LuaFileManager.h"
#include "engine/scene/SceneObject.h"
#include "script/Convert.h"
#include "script/LuaLooper.h"
#include "support/EngineTest.h"

namespace dischost {

/// A Lua state with the whole binding table, over an empty scene. The host's calls into the scripts reach it.
class ScriptTest : public EngineTest {
protected:
    ScriptTest()
    {
        RegisterTypes();
        LuaBinder::Bind(lua);
        lua.Start();
        SceneObject& host = SceneObject::Create("scripts");
        host.SurviveSceneLoads();
        auto& looper = host.AddComponent<LuaLooper>();
        looper.SetState(lua);
        lua.SetTaskHost(looper);
        LuaFileManager::Instance().SetLuaState(Unowned(lua));
    }
    ~ScriptTest() override { LuaFileManager::Instance().SetLuaState(nullptr); }

    /// A script error, such as that of a failed `assert`, fails the test.
    void Lua(std::string_view code) { EXPECT_EQ(LuaError(code), ""); }
    /// The error that the code raises, or "".
    std::string LuaError(std::string_view code)
    {
        return ErrorOf([&] { lua.DoString(code, "test"); });
    }

    template <class T>
    T Eval(const std::string& expression)
    {
        return lua.DoString("return function() return " + expression + " end").If<LuaFunctionRef>()->Call<T>();
    }

    static void Frames(int count = 1, double seconds = 1.0 / 60)
    {
        for (int i = 0; i < count; ++i)
            RunFrame(seconds);
    }

    LuaState lua;
};

} // namespace dischost
