/*
 * Tests the Lua module `pb` against the `protoc` command, which must be on the path. The fixture
 * writes two schemas to a temporary folder, has protoc compile them and loads the results into a
 * Lua state of its own. The tests then compare bytes and text with protoc's, or let Lua check
 * decoded values, options, type queries and errors by itself.
 */
#include "script/Convert.h"
#include "script/LuaState.h"
#include "script/pb/LuaPb.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace dischost {
namespace {

struct Pb : EngineTest {
    Pb()
    {
        // In proto2 a repeated number is packed only on request, so `slopes` and `loose` cover
        // both ways of writing one.
        folder.Write("old.proto", R"(syntax = "proto2"; package old;
            message Tee { required int32 number = 1; optional string name = 2 [default = "first"];
                          repeated sint32 slopes = 3 [packed = true]; repeated fixed32 loose = 4; })");
        // `optional` and `oneof` make presence visible in proto3: a `rank` or `bot` of 0 is sent,
        // while a plain field that is 0 is not.
        folder.Write("shot.proto", R"(syntax = "proto3"; package game; import "old.proto";
            message Shot {
                enum Kind { THROW = 0; PUTT = 1; }
                Kind kind = 1; int64 id = 2; uint64 seed = 3; float power = 4; double wind = 5; bool lucky = 6;
                bytes blob = 7; repeated int32 hits = 8; map<string, old.Tee> tees = 9; repeated Shot retries = 10;
                oneof player { string nick = 11; uint32 bot = 12; }
                optional int32 rank = 13;
            })");
        Protoc("-o old.pb old.proto");
        // The output describes shot.proto alone, without what it imports, so old.pb has to be
        // loaded as well.
        Protoc("-o shot.pb shot.proto");
        lua.OpenModule("pb", luaopen_pb);
        lua.globals().Set("folder", folder.path());
        // An import may be loaded after the file that needs it.
        Run("assert(require 'pb' == pb and pb.loadfile(folder .. '/shot.pb') and pb.loadfile(folder .. '/old.pb'))");
    }

    // Input and output go through files in the folder, so binary messages need no quoting. Both
    // files are overwritten by the next call.
    std::string Protoc(const std::string& arguments, std::string_view input = "")
    {
        folder.Write("in", input);
        EXPECT_EQ(std::system(("cd " + folder.path() + " && protoc " + arguments + " <in >out").c_str()), 0);
        return folder.Read("out");
    }

    std::string Error(const std::string& code)
    {
        return ErrorOf([&] { lua.DoString(code); });
    }
    void Run(const std::string& code) { EXPECT_EQ(Error(code), "") << code; }

