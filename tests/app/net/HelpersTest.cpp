/*
 * Calls PhotonMessage and NetworkHelper from Lua and compares what they return with expected
 * texts. The tables hold pieces of Lua code, which each test puts together into a call.
 */
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

using NetworkHelpers = ScriptTest;

// A null text means that the getter must raise an error with its own name in it; the text "nil"
// means that it returns nil.
TEST_F(NetworkHelpers, AMessageConvertsItsValuesThroughText)
{
    // -2.9 is cut to -2, 1e20 is held at the greatest int, and AddUInt(-1) wraps round, but a
    // stored -1 cannot be read as unsigned. The long is given as a text because a Lua number
    // cannot hold 9007199254740993 exactly. A float of 0.1 reads back as a double of 0.1, without
    // the float's rounding error, since the conversion goes through its short text.
    const struct {
        const char *add, *get, *text;
    } cases[] = {
        {"AddInt(-2.9)", "GetInt", "-2"},
        {"AddInt(1e20)", "GetInteger", "2147483647"},
        {"AddInt(0/0)", "GetLong", "0"},
        {"AddUInt(-1)", "GetUInt", "4294967295"},
        {"AddULong(-1)", "GetULong", "18446744073709551615"},
        {"AddLong('-9007199254740993')", "GetLong", "-9007199254740993"},
        {"AddDouble(0.1 + 0.2)", "GetString", "0.3"},
        {"AddDouble(4)", "GetInt", "4"},
        {"AddFloat(0.1)", "GetDouble", "0.1"},
        {"AddBool(true)", "GetString", "True"},
        {"AddString(' FALSE ')", "GetBool", "false"},
        {"AddStateType(1000)", "GetStateType", "1000"},
        {"Add(nil)", "GetBytes", "nil"},
        {"Add(nil)", "GetString", nullptr},
        {"AddBool(true)", "GetInt", nullptr},
        {"AddFloat(1.5)", "GetInt", nullptr},
        {"AddInt(-1)", "GetUInt", nullptr},
        {"AddInt(1)", "GetBoolean", nullptr},
        {"AddInt(1)", "GetBytes", nullptr},
        {"Add({})", "GetInt", nullptr},
    };
    for (const auto& c : cases) {
        Lua(fmt::format("m = PhotonMessage.New() m:{}", c.add));
        // tostring brings every result to a text, so one comparison serves numbers, booleans and
        // nil. Index 0 is the first value.
        const std::string read = fmt::format("tostring(m:{}(0))", c.get);
        if (c.text)
            EXPECT_EQ(Eval<std::string>(read), c.text) << c.add;
        else
            EXPECT_THAT(LuaError(read), HasSubstr(c.get)) << c.add;
    }
}

TEST_F(NetworkHelpers, MessagesShareTheirListAndWriteJson)
{
    // Create(m) shares the list of m, so the six values added to the copy raise the Count of m
    // from 2 to 8. Add spreads its table into two values, while AddParams adds its table as one.
    // An index past the end makes GetParams return the whole list. Assigning msg parts the two: m
    // then has 1 value, and the copy keeps 8.
    Lua(R"(local m, bytes = PhotonMessage.Create(3, {7, true}), Engine.ByteArray.New("hi")
           assert(tostring(m) == '{"Type":3,"msg":[7,true],"Count":2}')
           local copy = PhotonMessage.Create(m)
           copy:Add({"a", 1.5})
           copy:AddParams({1, {2}})
           copy:AddBytes(bytes)
           copy:AddFloat(0.1)
           copy:AddString(nil)
           assert(m:ToString() == '{"Type":3,"msg":[7,true,"a",1.5,[1,[2]],"aGk=",0.1,null],"Count":8}', m:ToString())
           assert(m[0] == 7 and m:get_Item(4)[2][1] == 2 and m:GetBytes(5) == bytes and m:GetParams(99)[3] == "a")
           m.msg = {"new"}
           assert(m.Count == 1 and #copy.msg == 8 and PhotonMessage.Create(9).Count == 0))");
    // A table that contains itself must be refused, not followed for ever.
    EXPECT_NE(LuaError("local t = {} t[1] = t PhotonMessage.New():Add(t)"), "");
}

TEST_F(NetworkHelpers, TellAddressesFromNames)
{
    // The IPv4 test looks at the form and not at the range, so 999 passes, even with words before
    // it and a port behind; a letter touching the first digit fails. Spaces do no harm there but
    // spoil an IPv6 address. The texts carry their own Lua quotes, so that nil can be passed as
    // well.
    const struct {
        const char* text;
        bool v4, v6;
    } cases[] = {
        {"' 10.0.0.1 '", true, false}, {"'at 999.999.999.999:80'", true, false},
        {"'10.0.0'", false, false},    {"'x10.0.0.1'", false, false},
        {"'::1'", false, true},        {"'fe80::1%eth0'", false, true},
        {"' ::1'", false, false},      {"nil", false, false},
    };
    for (const auto& c : cases) {
        const auto ask = [&](const char* name) {
            return Eval<bool>(fmt::format("NetworkHelper.{}({})", name, c.text));
        };
        EXPECT_EQ(ask("IsIpV4AddressValid"), c.v4) << c.text;
        EXPECT_EQ(ask("IsIpV6AddressValid"), c.v6) << c.text;
        EXPECT_EQ(ask("IsHostIsAnIPAddress"), c.v4 || c.v6) << c.text;
    }
}

} // namespace
} // namespace dischost
