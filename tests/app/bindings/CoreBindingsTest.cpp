#include "core/StateType.h"
#include "core/lua/LuaOpreate.h"
#include "core/lua/ScriptLookups.h"
#include "engine/base/Application.h"
#include "engine/storage/FileOperations.h"
#include "engine/system/DeviceInfo.h"
#include "support/TempFolder.h"
#include "support/script/ScriptTest.h"

namespace dischost {
namespace {

struct CoreBindings : ScriptTest {
    CoreBindings()
    {
        Global<Application>().dataFolder = folder.path();
        lua.globals().Set("root", folder.path());
    }

    struct Case {
        const char* expression;
        const char* text;
    };

    /// Each expression's value, as `tostring` has it, or a part of its error after a "!".
    void Expect(std::initializer_list<Case> cases)
    {
        for (const auto& [expression, text] : cases) {
            if (*text == '!')
                EXPECT_THAT(LuaError(std::string("return ") + expression), HasSubstr(text + 1)) << expression;
            else
                EXPECT_EQ(Eval<std::string>(fmt::format("tostring(({}))", expression)), text) << expression;
        }
    }

    TempFolder folder;
};

TEST_F(CoreBindings, PreferencesOfAUserHaveItsIdInFront)
{
    Lua(R"(local P = PlayerPrefsManager
        assert(P.GetInt("coins") == 0 and P.GetInt("coins", 7) == 7 and P.GetString("name") == "")
        P.SetUserInt("coins", 3)
        P.SetString(P.USER_ID, "42")
        P.SetUserString("name", "Ann")
        P.SetUserFloat("best", 1.5)
        assert(P.GetInt("coins") == 3 and P.GetUserInt("coins", -1) == -1)
        assert(P.GetString("42name") == "Ann" and P.GetFloat("42best") == 1.5 and not P.HasKey("name"))
        P.Clear("42name")
        assert(P.GetUserString("name", "nobody") == "nobody")
        P.ClearAll()
        assert(not P.HasKey("user_id"))
        P.CAMPAIGN = "other"
        assert(P.CAMPAIGN == "other" and P.CAMPAIGN_ID == "CAMPAIGN_ID" and P.ASSETS_FILE_DIRTY == "ASSET_FILE_DIRTY"))");
}

TEST_F(CoreBindings, SystemInformation)
{
    DeviceInfo& device = Global<DeviceInfo>();
    device.batteryLevel = [] { return 0.999f; };
    device.reachability = [] { return Reachability::ViaCarrier; };
    Global<Application>().platform = Platform::Ios;
    Lua(R"(local S = SystemInfoHelper
        assert(S.getPlatform() == 1 and Utils.GetPlatform() == 2 and S.getDeviceBattery() == 99)
        assert(S.IsNetReachable() and not S.IsInWifi() and S.getScreenSize() == "720 x 1280 @ 60Hz")
        assert(S.GetMemory() > 0 and S.GetCpuCount() > 0 and #S.getDeviceCodeSaved() == 32)
        assert(S.getVersionCode() == "1.0.0")
        PlayerPrefsManager.SetString("version", "1.0.7")
        assert(S.getVersionCode() == "1.0.7" and S.getApplicationVesion() == "1.0.0"))");
    device.batteryLevel = [] { return -1.0f; };
    EXPECT_EQ(Eval<int>("SystemInfoHelper.getDeviceBattery()"), -1);
}

TEST_F(CoreBindings, TextTimeAndColours)
{
    Lua(R"(function bytes(text)
            local c = Utils.StringToColor(text)
            return ("%.0f %.0f %.0f %.0f"):format(c.r * 255, c.g * 255, c.b * 255, c.a * 255)
        end
        span = Utils.GetTimeFormat(2 * 86400 + 3 * 3600 + 4 * 60 + 5)
        assert(Utils.TimeFormat and Utils.ForceHotUpdate)
        circle = {}; circle[1] = circle)");
    Expect({
        {"bytes '#FF8000'", "255 128 0 255"},
        {"bytes '0080ff0000'", "255 0 0 255"},
        {"bytes 'FFF'", "0 15 255 255"},
        {"bytes '1FFFFFFFF'", "0 0 0 255"},
        {"bytes 'FF z'", "0 0 0 255"},
        {"bytes '#'", "0 0 0 255"},
        {"bytes(nil)", "0 0 0 0"},
        {"span.day .. span.hour .. span.min .. span.sec", "2345"},
        {"Utils.GetTimeFormat(-1)", "nil"},
        {"math.abs(Utils.GetTimeStamp(false) / Utils.GetTimeStamp() - 1000) < 0.01", "true"},
        {"Utils.Base64Encode('é!')", "w6kh"},
        {"Utils.Base64Encode(Engine.TextEncoding.ASCII, 'é!')", "PyE="},
        {"Utils.Base64Encode(Engine.TextEncoding.Unicode, 'é!')", "6QAhAA=="},
        {"Utils.Base64Encode(Engine.TextEncoding.BigEndianUnicode, 'é\\255')", "AOn//Q=="},
        {"Utils.Base64Encode(nil)", "!Base64Encode"},
        {"Utils.CheckNumberValid(0/0) .. Utils.CheckNumberValid(-1/0) .. Utils.CheckNumberValid(1e308)", "-1-20"},
        {R"(Utils.ConvertMsg2JsonStr{Utils.Encryption '\1\255', 3, 2.5, 'a"', true, {b = {}, a = {1}}})",
         R"([[1,255],3,2.5,"a\"",true,{"a":[1],"b":[]}])"},
        {"Utils.ConvertMsg2JsonStr(circle)", "!nests too deeply"},
    });

    lua.globals().Set("list", std::make_shared<std::vector<LuaValue>>());
    Lua("list:Add('a'); list:Add(nil); assert(Utils.ConvertMsg2JsonStr(list) == '[]')");
    EXPECT_THAT(log.text(), HasSubstr("Exception: 0  a  is not Null\nConvertMsg2JsonStr Exception: 1 is Null"));
    EXPECT_THAT(log.TakeErrors(), HasSubstr("ConvertMsg2JsonStr Exception "));
}

TEST_F(CoreBindings, EffectsBelowAnObjectReachOnlyWhatIsActive)
{
    Lua(R"(root = Engine.SceneObject.New("root")
        local hidden = Engine.SceneObject.New("hidden")
        hidden.transform:SetParent(root.transform)
        hidden:SetActive(false)
        off = hidden:AddComponent(Engine.ParticleSystem)
        trail = root:AddComponent(Engine.TrailRenderer)
        Utils.PlayParticleSystemsInChildren(root)
        assert(not off.isPlaying and #Utils.GetRenderersInChildren(root) == 1))");
    Lua("trail.transform.position = Vector3.New(0, 0, 5)");
    Frames(2);
    EXPECT_GT(Eval<int>("trail.positionCount"), 0);
    Lua("Utils.ClearTrail(root); assert(trail.positionCount == 0)");
}

TEST_F(CoreBindings, FileListsKeepWhatCameBeforeAnError)
{
    Lua(R"(list = {old = "0"}
        Utils.ParseFileList(nil, list)
        Utils.ParseFileList("a:1\r\n b:2:more\r\n", list))");
    Expect({
        {"Utils.ParseFileList('c:3\\nbare\\nd:4', list)", "!without a colon"},
        {"Utils.ParseFileList('old:9', list)", "!twice"},
        {"list.old .. list.a .. list[' b'] .. list.c .. tostring(list.d)", "0123nil"},
    });
}

TEST_F(CoreBindings, AWrongValueInATableNamesTheMemberAndItsArgument)
{
    const struct {
        const char* call;
        const char* error;
    } cases[] = {
        {"FSM.StateMachine.New({{enableLua = true}})",
         "StateMachine.New: bad argument 1 (field stateType: expected StateType, got nil)"},
        {"LuaAssist.SetMeshVerticesFromLua(Engine.Mesh.New(), {Vector3.zero, 'a'})",
         "LuaAssist.SetMeshVerticesFromLua: bad argument 2 (element 2: expected Vector3?, got string)"},
        {"FirebaseManager.New():OnTokenReceived('x', {})",
         "FirebaseManager.OnTokenReceived: bad argument 2 (field Token: expected string, got nil)"},
        {"Utils.Invoke(function() FirebaseManager.New():OnTokenReceived('x', {Token = 1}) end, 1)",
         "FirebaseManager.OnTokenReceived: bad argument 2 (field Token: expected string, got number 1)"},
    };
    for (const auto& c : cases) {
        const std::string error = LuaError(c.call);
        EXPECT_THAT(error, HasSubstr(c.error)) << c.call;
        // The traceback is that of the script, and comes once, at the end.
        EXPECT_EQ(error.find("stack traceback"), error.rfind("stack traceback")) << error;
    }
}

TEST_F(CoreBindings, ListsAndCopiesTrees)
{
    for (const char* name : {"in/b/deep.txt", "in/x.meta", "in/y.META", "in/z", "twice/a/same", "twice/same"})
        folder.Write(name, "abc");
    Lua(R"(function short(list) return table.concat(list, " "):gsub(root:gsub("%p", "%%%0"), "") end)");
    Expect({
        {"short(Utils.GetCurAllFiles(root .. '/in', {'first'}, {'.meta'}))", "first /in/y.META /in/z"},
        {"short(Utils.GetAllFiles(root .. '/in/', {}, {''}))", "/in/x.meta /in/y.META /in/b/deep.txt"},
        {"Utils.GetAllFiles(root .. '/none', {}, {})", "!no folder"},
        {"Utils.GenerateMD5File(root .. '/in/z')", "900150983cd24fb0d6963f7d28e17f72"},
        {"Utils.GenerateMD5File(root .. '/none')", "!GenerateMD5File() fail, error:"},
        {"Utils.CopyFullFolder1(root .. '/in/', root .. '/new/tree')", "nil"},
        {"Utils.CopyFullFolder1(root .. '/none', root .. '/never')", "nil"},
        {"Utils.CopyFullFolder(root .. '/in', root .. '/new/tree')", "!the file exists"},
        {"Utils.CopyAllFiles(root .. '/in', root .. '/new')", "nil"},
        {"Utils.CopyAllFiles(root .. '/twice', root .. '/new')", "!the file exists"},
        {"Utils.CopyFolder(root .. '/in', root .. '/in/b/inside', 10)", "14"},
    });
    for (const char* name : {"new/tree/b/deep.txt", "new/deep.txt", "new/same", "in/b/inside/b/deep.txt"})
        EXPECT_EQ(folder.Read(name), "abc") << name;
    EXPECT_FALSE(folder.Has("never"));
}

TEST_F(CoreBindings, TextFilesNeverRaiseAndAreNeverHalfWritten)
{
    Lua(R"(Utils.WriteTextFileInDirectory("note", "sub", "kept")
        Utils.WriteTextFileInDirectory("note", "sub", "")
        Utils.CreateOrOpenFile(root .. "/line", "one"))");
    Global<FileOperations>().FailWhen([](std::string_view action, const std::string&) { return action == "write"; });
    Lua(R"(Utils.WriteTextFile("sub/note", "lost")
        local texts = {}
        local function take(text) texts[#texts + 1] = text; error("dropped") end
        Utils.ReadTextFileInDirectory("note", "sub", take)
        Utils.ReadTextFile("missing", take)
        Utils.ReadTextFile("", take)
        Utils.ReadTextFile("line", take)
        assert(table.concat(texts, "|") == "kept||one\n"))");
}

TEST_F(CoreBindings, DeletesOldLogsOnlyWhenAllAreNumbered)
{
    for (const char* name : {"a/log99.txt", "a/log100.txt", "a/other.txt", "b/log1.txt", "b/logx.txt"})
        folder.Write(name, "-");
    Expect({
        {"Utils.DeleteRecordFile(100, root .. '/a')", "true"},
        {"#Utils.GetCurAllFiles(root .. '/a', {}, nil)", "2"},
        {"Utils.DeleteRecordFile(100, root .. '/b')", "!logx.txt"},
    });
    EXPECT_TRUE(folder.Has("a/log100.txt") && folder.Has("b/log1.txt"));
    Global<FileOperations>().FailWhen([](std::string_view action, const std::string&) { return action == "remove"; });
    EXPECT_FALSE(Eval<bool>("Utils.DeleteRecordFile(101, root .. '/a')"));
}

TEST_F(CoreBindings, TableReadsParseTextAndReportWhatDoesNot)
{
    const struct {
        const char *read, *value, *result, *report;
    } cases[] = {
        {"getInt", "nil", "0", ""},
        {"getInt", "' -7 '", "-7", ""},
        {"getInt", "''", "0", "获取数据失败 table: key:k\n"},
        {"getInt", "7.5", "0", "解析数据失败 table: key:k value:7.5\n"},
        {"getInt", "1e20", "0", "解析数据失败 table: key:k value:1E+20\n"},
        {"getFloat", "' +1,000.5e1 '", "10005", ""},
        {"getFloat", "'1e99'", "0", "解析数据失败 table: key:k value:1e99\n"},
        {"getFloat", "'3.4028235e38'", "3.4028234663853e+38", ""},
        {"getFloat", "'3.4028236e38'", "0", "解析数据失败 table: key:k value:3.4028236e38\n"},
        {"getFloat", "'-1e-50'", "-0", ""},
        {"getBool", "' TRUE '", "true", ""},
        {"getBool", "1", "false", "解析数据失败 table: key:k value:1\n"},
        {"getString", "true", "True", ""},
        {"getString", "0.1 + 0.2", "0.3", ""},
        {"getString", "''", "", ""},
        {"getTable", "'text'", "nil", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Eval<std::string>(fmt::format("tostring(LuaOpreate.{}({{k = {}}}, 'k'))", c.read, c.value)),
                  c.result);
        EXPECT_EQ(log.TakeErrors(), c.report) << c.read << " of " << c.value;
    }

    Lua("circle = {}; circle.self = circle");
    Expect({
        {"LuaOpreate.getString({''}, 1)", ""},
        {"LuaOpreate.getInt(nil, 1) + LuaOpreate.getInt(setmetatable({}, {__index = error}), 1)", "0"},
        {R"(LuaOpreate.TableToString({'a"b', false, {}}, 2))", R"({"1":"a"b","2":False,"3":{}})"},
        {"LuaOpreate.TableToString(circle):gsub('0x%x+', '0x')", R"({"self":"table:0x"})"},
        {"LuaOpreate.TableToString(circle, 1e9)", "!nests too deeply"},
        {"LuaOpreate.SetObjPosition(nil, 1, 2, 3)", "!SetObjPosition"},
    });
    EXPECT_EQ(log.TakeErrors(), "获取数据失败 table: key:1\n");
}

TEST_F(CoreBindings, EnumerationReadsTakeNumbersOrNamesAndThrowForTheRest)
{
    const auto table = Eval<LuaTableRef>(R"({number = 3, text = " 4 ", name = "GAME_STATE_LUA_STATE", odd = 77,
        lower = "none", empty = ""})");
    EXPECT_EQ(LuaOpreate::getEnum<StateType>(table, "number"), StateType::GAME_STATE_HOT_UPDATE);
    EXPECT_EQ(LuaOpreate::getEnum<StateType>(table, "text"), StateType::GAME_STATE_SELECT_SERVER);
    EXPECT_EQ(static_cast<int>(LuaOpreate::getEnum<StateType>(table, "odd")), 77);
    EXPECT_EQ(LuaOpreate::getEnumByString<StateType>(table, "name"), StateType::GAME_STATE_LUA_STATE);
    EXPECT_EQ(LuaOpreate::getEnumByString<StateType>(table, "number"), StateType::GAME_STATE_HOT_UPDATE);

    const struct {
        StateType (*read)(const LuaTableRef&, std::string_view);
        const char *key, *error;
    } failures[] = {
        {&LuaOpreate::getEnum<StateType>, "name", "\"GAME_STATE_LUA_STATE\" is no number for StateType"},
        {&LuaOpreate::getEnum<StateType>, "missing", "no entry \"missing\""},
        {&LuaOpreate::getEnumByString<StateType>, "lower", "\"none\" names no value of StateType"},
        {&LuaOpreate::getEnumByString<StateType>, "empty", "names no value"},
    };
    for (const auto& c : failures)
        EXPECT_THAT(ErrorOf([&] { c.read(table, c.key); }), HasSubstr(c.error)) << c.key;
}

TEST_F(CoreBindings, TheScriptsSupplyTheLookups)
{
    EXPECT_EQ(CLanguageManager::GetStringByKey("hello"), "");
    Lua(R"(CLanguageManager.GetStringByKeyLuaFunc = function(...) return table.concat({...}, "+") end
        CGlobalDataManager.GetGlobalDataByKeyLuaFunc = function(key) return ({par = 3})[key] end)");
    EXPECT_EQ(CLanguageManager::GetStringByKey("hello", {std::string("Ann"), 2.0}), "hello+Ann+2");
    EXPECT_EQ(CGlobalDataManager::GetGlobalDataByKey("par"), "3");
    EXPECT_EQ(CGlobalDataManager::GetGlobalDataByKey("none"), "");
}

} // namespace
} // namespace dischost
