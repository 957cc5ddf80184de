#include "app/bindings/LuaBinder.h"
#include "app/bindings/ScriptReference.h"
#include "script/BindingTable.h"
#include "support/Expect.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace dischost {
namespace {

constexpr std::string_view kBegin = "<!-- The lists below are made from the binding table. -->\n";

/// The scripting page ends with the member lists of the table that the host registers. With
/// DISCHOST_WRITE_REFERENCE=1 in the environment, this test writes them there.
TEST(Reference, TheScriptingPageListsWhatTheHostRegisters)
{
    std::ostringstream read;
    read << std::ifstream(SCRIPTING_PAGE).rdbuf();
    const std::string page = read.str();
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
