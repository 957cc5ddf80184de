/*
 * Gives scripts access to stored preferences, device facts, memory and frame figures, Lua table
 * reads and debugging calls. BindFacades runs one function per group on the same module. Most
 * entries are static C++ functions bound under the name that scripts use, so no instance is needed
 * to call them. Some names have no C++ function of their own behind them: they are aliases, empty
 * lambdas that keep script calls valid, or instances of the SetFromNumbers template.
 */
#include "app/bindings/Areas.h"
#include "core/DebugHelper.h"
#include "core/FPS.h"
#include "core/MemorryControl.h"
#include "core/SystemInfoHelper.h"
#include "core/lua/LuaOpreate.h"
#include "engine/scene/SceneObject.h"

namespace dischost {
namespace {

void BindPreferences(const Module& globals)
{
    using Prefs = PlayerPrefsManager;
    // The plain getters fall back to 0 or an empty string when a script leaves out defaultValue,
    // but the GetUser ones have no Defaults, so their callers must pass it. The names bound with
    // Constant are for reading. CAMPAIGN and CAMPAIGN_ID are properties because scripts may assign
    // them: their C++ accessors return a reference, and each setter writes through it, which
    // changes the value that C++ code sees as well.
    globals.Class<Prefs>("PlayerPrefsManager")
        .Constructor<>()
        .Function("GetInt(key, defaultValue)", &Prefs::GetInt, Defaults(0))
        .Function("GetFloat(key, defaultValue)", &Prefs::GetFloat, Defaults(0))
        .Function("GetString(key, defaultValue)", &Prefs::GetString, Defaults(""))
        .Function("SetInt(key, value)", &Prefs::SetInt)
        .Function("SetFloat(key, value)", &Prefs::SetFloat)
        .Function("SetString(key, value)", &Prefs::SetString)
        .Function("GetUserInt(key, defaultValue)", &Prefs::GetUserInt)
        .Function("GetUserFloat(key, defaultValue)", &Prefs::GetUserFloat)
        .Function("GetUserString(key, defaultValue)", &Prefs::GetUserString)
        .Function("SetUserInt(key, value)", &Prefs::SetUserInt)
        .Function("SetUserFloat(key, value)", &Prefs::SetUserFloat)
        .Function("SetUserString(key, value)", &Prefs::SetUserString)
        .Function("HasKey(key)", &Prefs::HasKey)
        .Function("Clear(key)", &Prefs::Clear)
        .Function("ClearAll()", &Prefs::ClearAll)
        .Function("Save()", &Prefs::Save)
        .Constant("COUNTRY", Prefs::COUNTRY)
        .Constant("LANGUAGE", Prefs::LANGUAGE)
        .Constant("USER_CLASSIFY", Prefs::USER_CLASSIFY)
        .Constant("USER_ID", Prefs::USER_ID)
        .Constant("FIREBASE_TOKEN", Prefs::FIREBASE_TOKEN)
        .Constant("FIREBASE_TOKEN_UPLOADED", Prefs::FIREBASE_TOKEN_UPLOADED)
        .Constant("HOTFIX_START_TIME", Prefs::HOTFIX_START_TIME)
        .Constant("ASSETS_FILE_DIRTY", Prefs::ASSETS_FILE_DIRTY)
        .Constant("NEW_DEVICE", Prefs::NEW_DEVICE)
        .Constant("NEW_BEE", Prefs::NEW_BEE)
        .Constant("FIRST_LOGIN", Prefs::FIRST_LOGIN)
        .Constant("DEVICE_CODE", Prefs::DEVICE_CODE)
        .Constant("DEVICE_LOGIN_FB", Prefs::DEVICE_LOGIN_FB)
        .Constant("NEED_RECALL_COIN", Prefs::NEED_RECALL_COIN)
        .Constant("FB_USER_ID", Prefs::FB_USER_ID)
        .Constant("CLEAR_ALL_LOCAL_DATA", Prefs::CLEAR_ALL_LOCAL_DATA)
        .Constant("ADJUST_FRAME_TIMES", Prefs::ADJUST_FRAME_TIMES)
        .Constant("ADJUST_FRAME_LAST_VALUE", Prefs::ADJUST_FRAME_LAST_VALUE)
        .Constant("FIRST_INSTALL_DATE", Prefs::FIRST_INSTALL_DATE)
        .Constant("SOUND_SWITCH", Prefs::SOUND_SWITCH)
        .Constant("B_IN_GAME", Prefs::B_IN_GAME)
        .Constant("PURCHASE_TIMES", Prefs::PURCHASE_TIMES)
        .StaticProperty("CAMPAIGN", &Prefs::CAMPAIGN, [](std::string key) { Prefs::CAMPAIGN() = key; })
        .StaticProperty("CAMPAIGN_ID", &Prefs::CAMPAIGN_ID, [](std::string key) { Prefs::CAMPAIGN_ID() = key; });
}

void BindSystemInfo(const Module& globals)
{
    using Info = SystemInfoHelper;
    // getDeviceCodeSaved is the same function as getDeviceCode, and saveDeviceCode accepts a code
    // or nil and drops it. A script that saves a code and reads it back therefore gets what
    // getDeviceCode reports, not what it passed in.
    globals.Class<Info>("SystemInfoHelper")
        .Function("getPlatform()", &Info::getPlatform)
        .Function("getVersionCode()", &Info::getVersionCode)
        .Function("getApplicationVesion()", &Info::getApplicationVesion)
        .Function("getPackageName()", &Info::getPackageName)
        .Function("getCountryCode()", &Info::getCountryCode)
        .Function("getLanguage()", &Info::getLanguage)
        .Function("getDeviceCode()", &Info::getDeviceCode)
        .Function("getDeviceCodeSaved()", &Info::getDeviceCode)
        .Function("getAppsFlyerId()", &Info::getAppsFlyerId)
        .Function("saveDeviceCode(code)", [](std::optional<std::string_view>) {})
        .Function("getOperatingSystem()", &Info::getOperatingSystem)
        .Function("getDeviceModel()", &Info::getDeviceModel)
        .Function("getDeviceBattery()", &Info::getDeviceBattery)
        .Function("getTimeZoneSpan()", &Info::getTimeZoneSpan)
        .Function("IsInWifi()", &Info::IsInWifi)
        .Function("IsNetReachable()", &Info::IsNetReachable)
        .Function("getScreenSize()", &Info::getScreenSize)
        .Function("GetMemory()", &Info::GetMemory)
        .Function("GetCpuCount()", &Info::GetCpuCount)
        .Function("GetCpuFrequency()", &Info::GetCpuFrequency)
        .Function("GetCpuName()", &Info::GetCpuName)
        .Function("getPhysicsVersion()", &Info::getPhysicsVersion)
        .Function("getFrom()", &Info::getFrom)
        .Function("getDeviceIDFA()", &Info::getDeviceIDFA)
        .Function("GetIOSVersion()", &Info::GetIOSVersion)
        .Function("IsInDevelope()", &Info::IsInDevelope);

    globals.Class<MemorryControl>("MemorryControl")
        .Constructor<>()
        .Function("clean()", &MemorryControl::clean)
        .Function("Collect()", &MemorryControl::Collect);

    // Both figures are bound as fields of the component, so a script needs an FPS object to read
    // them, unlike the static functions above.
    globals.Class<FPS, Component>("FPS").Field("fps", &FPS::fps).Field("memoryAllocated", &FPS::memoryAllocated);
}

// Sets one Vec3 of an object's transform from three plain numbers, so that a script need not build
// a vector first. The setter is a template argument, which gives each instance an ordinary
// function address to bind. SetObjPosition(obj, 1, 2, 3), for example, ends as
// obj.transform().SetPosition({1, 2, 3}). A Transform setter with another parameter type will not
// fit the template.
template <void (Transform::*Set)(Vec3)>
void SetFromNumbers(SceneObject& object, float x, float y, float z)
{
    (object.transform().*Set)({x, y, z});
}

void BindTableReads(const Module& globals)
{
    // The reads take the table first and the key second. TableToString goes to depth 1 unless the
    // script asks for more. The three SetObj entries are listed under LuaOpreate for the scripts'
    // sake but run SetFromNumbers, so a change to LuaOpreate itself does not reach them.
    globals.Class<LuaOpreate>("LuaOpreate")
        .Constructor<>()
        .Function("getInt(table, key)", &LuaOpreate::getInt)
        .Function("getFloat(table, key)", &LuaOpreate::getFloat)
        .Function("getBool(table, key)", &LuaOpreate::getBool)
        .Function("getString(table, key)", &LuaOpreate::getString)
        .Function("getTable(table, key)", &LuaOpreate::getTable)
        .Function("getObject(table, key)", &LuaOpreate::getObject)
        .Function("TableToString(table, depth)", &LuaOpreate::TableToString, Defaults(1))
        .Function("SetObjPosition(obj, x, y, z)", &SetFromNumbers<&Transform::SetPosition>)
        .Function("SetObjLocalPosition(obj, x, y, z)", &SetFromNumbers<&Transform::SetLocalPosition>)
        .Function("SetObjLocalScale(obj, x, y, z)", &SetFromNumbers<&Transform::SetLocalScale>);
}

/// The scripts' debugging calls are accepted and do nothing.
void BindDebugging(const Module& globals)
{
    // The message and exception arrive as a raw Slot, which is never looked at, so nothing is
    // converted to text for a log that is not written. IsTest is the exception here: it calls real
    // code, and its answer can steer a script.
    globals.Class<DebugHelper>("DebugHelper")
        .Constructor<>()
        .Function("log(message)", [](Slot) {})
        .Function("LogException(exception)", [](Slot) {})
        .Function("LogStack()", [] {})
        .Function("DebugConsoleInit()", [] {})
        .Function("IsTest()", &DebugHelper::IsTest);

    // An empty type that exists just to give the scripts' DebugUtils name something to be bound
    // to. It holds no state, so it makes no difference whether a script constructs one or uses the
    // shared instance.
    struct DebugUtils {};
    // The single default belongs to color, the last parameter, and turns a missing one into an
    // empty optional. The msg argument has no default, so Log still needs it.
    globals.Class<DebugUtils>("DebugUtils")
        .Constructor<>()
        .Instance()
        .Method("InitDebugPanel()", [](DebugUtils&) {})
        .Method(
            "Log(msg, color)", [](DebugUtils&, Slot, std::optional<Color>) {}, Defaults(nullptr))
        .Method("ShowClearLuaButton(show)", [](DebugUtils&, bool) {})
        .Method("ShowLogText(show)", [](DebugUtils&, bool) {});
}

} // namespace

void BindFacades(const Module& globals)
{
    BindPreferences(globals);
    BindSystemInfo(globals);
    BindTableReads(globals);
    BindDebugging(globals);
}

} // namespace dischost
