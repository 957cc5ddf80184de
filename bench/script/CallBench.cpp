/*
 * Compares calls from Lua into C++ through the Module bindings with the same calls through
 * handwritten wrappers, for a static function, a method and a field, and times making a Lua state
 * with and without the whole binding table. Evaluate puts both kinds of binding into one state and
 * then runs a Lua loop, whose subject and expression choose the side that is measured.
 */
#include "app/bindings/LuaBinder.h"
#include "script/LuaState.h"
#include "script/Module.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace dischost {
namespace {

struct Disc {
    double weight = 170;
    // Not inlined, so that both sides pay for a real call.
    [[gnu::noinline]] double Energy(double speed) const { return weight * speed * speed / 2; }
};

[[gnu::noinline]] double Add(double a, double b)
{
    return a + b;
}

// The same by hand, with the same checks: argument count, exact types, the object's class and that it is alive.
namespace hand {

double Number(lua_State* L, int index)
{
    luaL_checktype(L, index, LUA_TNUMBER);
    return lua_tonumber(L, index);
}

// The userdata holds a pointer to the disc, not the disc itself. A wrong class or a null pointer
// raises a Lua error, and the function then does not return.
Disc& Self(lua_State* L)
{
    Disc* disc = *static_cast<Disc**>(luaL_checkudata(L, 1, "Disc"));
    luaL_argcheck(L, disc, 1, "destroyed");
    return *disc;
}

int CallAdd(lua_State* L)
{
    // Needs to refuse just the extra arguments, since a missing one fails the type check in
    // Number.
    luaL_argcheck(L, lua_gettop(L) <= 2, 3, "too many arguments");
    lua_pushnumber(L, Add(Number(L, 1), Number(L, 2)));
    return 1;
}

int CallEnergy(lua_State* L)
{
    luaL_argcheck(L, lua_gettop(L) <= 2, 3, "too many arguments");
    lua_pushnumber(L, Self(L).Energy(Number(L, 2)));
    return 1;
}

// Runs for each field or method looked up on the object. The key is the second argument and so on
// top of the stack, where lua_rawget replaces it with the method from the upvalue's table, or with
// nil.
int Index(lua_State* L)
{
    if (std::strcmp(luaL_checkstring(L, 2), "weight") == 0)
        lua_pushnumber(L, Self(L).weight);
    else
        lua_rawget(L, lua_upvalueindex(1));
    return 1;
}

void Bind(lua_State* L, Disc& disc)
{
    lua_register(L, "handAdd", CallAdd);
    *static_cast<Disc**>(lua_newuserdata(L, sizeof(Disc*))) = &disc;
    luaL_newmetatable(L, "Disc");
    lua_newtable(L);
    lua_pushcfunction(L, CallEnergy);
    lua_setfield(L, -2, "Energy");
    // Takes the method table off the stack as its upvalue, which leaves the metatable on top for
    // the next call.
    lua_pushcclosure(L, Index, 1);
    lua_setfield(L, -2, "__index");
    lua_setmetatable(L, -2);
    lua_setglobal(L, "handDisc");
}

} // namespace hand

void Evaluate(benchmark::State& state, const char* subject, const char* expression)
{
    constexpr int kCalls = 10'000;
    const auto table = std::make_shared<BindingTable>();
    Module(*table)
        .Class<Disc>("Disc")
        .Constructor<>()
        .Function("Add", &Add)
        .Method("Energy", &Disc::Energy)
        .Field("weight", &Disc::weight);
    Disc disc;
    LuaState lua;
    lua.Bind(table);
    hand::Bind(lua.raw(), disc);

    // For "handAdd" and "it(i, 1)" the loop adds up handAdd(i, 1). The subject is looked up once,
    // outside the function, so that its cost is not in the loop.
    const LuaValue loop = lua.DoString(std::string("local it = ") + subject + "; return function(n) local sum = 0; " +
                                       "for i = 1, n do sum = sum + " + expression + " end end");
    // Each pass counts as 10,000 iterations, so the reported time is that of one turn of the Lua
    // loop.
    while (state.KeepRunningBatch(kCalls))
        loop.If<LuaFunctionRef>()->Call(kCalls);
}

BENCHMARK_CAPTURE(Evaluate, StaticByHand, "handAdd", "it(i, 1)");
BENCHMARK_CAPTURE(Evaluate, StaticBound, "Disc.Add", "it(i, 1)");
BENCHMARK_CAPTURE(Evaluate, MethodByHand, "handDisc", "it:Energy(i)");
BENCHMARK_CAPTURE(Evaluate, MethodBound, "Disc.New()", "it:Energy(i)");
BENCHMARK_CAPTURE(Evaluate, FieldByHand, "handDisc", "it.weight");
BENCHMARK_CAPTURE(Evaluate, FieldBound, "Disc.New()", "it.weight");

void BareState(benchmark::State& state)
{
    for (auto _ : state) {
        lua_State* L = luaL_newstate();
        luaL_openlibs(L);
        lua_close(L);
    }
}

void StateWithTheWholeTable(benchmark::State& state)
{
    for (auto _ : state) {
        LuaState lua;
        lua.Bind(LuaBinder::Table());
        lua.Start();
    }
}

BENCHMARK(BareState);
BENCHMARK(StateWithTheWholeTable);

} // namespace
} // namespace dischost
