// The host under a cap on its address space, as a phone that runs out of memory: what fails is reported, naming what
// it was making, and the host goes on.
#include "ContentTest.h"

#include <fmt/ranges.h>
#include <spawn.h>
#include <sys/wait.h>

namespace dischost {
namespace {

using OutOfMemory = ContentTest;

TEST_F(OutOfMemory, WhatRunsOutWhileAScriptCopiesOrInAFrameIsAnErrorAndTheHostGoesOn)
{
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizer's own maps do not fit under a cap";
#endif
    std::string fence;
    for (int i = 0; i < 100; ++i)
        fence += fmt::format(R"({}{{"name": "post", "components": [{}]}})", i ? "," : "",
                             fmt::join(std::vector<std::string>(100, R"({"type": "BoxCollider"})"), ","));
    Source("assets/Fence.template", R"({"name": "fence", "children": [)" + fence + "]}");
    // Each copy fits the budget, but copies without end do not fit in memory; nor does a text of eight million
    // characters, which the canvas lays out in the next frame.
    Source("scripts/game.lua", R"(function Main()
        if not os.getenv("CAPPED") then return end
        local fence, copies, made, failure = ResourcesManager.LoadObject("Fence"), {}, true, nil
        while made do
            made, failure = pcall(Engine.Object.Instantiate, fence)
            copies[#copies + 1] = made and failure or nil
        end
        print(#copies > 5, failure)
        for _, copy in ipairs(copies) do Engine.Object.DestroyImmediate(copy) end
        copies = nil
        collectgarbage()
        local canvas = Engine.SceneObject.New("canvas")
        canvas:AddComponent(Engine.Canvas)
        Engine.SceneObject.New("words", canvas.transform):AddComponent(Engine.Text).text = string.rep("a", 8000000)
    end)");
    Publish();
    StartGame();
    Exit();
    const std::string line = fmt::format(
        "cd '{}' && ulimit -v 1500000 && CAPPED=1 exec '{}' --package out/package --data data --headless --fixed-step "
        "--frames 600 >stdout 2>stderr",
        folder.path(), HOST_PROGRAM);
    const char* arguments[] = {"sh", "-c", line.c_str(), nullptr};
    pid_t process = 0;
    ASSERT_EQ(posix_spawnp(&process, "sh", nullptr, nullptr, const_cast<char**>(arguments), environ), 0);
    int status = 0;
    waitpid(process, &status, 0);
    const std::string errors = folder.Read("stderr");
    ASSERT_TRUE(WIFEXITED(status)) << errors;
    EXPECT_EQ(WEXITSTATUS(status), 0) << errors;
    EXPECT_THAT(folder.Read("stdout"),
                AllOf(HasSubstr("true\t"), HasSubstr("template \"Fence\""), HasSubstr("there is not enough memory")));
    EXPECT_THAT(errors, HasSubstr("scene \"launch\": words: there is not enough memory"));
}

} // namespace
} // namespace dischost