    TempFolder folder;
    LuaState lua;
};

TEST_F(Pb, AgreesWithProtocBothWays)
{
    // Holds the values that are easily lost: integers that a double cannot hold, a zero byte
    // inside `blob`, negative numbers, and zeros in fields with presence.
    const std::string bytes = Protoc("--encode game.Shot shot.proto", R"(
        kind: PUTT id: -9007199254740993 seed: 18446744073709551615 power: 0.5 wind: -0.1 lucky: true blob: "a\000\377"
        hits: [0, -4, 5] retries { bot: 0 } retries { rank: 0 } nick: "é"
        tees { key: "a" value { number: 1 slopes: [-1, 2] loose: [7, 8] } })");
    lua.globals().Set("bytes", bytes);
    // Integers too large for a Lua number arrive as strings that start with '#', and `player`
    // names the member of the oneof that is set. `own` tests looser input: an enum by its number,
    // an integer as hexadecimal text and a key that the schema does not have.
    Run(R"(local shot = pb.decode(".game.Shot", bytes)
        assert(shot.kind == "PUTT" and shot.id == "#-9007199254740993" and shot.seed == "#18446744073709551615")
        assert(shot.power == 0.5 and shot.wind == -0.1 and shot.lucky and shot.blob == "a\0\255" and shot.hits[2] == -4)
        assert(shot.player == "nick" and shot.nick == "é" and shot.bot == nil and shot.rank == nil)
        assert(shot.retries[1].bot == 0 and shot.retries[2].rank == 0 and shot.retries[2].player == nil)
        assert(shot.tees.a.slopes[1] == -1 and shot.tees.a.loose[2] == 8 and shot.tees.a.name == nil)
        again = pb.encode("game.Shot", shot)
        own = pb.encode("game.Shot", {kind = 1, id = 2^53, seed = "0xff", tees = {b = {number = 2}}, unknown = 1}))");
    // Equal to the byte, which a map with several entries could not promise, as their order is
    // open.
    EXPECT_EQ(lua.globals().Get<std::string>("again"), bytes);
    EXPECT_EQ(Protoc("--decode game.Shot shot.proto", lua.globals().Get<std::string>("own")),
              "kind: PUTT\nid: 9007199254740992\nseed: 255\ntees {\n  key: \"b\"\n  value {\n    number: 2\n  }\n}\n");
}

TEST_F(Pb, OptionsShapeWhatIsDecoded)
{
    // The options are set one after another in the same state. An `id` of -2^32 does not fit 32
    // bits and shows how large integers are returned, while the small `seed` stays the number 7
    // even under int64_as_string.
    const char* cases[][2] = {
        {"auto_default_values", "shot.power == 0 and #shot.hits == 0 and tee.name == nil"},
        {"no_default_values", "shot.power == nil and shot.hits == nil"},
        {"use_default_values", "rawget(tee, 'name') == 'first'"},
        {"use_default_metatable", "tee.name == 'first' and rawget(tee, 'name') == nil"},
        {"enum_as_value", "shot.kind == 1"},
        {"int64_as_string", "shot.id == '#-4294967296' and shot.seed == 7"},
        {"int64_as_hexstring", "shot.id == '#-0x100000000'"},
        {"int64_as_number", "shot.id == -2^32"},
    };
    // Decoding '' gives a Tee without any field, which shows the defaults. That `number` is
    // required raises no error.
    for (const auto& [option, check] : cases)
        Run(std::string("pb.option '") + option + "'; tee = pb.decode('old.Tee', '')\n" +
            "shot = pb.decode('game.Shot', pb.encode('game.Shot', {kind = 'PUTT', id = -2^32, seed = 7}))\n" +
            "assert(" + check + ")");
}

TEST_F(Pb, DescribesAndForgetsTypes)
{
    // `line` turns every result into text first, because table.concat does not take nil. Two
    // things in the expected list are not in the schemas as such: TeesEntry is the type that
    // protoc makes for the map `tees`, and the required `number` is reported as optional. A
    // cleared type can be loaded again, and bad or missing input to a load gives a false result
    // instead of an error.
    Run(R"(local function line(...) local t = {} for i = 1, select("#", ...) do t[i] = tostring((select(i, ...))) end return table.concat(t, " ") end
        assert(line(pb.type "game.Shot.Kind") == ".game.Shot.Kind Kind enum")
        assert(line(pb.field("old.Tee", 2)) == "name 2 string first optional")
        assert(line(pb.field("game.Shot", "bot")) == "bot 12 uint32 nil optional player 0")
        assert(pb.enum("game.Shot.Kind", 1) == "PUTT" and pb.enum("game.Shot.Kind", "PUTT") == 1)
        assert(pb.tohex "\1\171" == "01 AB" and pb.tohex "" == "")
        local seen = ""
        for _, name, kind in pb.types() do seen = seen .. name .. ":" .. kind .. " " end
        for name, _, _, _, label in pb.fields "old.Tee" do seen = seen .. label .. " " end
        assert(seen == "Tee:message Shot:message Kind:enum TeesEntry:map optional optional packed repeated ", seen)
        pb.clear "old.Tee"
        assert(not pb.type "old.Tee" and pb.loadfile(folder .. "/old.pb") and pb.type "old.Tee")
        pb.clear()
        assert(not pb.type "game.Shot" and not pb.load "\255" and not pb.loadfile "none"))");
}

TEST_F(Pb, RefusesWhatItCannotCarry)
{
    // `{{}}` has the key 1, but the map's keys are strings. The table `t` contains itself, so only
    // a limit on depth ends its encoding.
    const char* cases[][2] = {
        {"pb.encode('game.None', {})", "type 'game.None' does not exist"},
        {"pb.encode('game.Shot', {bot = -1})", "uint32 expected for field 'game.Shot.bot'"},
        {"pb.encode('game.Shot', {id = 2^60})", "int64 expected"},
        {"pb.encode('game.Shot', {hits = {1.5}})", "int32 expected"},
        {"pb.encode('game.Shot', {kind = 'ROLL'})", "a value of game.Shot.Kind expected"},
        {"pb.encode('game.Shot', {tees = {{}}})", "string expected"},
        {"local t = {}; t.retries = {t}; pb.encode('game.Shot', t)", "nests too deeply"},
        {"pb.decode('game.Shot', '\\58\\5a')", "invalid data"},
    };
    // Code that raises nothing fails as well, since "" contains none of the texts.
    for (const auto& [code, error] : cases)
        EXPECT_THAT(Error(code), HasSubstr(error));
}

} // namespace
} // namespace dischost
