/*
 * Loads packaged scenes through SceneLoadManager and reads the order of events from a text that
 * its two callbacks write. A start adds "<a" and an end "a>", so "<aa>" is one whole load and "<a"
 * alone one that is unfinished or has failed. Trace empties the text after reading it, so each
 * expectation covers only what came since the last.
 */
#include "app/viewer/PackagedContent.h"
#include "core/Utils.h"
#include "support/host/HostTest.h"

namespace dischost {
namespace {

struct SceneLoading : HostTest {
    SceneLoading()
    {
        for (const char* name : {"a", "b", "c"})
            Source(fmt::format("scenes/{}.scene", name), fmt::format(R"({{"objects": [{{"name": "in {}"}}]}})", name));
        Source("scenes/broken.scene", R"({"objects": [{"layer": "none"}]})");
        // OnLevelWasLoaded also calls the global `after`, if set, which lets a test act or fail
        // inside the callback.
        Source("scripts/game.lua", R"(function Main()
            Loader, trace = SceneLoadManager, ""
            Loader.OnLevelWasStarted = function(names) trace = trace .. "<" .. names[1] end
            Loader.OnLevelWasLoaded = function(names) trace = trace .. names[1] .. ">"; return after and after() end
        end)");
        Boot();
        for (const char* name : {"a", "b", "c", "broken"})
            Global<PackagedContent>().Open(name);
    }

    /// What the callbacks have heard by the time a load would be over.
    static std::string Trace()
    {
        Frames(5);
        const auto trace = Eval<std::string>("trace");
        Lua("trace = ''");
        return trace;
    }
};

TEST_F(SceneLoading, AtOnce)
{
    Lua(R"(Loader.LoadScene("a", 0)
        assert(Engine.SceneObject.Find("in a") and Loader.GetCurrentSceneName() == "a")
        Loader.LoadScene("main", 3)
        assert(not Engine.SceneObject.Find("in a") and Engine.SceneObject.Find("UISystem"))
        Loader.BroadcastLuaToShowLogin())");
    EXPECT_THAT(LuaError("Loader.LoadScene('none', 0)"), HasSubstr("none"));
    // The lone "main>" comes from BroadcastLuaToShowLogin, which reports an end without a load.
    // "none" is announced before its failure is raised.
    EXPECT_EQ(Trace(), "<aa><mainmain>main><none");
    Lua(R"(Loader.OnLevelWasStarted = nil
        Loader.LoadScene("b", 0))");
    EXPECT_EQ(Trace(), "b>");
}

TEST_F(SceneLoading, OnlyTheLastRequestWaitsAndOnlyThePumpStartsIt)
{
    // "a" starts at once, "c" replaces "b" as the waiting request, and Update starts nothing while
    // "a" is loading.
    Lua(R"(for _, name in ipairs{"a", "b", "c"} do Loader.LoadSceneAsync(name, 0) end
        Loader.Update()
        assert(trace == "<a" and Loader.GetLoadingProgress() < 1))");
    EXPECT_EQ(Trace(), "<aa>");
    // Here "c" starts, and its end asks for "b" from inside the callback; that request waits for
    // the next Update too.
    Lua(R"(assert(Loader.GetLoadingProgress() == 1)
        function after() Loader.LoadSceneAsync("b", 0) end
        Loader.Update())");
    EXPECT_EQ(Trace(), "<cc>");
    // `after` is removed first, or the end of "b" would ask for "b" again. The second Update finds
    // nothing waiting.
    Lua("after = nil; Loader.Update(); Loader.Update()");
    EXPECT_EQ(Trace(), "<bb>");
}

TEST_F(SceneLoading, IsIdleAgainAfterAFailureOrARestart)
{
    Lua("Loader.LoadSceneAsync('broken', 0)");
    EXPECT_EQ(Trace(), "<broken");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("no layer"));
    // This load starts without an Update, which shows that the failed one no longer blocks the
    // manager.
    Lua("function after() error('boom') end; Loader.LoadSceneAsync('a', 0)");
    EXPECT_EQ(Trace(), "<aa>");
    EXPECT_THAT(log.TakeErrors(), HasSubstr("boom"));

    Lua("Loader.LoadSceneAsync('b', 0); Loader.LoadSceneAsync('c', 0); assert(trace == '<b')");
    Utils::ForceHotUpdate();
    Frames(1);
    ASSERT_TRUE(RunUntilMain());
    // The interrupted "b" never became the current scene, and the waiting "c" is forgotten: Update
    // starts nothing, and "main" starts at once.
    Lua("assert(Loader.GetCurrentSceneName() == 'a'); Loader.Update(); Loader.LoadSceneAsync('main', 0)");
    EXPECT_EQ(Trace(), "<mainmain>");
}

} // namespace
} // namespace dischost
