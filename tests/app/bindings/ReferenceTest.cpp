#include "app/bindings/LuaBinder.h"
#include "app/bindings/ScriptReference.h"
#include "script/BindingTable.h"
#include "support/Expect.h"
#include "support/script/ScriptTest.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dischost {
namespace {

constexpr std::string_view kBegin = "<!-- The lists below are made from the binding table. -->\n";

std::string ReadPage()
{
    std::ostringstream read;
    read << std::ifstream(SCRIPTING_PAGE).rdbuf();
    return read.str();
}

/// The scripting page ends with the member lists of the table that the host registers. With
/// DISCHOST_WRITE_REFERENCE=1 in the environment, this test writes them there.
TEST(Reference, TheScriptingPageListsWhatTheHostRegisters)
{
    const std::string page = ReadPage();
    const std::size_t begin = page.find(kBegin);
    ASSERT_NE(begin, page.npos) << SCRIPTING_PAGE << " lacks the line " << kBegin;

    const std::string lists = ScriptReference(*LuaBinder::Table());
    const std::string written = page.substr(0, begin + kBegin.size()) + "\n" + lists;
    if (std::getenv("DISCHOST_WRITE_REFERENCE")) {
        std::ofstream(SCRIPTING_PAGE) << written;
        return;
    }
    EXPECT_TRUE(page == written) << SCRIPTING_PAGE << " is out of date: run this test with DISCHOST_WRITE_REFERENCE=1";
}

/// A function's binding names the parameters that scripts pass, so that the page can show them.
TEST(Reference, EveryParameterHasAName)
{
    std::vector<std::string> unnamed;
    for (const ClassInfo& info : LuaBinder::Table()->classes())
        for (const auto& [name, member] : info.members)
            for (const Overload& call : member.calls)
                if (member.kind == Member::Kind::Function && call.parameterNames.empty() &&
                    call.parameters.size() > std::size_t(call.hasSelf))
                    unnamed.push_back(info.FullName() + "." + name);
    EXPECT_THAT(unnamed, testing::IsEmpty()) << "bind them as \"Name(first, second)\"";
}

TEST(Reference, ListsOverloadsDefaultsAndFields)
{
    const std::string lists = ScriptReference(*LuaBinder::Table());
    EXPECT_THAT(lists, HasSubstr("### LuaAssist\n"));
    EXPECT_THAT(lists, HasSubstr(".FloatToMinInt(f: number) -> integer\n"));
    EXPECT_THAT(lists, HasSubstr(".EngineRequire(url: string?, method: string?, args: string?, reqId: integer[, "
                                 "bPost: boolean])\n"));
    EXPECT_THAT(lists, HasSubstr("### FSM.StateMachine\n"));
    EXPECT_THAT(lists, HasSubstr("- `UIEventManager.VoidDelegate`\n"));
}

} // namespace
} // namespace dischost

namespace dischost {
namespace {

using ValueReference = ScriptTest;

/// The value classes are Lua of the host's own, so the page describes them by hand; it must name each function.
TEST_F(ValueReference, ThePageNamesEveryFunctionOfTheValueClasses)
{
    const std::string page = ReadPage();
    const std::size_t begin = page.find("## Values\n"), end = page.find("\n## ", begin + 1);
    ASSERT_NE(begin, page.npos) << SCRIPTING_PAGE << " lacks its section on values";
    const std::string section = page.substr(begin, end - begin);
    const auto functions = Eval<std::vector<std::string>>(R"((function()
        local names = {}
        for _, class in ipairs{"Vector2", "Vector3", "Vector4", "Quaternion", "Color", "Rect"} do
            for key, value in pairs(_G[class]) do
                if type(value) == "function" and not key:find("^__") then names[#names + 1] = class .. "." .. key end
            end
        end
        return names
    end)())");
    ASSERT_THAT(functions, testing::Contains("Vector3.Cross"));
    // Clone is said once for all; Vector2 and Vector4 have the functions of Vector3, which the page spells out.
    for (const std::string& name : functions) {
        const std::string key = name.substr(name.find('.') + 1);
        const bool likeVector3 = name.starts_with("Vector2.") || name.starts_with("Vector4.");
        if (key != "Clone") {
            EXPECT_THAT(section, HasSubstr("`" + (likeVector3 ? "Vector3." + key : name) + "(")) << name;
        }
    }
}

} // namespace
} // namespace dischost
