/*
 * Tests the script bindings from both sides of the language border. MakeTable registers a few
 * small C++ types, the fixture binds them to a new Lua state before it starts that state, and the
 * tests run snippets of Lua in it. State, disc and kept callback live in the global Bag, so the
 * bound functions, the scripts and the test bodies all work on the same objects, and a script can
 * even end the state that runs it. Failures inside Lua come back as error text, where "" means
 * success.
 */
#include "engine/base/Error.h"
#include "script/LuaState.h"
#include "script/Module.h"
#include "script/ScriptLayerBindings.h"
#include "support/EngineTest.h"

namespace dischost {
namespace {

// The gap between the values shows whether a conversion goes by value or by position:
// Grip.IntToEnum(1000) must give Power.
enum class Grip { Fan = 1, Power = 1000 };
DISCHOST_ENUM(Grip, Fan, Power)

struct Padding {
    // Takes up room at the front of a Putter, so a pointer to the Putter that is passed on as a
    // Disc without a cast would read the wrong fields.
    virtual ~Padding() = default;
    double unused = 0;
};

// Polymorphic, so that the real type can be found behind a shared_ptr<Disc>: scripts read `soft`
// through Bag.disc, and errors about it name Putter.
struct Disc {
    virtual ~Disc() = default;
    float weight = 170;
    Grip grip = Grip::Fan;
    std::int64_t serial = 0;
    std::uint32_t layers = 0;
    std::function<int(int)> onThrow;
    Event<std::string> landed;
    // Shared, so that script and host hold one container: what `s:Add(3)` appends in Lua is then
    // in `*scores` here.
    std::shared_ptr<std::vector<int>> scores = std::make_shared<std::vector<int>>();
    std::shared_ptr<std::map<std::string, Vec2>> marks = std::make_shared<std::map<std::string, Vec2>>();

    // `onThrow` must be set first, since calling an empty std::function throws.
    int Throw(int power) const { return onThrow(power); }
};

/// Its Disc is not at its own address.
struct Putter : Padding, Disc {
    bool soft = true;
};

struct Bag {
    std::shared_ptr<Disc> disc = std::make_shared<Putter>();
    std::unique_ptr<LuaState> state;
    LuaFunctionRef kept;
};

// The reference parameter turns into a second result in Lua and is not passed: `Bag.Halve(9)`
// returns false and 4.
bool Halve(int whole, int& half)
{
    half = whole / 2;
    return whole % 2 == 0;
}

std::shared_ptr<BindingTable> MakeTable()
{
    const auto table = std::make_shared<BindingTable>();
    const Module globals(*table);
    BindScriptLayer(globals);
    globals.Enum<Grip>("Grip");
    // The 7 stands in for a power that is left out or nil, so `d:Throw(nil)` with a callback that
    // returns its argument gives 7.
    globals.Class<Disc>("Disc")
        .Constructor<>()
        .Field("weight", &Disc::weight)
        .Field("grip", &Disc::grip)
        .Field("serial", &Disc::serial)
        .Field("layers", &Disc::layers)
        .Field("onThrow", &Disc::onThrow)
        .ReadOnly("landed", &Disc::landed)
        .ReadOnly("scores", &Disc::scores)
        .ReadOnly("marks", &Disc::marks)
        .Method("Throw", &Disc::Throw, Defaults(7));
    // Being lazy, it leaves the global `Discs` nil until a script requires the class, even if a
    // Putter has already been used through Bag.disc.
    globals.Path("Discs.Short").Class<Putter, Disc>("Putter").Lazy().Field("soft", &Putter::soft);
    // The defaults differ in what they let a script leave out. Mark's "" stands before a required
    // argument, so it replaces nil but the argument must still be passed, while the `true` at the
    // end may be missing. IfNil also replaces only a nil that is passed. The overloads of Kind are
    // told apart by their arguments, and what Break throws in C++ reaches the script as a Lua
    // error with the member's name in front.
    globals.Static("Bag")
        .StaticField("disc", &Bag::disc)
        .StaticField("kept", &Bag::kept)
        .Function("Kind", [](int) { return "int"; })
        .Function("Kind", [](Vec2) { return "Vec2"; })
        .Function(
            "Kind", [](Vec3, std::string tail) { return "Vec3" + tail; }, Defaults("!"))
        .Function("Halve", &Halve)
        .Function(
            "Mark", [](std::string, int, bool) { return true; }, Defaults("", kRequired, true))
        .Function(
            "Note", [](std::optional<int> n, std::string tail) { return std::to_string(n.value_or(0)) + tail; },
            Defaults(IfNil("!")))
        .Function("Echo", [](std::vector<int> numbers) { return numbers; })
        .Function("Flip", [](ByteArray& array) { array.bytes[0] ^= 0x20; })
        .Function("Break", [](std::string) { Fail("it broke"); })
        .Function("End", [] { Global<Bag>().state.reset(); });
    // Ties a Lua function to a table that it then receives first: with `{n = 1}` and a function
    // that adds `t.n`, a throw of 2 returns 3.
    globals.Path("Bag").Callback("OnThrow");
    return table;
}

// A default must be one that its parameter takes from a script, or the binding does not build.
static_assert(detail::DefaultFits<std::optional<int>, std::nullptr_t>() && detail::DefaultFits<float, int>() &&
              detail::DefaultFits<std::function<void()>, std::nullptr_t>() && detail::DefaultFits<Grip, Grip>() &&
              detail::DefaultFits<int, Required>());
// Nil does not fit a plain value, a double does not fit an int, and a plain int fits neither a
// bool nor an enum.
static_assert(!detail::DefaultFits<int, std::nullptr_t>() && !detail::DefaultFits<std::string, std::nullptr_t>() &&
              !detail::DefaultFits<bool, int>() && !detail::DefaultFits<int, double>() &&
              !detail::DefaultFits<Grip, int>() && !detail::DefaultFits<Vec3, std::nullptr_t>());

struct Bindings : EngineTest {
    Bindings()
    {
        // Finds scripts by a name with slashes, so `require 'rules.par'` and `dofile('rules/par')`
        // both end up at the one made up here.
        bag.state = std::make_unique<LuaState>([](std::string_view name) -> std::optional<std::string> {
            if (name == "rules/par")
                return "return {par = 3, Fail = function() error('no') end}";
            return LuaState::ReadBaseScript(name);
        });
        bag.state->Bind(MakeTable());
        bag.state->Start();
    }

    // The chunk name "test" is what error messages begin with, as in "test:1:". The Lua stack must
    // be empty after success and failure alike, or values would pile up from call to call. That
    // check is left out once a script has ended the state, as there is no stack to ask then.
    std::string Run(const std::string& code)
    {
        const std::string error = ErrorOf([&] { bag.state->DoString(code, "test"); });
        EXPECT_TRUE(!bag.state || lua_gettop(bag.state->raw()) == 0);
        return error;
    }

    // Belongs to this test alone: the base class, built before this member, has already opened a
    // fresh scope of globals.
    Bag& bag = Global<Bag>();
};

TEST_F(Bindings, ScriptsUseEveryKindOfMember)
{
    // This is -(2^53 + 1), which a double cannot hold, so the script sees a string. 2^53 itself
    // still passes as a number.
    bag.disc->serial = -9007199254740993;
    bag.disc->onThrow = [](int power) { return power * 2; };
    // The snippets run in order in one state and share Bag.disc, so a later one sees what an
    // earlier one left. `layers` takes negative numbers because the `bit` functions return signed
    // results: `bit.lshift(1, 31)` is -2^31 and must be stored as 2^31.
    const char* scripts[] = {
        "local d = Disc.New(); d.weight = 150.5; d.grip = Grip.Power; assert(d.weight == 150.5 and d.grip == "
        "Grip.IntToEnum(1000))",
        "assert(Bag.disc == Bag.disc and Bag.disc.soft and Bag.disc.weight == 170 and Bag.disc.nothing == nil)",
        "assert(Discs == nil); assert(require 'Discs.Short.Putter' == Discs.Short.Putter and "
        "Discs.Short.Putter.Throw(Bag.disc) == 14)",
        "assert(Bag.Kind(1) .. Bag.Kind(Vector2.one) .. Bag.Kind(Vector3.up) .. Bag.Kind(Vector3.up, '?') == "
        "'intVec2Vec3!Vec3?')",
        "local even, half = Bag.Halve(9); assert(even == false and half == 4)",
        "assert(Bag.Note(nil, nil) == '0!' and Bag.Note(2, '?') == '2?')",
        "local d = Disc.New(); d.serial = Bag.disc.serial; assert(d.serial == '-9007199254740993'); d.serial = 2^53; "
        "assert(d.serial == 2^53)",
        "assert(Bag.disc.onThrow(4) == 8)",
        "local ok, e = pcall(coroutine.yield); assert(not ok and e:find('outside a coroutine')); local co = "
        "coroutine.wrap(function(a) local b = pcall(coroutine.yield, a + 1); return b end); assert(co(1) == 2 and "
        "co())",
        "local d = Disc.New(); for _, v in ipairs{0, 3, 2^31, 2^32 - 1} do d.layers = v; assert(d.layers == v) end; "
        "d.layers = -1; assert(d.layers == 2^32 - 1); d.layers = bit.lshift(1, 31); assert(d.layers == 2^31)",
        "local d, f = Disc.New(), function(x) return x end; d.onThrow = f; assert(d.onThrow == f and d:Throw(nil) == "
        "7)",
        "local d = Disc.New(); d.onThrow = Bag.OnThrow(function(t, x) return t.n + x end, {n = 1}); assert(d:Throw(2) "
        "== 3)",
        "local s = Bag.disc.scores; s:Add(3); s:Add(4); s[1] = 5; assert(s == Bag.disc.scores and #s == 2 and "
        "Bag.Echo(s)[2] == 4)",
        "local m = Bag.disc.marks; m.tee = {x = 1, y = 2}; assert(#m == 1 and m.tee.y == 2 and m.Keys[1] == 'tee' and "
        "not m.pin)",
        "local b = Engine.ByteArray.New('a\\0c'); Bag.Flip(b); b[2] = 255; assert(#b == 3 and b:ToString() == "
        "'A\\255c')",
        "local e, f = Bag.disc.landed, function() error('removed') end; e:AddListener(f); e:RemoveListener(f); "
        "e:Invoke('x')",
        "Bag.disc.landed:AddListener(function(where) landed = where end)",
        "assert(require('rules.par').par == 3 and dofile('rules/par').par == 3 and not loadfile('none') and not "
        "pcall(require, 'ffi'))",
    };
    for (const char* script : scripts)
        EXPECT_EQ(Run(script), "") << script;
    // 3 and 4 were added, then `s[1] = 5` replaced the first, as Lua counts from 1.
    EXPECT_THAT(*bag.disc->scores, ElementsAre(5, 4));
    // The listener outlives the snippet that added it, and here the host raises the event instead
    // of a script.
    bag.disc->landed("green");
    EXPECT_EQ(bag.state->globals().Get<std::string>("landed"), "green");
}

TEST_F(Bindings, ErrorsNameTheClassTheMemberAndTheArgument)
{
    // The texts are parts of the messages, and a snippet that runs without error fails too, as ""
    // contains none of them. Bag.disc is a Putter, yet a bad value names Disc, which declares the
    // field, while a read-only or unknown field names Putter. 2^31 is one more than an int holds,
    // and 2^60 is refused for `serial` although 64 bits could hold it. The `1 +` in the endless
    // recursion matters: a plain `return f()` is a tail call, which uses no stack and would never
    // end.
    const struct {
        const char *script, *error;
    } cases[] = {
        {"Disc.New():Throw(1.5)", "test:1: Disc.Throw: bad argument 1 (expected integer, got number 1.5)"},
        {"Disc.New().Throw(io.stdout)", "Disc.Throw: bad self (expected Disc, got userdata)"},
        {"Disc.New():Throw(1, 2)", "Disc.Throw: too many arguments"},
        {"Bag.Kind(Vector3.up, 2)", "Bag.Kind: bad argument 2 (expected string, got number 2)"},
        {"Bag.Halve()", "Bag.Halve: bad argument 1 (expected integer, got nothing)"},
        {"Bag.Mark(nil, nil, false)", "Bag.Mark: bad argument 2 (expected integer, got nil)"},
        {"assert(Bag.Mark(nil, 1)) Bag.Mark()", "Bag.Mark: bad argument 1 (expected string, got nothing)"},
        // What may be nil must still be passed.
        {"Bag.Note()", "Bag.Note: bad argument 1 (expected integer?, got nothing)"},
        {"Bag.Note(1)", "Bag.Note: bad argument 2 (expected string, got nothing)"},
        {"Bag.Halve(0/0)", "bad argument 1"},
        {"Bag.Halve(2^31)", "bad argument 1"},
        {"Bag.Echo({1, 'two'})", "expected {integer}"},
        {"Bag.disc.serial = 2^60", "Disc.serial: bad value"},
        {"Bag.disc.layers = 2^32", "Disc.layers: bad value"},
        {"Bag.disc.layers = -2^31 - 1", "Disc.layers: bad value"},
        {"Bag.disc.grip = 2", "expected Grip"},
        {"Bag.disc.scores = {}", "Putter.scores is read-only"},
        {"Bag.disc.wieght = 1", "Putter has no field 'wieght'"},
        {"Grip.Fan = 2", "Grip.Fan is read-only"},
        {"Bag.disc.scores[1] = 1", "index 1 is not within 1 to 0"},
        {"Bag.disc.scores:Add('x')", "List.Add: bad argument 1 (expected integer, got string)"},
        {"Bag.disc.marks:Get(1)", "Map.Get: bad argument 1 (expected string, got number 1)"},
        {"Bag.OnThrow(1)", "Bag.OnThrow: bad argument 1"},
        {"Bag.Break(string.rep('x', 100))", "test:1: Bag.Break: it broke\nstack traceback:"},
        {"local d = Disc.New(); d.onThrow = function() return {} end; d:Throw()", "expected integer, got table"},
        {"assert(not coroutine.running()); coroutine.yield()", "attempt to yield"},
        {"error({})", "an error that is a table"},
        {"local function f() return 1 + f() end; f()", "stack overflow\nstack traceback:\n\ttest:"},
        {"local d = Disc.New(); d.onThrow = function() return d:Throw() + 1 end; d:Throw()", "nest too deeply"},
        {"\x1bLJ", "wrong mode"},
    };
    for (const auto& c : cases)
        EXPECT_THAT(Run(c.script), HasSubstr(c.error)) << c.script;
}

TEST_F(Bindings, TheHostCallsFunctionsByName)
{
    Run("Web = {Api = {Answer = function(text, id) answer = text .. id end}}");
    // Follows the dots through nested tables. A missing step on the way, as in the next call, is
    // logged and not thrown.
    bag.state->Call("Web.Api.Answer", "ok", 7);
    bag.state->Call("Web.Missing.Answer");
    EXPECT_EQ(bag.state->globals().Get<std::string>("answer"), "ok7");
    EXPECT_THAT(log.text(), HasSubstr("Web.Missing.Answer does not exist"));

    const LuaTableRef module = bag.state->Require("rules/par");
    // `par` is the number 3 and no function, and calling it must not throw.
    module.Call("par");
    EXPECT_THAT(ErrorOf([&] { module.Call("Fail"); }),
                HasSubstr("rules/par:1: no\nstack traceback:\n\t[C]: in function 'error'\n\trules/par:1:"));
}

TEST_F(Bindings, ScriptsLetGoOfWhatTheHostDrops)
{
    // Watches the disc without keeping it alive.
    const std::weak_ptr<Disc> disc = bag.disc;
    // The closure holds the disc through `d` after the host's own pointer is gone, and Bag.kept
    // holds the closure, so the first collection must not free it.
    Run("local d = Bag.disc; Bag.disc = nil; Bag.kept = function() return d end");
    bag.state->CollectGarbage();
    EXPECT_FALSE(disc.expired());
    // Drops the reference on another thread. The join makes sure that it is gone before the
    // collection that has to free the disc.
    std::jthread([dropped = std::move(bag.kept)]() mutable { dropped = {}; }).join();
    bag.state->CollectGarbage();
    EXPECT_TRUE(disc.expired());
}

TEST_F(Bindings, ReferencesDieWithAStateEvenIfItEndsInsideItsOwnCall)
{
    // Bag.End resets the state while this very script is running. The rest must still run: it
    // finds Bag.kept already nil and can still create a Disc.
    EXPECT_EQ(Run("Bag.kept = function() error('called') end; Bag.End(); assert(Bag.kept == nil and Disc.New())"), "");
    EXPECT_FALSE(bag.state || bag.kept);
    // Calling a dead reference does nothing and returns 0; had the function still run, its error
    // would show here.
    EXPECT_EQ(bag.kept.Call<int>(), 0);
}

} // namespace
} // namespace dischost
